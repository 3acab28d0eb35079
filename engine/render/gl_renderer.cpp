#include "engine/render/gl_renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/texture.h"

namespace eng {

namespace {

// Valid GLSL ES 1.00 and WebGL 1: no version-specific features, explicit float precision.
constexpr const char* kVertexShader = R"(#version 100
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_projection;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
  v_texCoord = a_texCoord;
  v_color = a_color;
  gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 100
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
  gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

constexpr GLuint kPosition = 0, kTexCoord = 1, kColor = 2;
// 16-bit indices reach 65536 vertices: the most quads one draw call can take.
constexpr int kMaxQuadsPerDraw = 16384;
// What a frame sends of a page uploaded ahead: a software GL copies about a megabyte a
// millisecond, so a slice costs a frame well under a millisecond. A page decoded as it goes up
// is decoded and sent in bands of this size too.
constexpr size_t kSliceBytes = 512 * 1024;
// A texture this large (an atlas page, not a label) is deleted on the loader's thread.
constexpr size_t kHandBackBytes = 1024 * 1024;
// A software GL (Mesa's llvmpipe) compiles a pipeline for each combination of state it meets:
// the texture's kind (its width and height each a power of two or not), the stencil test and
// what it does, the colour mask. The first draw with a new one costs 12 to 55 ms of CPU on the
// drawing thread (the first clip of the eye patient's second phase met three at once, 65 ms in
// one frame). The renderer meets each combination its frames use once, from the third frame on
// (the start screen's, after the first frames are shown), one a frame, drawing a quad of no
// area. Later draws find the pipeline made; with Mesa's shader cache on disk warm, a state
// costs about a millisecond.
enum class Warm : uint8_t { Plain, Clipped, ClipIn, ClipOut };
struct WarmState {
  int texture;  // -1: the white texel; else bit 0: width a power of two, bit 1: height
  Warm stencil;
};
// The states a play of every patient meets (the menus' skeletons are 1024 wide, one page is
// 64 x 64, every other page and label is neither); a state missing here is still drawn right,
// only its first use costs its frame the compile.
constexpr WarmState kWarmStates[] = {
    {0, Warm::Plain},   {1, Warm::Plain},   {3, Warm::Plain},    {-1, Warm::Plain},
    {-1, Warm::ClipIn}, {0, Warm::Clipped}, {-1, Warm::ClipOut},
};
constexpr int kFramesBeforeWarming = 2;

// GL_TEXTURE_MAX_LEVEL, an ES 3.0 name (an ES 2.0 context refuses it, harmlessly).
constexpr GLenum kTextureMaxLevel = 0x813D;

// Handles carry the renderer's epoch in the top byte, so a texture that outlived one GL context
// is uploaded again into the next instead of binding a stale name.
constexpr uint32_t kNameMask = 0x00ffffffu;
uint8_t gNextEpoch = 1;
GLRenderer* gLive = nullptr;

GLuint compile(GLenum type, const char* src, std::string& error) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Rounds to the nearest byte without a library call: four of these for every quad drawn.
uint8_t toByte(float v) {
  return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

GLRenderer::GLRenderer() {
  epoch_ = gNextEpoch;
  gNextEpoch = gNextEpoch == 255 ? 1 : uint8_t(gNextEpoch + 1);

  GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader, error_);
  GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, kFragmentShader, error_) : 0;
  if (vs && fs) {
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glBindAttribLocation(p, kPosition, "a_position");
    glBindAttribLocation(p, kTexCoord, "a_texCoord");
    glBindAttribLocation(p, kColor, "a_color");
    glLinkProgram(p);
    GLint linked = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &linked);
    if (linked) {
      program_ = p;
    } else {
      char log[1024] = {};
      glGetProgramInfoLog(p, sizeof log, nullptr, log);
      error_ = std::string("link: ") + log;
      glDeleteProgram(p);
    }
  }
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
  if (!program_) {
    logLine("renderer: " + error_);
    return;
  }
  glUseProgram(program_);
  uProjection_ = glGetUniformLocation(program_, "u_projection");
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport_);
  glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);

  // Every quad shares one index pattern, so the index buffer is made once.
  std::vector<uint16_t> idx(size_t(kMaxQuadsPerDraw) * 6);
  for (int q = 0; q < kMaxQuadsPerDraw; ++q) {
    auto b = uint16_t(q * 4);
    uint16_t* o = &idx[size_t(q) * 6];
    o[0] = b;
    o[1] = uint16_t(b + 1);
    o[2] = uint16_t(b + 2);
    o[3] = uint16_t(b + 2);
    o[4] = uint16_t(b + 1);
    o[5] = uint16_t(b + 3);
  }
  glGenBuffers(1, &ibo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint16_t)), idx.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &vbo_);

  // Solid quads (the fade overlay, stencil shapes) sample one white texel, so they batch with
  // the same program as pictures.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);

  gLive = this;
  Texture::releaseGpuHandle = &GLRenderer::releaseHandle;
  Texture::setPrefetching(true);
  Texture::setDecodedByUploads(false);  // until a loader is set
}

