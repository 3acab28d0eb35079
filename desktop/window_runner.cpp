#include "desktop/window_runner.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <stb_image.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>

#include "desktop/family_settings.h"
#include "desktop/frame_layout.h"
#include "desktop/parental_gate.h"
#include "desktop/recording_setup.h"
#include "desktop/run_log.h"
#include "desktop/screenshots.h"
#include "desktop/session.h"
#include "engine/application.h"
#include "engine/audio.h"
#include "engine/audio/sdl_mixer_audio.h"
#include "engine/debug_registry.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/render/gl_loader.h"
#include "engine/render/gl_renderer.h"
#include "engine/texture.h"
#include "game/app/globals.h"
#include "game/app/keyboard_play.h"
#include "headless/frame_stats.h"
#include "headless/script_driver.h"

namespace desk {

namespace {

constexpr const char* kTitle = "Tiny Clinic";
// The bars beside a picture that keeps its shape: a soft sky blue, calm next to any scene.
constexpr eng::Color4 kBarColour{0.80f, 0.90f, 0.96f, 1.0f};
constexpr const char* kWindowIcon = "desktop/icon_64.png";

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// CPU time in milliseconds: of this thread, or of every thread of the process (the software
// GL's rasteriser threads included), for --stats.
double cpuMs(clockid_t which) {
  timespec t{};
  clock_gettime(which, &t);
  return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// Thrown out of a replay's frame hook when the window is closed mid-script.
struct WindowClosed {};

// SIGTERM and SIGINT (the system or a terminal, never a child at the game) end the program at
// the next frame, through the same shut-down as closing the window.
volatile std::sig_atomic_t gSignalled = 0;
extern "C" void onQuitSignal(int) {
  gSignalled = 1;
}

// Draws the keyboard's focus ring and the grown-ups' gate over whatever the director draws, in
// the same frame.
class OverlayRenderer : public eng::Renderer {
 public:
  OverlayRenderer(eng::Renderer& inner, eng::Node* ring, eng::Node* gate)
      : inner_(inner), ring_(ring), overlay_(gate) {}
  void beginFrame(int w, int h) override { inner_.beginFrame(w, h); }
  void drawQuad(eng::Texture* t, const eng::Quad& q, eng::BlendMode b) override {
    inner_.drawQuad(t, q, b);
  }
  void pushClip(const eng::Quad* shapes, int count) override { inner_.pushClip(shapes, count); }
  void popClip() override { inner_.popClip(); }
  void endFrame() override {
    if (ring_) ring_->visit(inner_, eng::Affine{});
    if (overlay_) overlay_->visit(inner_, eng::Affine{});
    inner_.endFrame();
  }

 private:
  eng::Renderer& inner_;
  eng::Node* ring_;
  eng::Node* overlay_;
};

class WindowRunner {
 public:
  WindowRunner(const Options& o, eng::Application* app, bool endsProcess)
      : o_(o), app_(app), endsProcess_(endsProcess && kQuickProcessEnd), session_(app) {}
  ~WindowRunner();
  int run(const std::function<void()>& launch, const std::string& firstPage);

 private:
  bool openWindow();
  // Pages fetched ahead are allocated and uploaded on a thread of their own, with a second
  // context (EGL images, or textures shared with the window's); where the driver can do
  // neither, they go up a slice a frame on this thread instead. The thread and its context are
  // made once the first frame is shown (makeLoader), so that frame does not wait for them.
  void startLoader();
  std::unique_ptr<eng::PageLoader> makeLoader();
  // Draws the first frame's states once into a frame nobody sees (see the definition).
  void warmUp(eng::Texture* firstPage);
  void setWindowIcon();
  // Places the picture in the drawable (fit or stretch) and tells the director and the renderer;
  // run every frame, so a size change that came without an event (full screen under a plain X
  // server) is still seen.
  void updateLayout();
  eng::Vec2 windowToPixels(float x, float y) const;
  void pointer(int phase, int64_t source, eng::Vec2 surfacePixel);
  void handle(const SDL_Event& e);
  bool gateKey(const SDL_Keysym& k);
  // Space, Enter, Tab and the arrows: playing without dragging (game/app/keyboard_play.h).
  bool playKey(const SDL_Keysym& k);
  // Something would leave the game: a grown-up decides. A quit request takes over an open gate.
  void openGate(bool quit, const std::string& url = {});
  void settleGate();
  void openUrl(const std::string& url);
  // Keeps the sound button's choice in the settings file when the game changed it.
  void keepSoundChoice();
  void pump();
  // Draws the current frame, saves a requested screenshot and shows it.
  void present();
  void toggleFullscreen();
  bool runReplay();
  int runScreenshot();
  void mainLoop();
  // One displayed frame for --stats: the steps it ran took `stepMs`.
  void recordFrame(int steps, double stepMs);
  bool openStats();
  // Nothing more is played once the game has stopped: the sound device closes beside the rest
  // of the shut-down (its thread takes tens of milliseconds to end).
  void endSound();
  void shutDown();

  const Options& o_;
  eng::Application* app_;
  bool endsProcess_;  // the process ends right after: see runWindow
  Session session_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::unique_ptr<eng::GLRenderer> renderer_;
  eng::SdlMixerAudio* sound_ = nullptr;  // the installed backend, owned by engine/audio
  bool sdlUp_ = false;
  bool vsync_ = false;
  bool quit_ = false;
  bool replaying_ = false;
  bool minimized_ = false;
  bool focusLost_ = false;
  bool shotRequested_ = false;
  std::chrono::steady_clock::time_point lastPresent_ = std::chrono::steady_clock::now();
  std::ofstream recordFile_;
  FrameLayout layout_;
  std::unique_ptr<ParentalGate> gate_;
  bool gateForQuit_ = false;
  std::string gateUrl_;
  GateNumbers gateNumbers_{0};
  KeyboardPlay keyboard_;
  std::set<SDL_Keycode> gateKeysDown_;  // their release belongs to the gate, not the game
  int32_t keptMusic_ = 1;
  bool keepFailed_ = false;
  // --stats: what present() measured of the last frame, and the frames so far.
  std::unique_ptr<eng::FrameStats> stats_;
  std::ofstream statsCsv_;
  double drawMs_ = 0, swapMs_ = 0;
  // CPU: the main thread's during the swap, every thread's during it, the main thread's clock
  // at the last recorded frame.
  double swapThreadCpu_ = 0, swapProcessCpu_ = 0, threadCpuAtRecord_ = cpuMs(CLOCK_THREAD_CPUTIME_ID);
  bool firstShown_ = false;
  Clock::time_point frameEnd_ = Clock::now();
};

WindowRunner::~WindowRunner() {
  shutDown();
}

bool WindowRunner::openWindow() {
  // The program handles SIGTERM itself: SDL would turn it into a window-close, which kiosk mode
  // answers with the gate.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // With no display SDL would fall back to drivers that show nothing, and the game would play
  // unseen. Without an X or Wayland display only the console's own (a kiosk with no desktop)
  // is tried, unless SDL_VIDEODRIVER asks for another.
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  auto unset = [](const char* name) {
    const char* v = std::getenv(name);
    return !v || !*v;
  };
  bool noDisplay = unset("DISPLAY") && unset("WAYLAND_DISPLAY");
  if (noDisplay && !(asked && *asked)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "KMSDRM");
  // Every hint is set before SDL starts: the sound device opens on a thread of its own once it
  // has, and SDL's hints are not to be changed while another thread reads them.
  // Touch screens send finger events; the mouse events SDL makes from them are skipped below,
  // and no touch events are made from the mouse, so each press arrives once.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // Kiosk: shortcuts such as Alt+Tab come to the game instead of the desktop.
  if (o_.kiosk) SDL_SetHint(SDL_HINT_GRAB_KEYBOARD, "1");
  const std::string kNoDisplay =
      "tinyclinic: there is no display to show the game on (DISPLAY and WAYLAND_DISPLAY are not "
      "set); use --headless to run without a window";
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    say(noDisplay ? kNoDisplay
                  : std::string("tinyclinic: cannot open a window: ") + SDL_GetError() +
                        " (where there is no display, use --headless)");
    return false;
  }
  sdlUp_ = true;
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
    say(kNoDisplay);
    return false;
  }
  // The sound device opens while the window and its GL context are made and the game launches
  // and draws its first frame.
  auto sound = std::make_unique<eng::SdlMixerAudio>(eng::SdlMixerAudio::Options{
      .loopVolume = float(o_.musicVolume) / 100.0f,
      .openInBackground = true,
  });
  sound_ = sound.get();
  eng::setAudioBackend(std::move(sound));

