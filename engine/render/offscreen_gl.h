// A GL ES 2 context with no window and no display server: Mesa's surfaceless EGL platform,
// drawing into a framebuffer object. Used for screenshots in headless runs and CI, and by the
// renderer's tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl_loader.h"

namespace eng {

class OffscreenGL {
 public:
  // Null (with `error` saying why) when no surfaceless EGL display or context can be made.
  static std::unique_ptr<OffscreenGL> create(int width, int height, std::string* error = nullptr);
  ~OffscreenGL();
  OffscreenGL(const OffscreenGL&) = delete;
  OffscreenGL& operator=(const OffscreenGL&) = delete;

  // Makes this context current and its framebuffer the drawing target.
  bool makeCurrent();
  // Remakes the framebuffer at another size (its contents are lost).
  bool resize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  // The framebuffer, RGBA rows from the top.
  std::vector<uint8_t> readPixels();
  // A loader thread on a second context, surfaceless as well (GLLoader::startOnEgl).
  using Sharing = GLLoader::Sharing;
  std::unique_ptr<PageLoader> startLoader(Sharing sharing = Sharing::Best);
  // GL_RENDERER of the context, for logs and benchmark labels.
  std::string rendererName() const;

 private:
  OffscreenGL() = default;
  bool makeFramebuffer(std::string* error);
  void dropFramebuffer();

  void* display_ = nullptr;
  void* context_ = nullptr;
  void* config_ = nullptr;
  uint32_t fbo_ = 0, color_ = 0, stencil_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace eng
