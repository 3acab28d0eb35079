// The application object the runner drives through the life cycle. One exists at a time;
// constructing a new one replaces (and the runner then destroys) the earlier one.
#pragma once

namespace eng {

struct GLContextAttrs {
  int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, multisamples = 0;
};

class Application {
 public:
  Application();
  virtual ~Application();
  static Application* instance();

  // Asked before the view exists.
  virtual void initGLContextAttrs() {}
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;

  static void setGLContextAttrs(const GLContextAttrs& a);
  static GLContextAttrs glContextAttrs();
};

}  // namespace eng
