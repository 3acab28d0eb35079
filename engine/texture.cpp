#include "engine/texture.h"

#include <stb_image.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/files.h"
#include "engine/log.h"
#if TC_PNG_ROWS
#include "engine/png_rows.h"
#endif

namespace eng {

namespace {

constexpr const char* kIndexFile = "pictures.index";

std::atomic<size_t> gGpuBytes{0};
std::atomic<size_t> gPeakGpuBytes{0};
bool gPrefetching = false;
bool gDecodedByUploads = false;
// Where uploads decode (setDecodedByUploads), only pictures this large (atlas and skeleton
// pages) wait for theirs; smaller ones still decode whole on the worker, so that the thread
// that draws them first does not decode them itself, and their pixels cost little.
constexpr size_t kDecodedByUploadBytes = 1024 * 1024;

// Walks the PNG's chunks before the decoder sees them: each must fit in the file, the file must
// end with IEND, and no image-data chunk may be empty (the decoder copies from nowhere for one).
// A chunk that claims more bytes than the file has would otherwise make it allocate that much.
bool pngChunksHoldTogether(const std::vector<unsigned char>& d) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (d.size() < 8 || !std::equal(kSignature, kSignature + 8, d.begin())) return false;
  auto be32 = [&d](size_t at) {
    return uint32_t(d[at]) << 24 | uint32_t(d[at + 1]) << 16 | uint32_t(d[at + 2]) << 8 | d[at + 3];
  };
  for (size_t at = 8; d.size() - at >= 12;) {
    size_t length = be32(at);
    if (length > d.size() - at - 12) return false;
    bool idat = std::equal(d.begin() + long(at + 4), d.begin() + long(at + 8), "IDAT");
    bool iend = std::equal(d.begin() + long(at + 4), d.begin() + long(at + 8), "IEND");
    if (idat && length == 0) return false;
    if (iend) return true;
    at += 12 + length;
  }
  return false;
}

// Premultiplied alpha, so that blending and filtering do not bleed dark fringes. Baked pictures
// are stored that way already; this is for any other PNG.
void premultiply(uint8_t* p, size_t bytes) {
  for (size_t i = 0; i < bytes; i += 4) {
    unsigned a = p[i + 3];
    for (int k = 0; k < 3; ++k) p[i + size_t(k)] = uint8_t((p[i + size_t(k)] * a + 127) / 255);
  }
}

// Rows of pixels decoded before: handed out as they are, freed at close.
class HeldRows final : public RowSource {
 public:
  HeldRows(PixelBuffer px, int width) : px_(std::move(px)), stride_(size_t(width) * 4) {}
  bool open() override { return true; }
  bool read(uint8_t* out, int rows) override {
    size_t n = size_t(rows) * stride_;
    if (n > px_.size() - at_) {
      error_ = "fewer rows decoded than asked for";
      return false;
    }
    std::memcpy(out, px_.data() + at_, n);
    at_ += n;
    return true;
  }
  void close() override { px_ = PixelBuffer(); }

 private:
  PixelBuffer px_;
  size_t stride_;
  size_t at_ = 0;
};

// A picture's file, read in one go at open and decoded a band at a time as rows are asked for.
// The browser build has no row decoder: there the whole picture is decoded at open.
class FileRows final : public RowSource {
 public:
  FileRows(std::string name, bool premultiplied, int w, int h)
      : name_(std::move(name)), premultiplied_(premultiplied), w_(w), h_(h) {}
  bool open() override {
#if TC_PNG_ROWS
    auto data = readAsset(name_);
    if (!data) return fail("no such file");
    if (!pngChunksHoldTogether(*data)) return fail("cannot decode");
    png_ = PngRows::open(std::move(*data), error_);
    if (!png_) return false;
    if (png_->width() != w_ || png_->height() != h_) {
      png_.reset();
      return fail("not the size its header or the index gave");
    }
    return true;
#else
    Texture::Decoded d = Texture::decode(name_, premultiplied_);
    if (!d.error.empty()) return fail(d.error);
    if (d.w != w_ || d.h != h_) return fail("not the size its header or the index gave");
    whole_.emplace(std::move(d.rgba), w_);
    return true;
#endif
  }
  bool read(uint8_t* out, int rows) override {
#if TC_PNG_ROWS
    if (!png_) return fail("cannot decode");
    if (!png_->read(out, rows)) return fail(png_->error());
    if (!premultiplied_) premultiply(out, size_t(rows) * size_t(w_) * 4);
    return true;
#else
    if (!whole_) return fail("cannot decode");
    if (!whole_->read(out, rows)) return fail(whole_->error());
    return true;
#endif
  }
  void close() override {
#if TC_PNG_ROWS
    png_.reset();
#else
    whole_.reset();
#endif
  }