GLRenderer::~GLRenderer() {
  if (slicing_.name) glDeleteTextures(1, &slicing_.name);
  for (uint32_t t : warmTextures_)
    if (t) glDeleteTextures(1, &t);
  if (loading_) {
    // An upload under way is stopped at its next band, waited for, and what it made deleted.
    loader_->cancel();
    uint32_t name = loader_->wait();
    if (name) retiring_.push_back(name);
    loading_ = nullptr;
    loadingRows_.reset();
  }
  // The loader deletes what it made before its thread ends.
  deleteTextures(doomed_);
  dropLoader();
  if (gLive == this) {
    gLive = nullptr;
    Texture::releaseGpuHandle = nullptr;
    Texture::setPrefetching(false);
    Texture::setDecodedByUploads(false);
  }
  if (white_) glDeleteTextures(1, &white_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (program_) glDeleteProgram(program_);
}

void GLRenderer::setLoader(std::unique_ptr<PageLoader> loader) {
  if (loading_) takeLoaded();
  deleteTextures(doomed_);
  dropLoader();
  loader_ = std::move(loader);
  // With a loader, pages are decoded by it, band by band as they go up, not whole beforehand.
  if (gLive == this) Texture::setDecodedByUploads(loader_ != nullptr);
}

void GLRenderer::deleteTextures(std::vector<uint32_t>& names) {
  if (names.empty()) return;
  auto theirs = names.end();
  if (loader_ && !handBack_.empty()) {
    theirs = std::partition(names.begin(), names.end(), [&](uint32_t n) {
      return std::find(handBack_.begin(), handBack_.end(), n) == handBack_.end();
    });
  }
  if (theirs != names.end()) {
    for (auto n = theirs; n != names.end(); ++n) {
      handBack_.erase(std::find(handBack_.begin(), handBack_.end(), *n));
      retiring_.push_back(*n);
      // Mesa keeps a sampler view of a texture per context that drew from it, and whichever
      // lets go of the storage last frees it. A view made here and let go by this context only
      // when another deletes the texture would be that last one; a change to a parameter that
      // views are made of makes this context drop its views now. The texture is not drawn again.
      glBindTexture(GL_TEXTURE_2D, *n);
      glTexParameteri(GL_TEXTURE_2D, kTextureMaxLevel, 0);
    }
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  // Small textures (labels, the white texel) are deleted here: freeing them costs little.
  if (theirs != names.begin()) glDeleteTextures(GLsizei(theirs - names.begin()), names.data());
  names.clear();
}

void GLRenderer::retire() {
  if (retiring_.empty()) return;
  // Whatever drew from them is sent before another context deletes them.
  glFlush();
  loader_->release(retiring_);
  retiring_.clear();
}

void GLRenderer::dropLoader() {
  if (!loader_) return;
  retire();
  loader_.reset();
  // With no loader, what it made is deleted here.
  handBack_.clear();
}

void GLRenderer::releaseHandle(uint32_t handle) {
  // Called from Texture destructors, possibly mid-frame: the name is deleted between frames.
  if (gLive && (handle >> 24) == gLive->epoch_) gLive->doomed_.push_back(handle & kNameMask);
}

void GLRenderer::setDesignSize(float width, float height) {
  fixedDesign_ = true;
  designW_ = width;
  designH_ = height;
}

void GLRenderer::setSurface(int surfaceWidth, int surfaceHeight, int x, int y, Color4 border) {
  surfaceW_ = surfaceWidth;
  surfaceH_ = surfaceHeight;
  frameX_ = x;
  frameY_ = y;
  border_ = border;
}

void GLRenderer::beginFrame(int pixelWidth, int pixelHeight) {
  if (!fixedDesign_) {
    Size d = director().designSize();
    designW_ = d.width;
    designH_ = d.height;
  }
  pixelW_ = pixelWidth;
  pixelH_ = pixelHeight;
  used_ = 0;
  commands_.clear();
  clipStack_.clear();
  building_ = {};
  inFrame_ = true;
  // A page's storage is freed where the last reference to it goes, and freeing megabytes costs
  // more than a frame's budget on a software GL: pages go back to the loader for that. Last
  // frame's are handed over now that a frame has been drawn without them (a GL keeps the last
  // textures a context sampled until it draws with others); this frame's wait a frame.
  retire();
  deleteTextures(doomed_);
}

uint32_t GLRenderer::newTexture(int w, int h, const uint8_t* pixels) {
  GLuint name = 0;
  glGenTextures(1, &name);
  if (name == 0 || name > kNameMask) return 0;
  glBindTexture(GL_TEXTURE_2D, name);
  setPictureParameters();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  return name;
}

uint32_t GLRenderer::uploadRows(RowSource& rows, int w, int h, const std::atomic<bool>* stop) {
  if (stop && stop->load()) {
    rows.close();
    return 0;
  }
  if (!rows.open()) return 0;
  GLuint name = newTexture(w, h, nullptr);
  if (name) {
    int band = int(std::max<size_t>(1, kSliceBytes / (size_t(w) * 4)));
    std::vector<uint8_t> px(size_t(std::min(band, h)) * size_t(w) * 4);
    for (int row = 0; row < h && name; row += band) {
      int n = std::min(band, h - row);
      if (stop && stop->load()) {
        glDeleteTextures(1, &name);
        name = 0;
      } else if (rows.read(px.data(), n)) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row, w, n, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
      } else {
        glDeleteTextures(1, &name);  // a damaged file: nothing half drawn is kept
        name = 0;
      }
    }
    if (name && glGetError() != GL_NO_ERROR) {
      glDeleteTextures(1, &name);
      name = 0;
    }
  }
  rows.close();
  return name;
}

void GLRenderer::setPictureParameters() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GLRenderer::uploaded(Texture* page, uint32_t name) {
  page->gpuHandle = (uint32_t(epoch_) << 24) | name;
  page->setGpuBytes(size_t(page->width()) * size_t(page->height()) * 4);
  // The driver keeps its own copy; a lost context decodes the file again.
  page->releasePixels();
  ++building_.uploads;
}

uint32_t GLRenderer::textureFor(Texture* picture) {
  if (!picture) return white_;
  // A packed picture draws from its atlas page: one upload and one binding for all of them.
  Texture* t = picture->page();
  if (t->gpuHandle && (t->gpuHandle >> 24) == epoch_) return t->gpuHandle & kNameMask;
  if (t == slicing_.page.get()) return sendRows(t->height());
  // Drawn while the loader has it: waiting costs no more than doing it here would, and its
  // pixels are the loader's now.
  if (t == loading_.get())
    if (uint32_t name = takeLoaded()) return name;
  int w = t->width(), h = t->height();
  if (w <= 0 || h <= 0) return 0;
  GLuint name = 0;
  // From its file a band at a time, unless a worker has decoded it or is at it (a small
  // picture), or its pixels were made in memory: those go up whole.
  bool whole = t->pixelsReady() || t->decoding();
  std::unique_ptr<RowSource> rows = whole ? nullptr : t->rows();
  if (rows) {
    name = uploadRows(*rows, w, h);
    if (!name && !rows->error().empty()) t->rowsFailed(rows->error());
  } else {
    auto px = t->pixels();
    // A picture that failed to decode was already logged by name; it draws nothing.
    if (px.size() < size_t(w) * size_t(h) * 4) return 0;
    name = newTexture(w, h, px.data());
  }
  if (name) {
    uploaded(t, name);
    if (loader_ && size_t(w) * size_t(h) * 4 >= kHandBackBytes) handBack_.push_back(name);
  }
  return name;
}

void GLRenderer::sliceNextPage() {
  Texture* t = textureCache().nextUpload();
  if (!t) return;
  auto px = t->pixels();
  int w = t->width(), h = t->height();
  if (w <= 0 || h <= 0 || px.size() < size_t(w) * size_t(h) * 4) return;
  GLuint name = newTexture(w, h, nullptr);
  if (!name) return;
  slicing_ = {t, name, 0};
}

void GLRenderer::loadNextPage() {
  Texture* t = textureCache().nextToDecode();
  if (!t || t->width() <= 0 || t->height() <= 0) return;
  std::unique_ptr<RowSource> rows = t->rows();
  if (!rows) return;
  loading_ = t;
  loadingRows_ = std::move(rows);
  loader_->begin(loadingRows_.get(), t->width(), t->height());
}

uint32_t GLRenderer::takeLoaded() {
  Ref<Texture> t = std::move(loading_);
  std::unique_ptr<RowSource> rows = std::move(loadingRows_);
  uint32_t name = loader_->wait();
  // A name nobody drew from: the loader may delete it at the next frame.
  if (name > kNameMask) {
    retiring_.push_back(name);
    name = 0;
  }
  if (!name && !rows->error().empty()) {
    // A damaged file: logged once by name, drawn as nothing, never tried again.
    t->rowsFailed(rows->error());
    return 0;
  }
  if (!name) {
    // The loader could not make it: this page (decoded again), and every page after it, goes
    // up on this thread, decoded beforehand by the workers.
    dropLoader();
    if (gLive == this) Texture::setDecodedByUploads(false);
    return 0;
  }
  if (t->refCount() <= 2) {
    // Only the cache and this upload hold the page: the scene it was fetched for has gone.
    retiring_.push_back(name);
    return 0;
  }
  handBack_.push_back(name);
  uploaded(t.get(), name);
  return name;
}

uint32_t GLRenderer::sendRows(int rows) {
  Texture* t = slicing_.page.get();
  int w = t->width(), h = t->height();
  int n = std::min(rows, h - slicing_.row);
  auto px = t->pixels();
  glBindTexture(GL_TEXTURE_2D, slicing_.name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, slicing_.row, w, n, GL_RGBA, GL_UNSIGNED_BYTE,
                  px.data() + size_t(slicing_.row) * size_t(w) * 4);
  slicing_.row += n;
  if (slicing_.row < h) return 0;
  uint32_t name = slicing_.name;
  uploaded(t, name);
  slicing_ = {};
  return name;
}

void GLRenderer::appendQuad(const Quad& q, BlendMode blend) {
  // The array only grows (doubling), so a frame like the last writes in place with no check
  // per vertex.
  if (used_ + 4 > vertices_.size()) vertices_.resize(std::max<size_t>(1024, vertices_.size() * 2));
  const Color4& c = q.color;
  if (std::memcmp(&c, &colour_, sizeof c) != 0 || blend != colourBlend_) {
    // Neighbouring quads mostly share a colour (white, opaque): converted once for the run.
    colour_ = c;
    colourBlend_ = blend;
    float a = std::clamp(c.a, 0.0f, 1.0f);
    colourBytes_[0] = toByte(c.r * a);
    colourBytes_[1] = toByte(c.g * a);
    colourBytes_[2] = toByte(c.b * a);
    // Additive quads carry no alpha: over (1, 1 - srcAlpha) they then add their colour to what
    // is below, exactly as (1, 1) would, so both modes share one blend state. A software GL
    // compiles a pipeline for each state it meets (tens of milliseconds on its first use, in
    // the middle of a scene), and runs of one page no longer break where the blend changes.
    colourBytes_[3] = blend == BlendMode::Additive ? 0 : toByte(a);
  }
  Vertex* v = vertices_.data() + used_;
  used_ += 4;
  auto corner = [&](int i) {
    v[i].x = q.pos[i].x;
    v[i].y = q.pos[i].y;
    v[i].u = q.uv[i].x;
    v[i].v = q.uv[i].y;
    std::memcpy(&v[i].r, colourBytes_, 4);
  };
  corner(0);
  corner(1);
  corner(2);
  corner(3);
}

void GLRenderer::drawQuad(Texture* texture, const Quad& q, BlendMode blend) {
  if (!inFrame_ || !ok()) return;
  // Parked nodes (tools waiting off screen) cost nothing: a quad whose corners all lie beyond
  // one edge of the design area is dropped. Each test gives up at the first corner inside, so a
  // quad on screen costs about one comparison an edge.
  auto allOutside = [&](auto test) {
    return test(q.pos[0]) && test(q.pos[1]) && test(q.pos[2]) && test(q.pos[3]);
  };
  if (allOutside([](Vec2 p) { return p.x < 0; }) ||
      allOutside([&](Vec2 p) { return p.x > designW_; }) ||
      allOutside([](Vec2 p) { return p.y < 0; }) ||
      allOutside([&](Vec2 p) { return p.y > designH_; })) {
    ++building_.culled;
    return;
  }
  if (q.color.a <= 0) return;
  uint32_t tex = textureFor(texture);
  if (!tex) return;
  int index = int(used_ / 4);
  appendQuad(q, blend);
  ++building_.quads;
  if (!commands_.empty()) {
    Command& last = commands_.back();
    if (last.kind == Command::Draw && last.texture == tex &&
        last.firstQuad + last.quadCount == index) {
      ++last.quadCount;
      return;
    }
  }
  commands_.push_back({Command::Draw, tex, index, 1, 0});
}

void GLRenderer::pushClip(const Quad* shapes, int count) {
  if (!inFrame_ || !ok()) return;
  int first = int(used_ / 4);
  for (int i = 0; i < count; ++i) {
    Quad s = shapes[i];
    for (auto& uv : s.uv) uv = {0.5f, 0.5f};
    s.color = {1, 1, 1, 1};
    appendQuad(s, BlendMode::Normal);
  }
  int level = int(clipStack_.size()) + 1;
  Command c{Command::ClipBegin, white_, first, count, level};
  commands_.push_back(c);
  clipStack_.push_back(c);
}

void GLRenderer::popClip() {
  if (!inFrame_ || clipStack_.empty()) return;
  Command c = clipStack_.back();
  clipStack_.pop_back();
  c.kind = Command::ClipEnd;
  commands_.push_back(c);
}

void GLRenderer::drawRun(int firstQuad, int quadCount) {
  for (int done = 0; done < quadCount; done += kMaxQuadsPerDraw) {
    int n = std::min(kMaxQuadsPerDraw, quadCount - done);
    // The attribute pointers move to the run's first vertex, so indices always start at 0.
    auto base = size_t(firstQuad + done) * 4 * sizeof(Vertex);
    auto at = [base](size_t field) { return reinterpret_cast<const void*>(base + field); };
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          at(offsetof(Vertex, x)));
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          at(offsetof(Vertex, u)));
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          at(offsetof(Vertex, r)));
    glDrawElements(GL_TRIANGLES, n * 6, GL_UNSIGNED_SHORT, nullptr);
    ++building_.drawCalls;
  }
}