  if (app_) app_->initGLContextAttrs();
  eng::GLContextAttrs a = eng::Application::glContextAttrs();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = o_.width, h = o_.height;
  if (o_.fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Made at the screen's size: with no window manager to enlarge it (a plain X server, a
    // kiosk), a window of the windowed size would stay that size inside a full-screen frame.
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(0, &screen) == 0) {
      x = screen.x;
      y = screen.y;
      w = screen.w;
      h = screen.h;
    }
  }
  // What the application asks for first; then without destination alpha, then without depth
  // (the renderer needs neither), since some X servers offer no such visual. Stencil stays:
  // clipping depends on it.
  const int tries[][2] = {{a.alpha, a.depth}, {0, a.depth}, {0, 0}};
  for (auto [alpha, depth] : tries) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.multisamples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.multisamples);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window_ = SDL_CreateWindow(kTitle, x, y, w, h, flags);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (context_) break;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (!context_) {
    say(std::string("tinyclinic: cannot make an OpenGL ES 2 context: ") + SDL_GetError());
    return false;
  }
  setWindowIcon();
  if (o_.kiosk) SDL_SetWindowKeyboardGrab(window_, SDL_TRUE);
  if (o_.kiosk || o_.hideCursor) SDL_ShowCursor(SDL_DISABLE);
  SDL_GL_MakeCurrent(window_, context_);
  vsync_ = SDL_GL_SetSwapInterval(1) == 0;
  renderer_ = std::make_unique<eng::GLRenderer>();
  if (!renderer_->ok()) {
    say("tinyclinic: " + renderer_->error());
    return false;
  }
  startLoader();
  return true;
}

