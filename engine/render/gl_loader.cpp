#include "engine/render/gl_loader.h"

#include "engine/memory.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#if defined(__linux__)
#include <pthread.h>
#endif

#include <algorithm>
#include <cstring>

namespace eng {

std::unique_ptr<GLLoader> GLLoader::start(Context context) {
  std::unique_ptr<GLLoader> l(new GLLoader(std::move(context)));
  l->thread_ = std::thread([p = l.get()] { p->run(); });
  std::unique_lock lock(l->m_);
  l->wake_.wait(lock, [&] { return l->phase_ != Phase::Starting; });
  if (l->phase_ == Phase::Failed) {
    lock.unlock();
    l->thread_.join();
    if (l->context_.destroy) l->context_.destroy();
    l->context_.destroy = nullptr;
    return nullptr;
  }
  return l;
}

GLLoader::~GLLoader() {
  {
    std::lock_guard lock(m_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  if (context_.destroy) context_.destroy();
}

void GLLoader::run() {
#if defined(__linux__)
  pthread_setname_np(pthread_self(), "tc-page-loader");  // what profilers and top show
#endif
  bool bound = context_.bind && context_.bind();
  {
    std::lock_guard lock(m_);
    phase_ = bound ? Phase::Idle : Phase::Failed;
  }
  wake_.notify_all();
  if (!bound) return;
  auto dropping = [this] { return !dropping_.empty() || !discarding_.empty(); };
  auto drop = [this](std::unique_lock<std::mutex>& lock) {
    std::vector<uint32_t> names = std::move(dropping_);
    std::vector<uintptr_t> handles = std::move(discarding_);
    dropping_.clear();
    discarding_.clear();
    lock.unlock();
    if (!names.empty()) glDeleteTextures(GLsizei(names.size()), names.data());
    for (uintptr_t h : handles) context_.discard(h);
    lock.lock();
  };
  for (;;) {
    std::unique_lock lock(m_);
    wake_.wait(lock, [&] { return stop_ || phase_ == Phase::Queued || dropping(); });
    // Pages let go are deleted first: their memory is free before the next page is made.
    if (dropping()) {
      drop(lock);
      lock.unlock();
      giveBackFreedMemory();
      continue;
    }
    // A queued page is still uploaded when asked to stop: its owner waits for the name.
    if (phase_ != Phase::Queued) break;
    phase_ = Phase::Running;
    RowSource* rows = rows_;
    int w = w_, h = h_;
    lock.unlock();

    // Decoded a band at a time into the new texture; the file is let go on this thread.
    GLuint name = GLRenderer::uploadRows(*rows, w, h, &cancel_);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Complete before anyone binds it from another context.
    glFinish();
    uintptr_t done = name;
    if (name && context_.publish) {
      // This context's texture is kept beside the image (they share the storage) until the
      // renderer lets the page go, so that the storage is freed on this thread.
      done = context_.publish(name);
      if (!done) glDeleteTextures(1, &name);
      glFinish();
    }

    giveBackFreedMemory();
    lock.lock();
    done_ = done;
    doneOwn_ = context_.publish && done ? name : 0;
    phase_ = Phase::Done;
    wake_.notify_all();
  }
  // What is left goes with the thread's context: pages let go, a finished texture nobody
  // took, and (with images) this context's half of the pages the renderer still has, whose
  // storage its own textures keep.
  std::unique_lock lock(m_);
  if (dropping()) drop(lock);
  if (phase_ == Phase::Done && done_) {
    if (context_.discard) {
      context_.discard(done_);
      glDeleteTextures(1, &doneOwn_);
    } else {
      auto name = GLuint(done_);
      glDeleteTextures(1, &name);
    }
    done_ = 0;
    doneOwn_ = 0;
  }
  for (auto [theirs, own] : kept_) glDeleteTextures(1, &own);
  kept_.clear();
  glFinish();
  if (context_.unbind) context_.unbind();
}

void GLLoader::begin(RowSource* rows, int w, int h) {
  {
    std::lock_guard lock(m_);
    if (phase_ != Phase::Idle) return;
    rows_ = rows;
    w_ = w;
    h_ = h;
    cancel_ = false;
    phase_ = Phase::Queued;
  }
  wake_.notify_all();
}

PageLoader::State GLLoader::state() {
  std::lock_guard lock(m_);
  switch (phase_) {
    case Phase::Queued:
    case Phase::Running:
      return State::Busy;
    case Phase::Done:
      return State::Done;
    default:
      return State::Idle;
  }
}

uint32_t GLLoader::wait() {
  std::unique_lock lock(m_);
  if (phase_ != Phase::Queued && phase_ != Phase::Running && phase_ != Phase::Done) return 0;
  wake_.wait(lock, [this] { return phase_ == Phase::Done; });
  uintptr_t done = done_;
  uint32_t own = doneOwn_;
  done_ = 0;
  doneOwn_ = 0;
  phase_ = Phase::Idle;
  lock.unlock();
  if (!context_.adopt) return uint32_t(done);
  uint32_t name = done ? context_.adopt(done) : 0;
  if (own) {
    lock.lock();
    if (name) {
      kept_.emplace_back(name, own);
    } else {
      dropping_.push_back(own);
      lock.unlock();
      wake_.notify_all();
    }
  }
  return name;
}

void GLLoader::release(std::span<const uint32_t> names) {
  if (names.empty()) return;
  {
    std::lock_guard lock(m_);
    if (!context_.adopt) {
      dropping_.insert(dropping_.end(), names.begin(), names.end());
    } else {
      // The renderer's names go now, which only drops a reference where something else keeps
      // the storage: this context's texture for a page made here, a handle for one the
      // renderer made itself. Those go on the thread.
      for (uint32_t n : names) {
        auto k = std::find_if(kept_.begin(), kept_.end(), [n](auto& p) { return p.first == n; });
        if (k != kept_.end()) {
          dropping_.push_back(k->second);
          kept_.erase(k);
        } else if (uintptr_t h = context_.hold ? context_.hold(n) : 0) {
          discarding_.push_back(h);
        }
      }
      glDeleteTextures(GLsizei(names.size()), names.data());
    }
  }
  wake_.notify_all();
}

std::unique_ptr<GLLoader> GLLoader::startOnEgl(Sharing sharing) {
  EGLDisplay dpy = eglGetCurrentDisplay();
  EGLContext current = eglGetCurrentContext();
  if (dpy == EGL_NO_DISPLAY || current == EGL_NO_CONTEXT) return nullptr;
  // The new context is made like the current one: same config (none, if it was made without).
  EGLint configId = 0, count = 0;
  EGLConfig config = nullptr;
  if (eglQueryContext(dpy, current, EGL_CONFIG_ID, &configId) && configId > 0) {
    const EGLint byId[] = {EGL_CONFIG_ID, configId, EGL_NONE};
    if (!eglChooseConfig(dpy, byId, &config, 1, &count) || count == 0) config = nullptr;
  }
  auto createImage =
      reinterpret_cast<PFNEGLCREATEIMAGEKHRPROC>(eglGetProcAddress("eglCreateImageKHR"));
  auto destroyImage =
      reinterpret_cast<PFNEGLDESTROYIMAGEKHRPROC>(eglGetProcAddress("eglDestroyImageKHR"));
  auto targetTexture = reinterpret_cast<PFNGLEGLIMAGETARGETTEXTURE2DOESPROC>(
      eglGetProcAddress("glEGLImageTargetTexture2DOES"));
  const char* eglExt = eglQueryString(dpy, EGL_EXTENSIONS);
  const auto* glExt = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  bool images = createImage && destroyImage && targetTexture && eglExt && glExt &&
                std::strstr(eglExt, "EGL_KHR_gl_texture_2D_image") &&
                std::strstr(glExt, "GL_OES_EGL_image");
  if (sharing == Sharing::Images && !images) return nullptr;
  if (sharing == Sharing::Textures) images = false;

  const EGLint contextAttrs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
  EGLContext ctx = eglCreateContext(dpy, config, images ? EGL_NO_CONTEXT : current, contextAttrs);
  if (ctx == EGL_NO_CONTEXT) return nullptr;
  GLLoader::Context c;
  c.bind = [dpy, ctx] {
    // The API to bind is per thread.
    return eglBindAPI(EGL_OPENGL_ES_API) &&
           eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx);
  };
  c.unbind = [dpy] {
    eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglReleaseThread();
  };
  c.destroy = [dpy, ctx] { eglDestroyContext(dpy, ctx); };
  if (images) {
    c.publish = [dpy, ctx, createImage](uint32_t name) {
      EGLImageKHR image = createImage(dpy, ctx, EGL_GL_TEXTURE_2D_KHR,
                                      reinterpret_cast<EGLClientBuffer>(uintptr_t(name)), nullptr);
      return image == EGL_NO_IMAGE_KHR ? uintptr_t(0) : reinterpret_cast<uintptr_t>(image);
    };
    c.adopt = [dpy, destroyImage, targetTexture](uintptr_t handle) {
      auto image = reinterpret_cast<EGLImageKHR>(handle);
      GLuint name = 0;
      glGenTextures(1, &name);
      glBindTexture(GL_TEXTURE_2D, name);
      GLRenderer::setPictureParameters();
      while (glGetError() != GL_NO_ERROR) {
      }
      targetTexture(GL_TEXTURE_2D, image);
      // The texture holds the storage now; the image was only the way across.
      destroyImage(dpy, image);
      if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &name);
        name = 0;
      }
      return uint32_t(name);
    };
    c.discard = [dpy, destroyImage](uintptr_t handle) {
      destroyImage(dpy, reinterpret_cast<EGLImageKHR>(handle));
    };
    c.hold = [dpy, createImage](uint32_t name) {
      // An image of the renderer's own texture: it keeps the storage after the name goes.
      EGLImageKHR image =
          createImage(dpy, eglGetCurrentContext(), EGL_GL_TEXTURE_2D_KHR,
                      reinterpret_cast<EGLClientBuffer>(uintptr_t(name)), nullptr);
      return image == EGL_NO_IMAGE_KHR ? uintptr_t(0) : reinterpret_cast<uintptr_t>(image);
    };
  }
  return GLLoader::start(std::move(c));
}

