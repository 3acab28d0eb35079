// Pictures by file name. Logic runs need sizes only, read from the file header (or from the
// atlas index) without decoding; pixels are decoded for a renderer and freed once uploaded.
// On the desktop an upload decodes the file itself, a band of rows at a time (rows()), so a
// whole decoded page is never in memory; elsewhere pixels() decodes the whole picture.
// Textures are shared through the cache and released when nothing uses them any more.
//
// Atlases: the baker packs pictures into pages and writes `pictures.index` in the asset folder.
// A packed picture keeps its name and its full size for the code (content size, anchors, hit
// tests); only where its pixels live changes: a rectangle of a page, with the transparent
// margins trimmed away. `map` turns a rectangle of the picture into what is drawn: the part
// that has ink, and where that part lies on the page. A large picture of one colour (a dimmer)
// is packed as a swatch of a few texels that every part of the picture samples. Baked pages and
// pictures are stored premultiplied; any other PNG (a test's own) is premultiplied when it is
// decoded.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ref.h"
#include "engine/types.h"

namespace eng {

// Pictures wider or taller than this are refused: no GPU the game runs on takes them.
inline constexpr int kMaxPictureSide = 8192;

// Decoded pixels in one block from malloc: the decoder's own buffer, handed over uncopied.
class PixelBuffer {
 public:
  PixelBuffer() = default;
  PixelBuffer(uint8_t* data, size_t size) : data_(data), size_(size) {}
  std::span<const uint8_t> view() const { return {data_.get(), size_}; }
  uint8_t* data() { return data_.get(); }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  struct Free {
    void operator()(uint8_t* p) const { std::free(p); }
  };
  std::unique_ptr<uint8_t, Free> data_;
  size_t size_ = 0;
};

struct DecodeJob;

// A picture's pixels a band of rows at a time, RGBA8 premultiplied, rows from the top: decoded
// from its file as they are asked for (on the desktop; the browser decodes the whole picture
// at open), or handed out of pixels decoded before. Made by Texture::rows() on the thread that
// owns the picture; open, read and close may then run on one other thread (an upload's): they
// touch only the file and the source itself.
class RowSource {
 public:
  virtual ~RowSource() = default;
  // Reads the file and its header; false when it cannot be decoded or is not the picture's
  // size (error() says why).
  virtual bool open() = 0;
  // The next `rows` rows into `out` (rows * width * 4 bytes); false when the file turns out
  // damaged part way.
  virtual bool read(uint8_t* out, int rows) = 0;
  // Lets go of the file's bytes and any pixels (where the upload runs: megabytes to give back).
  virtual void close() = 0;
  // Why open or read failed; empty while nothing has.
  const std::string& error() const { return error_; }

 protected:
  std::string error_;
};

class Texture : public RefCounted {
 public:
  Texture(std::string name, int w, int h) : name_(std::move(name)), width_(w), height_(h) {}
  ~Texture() override;
  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  Size size() const { return {float(width_), float(height_)}; }

  // What a renderer uploads and binds: this picture, or the atlas page it was packed into.
  Texture* page() { return page_ ? page_.get() : this; }
  const Texture* page() const { return page_ ? page_.get() : this; }

  // A rectangle of the picture in content space (points, y up from the bottom) clipped to the
  // picture's ink, with the texture coordinates of its corners on the page (v down from the
  // top). False when the rectangle holds no ink at all.
  struct Span {
    float x0, x1, y0, y1;  // content space
    float u0, u1, v0, v1;  // u0/v1 at (x0, y0), u1/v0 at (x1, y1)
  };
  bool map(float x0, float x1, float y0, float y1, Span& out) const;

  // RGBA8, premultiplied alpha, rows from the top. Decoded on demand (waiting for a decode
  // that prefetch() started, or doing it here if no worker has begun it); empty when the
  // file cannot be read.
  std::span<const uint8_t> pixels();
  // Pixels made in memory (labels): kept for good, so a new GL context can upload them again.
  void setPixels(std::vector<uint8_t> rgba, int w, int h);
  // Drops decoded pixels (after upload). A picture from a file decodes again if asked.
  void releasePixels();
  // Its pixels by bands for an upload: from the file (or from the worker that has decoded
  // them, or pixels already here, which the source then owns). Null for a packed picture (its
  // page is what is uploaded), pixels made in memory, or a file already found undecodable.
  std::unique_ptr<RowSource> rows();
  // A source from rows() could not decode the file: logged once by name, never tried again.
  void rowsFailed(const std::string& why);
  // Queues the picture for decoding on a worker thread, so that the frame that first draws it
  // finds its pixels ready. Only where a renderer asked for it (see setPrefetching); a packed
  // picture prefetches its page. A few workers decode one picture each at a time, in the
  // order asked, so the memory that decoding takes stays bounded however many are queued.
  void prefetch();
  bool pixelsHeld() const { return !pixels_.empty(); }
  // A worker's decode has finished (or the pixels are here): pixels() would not wait.
  bool pixelsReady() const;
  // Queued for a worker or being decoded by one.
  bool decoding() const;

