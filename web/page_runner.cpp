#include "web/page_runner.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <iostream>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>

#include <nlohmann/json.hpp>

#include "desktop/options.h"
#include "desktop/recorder.h"
#include "desktop/recording_setup.h"
#include "desktop/session.h"
#include "engine/application.h"
#include "engine/audio.h"
#include "engine/audio/web_audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/render/gl_renderer.h"
#include "engine/texture.h"
#include "game/app/game_application.h"
#include "game/host/desktop_host.h"
#include "headless/script_driver.h"
#include "tools/core/autoplayer.h"
#include "tools/core/player.h"

// Canvas geometry from the page: a point in the page's CSS pixels to the canvas's drawing-buffer
// pixels (the canvas may be scaled for the screen's pixel density and is letterboxed).
EM_JS(void, tc_page_to_canvas, (double x, double y, float* out), {
  var c = Module['canvas'];
  var r = c.getBoundingClientRect();
  HEAPF32[out >> 2] = r.width > 0 ? (x - r.left) * c.width / r.width : 0;
  HEAPF32[(out >> 2) + 1] = r.height > 0 ? (y - r.top) * c.height / r.height : 0;
});

// Tells the page about the game: the first frame drawn, a quit, the autoplayer's outcome.
EM_JS(void, tc_page_event, (const char* name, const char* detail), {
  var f = Module['tcOn'];
  if (f) f(UTF8ToString(name), UTF8ToString(detail));
});

// Whether this build carries the Asyncify runtime that lets the autoplayer yield to the page.
EM_JS(int, tc_page_can_autoplay, (), { return typeof Asyncify == 'object' ? 1 : 0; });

namespace web {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr double kStep = eng::Director::kStep;

double now() {
  return emscripten_get_now() / 1000.0;
}

// Dumps the autoplayer asks for go nowhere: the page has no use for them.
struct NullBuffer : std::streambuf {
  int overflow(int c) override { return c; }
};

class Page {
 public:
  explicit Page(const PageOptions& o) : o_(o), session_(&app_) {}

  bool start();
  void frame();
  void autoplay();
  std::string state() const;
  void hold(bool on) { hold_ = on; }
  std::string recording();

 private:
  bool makeContext();
  void makeRenderer();
  void listen();
  void syncFrameSize();
  void draw();
  void ended();
  eng::Vec2 canvasPoint(double pageX, double pageY) const;
  bool takesInput() const { return !autoplaying_ && !ended_; }

  static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self);
  static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self);
  static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* self);
  static EM_BOOL onVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self);
  static EM_BOOL onContextLost(int type, const void* reserved, void* self);
  static EM_BOOL onContextRestored(int type, const void* reserved, void* self);

  PageOptions o_;
  GameApplication app_;
  desk::Session session_;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  std::unique_ptr<eng::GLRenderer> renderer_;
  double last_ = 0;
  bool hold_ = false;
  bool drawn_ = false;
  bool ended_ = false;
  bool autoplaying_ = false;
  std::string autoplayOutcome_;
  uint32_t seed_ = 0;
  std::ostringstream recording_;
  NullBuffer nullBuffer_;
  std::ostream nowhere_{&nullBuffer_};
};

void Page::makeRenderer() {
  renderer_ = std::make_unique<eng::GLRenderer>();
  // The page has one thread: pictures decode when first drawn, not ahead on a worker.
  eng::Texture::setPrefetching(false);
}

bool Page::makeContext() {
  app_.initGLContextAttrs();
  eng::GLContextAttrs want = eng::Application::glContextAttrs();
  EmscriptenWebGLContextAttributes a;
  emscripten_webgl_init_context_attributes(&a);
  a.majorVersion = 1;
  a.minorVersion = 0;
  a.alpha = false;  // the canvas is opaque; the page around it has its own colour
  a.depth = want.depth > 0;
  a.stencil = true;  // clipping draws through the stencil buffer
  a.antialias = want.multisamples > 0;
  a.premultipliedAlpha = true;
  a.preserveDrawingBuffer = false;
  context_ = emscripten_webgl_create_context(kCanvas, &a);
  if (context_ <= 0) return false;
  emscripten_webgl_make_context_current(context_);
  makeRenderer();
  if (!renderer_->ok()) {
    std::cerr << "tinyclinic: " << renderer_->error() << "\n";
    return false;
  }
  return true;
}

void Page::syncFrameSize() {
  int w = 0, h = 0;
  emscripten_get_canvas_element_size(kCanvas, &w, &h);
  eng::Director& d = eng::director();
  if (w > 0 && h > 0 && (float(w) != d.frameSize().width || float(h) != d.frameSize().height))
    d.setFrameSize({float(w), float(h)});
}

eng::Vec2 Page::canvasPoint(double pageX, double pageY) const {
  float p[2] = {0, 0};
  tc_page_to_canvas(pageX, pageY, p);
  return {p[0], p[1]};
}