void DeferredLoader::allow() {
  allowed_ = true;
  if (rows_) make();
}

void DeferredLoader::make() {
  if (!loader_ && !failed_) {
    loader_ = make_();
    failed_ = !loader_;
  }
  if (loader_ && rows_) loader_->begin(std::exchange(rows_, nullptr), w_, h_);
}

void DeferredLoader::begin(RowSource* rows, int w, int h) {
  if (loader_) {
    loader_->begin(rows, w, h);
    return;
  }
  if (rows_) return;  // one page at a time, as every loader
  rows_ = rows;
  w_ = w;
  h_ = h;
  if (allowed_) make();
}

PageLoader::State DeferredLoader::state() {
  if (loader_) return loader_->state();
  if (!rows_) return State::Idle;
  return failed_ ? State::Done : State::Busy;
}

uint32_t DeferredLoader::wait() {
  if (rows_) make();  // the page is to be drawn now
  if (loader_) return loader_->wait();
  rows_ = nullptr;
  return 0;
}

void DeferredLoader::release(std::span<const uint32_t> names) {
  if (loader_) {
    loader_->release(names);
  } else if (!names.empty()) {
    // Nothing was ever made on another context: these are the renderer's own.
    glDeleteTextures(GLsizei(names.size()), names.data());
  }
}

void DeferredLoader::cancel() {
  if (loader_) {
    loader_->cancel();
  } else if (rows_) {
    // Never started: the page is given back as 0 without making the loader for it.
    rows_->close();
    rows_ = nullptr;
  }
}

}  // namespace eng
