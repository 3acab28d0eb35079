/*
 * Chooses where screenshots go and writes them as PNG files by two routes. saveFramebuffer reads
 * pixels from the GL context that is already current, while saveOffscreenFrame draws the
 * director's frame into an offscreen context it creates on first use and keeps. The script
 * driver's screenshot command uses the second route, so it needs no window.
 */
#include "desktop/screenshots.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "engine/director.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/offscreen_gl.h"
#include "engine/render/png_writer.h"
#include "headless/script_driver.h"

namespace fs = std::filesystem;

namespace desk {

namespace {

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// XDG_PICTURES_DIR="$HOME/Pictures" as xdg-user-dirs writes it.
std::string picturesFromUserDirs(const std::string& home) {
  std::string config = env("XDG_CONFIG_HOME");
  if (config.empty()) config = home + "/.config";
  std::ifstream in(config + "/user-dirs.dirs");
  for (std::string line; std::getline(in, line);) {
    const std::string key = "XDG_PICTURES_DIR=";
    if (line.rfind(key, 0) != 0) continue;
    std::string v = line.substr(key.size());
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    // Only a leading $HOME is expanded, by dropping its five characters: with a home of /home/a,
    // "$HOME/Pictures" becomes /home/a/Pictures.
    if (v.rfind("$HOME", 0) == 0) v = home + v.substr(5);
    return v;
  }
  return {};
}

}  // namespace

std::string screenshotFolder() {
  std::string home = env("HOME");
  std::error_code ec;
  std::string pictures = env("XDG_PICTURES_DIR");
  if (pictures.empty() && !home.empty()) pictures = picturesFromUserDirs(home);
  // A pictures folder equal to the home folder means "not set up"; do not litter home.
  if (!pictures.empty() && pictures != home && fs::is_directory(pictures, ec)) return pictures;
  // The fallback folder is created when missing, whereas a pictures folder is used only if it
  // already exists.
  std::string data = env("XDG_DATA_HOME");
  if (data.empty()) data = (home.empty() ? std::string(".") : home + "/.local/share");
  std::string dir = data + "/tinyclinic/screenshots";
  fs::create_directories(dir, ec);
  return dir;
}

std::string newScreenshotPath(const std::string& folder) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[64];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string base = folder + "/tinyclinic-" + stamp;
  std::string path = base + ".png";
  std::error_code ec;
  // A second shot within the same second gets "-2", the next "-3". The name is not reserved: until
  // a file is written there, another call in that second returns the same path.
  for (int n = 2; fs::exists(path, ec); ++n) path = base + "-" + std::to_string(n) + ".png";
  return path;
}

bool saveFramebuffer(const std::string& path, int width, int height) {
  return eng::writePng(path, eng::GLRenderer::readPixels(width, height), width, height);
}

namespace {

struct Offscreen {
  std::unique_ptr<eng::OffscreenGL> gl;
  std::unique_ptr<eng::GLRenderer> renderer;
  // Set when the context or renderer could not be made; later calls then return false at once,
  // without another try or message.
  bool failed = false;
};

Offscreen& offscreen() {
  static Offscreen* o = new Offscreen;  // kept until exit, like the textures it uploaded
  return *o;
}

}  // namespace

bool saveOffscreenFrame(const std::string& path) {
  auto& d = eng::director();
  int w = int(d.frameSize().width), h = int(d.frameSize().height);
  Offscreen& o = offscreen();
  if (o.failed) return false;
  if (!o.gl) {
    std::string why;
    o.gl = eng::OffscreenGL::create(w, h, &why);
    if (!o.gl) {
      std::cerr << "screenshot: no offscreen GL context: " << why << "\n";
      o.failed = true;
      return false;
    }
    // Made after the context because a renderer's GL calls need one.
    o.renderer = std::make_unique<eng::GLRenderer>();
    if (!o.renderer->ok()) {
      std::cerr << "screenshot: " << o.renderer->error() << "\n";
      o.failed = true;
      return false;
    }
  }
  // GL calls act on the thread's current context, so this has to come before the resize, the
  // drawing and the reading back. No earlier context is restored before returning.
  o.gl->makeCurrent();
  // The context is reused between calls, so its framebuffer must follow the director's present
  // frame size. A failure here does not set failed, and the next call tries again.
  if (!o.gl->resize(w, h)) {
    std::cerr << "screenshot: cannot make a " << w << "x" << h << " framebuffer\n";
    return false;
  }
  d.drawFrame(*o.renderer);
  if (!eng::writePng(path, o.gl->readPixels(), w, h)) {
    std::cerr << "screenshot: cannot write " << path << "\n";
    return false;
  }
  return true;
}

void registerScreenshotCommand() {
  // The handler answers with an error text, or an empty string once the picture is saved. The
  // explicit std::string results give every return the same type, which the lambda's deduced
  // return type requires.
  eng::ScriptDriver::registerCommand("screenshot", [](const std::vector<std::string>& args) {
    if (args.size() != 1) return std::string("screenshot takes a file name");
    if (!saveOffscreenFrame(args[0])) return "cannot save screenshot " + args[0];
    return std::string();
  });
}

}  // namespace desk
