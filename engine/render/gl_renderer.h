// The OpenGL ES 2 sprite batcher. Shaders are GLSL ES 1.00, so the same code runs on a phone,
// on the desktop and later as WebGL 1 in a browser.
//
// A frame collects every quad into one vertex array (written in place: it keeps its size from
// frame to frame) and a list of commands; endFrame uploads the array once into the one vertex
// buffer and issues one draw call per run of quads that share a texture (pictures packed on one
// atlas page share its texture, whatever their blend mode). A quad wholly outside the design area
// is dropped before it costs anything more. The viewport reaches beyond the frame on every side
// and the scissor cuts at the frame's edge, so the GL never has to clip a quad that hangs over
// an edge (a software GL's clipper is slow).
// Colours are premultiplied (pictures are stored or decoded so, vertex colours here), and every
// quad blends with (1, 1 - srcAlpha): an Additive quad's vertex alpha is 0, which adds its colour
// to what is below as (1, 1) would, so a frame never changes the blend state. Clipping uses the
// stencil buffer: each nested clip level adds one to the stencil inside its shapes and draws only
// where the stencil equals its level.
//
// Needs a current GL ES 2 context for its whole life: make one with SDL2 or OffscreenGL first.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/renderer.h"
#include "engine/texture.h"

namespace eng {

// Allocates and uploads a page on a GL context of its own that shares this renderer's textures
// (see gl_loader.h), one page at a time, so the thread that draws never pays for it.
class PageLoader {
 public:
  enum class State { Idle, Busy, Done };
  virtual ~PageLoader() = default;
  // Starts on a page of w x h whose pixels `rows` gives band by band; `rows` stays the
  // caller's and must live until wait() returns. The loader opens it, makes the texture, sends
  // each band up as it is decoded and closes it (the file's bytes and any pixels are freed
  // where the loader runs: megabytes to give back, which would cost the drawing thread too).
  virtual void begin(RowSource* rows, int w, int h) = 0;
  virtual State state() = 0;
  // The finished texture's name (0 if none could be made: the source's error() says whether
  // its file could not be decoded), once it is complete and can be
  // bound from the renderer's context; the loader is idle again. Waits if it is not done yet.
  virtual uint32_t wait() = 0;
  // Deletes pages of the renderer's context (made by the loader or on the drawing thread) that
  // nothing draws any more; called on the renderer's thread, which has unbound them and
  // flushed what drew from them. Freeing a page's storage unmaps megabytes, which on a
  // software GL costs a frame's budget, so the loader's thread does that, after any upload
  // under way. Each name is given once; whatever is still queued when the loader ends is
  // deleted before its thread ends.
  virtual void release(std::span<const uint32_t> names) = 0;
  // Nobody wants the page under way any more (the renderer is going): the loader may stop it
  // between bands, and wait() then gives 0.
  virtual void cancel() {}
};

class GLRenderer : public Renderer {
 public:
  struct FrameStats {
    int drawCalls = 0;  // glDrawElements calls, stencil shapes included
    int quads = 0;      // quads drawn (culled ones not counted)
    int culled = 0;     // quads entirely outside the design area
    int uploads = 0;    // textures sent to the GPU this frame
  };

  GLRenderer();
  ~GLRenderer() override;
  GLRenderer(const GLRenderer&) = delete;
  GLRenderer& operator=(const GLRenderer&) = delete;

  // False when the shaders did not build (error() says why); such a renderer draws nothing.
  bool ok() const { return program_ != 0; }
  const std::string& error() const { return error_; }

  // The design space the quads are given in; by default the director's design size, read at
  // every beginFrame.
  void setDesignSize(float width, float height);
  void setClearColor(Color4 c) { clear_ = c; }
  // Draws the frame into a part of a larger drawable: the frame's pixels start at (x, y) from
  // the drawable's top left, and the rest of the drawable is cleared to `border` (the bars beside
  // a picture that keeps its shape). By default the frame is the whole drawable.
  void setSurface(int surfaceWidth, int surfaceHeight, int x, int y, Color4 border);

  void beginFrame(int pixelWidth, int pixelHeight) override;
  void drawQuad(Texture* texture, const Quad& q, BlendMode blend) override;
  void pushClip(const Quad* shapes, int count) override;
  void popClip() override;
  void endFrame() override;

  const FrameStats& lastFrame() const { return stats_; }
  // The page fetched ahead that is on its way up (sliced, or in the loader's hands), or null.
  const Texture* uploading() const { return loader_ ? loading_.get() : slicing_.page.get(); }

  // Pages decoded ahead go up through `loader` instead of a slice of rows a frame. A page drawn
  // before its upload is done waits for it, so what is drawn never depends on the loader's
  // timing. Without one (the browser, a context that cannot share) the slices stay.
  void setLoader(std::unique_ptr<PageLoader> loader);
  PageLoader* loader() const { return loader_.get(); }

