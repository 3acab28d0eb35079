#include "engine/texture.h"

#include <stb_image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <sstream>

#include "engine/files.h"
#include "engine/log.h"

namespace eng {

namespace {

constexpr const char* kIndexFile = "pictures.index";

std::atomic<size_t> gGpuBytes{0};
std::atomic<size_t> gPeakGpuBytes{0};
bool gPrefetching = false;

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

}  // namespace

TextureCache& textureCache() {
  static TextureCache* c = new TextureCache;
  return *c;
}

Texture::~Texture() {
  if (pending_.valid()) pending_.wait();  // the worker writes into nothing of ours, but finish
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

bool Texture::map(float x0, float x1, float y0, float y1, Span& out) const {
  const Texture* pg = page();
  if (pg->width_ <= 0 || pg->height_ <= 0) return false;
  // The ink rectangle in content space.
  int pw = pw_ < 0 ? width_ : pw_, ph = ph_ < 0 ? height_ : ph_;
  float ix0 = float(ox_), ix1 = float(ox_ + pw);
  float iy0 = float(height_ - oy_ - ph), iy1 = float(height_ - oy_);
  out.x0 = std::max(x0, ix0);
  out.x1 = std::min(x1, ix1);
  out.y0 = std::max(y0, iy0);
  out.y1 = std::min(y1, iy1);
  if (out.x0 >= out.x1 || out.y0 >= out.y1) return false;
  float W = float(pg->width_), H = float(pg->height_);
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
  if (!px) {
    d.error = "cannot decode";
    return d;
  }
  d.rgba.assign(px, px + size_t(d.w) * size_t(d.h) * 4);
  stbi_image_free(px);
  if (!premultiplied) {
    // Premultiplied alpha, so that blending and filtering do not bleed dark fringes. Baked
    // pictures are stored that way already; this is for any other PNG.
    for (size_t i = 0; i < d.rgba.size(); i += 4) {
      unsigned a = d.rgba[i + 3];
      for (int k = 0; k < 3; ++k)
        d.rgba[i + size_t(k)] = uint8_t((d.rgba[i + size_t(k)] * a + 127) / 255);
    }
  }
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
  if (!gPrefetching || generated_ || decodeFailed_ || !pixels_.empty() || pending_.valid()) return;
  pending_ = std::async(std::launch::async, &Texture::decode, name_, premultiplied_);
}

const std::vector<uint8_t>& Texture::pixels() {
  if (page_) return page_->pixels();
  if (!pixels_.empty() || generated_ || decodeFailed_) return pixels_;
  take(pending_.valid() ? pending_.get() : decode(name_, premultiplied_));
  return pixels_;
}

bool Texture::pixelsReady() const {
  if (page_) return page_->pixelsReady();
  if (!pixels_.empty()) return true;
  return pending_.valid() &&
         pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void Texture::setPixels(std::vector<uint8_t> rgba, int w, int h) {
  pixels_ = std::move(rgba);
  width_ = w;
  height_ = h;
  generated_ = true;
}

void Texture::releasePixels() {
  if (page_ || generated_) return;
  std::vector<uint8_t>().swap(pixels_);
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
  if (name.empty()) return nullptr;
  auto it = textures_.find(name);
  if (it != textures_.end()) return it->second;
  loadIndex();
  Ref<Texture> t;
  if (auto f = frames_.find(name); f != frames_.end()) {
    Ref<Texture> page = get(f->second.page);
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
  t->prefetch();
  return t;
}

void TextureCache::prefetchGroup(const std::string& group) {
  loadIndex();
  std::string prefix = "atlas/" + group + "-";
  for (auto& [name, size] : premultiplied_)
    if (name.rfind(prefix, 0) == 0)
      if (Ref<Texture> page = get(name)) prefetched_.push_back({page, 2});
}

void TextureCache::sceneChanged() {
  std::erase_if(prefetched_, [](Held& h) { return --h.changesLeft <= 0; });
}

Texture* TextureCache::nextUpload() {
  for (auto& h : prefetched_)
    if (!h.page->gpuHandle && h.page->pixelsReady()) return h.page.get();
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
  textures_.clear();
  frames_.clear();
  premultiplied_.clear();
  indexLoaded_ = false;
}

}  // namespace eng
