// Small scenes for the tools' tests, built from plain nodes so that they need no assets: hint
// hands moving as the toolkit moves them, and a treatment-like layer with tap, drag, rub and
// path steps that arms each step's hint the way the patients do.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/node.h"
#include "engine/scene.h"

namespace fixtures {

using eng::Vec2;

// A node that names a picture in the tools' eyes (as a sprite would) without loading one.
class Picture : public eng::Node {
 public:
  explicit Picture(std::string file, eng::Size size = {80, 80}) : file_(std::move(file)) {
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
  }
  std::string typeName() const override { return "Sprite"; }
  void describe(nlohmann::json& j) const override { j["picture"] = file_; }

 private:
  std::string file_;
};

// The three hand motions, cycle for cycle as the toolkit runs them.
eng::Node* moveHand(eng::Node* parent, Vec2 from, Vec2 to, float delay = 0);
eng::Node* doubleMoveHand(eng::Node* parent, Vec2 p1, Vec2 p2, Vec2 p3, float delay = 0);
eng::Node* rubHand(eng::Node* parent, Vec2 from, Vec2 to, float delay = 0);
eng::Node* pulseHand(eng::Node* parent, Vec2 at, float delay = 0);
void clearHand(eng::Node* parent);

// A layer of the given class name with the tall layout's squeeze (scale 0.8 along y).
class NamedLayer : public eng::Layer {
 public:
  explicit NamedLayer(std::string name) : name_(std::move(name)) { setScale(1.0f, 0.8f); }
  std::string typeName() const override { return name_; }

 private:
  std::string name_;
};

// A fresh director running one scene that holds a new layer of type L, one frame in.
void resetDirector();
void runScene(eng::Layer* layer);
template <class L, class... A>
eng::Ref<L> runLayer(A&&... args) {
  resetDirector();
  eng::Ref<L> layer = eng::make<L>(std::forward<A>(args)...);
  runScene(layer);
  return layer;
}

// A chain of steps played on one layer. Each step shows its hint 0.5 s after the previous one
// is done (or after a tool falls back to its tray); a stage touch clears the hint.
struct Step {
  enum Kind { Tap, Drag, Rub, Path } kind;
  Vec2 a;             // tap target, or the tool's tray
  Vec2 b;             // drop or rub target
  Vec2 c;             // the path's last point (through b)
  int rubMoves = 60;  // moves over the target a rub needs
};

class StepsLayer : public NamedLayer {
 public:
  StepsLayer(std::string name, std::vector<Step> steps, bool nextButtonAtEnd = false);
  int done() const { return done_; }
  int fallbacks() const { return fallbacks_; }
  bool finished() const { return done_ == int(steps_.size()); }

 private:
  void arm();
  bool began(Vec2 p);
  void moved(Vec2 p);
  void ended();
  void complete();

  std::vector<Step> steps_;
  bool nextAtEnd_;
  int done_ = 0;
  int fallbacks_ = 0;
  bool busy_ = true;
  bool holding_ = false;
  bool passedB_ = false;
  int rubbed_ = 0;
  eng::Node* tool_ = nullptr;
};

// A layer where every tap adds a node (for the monkey's node bound) and the back key swaps in
// a scene whose layer is named `backTo`.
class GrowLayer : public NamedLayer {
 public:
  GrowLayer(std::string name, std::string backTo);
};

// A layer with one way out: a touch on the big "exit.png" in its middle swaps in a scene whose
// layer is named `outside`; touches anywhere else do nothing.
class ExitLayer : public NamedLayer {
 public:
  ExitLayer(std::string name, std::string outside);
};

}  // namespace fixtures