  // Renderer-owned handle (for example a GL texture name) and its release hook.
  uint32_t gpuHandle = 0;
  static inline void (*releaseGpuHandle)(uint32_t) = nullptr;
  // The size of the GPU copy, for the statistics; setGpuBytes(0) when the copy is gone.
  void setGpuBytes(size_t bytes);
  static size_t gpuBytes();
  static size_t peakGpuBytes();
  // Decoding on worker threads is worth it only where something uploads the pixels.
  static void setPrefetching(bool on);
  // Where the renderer decodes pictures by bands as it uploads them, ahead of their first draw
  // on a thread of its own (see TextureCache::nextToDecode), prefetch() of a large picture (a
  // page) asks the cache for that upload instead of decoding it whole on a worker.
  static void setDecodedByUploads(bool on);

  // A whole picture file decoded (stb) and premultiplied unless it is so already.
  struct Decoded {
    PixelBuffer rgba;
    int w = 0, h = 0;
    std::string error;  // logged by the main thread
  };
  static Decoded decode(const std::string& name, bool premultiplied);

 private:
  friend class TextureCache;
  friend struct DecodeJob;
  void take(Decoded d);

  std::string name_;
  int width_, height_;
  // Packed: the page and the ink rectangle on it (pixels from the top left), and where that
  // rectangle sits in the picture.
  Ref<Texture> page_;
  int px_ = 0, py_ = 0, pw_ = -1, ph_ = -1, ox_ = 0, oy_ = 0;
  // One colour throughout, packed as a small swatch (pw_ x ph_ texels at px_, py_) that is
  // drawn stretched over the picture's whole size.
  bool swatch_ = false;
  bool premultiplied_ = false;  // the file's pixels already are
  bool generated_ = false;      // setPixels: nothing to decode again
  bool decodeFailed_ = false;
  PixelBuffer pixels_;
  std::shared_ptr<DecodeJob> pending_;  // queued or being decoded by a worker
  size_t gpuBytes_ = 0;
};

class TextureCache {
 public:
  // Null (after one log line naming the file) when the picture is missing or unreadable.
  Ref<Texture> get(const std::string& name);
  // Whether `name` is a picture the cache can give: packed, or a file in the asset folder.
  bool exists(const std::string& name);
  // Drops textures nobody else holds.
  void purgeUnused();
  // Holds the atlas pages of one group of pictures ("view1" for atlas/view1-N.png) for the
  // scene that needs them next, so that they are decoded and uploaded (see nextUpload) before
  // it is shown. They are kept through the next scene change (the scene they were fetched
  // for, or the transition screen before it) and let go at the one after, by when the scene
  // that needs them holds them itself.
  void prefetchGroup(const std::string& group);
  // The same for one picture's page (a loose picture is its own page).
  void prefetchPicture(const std::string& name);
  // The director's word that one scene replaced another.
  void sceneChanged();
  // A held page whose pixels are decoded and not yet on the GPU, or null; a renderer asks
  // once a frame while it uploads nothing else. Held pages decode one at a time, the next
  // once the one before has been taken for upload, so what waits in memory beside the GPU's
  // copies is one page and the one decoding.
  Texture* nextUpload();
  // What an upload that decodes as it goes takes next (see Texture::setDecodedByUploads): a
  // held page not yet on the GPU, else a picture prefetch() asked for (each handed out once),
  // or null. Pages a worker is decoding are left to it.
  Texture* nextToDecode();
  size_t size() const { return textures_.size(); }
  // Called with every name get() is asked for: how a tool or test learns which pictures a scene
  // uses (which pages each phase of a patient must have up).
  std::function<void(const std::string&)> onGet;
  // Called with every group prefetchGroup() is asked for: how a test learns when each scene
  // fetches the next one's pages.
  std::function<void(const std::string&)> onPrefetchGroup;
  // Forgets every texture and the atlas index (read again for the next asset folder).
  void clear();

 private:
  struct Frame {
    std::string page;
    int x = 0, y = 0, w = 0, h = 0, ox = 0, oy = 0, width = 0, height = 0;
    bool swatch = false;  // a picture of one colour: w x h texels of it, stretched over it all
  };
  void loadIndex();
  // get(), with the decoding left to whoever asks for the pixels when `decodeAhead` is false.
  Ref<Texture> find(const std::string& name, bool decodeAhead);

  std::unordered_map<std::string, Ref<Texture>> textures_;
  std::string indexRoot_;
  bool indexLoaded_ = false;
  std::unordered_map<std::string, Frame> frames_;
  std::unordered_map<std::string, Size> premultiplied_;  // pages and loose baked pictures
  struct Held {
    Ref<Texture> page;
    int changesLeft;
  };
  std::vector<Held> prefetched_;
  std::vector<std::string> asked_;  // pictures prefetch() asked to have uploaded
  friend class Texture;
};

TextureCache& textureCache();

}  // namespace eng