void WindowRunner::startLoader() {
  // TINYCLINIC_PAGE_LOADER=0 keeps every upload on this thread: for a driver that mishandles a
  // second context, or a figure to compare with.
  if (const char* v = std::getenv("TINYCLINIC_PAGE_LOADER"); v && std::string(v) == "0") return;
  // Made once the first frame is shown (see present), or when a page must be drawn before.
  renderer_->setLoader(std::make_unique<eng::DeferredLoader>([this] { return makeLoader(); }));
}

std::unique_ptr<eng::PageLoader> WindowRunner::makeLoader() {
  // Where SDL made the window's context with EGL, the loader's shares nothing with it and hands
  // each texture over as an image, so neither waits on the other's texture lock.
  if (auto loader = eng::GLLoader::startOnEgl()) return loader;
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
  SDL_GLContext shared = SDL_GL_CreateContext(window_);
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
  SDL_GL_MakeCurrent(window_, context_);  // making the new context made it current here
  if (!shared) return nullptr;
  SDL_Window* w = window_;
  eng::GLLoader::Context c;
  // The window's drawable is bound but never drawn to: the loader only makes textures.
  c.bind = [w, shared] { return SDL_GL_MakeCurrent(w, shared) == 0; };
  c.unbind = [w] { SDL_GL_MakeCurrent(w, nullptr); };
  c.destroy = [shared] { SDL_GL_DeleteContext(shared); };
  return eng::GLLoader::start(std::move(c));
}