 private:
  bool fail(const std::string& why) {
    if (error_.empty()) error_ = why;
    close();
    return false;
  }
  std::string name_;
  bool premultiplied_;
  int w_, h_;
#if TC_PNG_ROWS
  std::unique_ptr<PngRows> png_;
#else
  std::optional<HeldRows> whole_;
#endif
};

}  // namespace

// One picture waiting for a worker, being decoded, or decoded. Whoever needs the pixels first
// takes them: a worker that finds the job taken skips it, and the main thread that needs a
// picture nobody has started decodes it itself instead of waiting behind the queue.
struct DecodeJob {
  enum State { Queued, Running, Done, Taken };
  std::string name;
  bool premultiplied = false;
  std::mutex m;
  std::condition_variable done;
  State state = Queued;
  Texture::Decoded result;

  void run() {
    {
      std::lock_guard l(m);
      if (state != Queued) return;
      state = Running;
    }
    Texture::Decoded d = Texture::decode(name, premultiplied);
    std::lock_guard l(m);
    result = std::move(d);
    state = Done;
    done.notify_all();
  }
  // The decoded picture, or nothing when the caller must decode it itself.
  std::optional<Texture::Decoded> take() {
    std::unique_lock l(m);
    if (state == Queued) {
      state = Taken;
      return std::nullopt;
    }
    done.wait(l, [this] { return state == Done || state == Taken; });
    state = Taken;
    return std::move(result);
  }
  bool ready() {
    std::lock_guard l(m);
    return state == Done;
  }
  void cancel() {
    std::lock_guard l(m);
    if (state == Queued) state = Taken;
  }
};

namespace {

// A worker thread taking decode jobs first come, first served. A page of an atlas takes about
// twice its pixel size while it decodes, so one decode at a time (and the main thread's own,
// for a picture it needs before the worker got to it) bounds what decoding adds to memory.
class Decoders {
 public:
  static constexpr int kWorkers = 1;

  void add(std::shared_ptr<DecodeJob> job) {
    std::lock_guard l(m_);
    if (workers_.empty())
      for (int i = 0; i < kWorkers; ++i) workers_.emplace_back([this] { work(); });
    queue_.push_back(std::move(job));
    wake_.notify_one();
  }
  ~Decoders() {
    {
      std::lock_guard l(m_);
      stop_ = true;
      queue_.clear();
    }
    wake_.notify_all();
    for (auto& w : workers_) w.join();
  }

