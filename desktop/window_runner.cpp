#include "desktop/window_runner.h"

#include <SDL.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>

#include "desktop/recording_setup.h"
#include "desktop/screenshots.h"
#include "desktop/session.h"
#include "engine/application.h"
#include "engine/audio.h"
#include "engine/audio/sdl_mixer_audio.h"
#include "engine/debug_registry.h"
#include "engine/director.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/render/gl_renderer.h"
#include "engine/texture.h"
#include "headless/frame_stats.h"
#include "headless/script_driver.h"

namespace desk {

namespace {

constexpr const char* kTitle = "Tiny Clinic";

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// Thrown out of a replay's frame hook when the window is closed mid-script.
struct WindowClosed {};

class WindowRunner {
 public:
  WindowRunner(const Options& o, eng::Application* app) : o_(o), app_(app), session_(app) {}
  ~WindowRunner();
  int run(const std::function<void()>& launch);

 private:
  bool openWindow();
  void updateFrameSize();
  eng::Vec2 windowToPixels(float x, float y) const;
  void handle(const SDL_Event& e);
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
  void shutDown();

  const Options& o_;
  eng::Application* app_;
  Session session_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::unique_ptr<eng::GLRenderer> renderer_;
  bool sdlUp_ = false;
  bool vsync_ = false;
  bool quit_ = false;
  bool replaying_ = false;
  bool minimized_ = false;
  bool focusLost_ = false;
  bool shotRequested_ = false;
  std::chrono::steady_clock::time_point lastPresent_ = std::chrono::steady_clock::now();
  std::ofstream recordFile_;
  // --stats: what present() measured of the last frame, and the frames so far.
  std::unique_ptr<eng::FrameStats> stats_;
  std::ofstream statsCsv_;
  double drawMs_ = 0, swapMs_ = 0;
  bool firstShown_ = false;
  Clock::time_point frameEnd_ = Clock::now();
};

WindowRunner::~WindowRunner() {
  shutDown();
}

bool WindowRunner::openWindow() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "tinyclinic: cannot open a window: " << SDL_GetError()
              << " (where there is no display, use --headless)\n";
    return false;
  }
  sdlUp_ = true;
  // Touch screens send finger events; the mouse events SDL makes from them are skipped below,
  // and no touch events are made from the mouse, so each press arrives once.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");

  if (app_) app_->initGLContextAttrs();
  eng::GLContextAttrs a = eng::Application::glContextAttrs();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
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
    window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o_.width,
                               o_.height, flags);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (context_) break;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (!context_) {
    std::cerr << "tinyclinic: cannot make an OpenGL ES 2 context: " << SDL_GetError() << "\n";
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  vsync_ = SDL_GL_SetSwapInterval(1) == 0;
  renderer_ = std::make_unique<eng::GLRenderer>();
  if (!renderer_->ok()) {
    std::cerr << "tinyclinic: " << renderer_->error() << "\n";
    return false;
  }
  return true;
}

void WindowRunner::updateFrameSize() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  if (w > 0 && h > 0) eng::director().setFrameSize({float(w), float(h)});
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
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  updateFrameSize();
}