void WindowRunner::warmUp(eng::Texture* firstPage) {
  // A software GL compiles a shader variant the first time a draw state is used and makes a
  // texture's storage at its first upload: on llvmpipe that is about 15 ms that the first
  // frame would spend before it can be shown. The start screen's state (the first page,
  // blended as every picture is) is drawn once here instead, into a frame of one pixel that
  // the first frame clears.
  const eng::Quad q{
      {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {1, 1, 1, 1}};
  renderer_->beginFrame(1, 1);
  renderer_->drawQuad(firstPage, q, eng::BlendMode::Normal);
  renderer_->endFrame();
  // Drawn now, not at the first frame's swap (a software GL rasterises when it is flushed).
  glFinish();
}

void WindowRunner::setWindowIcon() {
  if (eng::assetPath(kWindowIcon).empty()) return;  // the asset-free demo has none
  auto data = eng::readAsset(kWindowIcon);
  if (!data) return;
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load_from_memory(data->data(), int(data->size()), &w, &h, &n, 4);
  if (!px) return;
  if (SDL_Surface* icon =
          SDL_CreateRGBSurfaceWithFormatFrom(px, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32)) {
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
  }
  stbi_image_free(px);
}

void WindowRunner::updateLayout() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  if (w <= 0 || h <= 0) return;
  FrameLayout l = FrameLayout::compute(w, h, eng::director().designSize(), o_.aspect);
  if (l == layout_) return;
  layout_ = l;
  eng::director().setFrameSize({float(l.width), float(l.height)});
  renderer_->setSurface(l.surfaceWidth, l.surfaceHeight, l.x, l.y, kBarColour);
}

eng::Vec2 WindowRunner::windowToPixels(float x, float y) const {
  // Mouse positions come in window points; on a high-density screen the drawable is larger.
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  if (ww <= 0 || wh <= 0) return {x, y};
  return {x * float(dw) / float(ww), y * float(dh) / float(wh)};
}

void WindowRunner::toggleFullscreen() {
  bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (full) {
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, o_.width, o_.height);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  } else {
    // The window itself takes the screen's size first (see openWindow).
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) == 0) {
      SDL_SetWindowPosition(window_, screen.x, screen.y);
      SDL_SetWindowSize(window_, screen.w, screen.h);
    }
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  updateLayout();
}

void WindowRunner::pointer(int phase, int64_t source, eng::Vec2 px) {
  if (replaying_) return;
  if (gate_) {
    // The gate alone takes touches while it is up; the game sees none.
    if (phase == 0 && layout_.contains(px))
      gate_->touch(eng::director().pixelToDesign(layout_.toPicture(px)));
    return;
  }
  if (phase == 0) {
    if (!layout_.contains(px)) return;  // the bars beside the picture take no touches
    session_.pointerDown(source, layout_.toPicture(px));
  } else if (phase == 1) {
    session_.pointerMove(source, layout_.toPicture(px));
  } else {
    session_.pointerUp(source, layout_.toPicture(px));
  }
}

bool WindowRunner::gateKey(const SDL_Keysym& k) {
  int c = 0;
  if (k.sym >= SDLK_0 && k.sym <= SDLK_9) c = '0' + int(k.sym - SDLK_0);
  if (k.sym >= SDLK_KP_1 && k.sym <= SDLK_KP_9) c = '1' + int(k.sym - SDLK_KP_1);
  if (k.sym == SDLK_KP_0) c = '0';
  if (k.sym == SDLK_BACKSPACE) c = '\b';
  if (k.sym == SDLK_ESCAPE || k.sym == SDLK_AC_BACK) c = 27;
  if (!c) return false;
  gate_->key(c);
  return true;
}