 private:
  void work() {
    for (;;) {
      std::shared_ptr<DecodeJob> job;
      {
        std::unique_lock l(m_);
        wake_.wait(l, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        job = std::move(queue_.front());
        queue_.pop_front();
      }
      job->run();
    }
  }

  std::mutex m_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<DecodeJob>> queue_;
  std::vector<std::thread> workers_;
  bool stop_ = false;
};

Decoders& decoders() {
  static Decoders d;
  return d;
}

}  // namespace

TextureCache& textureCache() {
  static TextureCache* c = new TextureCache;
  return *c;
}

Texture::~Texture() {
  // A worker writes only into the job, which it holds itself; a queued one is skipped.
  if (pending_) pending_->cancel();
  if (gpuHandle && releaseGpuHandle) releaseGpuHandle(gpuHandle);
  setGpuBytes(0);
}

void Texture::setGpuBytes(size_t bytes) {
  size_t now = gGpuBytes.fetch_add(bytes) + bytes;
  gGpuBytes.fetch_sub(gpuBytes_);
  now -= gpuBytes_;
  gpuBytes_ = bytes;
  size_t peak = gPeakGpuBytes.load();
  while (now > peak && !gPeakGpuBytes.compare_exchange_weak(peak, now)) {
  }
}

size_t Texture::gpuBytes() {
  return gGpuBytes.load();
}
size_t Texture::peakGpuBytes() {
  return gPeakGpuBytes.load();
}
void Texture::setPrefetching(bool on) {
  gPrefetching = on;
}
void Texture::setDecodedByUploads(bool on) {
  gDecodedByUploads = on;
}

bool Texture::map(float x0, float x1, float y0, float y1, Span& out) const {
  const Texture* pg = page();
  if (pg->width_ <= 0 || pg->height_ <= 0) return false;
  // The ink rectangle in content space.
  int pw = pw_ < 0 ? width_ : pw_, ph = ph_ < 0 ? height_ : ph_;
  // A swatch's ink is the whole picture; pw_ x ph_ is then its texels on the page.
  int inkW = swatch_ ? width_ : pw, inkH = swatch_ ? height_ : ph;
  float ix0 = float(ox_), ix1 = float(ox_ + inkW);
  float iy0 = float(height_ - oy_ - inkH), iy1 = float(height_ - oy_);
  out.x0 = std::max(x0, ix0);
  out.x1 = std::min(x1, ix1);
  out.y0 = std::max(y0, iy0);
  out.y1 = std::min(y1, iy1);
  if (out.x0 >= out.x1 || out.y0 >= out.y1) return false;
  float W = float(pg->width_), H = float(pg->height_);
  if (swatch_) {
    // One colour throughout: every corner samples the middle of the swatch, where the filter
    // reads only the swatch's own texels, so no edge of the stretched picture picks up a
    // neighbour on the page.
    out.u0 = out.u1 = (float(px_) + float(pw) / 2) / W;
    out.v0 = out.v1 = (float(py_) + float(ph) / 2) / H;
    return true;
  }
  out.u0 = (float(px_) + out.x0 - ix0) / W;
  out.u1 = (float(px_) + out.x1 - ix0) / W;
  out.v0 = (float(py_) + iy1 - out.y1) / H;
  out.v1 = (float(py_) + iy1 - out.y0) / H;
  return true;
}

Texture::Decoded Texture::decode(const std::string& name, bool premultiplied) {
  Decoded d;
  auto data = readAsset(name);
  if (!data) {
    d.error = "no such file";
    return d;
  }
  int n = 0;
  // The header first: a picture too large for any GPU is not worth its memory.
  if (data->size() > size_t(INT32_MAX) || !pngChunksHoldTogether(*data) ||
      !stbi_info_from_memory(data->data(), int(data->size()), &d.w, &d.h, &n) ||
      d.w > kMaxPictureSide || d.h > kMaxPictureSide) {
    d.error = "cannot decode";
    return d;
  }
  unsigned char* px = stbi_load_from_memory(data->data(), int(data->size()), &d.w, &d.h, &n, 4);
  data.reset();  // the file's bytes are not needed past this point
  if (!px) {
    d.error = "cannot decode";
    return d;
  }
  // stb's buffer is kept as it is (it comes from malloc): no second copy of the picture.
  d.rgba = PixelBuffer(px, size_t(d.w) * size_t(d.h) * 4);
  if (!premultiplied) premultiply(d.rgba.data(), d.rgba.size());
  return d;
}

void Texture::take(Decoded d) {
  if (!d.error.empty()) {
    decodeFailed_ = true;
    logMissingAsset(name_, d.error);
    return;
  }
  pixels_ = std::move(d.rgba);
}

void Texture::prefetch() {
  if (page_) {
    page_->prefetch();
    return;
  }
  // Already on the GPU (or on its way there, decoded or decoding): nothing to start.
  if (!gPrefetching || gpuHandle || generated_ || decodeFailed_ || !pixels_.empty() || pending_)
    return;
  if (gDecodedByUploads && size_t(width_) * size_t(height_) * 4 >= kDecodedByUploadBytes) {
    auto& asked = textureCache().asked_;
    if (std::find(asked.begin(), asked.end(), name_) == asked.end()) asked.push_back(name_);
    return;
  }
  pending_ = std::make_shared<DecodeJob>();
  pending_->name = name_;
  pending_->premultiplied = premultiplied_;
  decoders().add(pending_);
}

std::span<const uint8_t> Texture::pixels() {
  if (page_) return page_->pixels();
  if (!pixels_.empty() || generated_ || decodeFailed_) return pixels_.view();
  std::optional<Decoded> d;
  if (pending_) d = pending_->take();
  pending_.reset();
  take(d ? std::move(*d) : decode(name_, premultiplied_));
  return pixels_.view();
}

std::unique_ptr<RowSource> Texture::rows() {
  if (page_ || generated_ || decodeFailed_) return nullptr;
  if (pending_) {
    // A worker began it before uploads decoded for themselves: its pixels, once it is done.
    std::optional<Decoded> d = pending_->take();
    pending_.reset();
    if (d) take(std::move(*d));
    if (decodeFailed_) return nullptr;
  }
  if (!pixels_.empty()) return std::make_unique<HeldRows>(std::move(pixels_), width_);
  return std::make_unique<FileRows>(name_, premultiplied_, width_, height_);
}

void Texture::rowsFailed(const std::string& why) {
  decodeFailed_ = true;
  logMissingAsset(name_, why);
}

bool Texture::pixelsReady() const {
  if (page_) return page_->pixelsReady();
  if (!pixels_.empty()) return true;
  return pending_ && pending_->ready();
}

bool Texture::decoding() const {
  if (page_) return page_->decoding();
  return pending_ && !pending_->ready();
}

void Texture::setPixels(std::vector<uint8_t> rgba, int w, int h) {
  auto* p = static_cast<uint8_t*>(std::malloc(rgba.size()));
  if (p && !rgba.empty()) std::memcpy(p, rgba.data(), rgba.size());
  pixels_ = p ? PixelBuffer(p, rgba.size()) : PixelBuffer();
  width_ = w;
  height_ = h;
  generated_ = true;
}

void Texture::releasePixels() {
  if (page_ || generated_) return;
  pixels_ = PixelBuffer();
}

void TextureCache::loadIndex() {
  if (indexLoaded_ && indexRoot_ == assetRoot()) return;
  frames_.clear();
  premultiplied_.clear();
  indexLoaded_ = true;
  indexRoot_ = assetRoot();
  auto data = readAsset(kIndexFile);
  if (!data) return;  // pictures that were not baked here: each its own straight PNG
  std::istringstream in(std::string(data->begin(), data->end()));
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream l(line);
    std::string kind, name;
    l >> kind >> name;
    if (kind == "frame") {
      Frame f;
      if (l >> f.page >> f.x >> f.y >> f.w >> f.h >> f.ox >> f.oy >> f.width >> f.height)
        frames_[name] = f;
    } else if (kind == "swatch") {
      Frame f{.ox = 0, .oy = 0, .swatch = true};
      if (l >> f.page >> f.x >> f.y >> f.w >> f.h >> f.width >> f.height && f.w > 0 && f.h > 0)
        frames_[name] = f;
    } else if (kind == "page" || kind == "loose") {
      int w = 0, h = 0;
      if (l >> w >> h && w > 0 && h > 0 && w <= kMaxPictureSide && h <= kMaxPictureSide)
        premultiplied_[name] = Size{float(w), float(h)};
    }
  }
}