void GLRenderer::endFrame() {
  if (!inFrame_) return;
  inFrame_ = false;
  // Pages decoded ahead for the next scene go up on the loader's thread, or without one a slice
  // a frame, so that scene's first frame uploads nothing and no frame before it pays for a
  // whole page. The loader's page is taken here, once it is done, or where it is drawn.
  if (ok() && loader_) {
    if (loading_ && loader_->state() == PageLoader::State::Done) takeLoaded();
    if (!loading_ && loader_) loadNextPage();
  }
  if (ok() && !loader_) {
    if (slicing_.page && slicing_.page->refCount() <= 2) {
      // Only the cache and this upload hold the page: nobody wants it any more (the scene it
      // was fetched for has gone), so the rest is not sent.
      glDeleteTextures(1, &slicing_.name);
      slicing_ = {};
    }
    if (!slicing_.page) sliceNextPage();
    if (slicing_.page) {
      size_t row = size_t(slicing_.page->width()) * 4;
      sendRows(int(std::max<size_t>(1, kSliceBytes / row)));
    }
  }
  // Clips left open by the scene graph are closed so the next frame starts clean.
  while (!clipStack_.empty()) popClip();

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0xff);
  glClearStencil(0);
  bool inset = surfaceW_ > 0 && surfaceH_ > 0 &&
               (surfaceW_ != pixelW_ || surfaceH_ != pixelH_ || frameX_ != 0 || frameY_ != 0);
  if (inset) {
    // The whole drawable gets the border colour, then the frame's rectangle (GL counts rows
    // from the bottom) is cleared and drawn into as if it were the whole screen.
    glClearColor(border_.r * border_.a, border_.g * border_.a, border_.b * border_.a, border_.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glScissor(frameX_, surfaceH_ - frameY_ - pixelH_, pixelW_, pixelH_);
    glEnable(GL_SCISSOR_TEST);
  }
  glClearColor(clear_.r * clear_.a, clear_.g * clear_.a, clear_.b * clear_.a, clear_.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  if (!ok() || commands_.empty()) {
    glDisable(GL_SCISSOR_TEST);
    stats_ = building_;
    return;
  }

  // The viewport reaches beyond each edge of the frame and the projection shrinks to match, so
  // a quad hanging over an edge stays inside the clip volume: a software GL then sends the
  // frame's triangles straight to its rasteriser instead of through its clipper (on Mesa's
  // llvmpipe the clipper's path costs about a third of a frame's CPU). The scissor cuts at the
  // frame's edge. A frame of even pixels reaches half a frame further: halving is exact in
  // floating point, so every corner lands on the very spot the frame's own viewport puts it.
  // An odd one reaches a whole frame (a third is not exact: a shade's rounding may differ).
  int frameX = inset ? frameX_ : 0, frameY = inset ? surfaceH_ - frameY_ - pixelH_ : 0;
  int reach = pixelW_ % 2 == 0 && pixelH_ % 2 == 0 ? 2 : 3;
  if (reach * pixelW_ > maxViewport_[0] || reach * pixelH_ > maxViewport_[1]) reach = 1;
  int marginX = pixelW_ * (reach - 1) / 2, marginY = pixelH_ * (reach - 1) / 2;
  glViewport(frameX - marginX, frameY - marginY, reach * pixelW_, reach * pixelH_);
  glScissor(frameX, frameY, pixelW_, pixelH_);
  glEnable(GL_SCISSOR_TEST);

  // A state of the warm-up a frame: its quad (all four corners on one point, no colour) goes
  // into the vertex buffer with the frame's.
  int warmQuad = -1;
  if (warmed_ < std::size(kWarmStates) && ++framesEnded_ > kFramesBeforeWarming) {
    warmQuad = int(used_ / 4);
    Quad q;
    q.color = {0, 0, 0, 0};
    appendQuad(q, BlendMode::Normal);
  }

  glUseProgram(program_);
  float k = reach == 2 ? 0.5f : 1.0f / float(reach);
  glUniform4f(uProjection_, 2.0f * k / designW_, 2.0f * k / designH_, -k, -k);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  size_t bytes = used_ * sizeof(Vertex);
  // Orphaned every frame: the driver hands out fresh storage instead of waiting until the GPU
  // has finished drawing from last frame's.
  if (bytes > vboBytes_) vboBytes_ = std::max(bytes, vboBytes_ * 2);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vboBytes_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices_.data());
  glEnableVertexAttribArray(kPosition);
  glEnableVertexAttribArray(kTexCoord);
  glEnableVertexAttribArray(kColor);
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  uint32_t boundTexture = 0;
  auto bind = [&](uint32_t tex) {
    if (tex != boundTexture) glBindTexture(GL_TEXTURE_2D, boundTexture = tex);
  };
  for (const Command& c : commands_) {
    switch (c.kind) {
      case Command::Draw:
        bind(c.texture);
        drawRun(c.firstQuad, c.quadCount);
        break;
      case Command::ClipBegin:
      case Command::ClipEnd: {
        // Shapes raise (or on the way out lower) the stencil by one where it equals the level
        // outside them; overlapping shapes count once, since the second finds the raised value.
        bool in = c.kind == Command::ClipBegin;
        glEnable(GL_STENCIL_TEST);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glStencilFunc(GL_EQUAL, in ? c.level - 1 : c.level, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, in ? GL_INCR : GL_DECR);
        bind(white_);
        drawRun(c.firstQuad, c.quadCount);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        int inside = in ? c.level : c.level - 1;
        if (inside == 0)
          glDisable(GL_STENCIL_TEST);
        else
          glStencilFunc(GL_EQUAL, inside, 0xff);
        break;
      }
    }
  }
  if (warmQuad >= 0) warmNextState(warmQuad);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_SCISSOR_TEST);
  glDisableVertexAttribArray(kPosition);
  glDisableVertexAttribArray(kTexCoord);
  glDisableVertexAttribArray(kColor);
  stats_ = building_;
}