bool WindowRunner::playKey(const SDL_Keysym& k) {
  using Key = KeyboardPlay::Key;
  Key key;
  if (k.sym == SDLK_SPACE || k.sym == SDLK_KP_ENTER ||
      (k.sym == SDLK_RETURN && !(k.mod & KMOD_ALT)))
    key = Key::Act;
  else if (k.sym == SDLK_TAB)
    key = (k.mod & KMOD_SHIFT) ? Key::Previous : Key::Next;
  else if (k.sym == SDLK_LEFT)
    key = Key::Left;
  else if (k.sym == SDLK_RIGHT)
    key = Key::Right;
  else if (k.sym == SDLK_UP)
    key = Key::Up;
  else if (k.sym == SDLK_DOWN)
    key = Key::Down;
  else
    return false;
  // A finger on the game has the touch; the key waits for it to lift.
  if (!session_.touchActive()) keyboard_.press(key);
  return true;
}

void WindowRunner::openGate(bool quit, const std::string& url) {
  if (gate_) {
    if (quit) gateForQuit_ = true;
    return;
  }
  // A finger or button held on the game lets go where it is.
  session_.cancelTouch();
  gate_ = std::make_unique<ParentalGate>(gateNumbers_.next());
  gateForQuit_ = quit;
  gateUrl_ = url;
  say(quit ? "grown-ups' gate: asked before quitting"
           : "grown-ups' gate: asked before opening " + url);
}

void WindowRunner::settleGate() {
  if (!gate_ || gate_->state() == ParentalGate::State::Open) return;
  bool passed = gate_->state() == ParentalGate::State::Passed;
  gate_.reset();
  say(std::string("grown-ups' gate: ") + (passed ? "passed" : "closed, back to the game"));
  if (!passed) return;
  if (gateForQuit_) {
    quit_ = true;
  } else if (SDL_OpenURL(gateUrl_.c_str()) != 0) {
    say("open url: cannot open " + gateUrl_ + ": " + SDL_GetError());
  }
}

void WindowRunner::openUrl(const std::string& url) {
  if (!isWebAddress(url)) {
    say("open url: refused \"" + url.substr(0, 200) + "\" (only http and https addresses open)");
    return;
  }
  if (replaying_ || !o_.screenshot.empty()) {
    say("open url: " + url + " (not opened while replaying or taking a screenshot)");
    return;
  }
  openGate(false, url);
}

void WindowRunner::keepSoundChoice() {
  if (MUSIC == keptMusic_) return;
  keptMusic_ = MUSIC;
  std::string why;
  if (!saveSoundSetting(MUSIC == 1, why) && !std::exchange(keepFailed_, true))
    say("settings: the sound choice is not kept: " + why);
}