  // A new texture of w x h filled band after band from `rows` as they are decoded, so no more
  // than one band of decoded pixels is in memory beside the GL's copy; `rows` is closed after.
  // 0 when the file cannot be decoded (rows.error() says why) or GL could not make it. Runs on
  // whichever thread's context is current (the drawing thread's or a loader's). Once `stop` is
  // set the rest is not read and 0 is given back (the file still closed).
  static uint32_t uploadRows(RowSource& rows, int w, int h,
                             const std::atomic<bool>* stop = nullptr);

  // Linear filtering and clamped edges for the bound texture: what GL ES 2 and WebGL 1 allow
  // for pictures of any size (no mipmaps, sizes that are not powers of two).
  static void setPictureParameters();

  // What the bound framebuffer holds now, RGBA rows from the top (read before a swap).
  static std::vector<uint8_t> readPixels(int width, int height);

 private:
  struct Vertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
  };
  struct Command {
    enum Kind : uint8_t { Draw, ClipBegin, ClipEnd } kind;
    uint32_t texture;
    int firstQuad;
    int quadCount;
    int level;
  };

  uint32_t textureFor(Texture* picture);
  // A new GL texture of w x h with our filtering and wrapping, bound; `pixels` may be null.
  static uint32_t newTexture(int w, int h, const uint8_t* pixels);
  // The page's GL name is set, its size counted and its pixels freed.
  void uploaded(Texture* page, uint32_t name);
  // Sends up to `rows` more rows of the page being sliced; its name once the last is up.
  uint32_t sendRows(int rows);
  void sliceNextPage();
  // The loader's page, on the GPU (or dropped if nobody wants it any more); its name.
  uint32_t takeLoaded();
  void loadNextPage();
  void appendQuad(const Quad& q, BlendMode blend);
  void drawRun(int firstQuad, int quadCount);
  // Draws the invisible quad at `quad` with the next state of the warm-up table (see endFrame).
  void warmNextState(int quad);
  static void releaseHandle(uint32_t handle);

  uint32_t program_ = 0;
  int uProjection_ = -1;
  uint32_t vbo_ = 0, ibo_ = 0, white_ = 0;
  // The warm-up: frames ended so far (counted until it is done), the states drawn, and its
  // small textures by kind (made at its first frame, deleted at its last).
  int framesEnded_ = 0;
  size_t warmed_ = 0;
  uint32_t warmTextures_[4] = {};
  size_t vboBytes_ = 0;
  int maxViewport_[2] = {0, 0};
  uint8_t epoch_ = 0;
  std::string error_;
  bool fixedDesign_ = false;
  float designW_ = 768, designH_ = 1024;
  int pixelW_ = 0, pixelH_ = 0;
  Color4 clear_{0, 0, 0, 1};
  // A drawable larger than the frame (0: the frame is the drawable).
  int surfaceW_ = 0, surfaceH_ = 0, frameX_ = 0, frameY_ = 0;
  Color4 border_{0, 0, 0, 1};
  // The frame's vertices: the first used_ are this frame's; the array keeps its size between
  // frames so quads are written in place.
  std::vector<Vertex> vertices_;
  size_t used_ = 0;
  // The last quad colour and its premultiplied bytes.
  Color4 colour_{-1, -1, -1, -1};
  BlendMode colourBlend_ = BlendMode::Normal;
  uint8_t colourBytes_[4] = {};
  std::vector<Command> commands_;
  // Open clips: where their shapes sit in the vertex array, to take them out again.
  std::vector<Command> clipStack_;
  std::vector<uint32_t> doomed_;  // GL names of destroyed textures, deleted between frames
  struct Slicing {
    Ref<Texture> page;
    uint32_t name = 0;
    int row = 0;  // rows sent so far, from the top
  } slicing_;
  std::unique_ptr<PageLoader> loader_;
  Ref<Texture> loading_;                    // the loader's page, until its upload is taken
  std::unique_ptr<RowSource> loadingRows_;  // what the loader decodes it from
  // Pages whose deletion goes to the loader: those it made and the large ones made here.
  std::vector<uint32_t> handBack_;
  // Pages let go last frame: unbound, and kept one frame so that this context has drawn
  // without them (and let go of what it still held of them) before the loader deletes them.
  std::vector<uint32_t> retiring_;
  // Deletes `names` here, except pages in handBack_, which join retiring_; `names` is emptied.
  void deleteTextures(std::vector<uint32_t>& names);
  // Hands retiring_ to the loader.
  void retire();
  // Ends the loader (what it still has to delete is deleted first); its names are ours now.
  void dropLoader();
  FrameStats stats_, building_;
  bool inFrame_ = false;
};

}  // namespace eng
