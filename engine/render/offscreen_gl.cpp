/*
 * Builds an EGL display and GL ES 2 context with no surface, then draws into a texture and stencil
 * buffer of its own. create() works in strict order: display, API, config, context, then
 * framebuffer, each step needing the ones before. GL calls act on whichever context is current, so
 * resizing, reading back, starting a loader and destruction first call for this one. The object
 * owns the context and the three GL names, and its destructor also tidies up after a create() that
 * stops halfway.
 */
#include "engine/render/offscreen_gl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstdio>

#include "engine/render/gl_loader.h"
#include "engine/render/gl_renderer.h"

namespace eng {

namespace {

void setError(std::string* error, const std::string& why) {
  if (error) *error = why;
}

// Call this straight after the failing EGL call: eglGetError reports only the latest call on this
// thread and resets the code as it reads it.
std::string eglErrorText(const char* what) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s failed (EGL error 0x%x)", what, unsigned(eglGetError()));
  return buf;
}

EGLDisplay surfacelessDisplay() {
  // An extension function has to be looked up at run time; a null pointer becomes EGL_NO_DISPLAY,
  // which create() reports.
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) return EGL_NO_DISPLAY;
  return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

}  // namespace

std::unique_ptr<OffscreenGL> OffscreenGL::create(int width, int height, std::string* error) {
  if (width <= 0 || height <= 0) {
    setError(error, "offscreen size must be positive");
    return nullptr;
  }
  EGLDisplay dpy = surfacelessDisplay();
  if (dpy == EGL_NO_DISPLAY) {
    setError(error, "no surfaceless EGL platform (EGL_MESA_platform_surfaceless)");
    return nullptr;
  }
  EGLint major = 0, minor = 0;
  if (!eglInitialize(dpy, &major, &minor)) {
    setError(error, eglErrorText("eglInitialize"));
    return nullptr;
  }
  std::unique_ptr<OffscreenGL> gl(new OffscreenGL);
  gl->display_ = dpy;
  if (!eglBindAPI(EGL_OPENGL_ES_API)) {
    setError(error, eglErrorText("eglBindAPI"));
    return nullptr;
  }
  // The framebuffer object carries colour and stencil, so any ES 2 config will do; without
  // one, surfaceless contexts may be made with no config at all.
  const EGLint configAttrs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // eglChooseConfig can succeed with no match, so the count is tested as well as the result.
  if (!eglChooseConfig(dpy, configAttrs, &config, 1, &count) || count == 0) config = nullptr;
  gl->config_ = config;
  const EGLint contextAttrs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
  EGLContext ctx = eglCreateContext(dpy, config, EGL_NO_CONTEXT, contextAttrs);
  if (ctx == EGL_NO_CONTEXT) {
    setError(error, eglErrorText("eglCreateContext"));
    return nullptr;
  }
  // Stored before the first makeCurrent, so that an early return from here on lets the destructor
  // destroy the context.
  gl->context_ = ctx;
  if (!gl->makeCurrent()) {
    setError(error, eglErrorText("eglMakeCurrent"));
    return nullptr;
  }
  // makeFramebuffer sizes its storage and viewport from these members, so they are set first.
  gl->width_ = width;
  gl->height_ = height;
  if (!gl->makeFramebuffer(error)) return nullptr;
  return gl;
}

OffscreenGL::~OffscreenGL() {
  auto dpy = static_cast<EGLDisplay>(display_);
  if (context_) {
    // The GL names can only be deleted with their own context current. It is then released before
    // eglDestroyContext, which would otherwise put off the destruction while the context stays
    // current.
    eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(context_));
    dropFramebuffer();
    eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(dpy, static_cast<EGLContext>(context_));
  }
  // The display is left initialised: EGL displays are shared per process, and terminating it
  // would pull the rug from under any other context made on it.
}

bool OffscreenGL::makeCurrent() {
  auto dpy = static_cast<EGLDisplay>(display_);
  if (!eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(context_)))
    return false;
  // During create() no framebuffer exists yet, so fbo_ is 0 and the bind is skipped.
  if (fbo_) glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  return true;
}

bool OffscreenGL::makeFramebuffer(std::string* error) {
  glGenTextures(1, &color_);
  glBindTexture(GL_TEXTURE_2D, color_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  glGenRenderbuffers(1, &stencil_);
  glBindRenderbuffer(GL_RENDERBUFFER, stencil_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width_, height_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    // Some drivers take stencil only packed with depth.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width_, height_);
    // The same renderbuffer, now holding packed storage, goes on both attachment points, since
    // core ES 2 has no combined depth-stencil one.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, stencil_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      setError(error, "offscreen framebuffer incomplete");
      dropFramebuffer();
      return false;
    }
  }
  glViewport(0, 0, width_, height_);
  return true;
}

void OffscreenGL::dropFramebuffer() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (stencil_) glDeleteRenderbuffers(1, &stencil_);
  if (color_) glDeleteTextures(1, &color_);
  // Zeroed names mark the framebuffer as gone: a later drop deletes nothing and makeCurrent binds
  // nothing.
  fbo_ = stencil_ = color_ = 0;
}

bool OffscreenGL::resize(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  // An unchanged size keeps the framebuffer and its contents.
  if (width == width_ && height == height_) return true;
  if (!makeCurrent()) return false;
  dropFramebuffer();
  width_ = width;
  height_ = height;
  return makeFramebuffer(nullptr);
}

std::vector<uint8_t> OffscreenGL::readPixels() {
  makeCurrent();
  return GLRenderer::readPixels(width_, height_);
}

std::unique_ptr<PageLoader> OffscreenGL::startLoader(Sharing sharing) {
  if (!makeCurrent()) return nullptr;
  return GLLoader::startOnEgl(sharing);
}

std::string OffscreenGL::rendererName() const {
  // glGetString gives null when no context is current, and a std::string must not be built from
  // null.
  auto* s = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return s ? s : "";
}

}  // namespace eng