bool TextureCache::exists(const std::string& name) {
  loadIndex();
  return textures_.count(name) || frames_.count(name) || !assetPath(name).empty();
}

Ref<Texture> TextureCache::get(const std::string& name) {
  if (onGet) onGet(name);
  return find(name, true);
}

Ref<Texture> TextureCache::find(const std::string& name, bool decodeAhead) {
  if (name.empty()) return nullptr;
  auto it = textures_.find(name);
  if (it != textures_.end()) {
    if (decodeAhead) it->second->prefetch();
    return it->second;
  }
  loadIndex();
  Ref<Texture> t;
  if (auto f = frames_.find(name); f != frames_.end()) {
    Ref<Texture> page = find(f->second.page, decodeAhead);
    if (!page) return nullptr;
    const Frame& fr = f->second;
    t = make<Texture>(name, fr.width, fr.height);
    t->page_ = page;
    t->px_ = fr.x;
    t->py_ = fr.y;
    t->pw_ = fr.w;
    t->ph_ = fr.h;
    t->ox_ = fr.ox;
    t->oy_ = fr.oy;
    t->swatch_ = fr.swatch;
  } else if (auto p = premultiplied_.find(name); p != premultiplied_.end()) {
    if (assetPath(name).empty()) {
      logMissingAsset(name, "no such file");
      return nullptr;
    }
    t = make<Texture>(name, int(p->second.width), int(p->second.height));
    t->premultiplied_ = true;
  } else {
    // Only the header: logic runs need the size, not the pixels.
    auto head = readAssetHead(name, 64);
    if (!head) {
      logMissingAsset(name, "no such file");
      return nullptr;
    }
    int w = 0, h = 0, n = 0;
    if (!stbi_info_from_memory(head->data(), int(head->size()), &w, &h, &n)) {
      logMissingAsset(name, "not a readable picture");
      return nullptr;
    }
    if (w > kMaxPictureSide || h > kMaxPictureSide) {
      logMissingAsset(name, "larger than " + std::to_string(kMaxPictureSide) + " pixels a side");
      return nullptr;
    }
    t = make<Texture>(name, w, h);
  }
  textures_[name] = t;
  if (decodeAhead) t->prefetch();
  return t;
}

