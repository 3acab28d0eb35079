/*
 * Turns lines of text into queued input and stepped frames, and prints the game's state as one
 * line of JSON. runScript feeds runLine, which checks a command's arguments before it calls a
 * helper; the helpers queue input and then let time pass through frames(). The extra commands and
 * the frame hook are process-wide, so each driver shares them, while the output stream belongs to
 * the single driver.
 */
#include "headless/script_driver.h"

#include <cmath>
#include <cstdint>
#include <istream>
#include <ostream>
#include <sstream>

#include "engine/audio.h"
#include "engine/debug_registry.h"
#include "engine/director.h"
#include "engine/jni.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/whole_number.h"

namespace eng {

namespace {

// Made on first use, so a static initialiser in another file can already register a command, and
// never deleted, so it stays usable while statics are destroyed at exit.
std::map<std::string, ScriptDriver::Command>& extraCommands() {
  static auto* m = new std::map<std::string, ScriptDriver::Command>;
  return *m;
}

// Built like extraCommands. An empty function means that no hook is set.
std::function<void()>& frameHook() {
  static auto* h = new std::function<void()>;
  return *h;
}

// Rounded so that dumps compare byte for byte across runs and builds.
double r3(double v) {
  double r = std::round(v * 1000.0) / 1000.0;
  // -0.0004 rounds to -0.0, which compares equal to 0 and so leaves as plain 0.0.
  return r == 0 ? 0.0 : r;  // no "-0"
}

nlohmann::json vec(Vec2 v) {
  return {r3(v.x), r3(v.y)};
}

bool parseNumber(const std::string& s, double& out) {
  std::istringstream in(s);
  in >> out;
  // eof() demands that the whole word was used: "1.5" passes, while "1.5x" stops at the x and is
  // refused.
  return in && in.eof() && std::isfinite(out);
}

// Points far outside the screen are still points; past this they stop being numbers a float
// holds exactly enough to hit-test, or at all.
constexpr double kMaxCoordinate = 1e6;

// A line or a word quoted in an error, cut so that a huge bad line gives a short message.
std::string shown(const std::string& s) {
  constexpr size_t kMax = 200;
  if (s.size() <= kMax) return s;
  return s.substr(0, kMax) + "... (" + std::to_string(s.size() - kMax) + " more characters)";
}

nlohmann::json argJson(const jni::Arg& a) {
  if (auto* i = std::get_if<int32_t>(&a)) return *i;
  return std::get<std::string>(a);
}

nlohmann::json valueJson(const jni::Value& v) {
  if (auto* i = std::get_if<int32_t>(&v)) return *i;
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  return nullptr;
}

}  // namespace

// A second registration under the same name replaces the first. runLine tries its built-in
// commands before this map, so a built-in name registered here is never reached.
void ScriptDriver::registerCommand(const std::string& name, Command c) {
  extraCommands()[name] = std::move(c);
}

Vec2 ScriptDriver::layerToWorld(Vec2 p) {
  Scene* s = director().runningScene();
  if (!s) return p;
  // The scene's first child counts as the layer. An empty scene stands in for it itself, and with
  // no running scene the point comes back unchanged.
  const Node* layer = s->children().empty() ? s : s->children().front().get();
  return layer->convertToWorldSpace(p);
}

void ScriptDriver::setFrameHook(std::function<void()> hook) {
  frameHook() = std::move(hook);
}

// The hook runs after the step, so it sees the finished frame. It is looked up afresh each time,
// so a change takes effect at once; a count of zero or less does nothing.
void ScriptDriver::frames(int n) {
  for (int i = 0; i < n; ++i) {
    director().stepFrame();
    if (frameHook()) frameHook()();
  }
}

void ScriptDriver::wait(double seconds) {
  // Whole frames: 0.7 s is always 42 frames.
  frames(int(std::ceil(seconds * 60.0 - 1e-6)));
}

// Queues the touch and runs one frame, so each phase gets a frame of its own before the next is
// queued. A tap therefore takes two frames.
void ScriptDriver::down(Vec2 p) {
  director().queueInput({InputEvent::TouchEvent, TouchPhase::Began, layerToWorld(p), 0});
  frames(1);
}
void ScriptDriver::move(Vec2 p) {
  director().queueInput({InputEvent::TouchEvent, TouchPhase::Moved, layerToWorld(p), 0});
  frames(1);
}
void ScriptDriver::up(Vec2 p) {
  director().queueInput({InputEvent::TouchEvent, TouchPhase::Ended, layerToWorld(p), 0});
  frames(1);
}
void ScriptDriver::tap(Vec2 p) {
  down(p);
  up(p);
}

void ScriptDriver::drag(Vec2 from, Vec2 to, double seconds) {
  down(from);
  // At least one move, even for 0 seconds. Half a second gives 30 moves, and with the down and the
  // up the drag takes 32 frames.
  int n = std::max(1, int(std::lround(seconds * 60.0)));
  for (int i = 1; i <= n; ++i) {
    // Counts from 1/n up to exactly 1, so the last move is already at the end point before the
    // touch is lifted there.
    float k = float(i) / float(n);
    move({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k});
  }
  up(to);
}

void ScriptDriver::back() {
  director().queueInput({InputEvent::KeyRelease, TouchPhase::Began, {}, int(KeyCode::Back)});
  frames(1);
}

nlohmann::json ScriptDriver::describeNode(const Node& n) {
  nlohmann::json j;
  j["type"] = n.typeName();
  // Runs after "type" and before the common fields: a node can replace its type here, but a key
  // such as "pos" is overwritten below.
  n.describe(j);
  j["pos"] = vec(n.position());
  j["anchor"] = vec(n.anchorPoint());
  j["scale"] = {r3(n.scaleX()), r3(n.scaleY())};
  j["rotation"] = r3(n.rotation());
  // Tilt, flipX and children are written only when there is something to tell, so a reader must
  // take a missing key as the default.
  if (n.rotationX() != 0 || n.rotationY() != 0) j["tilt"] = {r3(n.rotationX()), r3(n.rotationY())};
  if (n.isFlipX()) j["flipX"] = true;
  j["opacity"] = n.opacity();
  j["visible"] = n.isVisible();
  j["tag"] = n.tag();
  j["z"] = n.localZOrder();
  Rect b = n.boundingBox();
  j["box"] = {r3(b.minX()), r3(b.minY()), r3(b.size.width), r3(b.size.height)};
  j["actions"] = n.numberOfRunningActions();
  if (!n.children().empty()) {
    auto& kids = j["children"] = nlohmann::json::array();
    for (auto& c : n.children()) kids.push_back(describeNode(*c));
  }
  return j;
}

nlohmann::json ScriptDriver::dump() {
  nlohmann::json j;
  auto& d = director();
  j["frame"] = d.frameCount();
  j["time"] = r3(d.time());
  auto& stack = j["stack"] = nlohmann::json::array();
  for (auto& s : d.sceneStack()) stack.push_back(s->stackName());
  j["inTransition"] = d.inTransition();
  j["inputEnabled"] = d.inputEnabled();
  j["globals"] = registry::globals();
  j["tree"] = d.runningScene() ? describeNode(*d.runningScene()) : nlohmann::json(nullptr);
  auto& audioLog = j["audio"] = nlohmann::json::array();
  // Without a recording audio backend the "audio" array is still there, but empty.
  if (auto* rec = recordingAudio()) {
    for (auto& c : rec->takeCalls()) {
      nlohmann::json a = {{"t", r3(c.time)}, {"op", c.op}};
      if (!c.file.empty()) a["file"] = c.file;
      if (c.id) a["id"] = c.id;
      if (c.op == "play") a["loop"] = c.loop;
      if (c.op == "play" || c.op == "volume") a["volume"] = r3(c.volume);
      audioLog.push_back(a);
    }
  }
  auto& host = j["host"] = nlohmann::json::array();
  for (auto& c : jni::takeCallLog()) {
    nlohmann::json h = {{"t", r3(c.time)}, {"class", c.cls}, {"method", c.name}, {"sig", c.sig}};
    auto& args = h["args"] = nlohmann::json::array();
    for (auto& a : c.args) args.push_back(argJson(a));
    h["found"] = c.found;
    // "result" appears only for a call that was found, so check "found" before reading it.
    if (c.found) h["result"] = valueJson(c.result);
    host.push_back(h);
  }
  j["log"] = takeLogLines();
  return j;
}

bool ScriptDriver::runLine(const std::string& rawLine, int lineNo, std::string& error) {
  // With no '#', find gives npos and the whole line stays. The cut falls even inside a word, so an
  // argument cannot contain '#'.
  std::string line = rawLine.substr(0, rawLine.find('#'));
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string s; in >> s;) w.push_back(s);
  // Blank and comment-only lines succeed without running a frame.
  if (w.empty()) return true;
  const std::string& cmd = w[0];
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(lineNo) + ": " + why + ": '" + shown(rawLine) + "'";
    return false;
  };
  std::vector<double> num;
  // Fills num from the words after the command, and fails on a wrong count as well as on a bad
  // number. It must succeed before points or num is used, which the order of the || tests below
  // ensures.
  auto numbers = [&](size_t count) {
    if (w.size() != count + 1) return false;
    num.clear();
    for (size_t i = 1; i < w.size(); ++i) {
      double v;
      if (!parseNumber(w[i], v)) return false;
      num.push_back(v);
    }
    return true;
  };
  // The first `count` numbers are a point's coordinates (x y, or x1 y1 x2 y2).
  auto points = [&](size_t count) {
    for (size_t i = 0; i < count; ++i)
      if (std::abs(num[i]) > kMaxCoordinate) return false;
    return true;
  };
  int64_t whole = 0;
  if (cmd == "seed") {
    // The upper limit is the largest uint32_t, so the cast below loses nothing.
    if (w.size() != 2 || !parseWhole(w[1], whole, int64_t(0), int64_t(4294967295)))
      return fail("seed takes one whole number from 0 to 4294967295");
    seedRandom(uint32_t(whole));
  } else if (cmd == "jump") {
    if (w.size() != 3 || !parseWhole(w[2], whole, int64_t(INT32_MIN), int64_t(INT32_MAX)))
      return fail("jump takes a scene name and a whole phase number");
    std::string why;
    if (!registry::jump(w[1], int(whole), &why)) return fail(shown(why));
    frames(1);
  } else if (cmd == "wait") {
    // 36000 s at 60 frames a second is 2160000 frames, the same limit the frames command has.
    if (!numbers(1) || num[0] < 0 || num[0] > 36000) return fail("wait takes seconds (0 to 36000)");
    wait(num[0]);
  } else if (cmd == "frames") {
    if (w.size() != 2 || !parseWhole(w[1], whole, int64_t(0), int64_t(2160000)))
      return fail("frames takes a whole count from 0 to 2160000");
    frames(int(whole));
  } else if (cmd == "tap" || cmd == "down" || cmd == "move" || cmd == "up") {
    if (!numbers(2) || !points(2))
      return fail(cmd + " takes x y, a finite point (each within 1000000 of 0)");
    Vec2 p{float(num[0]), float(num[1])};
    if (cmd == "tap") tap(p);
    if (cmd == "down") down(p);
    if (cmd == "move") move(p);
    if (cmd == "up") up(p);
  } else if (cmd == "drag") {
    // points checks the four coordinates only; the fifth number is the duration and has its own
    // range.
    if (!numbers(5) || !points(4) || num[4] < 0 || num[4] > 600)
      return fail("drag takes x1 y1 x2 y2 (each within 1000000 of 0) and seconds (0 to 600)");
    drag({float(num[0]), float(num[1])}, {float(num[2]), float(num[3])}, num[4]);
  } else if (cmd == "back") {
    if (w.size() != 1) return fail("back takes nothing");
    back();
  } else if (cmd == "dump") {
    if (w.size() != 1) return fail("dump takes nothing");
    out_ << dump().dump() << "\n";
    // Flushed at once, so a program reading through a pipe gets the dump before it sends its next
    // command.
    out_.flush();
  } else if (auto it = extraCommands().find(cmd); it != extraCommands().end()) {
    // The handler gets the words without the command name, and its error text ends up in the same
    // "line N" message as a built-in's.
    std::string why = it->second(std::vector<std::string>(w.begin() + 1, w.end()));
    if (!why.empty()) return fail(shown(why));
  } else {
    return fail("unknown command " + shown(cmd));
  }
  return true;
}

bool ScriptDriver::runScript(std::istream& in, std::string& error) {
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    // Counts blank and comment lines too, so the number in an error matches the line in the
    // script.
    if (!runLine(line, ++n, error)) return false;
    // Once the game has asked to end, the remaining lines are neither run nor checked, and the
    // script counts as a success.
    if (director().endRequested()) break;
  }
  return true;
}

}  // namespace eng