void WindowRunner::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          updateFrameSize();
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
      if (e.key.keysym.sym == SDLK_F11 ||
          (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))
        toggleFullscreen();
      else if (e.key.keysym.sym == SDLK_F12)
        shotRequested_ = true;
      break;
    case SDL_KEYUP:
      if (!replaying_ && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                          e.key.keysym.sym == SDLK_AC_BACK))
        session_.backKey();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (!replaying_ && e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        session_.pointerDown(Session::kMouse, windowToPixels(float(e.button.x), float(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (!replaying_ && e.motion.which != SDL_TOUCH_MOUSEID)
        session_.pointerMove(Session::kMouse, windowToPixels(float(e.motion.x), float(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (!replaying_ && e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        session_.pointerUp(Session::kMouse, windowToPixels(float(e.button.x), float(e.button.y)));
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
      if (e.type == SDL_FINGERDOWN) session_.pointerDown(id, px);
      if (e.type == SDL_FINGERMOTION) session_.pointerMove(id, px);
      if (e.type == SDL_FINGERUP) session_.pointerUp(id, px);
      break;
    }
    default:
      break;
  }
}

void WindowRunner::pump() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
}

void WindowRunner::present() {
  drawMs_ = swapMs_ = 0;
  if (minimized_) return;
  eng::Director& d = eng::director();
  auto t0 = Clock::now();
  d.drawFrame(*renderer_);
  drawMs_ = msSince(t0);
  if (shotRequested_) {
    shotRequested_ = false;
    std::string path = newScreenshotPath(screenshotFolder());
    int w = int(d.frameSize().width), h = int(d.frameSize().height);
    if (saveFramebuffer(path, w, h))
      std::cerr << "screenshot saved: " << path << "\n";
    else
      std::cerr << "screenshot: cannot write " << path << "\n";
  }
  auto t1 = Clock::now();
  SDL_GL_SwapWindow(window_);
  swapMs_ = msSince(t1);
  if (stats_ && !firstShown_) stats_->setFirstFrame(eng::FrameStats::sinceStart());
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
    std::cerr << "cannot read script " << o_.replay << "\n";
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
  if (!ok) std::cerr << o_.replay << ": " << error << "\n";
  return ok;
}

int WindowRunner::runScreenshot() {
  // Fixed steps, not real time: the same flags give the same picture.
  for (int i = 0; i < o_.frames && !quit_; ++i) {
    pump();
    auto t0 = Clock::now();
    session_.step();
    double stepMs = msSince(t0);
    if (i + 1 < o_.frames) {
      present();
      recordFrame(1, stepMs);
    }
  }
  eng::Director& d = eng::director();
  d.drawFrame(*renderer_);
  int w = int(d.frameSize().width), h = int(d.frameSize().height);
  bool saved = saveFramebuffer(o_.screenshot, w, h);
  SDL_GL_SwapWindow(window_);
  if (!saved) {
    std::cerr << "screenshot: cannot write " << o_.screenshot << "\n";
    return 1;
  }
  return 0;
}

void WindowRunner::mainLoop() {
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  while (!quit_ && !eng::director().endRequested()) {
    if (session_.inBackground()) {
      // Nothing moves while the game is in the background: wait for events, not for frames.
      SDL_Event e;
      if (SDL_WaitEventTimeout(&e, 100)) handle(e);
    }
    pump();
    auto now = clock::now();
    int steps = session_.advance(std::chrono::duration<double>(now - last).count());
    double stepMs = msSince(now);
    last = now;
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
  frameEnd_ = now;
  stats_->add(f);
}

bool WindowRunner::openStats() {
  if (!o_.stats && o_.statsCsv.empty()) return true;
  stats_ = std::make_unique<eng::FrameStats>();
  if (!o_.statsCsv.empty()) {
    statsCsv_.open(o_.statsCsv, std::ios::trunc);
    if (!statsCsv_) {
      std::cerr << "cannot write " << o_.statsCsv << "\n";
      return false;
    }
    stats_->setCsv(&statsCsv_);
  }
  return true;
}

int WindowRunner::run(const std::function<void()>& launch) {
  if (!openStats()) return 2;
  if (!openWindow()) return 1;
  auto& d = eng::director();
  d.setHasView(true);
  updateFrameSize();
  // The sound device opens while the game launches and draws its first frame.
  eng::setAudioBackend(std::make_unique<eng::SdlMixerAudio>(eng::SdlMixerAudio::Options{
      .mute = o_.mute,
      .openInBackground = true,
  }));
  eng::setOpenUrlHandler([](const std::string& url) {
    if (!url.empty()) SDL_OpenURL(url.c_str());
  });
  // Only the runner reads a clock: the seed, when none is given.
  uint32_t seed = o_.seed ? *o_.seed
                          : uint32_t(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                     uint64_t(std::time(nullptr)));
  eng::seedRandom(seed);
  std::string header =
      recordingHeader(o_, seed, int(d.frameSize().width), int(d.frameSize().height));
  if (launch) launch();
  if (!o_.jumpScene.empty()) {
    std::string why;
    if (!eng::registry::jump(o_.jumpScene, o_.jumpPhase, &why)) {
      std::cerr << "tinyclinic: --jump: " << why << "\n";
      return 2;
    }
    d.stepFrame();  // as the headless runner does, so recordings start on the same frame
  }
  if (!o_.record.empty()) {
    recordFile_.open(o_.record, std::ios::trunc);
    if (!recordFile_) {
      std::cerr << "cannot write " << o_.record << "\n";
      return 2;
    }
    session_.setRecorder(std::make_unique<Recorder>(recordFile_, header, d.frameCount()));
  }
  frameEnd_ = Clock::now();
  int code = 0;
  if (!o_.replay.empty() && !runReplay() && !quit_) code = 2;
  // A replay ends with its script, unless a screenshot of where it ended is wanted.
  if (!quit_ && code == 0 && !o_.screenshot.empty())
    code = runScreenshot();
  else if (!quit_ && o_.replay.empty())
    mainLoop();
  if (Recorder* r = session_.recorder()) r->finish(d.frameCount());
  if (stats_ && o_.stats) stats_->writeTable(std::cerr);
  return code;
}

void WindowRunner::shutDown() {
  if (!sdlUp_) return;
  // Scenes and pictures go while the GL context still exists; then sound, GL and the window.
  eng::director().reset();
  eng::textureCache().clear();
  eng::setAudioBackend(nullptr);
  eng::setOpenUrlHandler(nullptr);
  renderer_.reset();
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
  sdlUp_ = false;
}

}  // namespace

int runWindow(const Options& o, eng::Application* app, const std::function<void()>& launch) {
  WindowRunner runner(o, app);
  return runner.run(launch);
}

}  // namespace desk
