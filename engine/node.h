// Node: the scene-graph element. Holds its children by Ref, sorted by z-order with stable
// insertion order for equal z. Actions and timers started on a node belong to it and die with
// it; they only advance while the node is running (inside the scene the director has entered).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/ref.h"
#include "engine/types.h"

namespace eng {

class Action;
class Renderer;
class Scene;
struct Touch;
using ActionPtr = std::shared_ptr<Action>;

// Listener for one touch at a time. onBegan returns true to claim the touch; a claimed,
// swallowing listener alone receives the moves and the end.
struct TouchListener {
  std::function<bool(Touch&)> onBegan;
  std::function<void(Touch&)> onMoved;
  std::function<void(Touch&)> onEnded;
  std::function<void(Touch&)> onCancelled;
  bool swallow = true;
};

// Key codes as the game sees them; the back key is 6 on every platform.
enum class KeyCode : int { Back = 6, Other = 0 };

struct KeyListener {
  std::function<void(int keyCode)> onReleased;
};

using TimerFn = std::function<void(float dt)>;
inline constexpr unsigned kRepeatForever = 4294967295u;

class Node : public RefCounted {
 public:
  static Ref<Node> create() { return make<Node>(); }
  Node();
  ~Node() override;

  // Name used in dumps and scene-stack listings.
  virtual std::string typeName() const { return "Node"; }

  // --- tree ---
  void addChild(Node* child);
  void addChild(Node* child, int z);
  void addChild(Node* child, int z, int tag);
  // cleanup stops the node's and its descendants' actions and timers.
  void removeFromParent(bool cleanup = true);
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  Node* getChildByTag(int tag) const;
  const std::vector<Ref<Node>>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  Node* parent() const { return parent_; }

  // --- properties ---
  void setPosition(Vec2 p);
  void setPosition(float x, float y) { setPosition({x, y}); }
  void setPositionX(float x) { setPosition({x, position_.y}); }
  void setPositionY(float y) { setPosition({position_.x, y}); }
  Vec2 position() const { return position_; }
  float positionX() const { return position_.x; }
  float positionY() const { return position_.y; }

  void setAnchorPoint(Vec2 a);
  Vec2 anchorPoint() const { return anchor_; }
  Vec2 anchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
  // When set (layers and scenes), position names the bottom-left corner and the anchor is
  // only the pivot of scale and rotation.
  void setIgnoreAnchorPointForPosition(bool v);
  bool ignoresAnchorPointForPosition() const { return ignoreAnchor_; }

  virtual void setContentSize(Size s);
  Size contentSize() const { return size_; }

  void setScale(float s);
  void setScale(float sx, float sy);
  void setScaleX(float s);
  void setScaleY(float s);
  float scale() const { return scaleX_; }
  float scaleX() const { return scaleX_; }
  float scaleY() const { return scaleY_; }

  // Degrees; positive turns clockwise on screen.
  void setRotation(float deg);
  float rotation() const { return rotation_; }
  // Turns about the screen's x and y axes, drawn as an orthographic tilt.
  void setRotationX(float deg);
  void setRotationY(float deg);
  float rotationX() const { return rotationX_; }
  float rotationY() const { return rotationY_; }

  void setFlipX(bool f) { flipX_ = f; }
  bool isFlipX() const { return flipX_; }

  void setVisible(bool v) { visible_ = v; }
  bool isVisible() const { return visible_; }

  // Stored exactly as set; never cascaded to children (the game uses values as state codes).
  void setOpacity(uint8_t o) { opacity_ = o; }
  uint8_t opacity() const { return opacity_; }

  void setColor(Color3 c) { color_ = c; }
  Color3 color() const { return color_; }

  void setLocalZOrder(int z);
  int localZOrder() const { return z_; }
  void setTag(int t) { tag_ = t; }
  int tag() const { return tag_; }

  // --- transforms ---
  // Kept between frames and made again only after one of its inputs was set (position, anchor
  // and whether it is ignored, content size, scale, rotation and tilts; flipping mirrors the
  // picture, not the node).
  Affine nodeToParentTransform() const;
  Affine parentToNodeTransform() const { return nodeToParentTransform().inverse(); }
  Affine nodeToWorldTransform() const;
  Affine worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
  Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
  Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
  // Content rectangle through the node-to-parent transform, axis aligned, in parent space.
  Rect boundingBox() const;

  // --- life cycle ---
  // Sanitizer builds: reports every node driven this frame that is still out of every scene.
  static void reportNodesDrivenOutOfTree();
  bool isRunning() const { return running_; }
  virtual void onEnter();
  virtual void onExit();
  // The scene this node belongs to while it is running, else null.
  Scene* scene() const { return scene_; }

  // --- actions ---
  Action* runAction(ActionPtr action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t numberOfRunningActions() const;

  // --- timers ---
  // First call after `delay` (or after `interval` when delay is 0), then every `interval`,
  // `repeat` more times (kRepeatForever for ever). Re-scheduling a key replaces its interval.
  void schedule(TimerFn fn, float interval, unsigned repeat, float delay, const std::string& key);
  void schedule(TimerFn fn, float interval, const std::string& key) {
    schedule(std::move(fn), interval, kRepeatForever, 0, key);
  }
  void scheduleOnce(TimerFn fn, float delay, const std::string& key);
  // Called every frame with the step.
  void scheduleUpdate(TimerFn fn);
  void unscheduleUpdate();
  void unschedule(const std::string& key);
  void unscheduleAllCallbacks();
  bool isScheduled(const std::string& key) const;

  // --- input ---
  void setTouchListener(TouchListener l);
  void clearTouchListener();
  const TouchListener* touchListener() const { return touchListener_.get(); }
  void setKeyListener(KeyListener l);
  const KeyListener* keyListener() const { return keyListener_.get(); }

  // --- drawing ---
  // Draws this node and its children in z order (negative z before the node itself).
  virtual void visit(Renderer& r, const Affine& parentWorld);
  virtual void draw(Renderer& r, const Affine& world) {}

  // Extra fields for the JSON tree dump (picture name, text, percentage...).
  virtual void describe(nlohmann::json& fields) const {}

  // Internal: used by the action and timer systems.
  struct Owned;
  Owned& owned() { return *owned_; }

 protected:
  void setSceneRecursive(Scene* s);

 private:
  void insertChild(Node* child, int z);
  void cleanup();
  void detachChild(size_t index, bool cleanup);
  // Sanitizer builds: notes a node driven after it was taken out of a running scene; the
  // director reports it at the frame's end unless it is back in a scene by then.
  void checkStillInTree(const char* what) const;
  bool outOfTree() const;

  std::vector<Ref<Node>> children_;
  Node* parent_ = nullptr;
  Scene* scene_ = nullptr;
  Vec2 position_;
  Vec2 anchor_;
  Size size_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0, rotationX_ = 0, rotationY_ = 0;
  bool ignoreAnchor_ = false;
  bool flipX_ = false;
  bool visible_ = true;
  bool running_ = false;
  bool leftTree_ = false;  // removed from a running scene and not added anywhere since
  uint8_t opacity_ = 255;
  Color3 color_;
  int z_ = 0;
  int tag_ = -1;
  std::unique_ptr<TouchListener> touchListener_;
  std::unique_ptr<KeyListener> keyListener_;
  std::unique_ptr<Owned> owned_;
  mutable Affine toParent_;
  mutable bool toParentStale_ = true;
};

}  // namespace eng