void GLRenderer::warmNextState(int quad) {
  const WarmState& w = kWarmStates[warmed_++];
  uint32_t tex = white_;
  if (w.texture >= 0) {
    uint32_t& t = warmTextures_[w.texture];
    if (!t) {
      // Three or four texels a side, transparent, filtered and clamped like pictures.
      const uint8_t clear[4 * 4 * 4] = {};
      t = newTexture(w.texture & 1 ? 4 : 3, w.texture & 2 ? 4 : 3, clear);
    }
    tex = t;
  }
  glBindTexture(GL_TEXTURE_2D, tex);
  // The same calls the frame's clips and their contents make (endFrame's loop).
  if (w.stencil == Warm::Plain) {
    glDisable(GL_STENCIL_TEST);
  } else {
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, w.stencil == Warm::ClipOut ? 1 : 0, 0xff);
    if (w.stencil == Warm::Clipped) {
      glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    } else {
      glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
      glStencilOp(GL_KEEP, GL_KEEP, w.stencil == Warm::ClipIn ? GL_INCR : GL_DECR);
    }
  }
  int calls = building_.drawCalls;
  drawRun(quad, 1);
  building_.drawCalls = calls;  // not one of the frame's
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  if (warmed_ == std::size(kWarmStates)) {
    for (uint32_t& t : warmTextures_)
      if (t) glDeleteTextures(1, &t);
    std::fill(std::begin(warmTextures_), std::end(warmTextures_), 0u);
  }
}

std::vector<uint8_t> GLRenderer::readPixels(int width, int height) {
  std::vector<uint8_t> px(size_t(width) * size_t(height) * 4);
  if (px.empty()) return px;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  // GL reads bottom row first; pictures are stored top row first.
  size_t row = size_t(width) * 4;
  std::vector<uint8_t> line(row);
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = px.data() + size_t(y) * row;
    uint8_t* b = px.data() + size_t(height - 1 - y) * row;
    std::copy(a, a + row, line.data());
    std::copy(b, b + row, a);
    std::copy(line.data(), line.data() + row, b);
  }
  return px;
}

}  // namespace eng
