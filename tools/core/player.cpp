/*
 * Turns gestures into driver command lines, runs them and copies them to an optional recording,
 * and answers questions about the running scene. Idle frames go straight to the driver and are
 * only added up; the sum is written out before the next recorded line, which keeps a replay in the
 * order of the live run. Geometry passes through world space, because commands take layer
 * coordinates while the screen's bounds are in world coordinates.
 */
#include "tools/core/player.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "engine/director.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace tools {

// A small negative such as -0.004 prints as "-0.00", hence the replacement.
std::string fixed2(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  if (s == "-0.00") s = "0.00";
  return s;
}

Player::Player(std::ostream& dumpOut) : driver_(dumpOut) {}

void Player::setRecord(std::ostream* record) {
  // Idle frames already played belong to the old recording, so they are written before the stream
  // changes.
  flush();
  record_ = record;
}

void Player::record(const std::string& line) {
  if (record_) *record_ << line << "\n";
}

void Player::comment(const std::string& text) {
  flush();
  record("# " + text);
}

// The count is cleared even with no recording set, so those frames do not turn up in one attached
// later.
void Player::flush() {
  if (pendingFrames_ > 0) record("frames " + std::to_string(pendingFrames_));
  pendingFrames_ = 0;
}

void Player::run(const std::string& line) {
  std::string error;
  if (!driver_.runLine(line, ++lineNo_, error)) {
    std::cerr << "tools: the driver refused a generated command: " << error << "\n";
    std::exit(70);
  }
}

// The flush must come first, or the idle frames would be recorded after the command they preceded.
void Player::command(const std::string& line) {
  flush();
  record(line);
  run(line);
}

// Unlike command(), this records the line only after the driver took it, so a refused jump leaves
// nothing in the recording.
std::string Player::jump(const std::string& scene, int phase) {
  flush();
  std::string line = "jump " + scene + " " + std::to_string(phase);
  std::string error;
  if (!driver_.runLine(line, ++lineNo_, error)) return error.empty() ? "failed" : error;
  record(line);
  return {};
}

// Pending idle frames are not flushed here, so a stretch interrupted by such a command is still
// recorded as one.
std::string Player::sideCommand(const std::string& line) {
  std::string error;
  if (driver_.runLine(line, ++lineNo_, error)) return {};
  return error.empty() ? "failed" : error;
}

std::string Player::point(Vec2 p) const {
  return fixed2(p.x) + " " + fixed2(p.y);
}

void Player::seed(uint32_t s) {
  command("seed " + std::to_string(s));
}

// The frames run at once but are recorded later: two calls with 6 become a single "frames 12".
// Zero or negative counts do nothing.
void Player::frames(int n) {
  if (n <= 0) return;
  driver_.frames(n);
  pendingFrames_ += n;
}

void Player::tap(Vec2 p) {
  ++touches_;
  command("tap " + point(p));
  fingerDown_ = false;
}

void Player::down(Vec2 p) {
  ++touches_;
  command("down " + point(p));
  fingerDown_ = true;
}

void Player::move(Vec2 p) {
  command("move " + point(p));
}

void Player::up(Vec2 p) {
  command("up " + point(p));
  fingerDown_ = false;
}

void Player::drag(Vec2 from, Vec2 to, double seconds) {
  ++touches_;
  command("drag " + point(from) + " " + point(to) + " " + fixed2(seconds));
  fingerDown_ = false;
}

void Player::back() {
  command("back");
}

double Player::time() const {
  return eng::director().time();
}

bool Player::quitRequested() const {
  return eng::director().endRequested();
}

eng::Scene* Player::scene() const {
  return eng::director().runningScene();
}

// A scene without children stands in as its own layer, and null means no scene is running. The
// scene keeps ownership of the node.
eng::Node* Player::layer() const {
  eng::Scene* s = scene();
  if (!s) return nullptr;
  return s->children().empty() ? static_cast<eng::Node*>(s) : s->children().front().get();
}

bool Player::placeholder() const {
  eng::Scene* s = scene();
  return s && s->children().empty();
}

std::vector<std::string> Player::stack() const {
  std::vector<std::string> names;
  for (auto& s : eng::director().sceneStack()) names.push_back(s->stackName());
  return names;
}

std::string Player::top() const {
  eng::Scene* s = scene();
  return s ? s->stackName() : std::string();
}

