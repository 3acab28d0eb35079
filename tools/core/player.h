// The tools' hands and eyes on the game. Every input reaches the game as a script-driver command
// line, run through the driver exactly as a script would run it, so whatever a tool plays can be
// written out as a script and replayed. What the tools see is read from the running scene's nodes
// without touching them (no dump is taken, so the final dump still holds everything heard).
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/types.h"
#include "headless/script_driver.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace tools {

using eng::Vec2;

class Player {
 public:
  // `dumpOut` receives the output of 'dump' commands.
  explicit Player(std::ostream& dumpOut);

  // Every command run from now on is also written here (null: none).
  void setRecord(std::ostream* record);
  // A '#' line in the recording only.
  void comment(const std::string& text);

  // Runs one driver command line and records it. A line the driver refuses is a fault of the
  // tool, not of the game: it is printed and the process exits 70.
  void command(const std::string& line);
  // Starts a scene at a phase ("jump SCENE PHASE"), recorded when it ran. Returns why the driver
  // refused it (a scene or phase the user named that does not exist), empty when it ran.
  std::string jump(const std::string& scene, int phase);
  // Runs a driver command that is not part of the game's input (for example "screenshot FILE")
  // and is therefore not recorded. Returns the driver's error text, empty on success.
  std::string sideCommand(const std::string& line);

  // Input. Points are in the running scene's layer coordinates, written with two decimals; the
  // rounded point is the one played, live and in a replay alike.
  void seed(uint32_t s);
  void frames(int n);  // idle frames, recorded as one "frames N" per idle stretch
  void tap(Vec2 p);
  void down(Vec2 p);
  void move(Vec2 p);
  void up(Vec2 p);
  void drag(Vec2 from, Vec2 to, double seconds);
  void back();
  // Writes out a pending stretch of idle frames.
  void flush();

  // Gestures begun (taps, drags, downs) since the start.
  int touches() const { return touches_; }
  bool fingerDown() const { return fingerDown_; }
  double time() const;
  bool quitRequested() const;
  eng::ScriptDriver& driver() { return driver_; }

  // --- eyes ---
  eng::Scene* scene() const;
  // The node whose space the driver's points are in: the running scene's first child.
  eng::Node* layer() const;
  // A running scene with no layer is the flow's stand-in for a scene class not built yet.
  bool placeholder() const;
  std::vector<std::string> stack() const;
  std::string top() const;
  // A point in `space`'s own coordinates, in layer coordinates.
  Vec2 toLayer(const eng::Node& space, Vec2 local) const;
  // Where a node sits (its position, in its parent's space), in layer coordinates.
  Vec2 positionInLayer(const eng::Node& n) const;
  // Centre of a node's bounding box, in layer coordinates.
  Vec2 centreInLayer(const eng::Node& n) const;
  Vec2 worldToLayer(Vec2 world) const;
  Vec2 layerToWorld(Vec2 p) const;
  // Whether a layer point lies in the visible design area (768 x 1024 on screen).
  bool onScreen(Vec2 layerPoint) const;
  // The nearest layer point that is on screen, `margin` points inside the edges.
  Vec2 clampToScreen(Vec2 layerPoint, float margin = 4) const;
  // Visible with all its ancestors.
  static bool shown(const eng::Node& n);
  // The picture a sprite shows, or the text of a label; empty for other nodes.
  static std::string picture(const eng::Node& n);
  static std::string text(const eng::Node& n);
  // Depth first over the running scene, parents before children; stops when `fn` returns true
  // and hands back that node.
  eng::Node* find(const std::function<bool(eng::Node&)>& fn) const;
  // A shown node with this picture whose centre is on screen.
  eng::Node* findShownPicture(const std::string& file) const;
  // Nodes in every scene of the stack.
  size_t nodeCount() const;

 private:
  void record(const std::string& line);
  void run(const std::string& line);
  std::string point(Vec2 p) const;

  eng::ScriptDriver driver_;
  std::ostream* record_ = nullptr;
  int pendingFrames_ = 0;
  int lineNo_ = 0;
  int touches_ = 0;
  bool fingerDown_ = false;
};

// Formats a number with two decimals ("-0.00" becomes "0.00").
std::string fixed2(double v);

}  // namespace tools