bool Page::start() {
  if (!makeContext()) return false;
  eng::Director& d = eng::director();
  d.setHasView(true);
  syncFrameSize();
  eng::setAudioBackend(std::make_unique<eng::WebAudio>(eng::WebAudio::Options{.mute = o_.mute}));
  // The page is the game alone: nothing leads out of it.
  eng::setOpenUrlHandler([](const std::string& url) {
    if (!url.empty()) eng::logLine("open url: not from the game's page (" + url + ")");
  });
  // Only the runner reads a clock: the seed, when the address gives none.
  seed_ = o_.seed ? *o_.seed : uint32_t(std::fmod(emscripten_get_now() * 1000.0, 4294967296.0));
  eng::seedRandom(seed_);
  installDesktopHost();
  // The set-up header is taken before launch, so it holds the settings the game starts from.
  std::string header;
  if (o_.record || o_.autoplay)
    header = desk::recordingHeader(desk::Options{}, seed_, int(d.frameSize().width),
                                   int(d.frameSize().height));
  app_.applicationDidFinishLaunching();
  if (o_.autoplay) {
    std::istringstream lines(header);
    for (std::string line; std::getline(lines, line);) recording_ << "# " << line << "\n";
  } else if (o_.record) {
    session_.setRecorder(std::make_unique<desk::Recorder>(recording_, header, d.frameCount()));
  }
  listen();
  return true;
}

void Page::listen() {
  emscripten_set_mousedown_callback(kCanvas, this, true, onMouse);
  // Moves and the release are followed outside the canvas too, so a drag that leaves the
  // picture still ends.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onMouse);
  emscripten_set_touchstart_callback(kCanvas, this, true, onTouch);
  emscripten_set_touchmove_callback(kCanvas, this, true, onTouch);
  emscripten_set_touchend_callback(kCanvas, this, true, onTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, true, onTouch);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onKey);
  emscripten_set_visibilitychange_callback(this, true, onVisibility);
  emscripten_set_webglcontextlost_callback(kCanvas, this, true, onContextLost);
  emscripten_set_webglcontextrestored_callback(kCanvas, this, true, onContextRestored);
}

EM_BOOL Page::onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
  auto* p = static_cast<Page*>(self);
  if (!p->takesInput()) return false;
  if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && e->button != 0) return false;
  eng::Vec2 px = p->canvasPoint(e->clientX, e->clientY);
  constexpr int64_t mouse = desk::Session::kMouse;
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      p->session_.pointerDown(mouse, px);
      return true;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      p->session_.pointerMove(mouse, px);
      return false;  // the page may still want moves (its cursor)
    case EMSCRIPTEN_EVENT_MOUSEUP:
      p->session_.pointerUp(mouse, px);
      return false;
    default:
      return false;
  }
}

EM_BOOL Page::onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
  auto* p = static_cast<Page*>(self);
  if (!p->takesInput()) return true;
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    eng::Vec2 px = p->canvasPoint(t.clientX, t.clientY);
    int64_t id = t.identifier;
    if (id == desk::Session::kMouse) id = 0;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) p->session_.pointerDown(id, px);
    if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) p->session_.pointerMove(id, px);
    if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL)
      p->session_.pointerUp(id, px);
  }
  // Handled here: no scrolling or zooming, and no mouse events made up from the touch.
  return true;
}

EM_BOOL Page::onKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
  auto* p = static_cast<Page*>(self);
  std::string key = e->key;
  if (key != "Escape" && key != "Backspace" && key != "BrowserBack") return false;
  if (p->takesInput()) p->session_.backKey();
  return true;
}

EM_BOOL Page::onVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self) {
  auto* p = static_cast<Page*>(self);
  // The autoplayer plays on whether the page is shown or not, as a replay does in the window.
  if (p->autoplaying_) return false;
  if (e->hidden)
    p->session_.enterBackground();
  else
    p->session_.enterForeground();
  return false;
}

EM_BOOL Page::onContextLost(int type, const void* reserved, void* self) {
  // Nothing is drawn until the browser gives the context back; pictures then upload again.
  static_cast<Page*>(self)->renderer_.reset();
  return true;
}

EM_BOOL Page::onContextRestored(int type, const void* reserved, void* self) {
  auto* p = static_cast<Page*>(self);
  emscripten_webgl_make_context_current(p->context_);
  p->makeRenderer();
  return true;
}

void Page::draw() {
  if (!renderer_) return;
  eng::director().drawFrame(*renderer_);
  if (!drawn_) {
    drawn_ = true;
    tc_page_event("firstframe", "");
  }
}

void Page::ended() {
  // The game asked to quit (the back key on the main screen). A page cannot close itself, so
  // the game stops, falls silent, and the page offers to start again.
  ended_ = true;
  eng::audio().stopAll();
  emscripten_cancel_main_loop();
  tc_page_event("ended", "");
}

