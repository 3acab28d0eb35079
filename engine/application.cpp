/*
 * Keeps the current application and the GL attributes in file-level variables, which static
 * methods reach without an object.
 */
#include "engine/application.h"

namespace eng {

namespace {
Application* gApp = nullptr;
GLContextAttrs gAttrs;
}  // namespace

Application::Application() {
  gApp = this;
}
Application::~Application() {
  // A replaced application dies after its successor registered, so it must not clear the newer
  // pointer.
  if (gApp == this) gApp = nullptr;
}
Application* Application::instance() {
  return gApp;
}
void Application::setGLContextAttrs(const GLContextAttrs& a) {
  gAttrs = a;
}
GLContextAttrs Application::glContextAttrs() {
  return gAttrs;
}

}  // namespace eng