void TextureCache::prefetchGroup(const std::string& group) {
  if (onPrefetchGroup) onPrefetchGroup(group);
  loadIndex();
  std::string prefix = "atlas/" + group + "-";
  for (auto& [name, size] : premultiplied_)
    if (name.rfind(prefix, 0) == 0)
      if (Ref<Texture> page = find(name, false)) prefetched_.push_back({page, 2});
}

void TextureCache::prefetchPicture(const std::string& name) {
  if (Ref<Texture> t = find(name, false)) prefetched_.push_back({t->page_ ? t->page_ : t, 2});
}

void TextureCache::sceneChanged() {
  std::erase_if(prefetched_, [](Held& h) { return --h.changesLeft <= 0; });
}

Texture* TextureCache::nextUpload() {
  Texture* next = nullptr;
  for (auto& h : prefetched_) {
    Texture* p = h.page.get();
    if (p->gpuHandle || p->decodeFailed_) continue;
    if (p->pixelsReady()) return p;
    if (p->decoding()) return nullptr;
    if (!next) next = p;
  }
  if (next) next->prefetch();
  return nullptr;
}

Texture* TextureCache::nextToDecode() {
  for (auto& h : prefetched_) {
    Texture* p = h.page.get();
    if (!p->gpuHandle && !p->decodeFailed_ && !p->decoding()) return p;
  }
  while (!asked_.empty()) {
    auto it = textures_.find(asked_.front());
    asked_.erase(asked_.begin());
    if (it == textures_.end()) continue;
    Texture* t = it->second.get();
    // Only the cache holds it: the scene that asked has let it go already.
    if (t->gpuHandle || t->decodeFailed_ || t->decoding() || t->refCount() <= 1) continue;
    return t;
  }
  return nullptr;
}

void TextureCache::purgeUnused() {
  // Pictures go first; the pages they held become unused on a later pass.
  for (bool dropped = true; dropped;) {
    dropped = false;
    for (auto it = textures_.begin(); it != textures_.end();) {
      if (it->second->refCount() == 1) {
        it = textures_.erase(it);
        dropped = true;
      } else {
        ++it;
      }
    }
  }
}

void TextureCache::clear() {
  prefetched_.clear();
  asked_.clear();
  textures_.clear();
  frames_.clear();
  premultiplied_.clear();
  indexLoaded_ = false;
}

}  // namespace eng