// With no scene running the point comes back unchanged, as it does in layerToWorld().
Vec2 Player::worldToLayer(Vec2 world) const {
  eng::Node* l = layer();
  return l ? l->convertToNodeSpace(world) : world;
}

Vec2 Player::layerToWorld(Vec2 p) const {
  eng::Node* l = layer();
  return l ? l->convertToWorldSpace(p) : p;
}

Vec2 Player::toLayer(const eng::Node& space, Vec2 local) const {
  return worldToLayer(space.convertToWorldSpace(local));
}

// A position is relative to the parent, so the conversion starts from the parent's space; a node
// without one is taken to be in world space.
Vec2 Player::positionInLayer(const eng::Node& n) const {
  if (!n.parent()) return worldToLayer(n.position());
  return toLayer(*n.parent(), n.position());
}

Vec2 Player::centreInLayer(const eng::Node& n) const {
  eng::Rect b = n.boundingBox();
  Vec2 c{b.midX(), b.midY()};
  if (!n.parent()) return worldToLayer(c);
  return toLayer(*n.parent(), c);
}

bool Player::onScreen(Vec2 layerPoint) const {
  Vec2 w = layerToWorld(layerPoint);
  eng::Size d = eng::director().visibleSize();
  eng::Vec2 o = eng::director().visibleOrigin();
  return w.x >= o.x && w.x <= o.x + d.width && w.y >= o.y && w.y <= o.y + d.height;
}

// Clamping is done in world space and converted back. The margin must not exceed half the visible
// width or height, since std::clamp needs its low bound no higher than its high one.
Vec2 Player::clampToScreen(Vec2 layerPoint, float margin) const {
  Vec2 w = layerToWorld(layerPoint);
  eng::Size d = eng::director().visibleSize();
  eng::Vec2 o = eng::director().visibleOrigin();
  w.x = std::clamp(w.x, o.x + margin, o.x + d.width - margin);
  w.y = std::clamp(w.y, o.y + margin, o.y + d.height - margin);
  return worldToLayer(w);
}

bool Player::shown(const eng::Node& n) {
  for (const eng::Node* p = &n; p; p = p->parent())
    if (!p->isVisible()) return false;
  return true;
}

std::string Player::picture(const eng::Node& n) {
  // Asked of every node of the scene several times a frame, so a plain sprite or node answers
  // without building its JSON description: the same answer, for what their describe() writes.
  if (typeid(n) == typeid(eng::Sprite)) return static_cast<const eng::Sprite&>(n).fileName();
  if (typeid(n) == typeid(eng::Node)) return std::string();
  nlohmann::json j = nlohmann::json::object();
  n.describe(j);
  // A missing entry, or one that is not a string, counts as no picture.
  auto it = j.find("picture");
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string Player::text(const eng::Node& n) {
  // As picture(): plain labels, sprites and nodes answer without a JSON description.
  if (typeid(n) == typeid(eng::Label)) return static_cast<const eng::Label&>(n).string();
  if (typeid(n) == typeid(eng::Sprite) || typeid(n) == typeid(eng::Node)) return std::string();
  nlohmann::json j = nlohmann::json::object();
  n.describe(j);
  auto it = j.find("text");
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

namespace {

// The node is tested before its children, and a hit ends the walk at once. The callback must not
// add or remove children, as the loops above it are still iterating over them.
eng::Node* findIn(eng::Node& n, const std::function<bool(eng::Node&)>& fn) {
  if (fn(n)) return &n;
  for (auto& c : n.children())
    if (eng::Node* hit = findIn(*c, fn)) return hit;
  return nullptr;
}

// Counts the node itself too: a scene holding one layer with three leaf nodes gives 5.
size_t countIn(const eng::Node& n) {
  size_t total = 1;
  for (auto& c : n.children()) total += countIn(*c);
  return total;
}

}  // namespace

eng::Node* Player::find(const std::function<bool(eng::Node&)>& fn) const {
  eng::Scene* s = scene();
  return s ? findIn(*s, fn) : nullptr;
}

// The cheaper tests come first, so the centre is worked out only for shown nodes with the right
// picture. Of several matches, the first in depth-first order is returned; null when there is
// none.
eng::Node* Player::findShownPicture(const std::string& file) const {
  return find(
      [&](eng::Node& n) { return shown(n) && picture(n) == file && onScreen(centreInLayer(n)); });
}

size_t Player::nodeCount() const {
  size_t total = 0;
  for (auto& s : eng::director().sceneStack()) total += countIn(*s);
  return total;
}

}  // namespace tools