void WindowRunner::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      // The window's close button or Alt+F4. In kiosk mode a child may have pressed it.
      if (o_.kiosk && !replaying_)
        openGate(true);
      else
        quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          updateLayout();
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          minimized_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          minimized_ = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focusLost_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focusLost_ = false;
          break;
        default:
          break;
      }
      // A replay plays on whether the window has focus or not.
      if (!replaying_) {
        if (minimized_ || focusLost_)
          session_.enterBackground();
        else
          session_.enterForeground();
      }
      break;
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      if (gate_) {
        if (gateKey(e.key.keysym)) gateKeysDown_.insert(e.key.keysym.sym);
        break;
      }
      if (!replaying_ && playKey(e.key.keysym)) break;
      // A parent's keys; in kiosk mode a child could leave full screen or fill the disk.
      if (o_.kiosk) break;
      if (e.key.keysym.sym == SDLK_F11 ||
          (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))
        toggleFullscreen();
      else if (e.key.keysym.sym == SDLK_F12)
        shotRequested_ = true;
      break;
    case SDL_KEYUP:
      if (gateKeysDown_.erase(e.key.keysym.sym) || gate_) break;
      if (!replaying_ && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                          e.key.keysym.sym == SDLK_AC_BACK))
        session_.backKey();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        pointer(0, Session::kMouse, windowToPixels(float(e.button.x), float(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        pointer(1, Session::kMouse, windowToPixels(float(e.motion.x), float(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        pointer(2, Session::kMouse, windowToPixels(float(e.button.x), float(e.button.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (replaying_) break;
      // Finger positions are fractions of the window.
      int dw = 0, dh = 0;
      SDL_GL_GetDrawableSize(window_, &dw, &dh);
      eng::Vec2 px{e.tfinger.x * float(dw), e.tfinger.y * float(dh)};
      int64_t id = int64_t(e.tfinger.fingerId);
      if (id == Session::kMouse) id = 0;
      pointer(e.type == SDL_FINGERDOWN ? 0 : e.type == SDL_FINGERMOTION ? 1 : 2, id, px);
      break;
    }
    default:
      break;
  }
}

void WindowRunner::pump() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
  settleGate();
  if (gSignalled) quit_ = true;
}

void WindowRunner::present() {
  drawMs_ = swapMs_ = swapThreadCpu_ = swapProcessCpu_ = 0;
  if (minimized_) return;
  updateLayout();
  eng::Director& d = eng::director();
  OverlayRenderer r(*renderer_, keyboard_.ring(), gate_ ? gate_->view() : nullptr);
  auto t0 = Clock::now();
  d.drawFrame(r);
  drawMs_ = msSince(t0);
  if (shotRequested_) {
    shotRequested_ = false;
    std::string path = newScreenshotPath(screenshotFolder());
    if (saveFramebuffer(path, layout_.surfaceWidth, layout_.surfaceHeight))
      say("screenshot saved: " + path);
    else
      say("screenshot: cannot write " + path);
  }
  auto t1 = Clock::now();
  double thread0 = cpuMs(CLOCK_THREAD_CPUTIME_ID), process0 = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
  SDL_GL_SwapWindow(window_);
  swapMs_ = msSince(t1);
  swapThreadCpu_ = cpuMs(CLOCK_THREAD_CPUTIME_ID) - thread0;
  swapProcessCpu_ = cpuMs(CLOCK_PROCESS_CPUTIME_ID) - process0;
  if (!firstShown_) {
    if (stats_) stats_->setFirstFrame(eng::FrameStats::sinceStart());
    if (auto* loader = dynamic_cast<eng::DeferredLoader*>(renderer_->loader())) loader->allow();
  }
  firstShown_ = true;
  if (!vsync_) {
    // No vertical sync on offer: keep to about 60 frames a second instead of spinning.
    using namespace std::chrono;
    auto due = lastPresent_ + microseconds(16667);
    auto now = steady_clock::now();
    if (due > now) SDL_Delay(Uint32(duration_cast<milliseconds>(due - now).count()));
  }
  lastPresent_ = std::chrono::steady_clock::now();
}

bool WindowRunner::runReplay() {
  std::ifstream in(o_.replay);
  if (!in) {
    say("cannot read script " + o_.replay);
    return false;
  }
  replaying_ = true;
  eng::ScriptDriver driver(std::cout);
  using clock = std::chrono::steady_clock;
  auto start = clock::now();
  uint64_t frames = 0;
  // Steps since the last drawn frame, and when the first of them began (for --stats).
  int steps = 0;
  double stepMs = 0;
  auto stepStart = clock::now();
  // The driver steps the game; every step is drawn when real time has caught up with it, and
  // waited for when it runs ahead, so the replay plays at the speed it was recorded.
  eng::ScriptDriver::setFrameHook([&] {
    ++steps;
    stepMs += msSince(stepStart);
    pump();
    if (quit_) throw WindowClosed{};
    ++frames;
    double game = double(frames) * eng::Director::kStep;
    double real = std::chrono::duration<double>(clock::now() - start).count();
    if (game + eng::Director::kStep < real) {  // behind: catch up without drawing
      stepStart = clock::now();
      return;
    }
    present();
    recordFrame(steps, stepMs);
    steps = 0;
    stepMs = 0;
    real = std::chrono::duration<double>(clock::now() - start).count();
    if (game > real) SDL_Delay(Uint32((game - real) * 1000.0));
    stepStart = clock::now();
  });
  std::string error;
  bool ok = true;
  try {
    ok = driver.runScript(in, error);
  } catch (const WindowClosed&) {
  }
  eng::ScriptDriver::setFrameHook(nullptr);
  replaying_ = false;
  if (!ok) say(o_.replay + ": " + error);
  return ok;
}

int WindowRunner::runScreenshot() {
  // Fixed steps, not real time: the same flags give the same picture.
  for (int i = 0; i < o_.frames && !quit_; ++i) {
    pump();
    auto t0 = Clock::now();
    session_.step();
    double stepMs = msSince(t0);
    // The last frame is drawn below, to be read back before it is shown.
    if (i + 1 < o_.frames || o_.screenshot.empty()) {
      present();
      recordFrame(1, stepMs);
    }
  }
  endSound();
  if (o_.screenshot.empty()) return 0;
  updateLayout();
  eng::director().drawFrame(*renderer_);
  bool saved = saveFramebuffer(o_.screenshot, layout_.surfaceWidth, layout_.surfaceHeight);
  SDL_GL_SwapWindow(window_);
  if (!saved) {
    say("screenshot: cannot write " + o_.screenshot);
    return 1;
  }
  return 0;
}

void WindowRunner::mainLoop() {
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  auto& d = eng::director();
  while (!quit_) {
    if (session_.inBackground()) {
      // Nothing moves while the game is in the background: wait for events, not for frames.
      SDL_Event e;
      if (SDL_WaitEventTimeout(&e, 100)) handle(e);
    }
    pump();
    if (quit_) break;
    auto now = clock::now();
    int steps = session_.advance(std::chrono::duration<double>(now - last).count());
    double stepMs = msSince(now);
    last = now;
    if (gate_) {
      for (int i = 0; i < steps; ++i) gate_->step();
      settleGate();
    }
    if (d.endRequested()) {
      // The back key on the main screen. In kiosk mode only a grown-up quits.
      if (!o_.kiosk) break;
      d.cancelEnd();
      openGate(true);
    }
    keepSoundChoice();
    if (quit_) break;
    present();
    recordFrame(steps, stepMs);
  }
}

void WindowRunner::recordFrame(int steps, double stepMs) {
  if (!stats_) return;
  auto now = Clock::now();
  eng::FrameStats::Frame f;
  f.frame = eng::director().frameCount();
  eng::Scene* s = eng::director().runningScene();
  f.scene = s ? s->stackName() : "-";
  f.steps = steps;
  f.stepMs = stepMs;
  f.drawMs = drawMs_;
  f.presentMs = swapMs_;
  f.frameMs = std::chrono::duration<double, std::milli>(now - frameEnd_).count();
  f.drawCalls = renderer_->lastFrame().drawCalls;
  f.uploads = renderer_->lastFrame().uploads;
  double threadCpu = cpuMs(CLOCK_THREAD_CPUTIME_ID);
  f.cpuMs = threadCpu - threadCpuAtRecord_ - swapThreadCpu_;
  f.swapCpuMs = swapProcessCpu_;
  threadCpuAtRecord_ = threadCpu;
  frameEnd_ = now;
  stats_->add(f);
}

bool WindowRunner::openStats() {
  if (!o_.stats && o_.statsCsv.empty()) return true;
  stats_ = std::make_unique<eng::FrameStats>();
  if (!o_.statsCsv.empty()) {
    statsCsv_.open(o_.statsCsv, std::ios::trunc);
    if (!statsCsv_) {
      say("cannot write " + o_.statsCsv);
      return false;
    }
    stats_->setCsv(&statsCsv_);
  }
  return true;
}

int WindowRunner::run(const std::function<void()>& launch, const std::string& firstPage) {
  gSignalled = 0;
  std::signal(SIGTERM, onQuitSignal);
  std::signal(SIGINT, onQuitSignal);
  if (!openStats()) return 2;
  // Held until the first scene holds it itself.
  eng::Ref<eng::Texture> early;
  if (!firstPage.empty() && eng::textureCache().exists(firstPage)) {
    eng::Texture::setPrefetching(true);
    early = eng::textureCache().get(firstPage);
  }
  if (!openWindow()) return 1;
  auto& d = eng::director();
  d.setHasView(true);
  updateLayout();
  if (early) warmUp(early.get());
  // Every link out of the game goes through the grown-ups' gate.
  eng::setOpenUrlHandler([this](const std::string& url) { openUrl(url); });
  // Only the runner reads a clock: the seed, when none is given.
  uint32_t seed = o_.seed ? *o_.seed
                          : uint32_t(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                     uint64_t(std::time(nullptr)));
  eng::seedRandom(seed);
  gateNumbers_ = GateNumbers(seed);
  std::string header =
      recordingHeader(o_, seed, int(d.frameSize().width), int(d.frameSize().height));
  if (launch) launch();
  early = nullptr;
  keptMusic_ = MUSIC;
  session_.setKeyboard(&keyboard_);
  session_.setStickyDrag(o_.stickyDrag);
  if (!o_.jumpScene.empty()) {
    std::string why;
    if (!eng::registry::jump(o_.jumpScene, o_.jumpPhase, &why)) {
      say("tinyclinic: --jump: " + why);
      return 2;
    }
    d.stepFrame();  // as the headless runner does, so recordings start on the same frame
  }
  if (!o_.record.empty()) {
    recordFile_.open(o_.record, std::ios::trunc);
    if (!recordFile_) {
      say("cannot write " + o_.record);
      return 2;
    }
    session_.setRecorder(std::make_unique<Recorder>(recordFile_, header, d.frameCount()));
  }
  frameEnd_ = Clock::now();
  int code = 0;
  if (!o_.replay.empty() && !runReplay() && !quit_) code = 2;
  // A replay ends with its script, unless a screenshot of where it ended is wanted. A count of
  // frames alone shows them and quits.
  if (!quit_ && code == 0 && (!o_.screenshot.empty() || o_.framesGiven))
    code = runScreenshot();
  else if (!quit_ && o_.replay.empty())
    mainLoop();
  endSound();
  if (Recorder* r = session_.recorder()) r->finish(d.frameCount());
  if (stats_ && o_.stats) stats_->writeTable(std::cerr);
  return code;
}

void WindowRunner::endSound() {
  if (!sound_) return;
  // Where the process will not wait for the close, the device's opening (long over but in the
  // shortest runs) is waited for here, so that what it logs reaches the run log.
  if (endsProcess_) sound_->open();
  sound_->beginClose();
}

void WindowRunner::shutDown() {
  if (!sdlUp_) return;
  endSound();
  // Scenes and pictures go while the GL context still exists; then GL and the window, while
  // the sound device closes; SDL goes once that is done.
  eng::director().reset();
  eng::textureCache().clear();
  eng::setOpenUrlHandler(nullptr);
  renderer_.reset();
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  context_ = nullptr;
  if (endsProcess_) {
    // The sound device finishes closing, or is closed by the system when the process ends,
    // which comes next; SDL is not shut down under the closing thread.
    sdlUp_ = false;
    return;
  }
  eng::setAudioBackend(nullptr);
  sound_ = nullptr;
  SDL_Quit();
  sdlUp_ = false;
}

}  // namespace

int runWindow(const Options& o, eng::Application* app, const std::function<void()>& launch,
              const std::string& firstPage, bool endsProcess) {
  WindowRunner runner(o, app, endsProcess);
  return runner.run(launch, firstPage);
}

void endProcess(int code) {
  std::cout.flush();
  std::cerr.flush();
  std::clog.flush();
  std::fflush(nullptr);
  std::quick_exit(code);
}

}  // namespace desk