void Page::frame() {
  syncFrameSize();
  double t = now();
  double elapsed = last_ > 0 ? t - last_ : kStep;
  last_ = t;
  if (!hold_) session_.advance(elapsed);
  draw();
  if (eng::director().endRequested()) ended();
}

void Page::autoplay() {
  autoplaying_ = true;
  tools::Player player(nowhere_);
  player.setRecord(&recording_);
  tools::AutoplayOptions ao;
  ao.patient = *o_.autoplay;
  // Playing them all, a patient still to come passes through its next button.
  ao.allowPlaceholders = ao.patient == 0;
  ao.out = &std::cout;
  tools::Autoplayer autoplayer(player, ao);

  // Game time runs at `speed` times real time: each step is drawn once real time has caught
  // up with it (and waited for when it runs ahead); when the page falls behind, steps are
  // caught up without drawing, but the page still gets a turn ten times a second.
  const double start = now();
  uint64_t steps = 0;
  double lastTurn = 0;
  eng::ScriptDriver::setFrameHook([&] {
    ++steps;
    double game = double(steps) * kStep / o_.speed;
    double real = now() - start;
    if (game + kStep / o_.speed < real && real - lastTurn < 0.1) return;
    while (hold_) emscripten_sleep(50);
    syncFrameSize();
    draw();
    real = now() - start;
    lastTurn = real;
    emscripten_sleep(game > real ? unsigned((game - real) * 1000.0) : 0);
  });
  tools::PlayResult r = autoplayer.playFromLaunch();
  eng::ScriptDriver::setFrameHook(nullptr);
  player.flush();
  player.setRecord(nullptr);
  autoplayOutcome_ = tools::resultName(r);
  std::cout << "autoplay: " << autoplayOutcome_ << " after " << player.time() << " s of game time"
            << std::endl;
  autoplaying_ = false;
  // A recorded run keeps its last frame on screen, so the picture is the one the recording
  // ends on (tc_hold(0) lets the game go on).
  if (o_.record) hold_ = true;
  draw();
  tc_page_event("autoplay", autoplayOutcome_.c_str());
}

std::string Page::state() const {
  const eng::Director& d = eng::director();
  nlohmann::json j;
  j["frame"] = d.frameCount();
  j["seed"] = seed_;
  j["frameSize"] = {d.frameSize().width, d.frameSize().height};
  auto& stack = j["stack"] = nlohmann::json::array();
  for (auto& s : d.sceneStack()) stack.push_back(s->stackName());
  j["inTransition"] = d.inTransition();
  j["autoplay"] = autoplaying_ ? "playing" : autoplayOutcome_;
  j["held"] = hold_;
  j["ended"] = ended_;
  j["missingAsset"] = eng::missingAssetLogged();
  return j.dump();
}

std::string Page::recording() {
  // A session's recording ends here (its last wait reaches the frame on screen); the
  // autoplayer's is complete once it has finished.
  if (desk::Recorder* r = session_.recorder()) r->finish(eng::director().frameCount());
  return recording_.str();
}

Page* thePage = nullptr;

}  // namespace

int runPage(const PageOptions& o) {
  eng::setAssetRoot("/assets");
  // The settings files live under /persist, which the page keeps in the browser's storage.
  setenv("XDG_DATA_HOME", "/persist/data", 1);
  setenv("XDG_CONFIG_HOME", "/persist/config", 1);
  setenv("XDG_STATE_HOME", "/persist/state", 1);
  thePage = new Page(o);  // lives as long as the page
  if (!thePage->start()) {
    tc_page_event("nowebgl", "");
    return 1;
  }
  if (o.autoplay) {
    // Only the autoplay build (see web/CMakeLists.txt) can step the game from inside a loop.
    if (tc_page_can_autoplay())
      thePage->autoplay();
    else
      std::cerr << "tinyclinic: this build cannot autoplay; the page plays as usual\n";
  }
  emscripten_set_main_loop([] { thePage->frame(); }, 0, false);
  return 0;
}

}  // namespace web

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* tc_state() {
  static std::string s;
  s = web::thePage ? web::thePage->state() : R"({"frame":0,"stack":[]})";
  return s.c_str();
}

EMSCRIPTEN_KEEPALIVE void tc_hold(int on) {
  if (web::thePage) web::thePage->hold(on != 0);
}

EMSCRIPTEN_KEEPALIVE const char* tc_recording() {
  static std::string s;
  s = web::thePage ? web::thePage->recording() : "";
  return s.c_str();
}
}

extern "C" {

// A point of the running scene's layer (the driver's coordinates) in canvas pixels, origin top
// left: where a test clicks to touch that point.
EMSCRIPTEN_KEEPALIVE double tc_layer_to_canvas_x(double x, double y) {
  return eng::director().designToPixel(eng::ScriptDriver::layerToWorld({float(x), float(y)})).x;
}

EMSCRIPTEN_KEEPALIVE double tc_layer_to_canvas_y(double x, double y) {
  return eng::director().designToPixel(eng::ScriptDriver::layerToWorld({float(x), float(y)})).y;
}
}
