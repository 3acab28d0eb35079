/*
 * Keeps a tree in which parents own their children and children point back with raw pointers. Each
 * child list stays sorted by z, which visit relies on for the drawing order. Adding to or removing
 * from a running parent passes the scene and the running state down the subtree. Stopping an
 * action or timer marks its entry dead and tells the scheduler, besides dropping it from the
 * node's list. The setters for geometry only mark the cached transform stale, and
 * nodeToParentTransform rebuilds it on demand.
 */
#include "engine/node.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/actions.h"
#include "engine/check.h"
#include "engine/director.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/scheduler.h"

namespace eng {

#ifdef TC_CHECKS_FATAL
namespace {
// Nodes driven while out of every scene, with what was done to them; checked at the frame's end.
struct OutOfTree {
  const Node* node;
  const char* what;
};
std::vector<OutOfTree>& drivenOutOfTree() {
  static auto* list = new std::vector<OutOfTree>;
  return *list;
}
}  // namespace
#endif

Node::Node() : owned_(std::make_unique<Owned>()) {}

Node::~Node() {
#ifdef TC_CHECKS_FATAL
  // The list holds raw pointers that are followed at the frame's end, so a dying node has to take
  // its entries out.
  std::erase_if(drivenOutOfTree(), [this](const OutOfTree& o) { return o.node == this; });
#endif
  stopAllActions();
  // Timer entries point at this node through a raw target, so they must be marked dead before it
  // is gone.
  unscheduleAllCallbacks();
  // A child can outlive its parent through another Ref, and its back pointer must not dangle.
  for (auto& c : children_) {
    c->parent_ = nullptr;
  }
}

// --- tree ---

void Node::insertChild(Node* child, int z) {
  child->z_ = z;
  // After the last child of equal or lower z: stable insertion order for equal z.
  auto it = std::upper_bound(children_.begin(), children_.end(), z,
                             [](int zz, const Ref<Node>& n) { return zz < n->z_; });
  // Among children with z 0, 0 and 5, a new one with z 0 lands at index 2 and one with z -1 at
  // index 0.
  children_.insert(it, Ref<Node>(child));
  child->parent_ = this;
}

void Node::addChild(Node* child) {
  // The shorter overloads keep the z and tag the child already has. They let null through so that
  // the last overload deals with it.
  addChild(child, child ? child->z_ : 0);
}
void Node::addChild(Node* child, int z) {
  addChild(child, z, child ? child->tag_ : -1);
}

void Node::addChild(Node* child, int z, int tag) {
  TC_CHECK(child != nullptr, "addChild with a null child");
  TC_CHECK(child != this, "addChild of a node to itself");
  if (!child || child == this) return;
  // The old parent's Ref may be the only one, and the removal below would then free the child
  // before it is inserted.
  Ref<Node> keep(child);
  // Removed without cleanup, so actions and timers survive a change of parent.
  if (child->parent_) child->removeFromParent(false);
  child->tag_ = tag;
  // Comes after the removal, because detachChild sets the flag when the old parent was running.
  child->leftTree_ = false;
  insertChild(child, z);
  if (running_) {
    // The whole subtree knows its scene before the first onEnter runs, so overrides can already
    // use scene().
    child->setSceneRecursive(scene_);
    child->onEnter();
  }
}

// The order matters: onExit runs while the parent and scene links are still set, so overrides can
// use them. Cleanup follows, and only then are the links cut and the entry erased.
void Node::detachChild(size_t index, bool doCleanup) {
  // Keeps the child alive through the callbacks and past the erase, which drops the parent's Ref.
  Ref<Node> child = children_[index];
  // Taken out of a live scene: whoever still points at it should not drive it any more.
  child->leftTree_ = running_;
  if (running_) child->onExit();
  if (doCleanup) child->cleanup();
  child->setSceneRecursive(nullptr);
  child->parent_ = nullptr;
  children_.erase(children_.begin() + long(index));
}

void Node::removeFromParent(bool doCleanup) {
  if (parent_) parent_->removeChild(this, doCleanup);
}

void Node::removeChild(Node* child, bool doCleanup) {
  for (size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() == child) {
      detachChild(i, doCleanup);
      return;
    }
  }
}

void Node::removeChildByTag(int tag, bool doCleanup) {
  for (size_t i = 0; i < children_.size(); ++i) {
    if (children_[i]->tag_ == tag) {
      detachChild(i, doCleanup);
      return;
    }
  }
}

void Node::removeAllChildren(bool doCleanup) {
  while (!children_.empty()) detachChild(children_.size() - 1, doCleanup);
}

Node* Node::getChildByTag(int tag) const {
  for (auto& c : children_)
    if (c->tag_ == tag) return c.get();
  return nullptr;
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  for (auto& c : children_) c->cleanup();
}

// --- properties ---

void Node::setPosition(Vec2 p) {
  position_ = p;
  toParentStale_ = true;
}
void Node::setAnchorPoint(Vec2 a) {
  anchor_ = a;
  toParentStale_ = true;
}
void Node::setIgnoreAnchorPointForPosition(bool v) {
  ignoreAnchor_ = v;
  toParentStale_ = true;
}
void Node::setContentSize(Size s) {
  size_ = s;
  // The anchor is a fraction of the size, so a new size moves the pivot and with it the transform.
  toParentStale_ = true;
}
void Node::setScale(float s) {
  scaleX_ = scaleY_ = s;
  toParentStale_ = true;
}
void Node::setScale(float sx, float sy) {
  scaleX_ = sx;
  scaleY_ = sy;
  toParentStale_ = true;
}
void Node::setScaleX(float s) {
  scaleX_ = s;
  toParentStale_ = true;
}
void Node::setScaleY(float s) {
  scaleY_ = s;
  toParentStale_ = true;
}
void Node::setRotation(float deg) {
  rotation_ = deg;
  toParentStale_ = true;
}
void Node::setRotationX(float deg) {
  rotationX_ = deg;
  toParentStale_ = true;
}
void Node::setRotationY(float deg) {
  rotationY_ = deg;
  toParentStale_ = true;
}

// Sorts the node in again by taking it out and inserting it. Even with an unchanged z it ends up
// after its siblings of equal z and is drawn over them.
void Node::setLocalZOrder(int z) {
  if (!parent_) {
    z_ = z;
    return;
  }
  // The erase drops the parent's Ref, which may be the last one.
  Ref<Node> keep(this);
  Node* p = parent_;
  auto& sib = p->children_;
  sib.erase(
      std::find_if(sib.begin(), sib.end(), [this](const Ref<Node>& n) { return n.get() == this; }));
  p->insertChild(this, z);
}

// --- transforms ---

Affine Node::nodeToParentTransform() const {
  if (!toParentStale_) return toParent_;
  toParentStale_ = false;
  constexpr float kDeg = 3.14159265358979323846f / 180.f;
  // The tilts are drawn orthographically: a turn about y narrows x by its cosine, about x
  // narrows y.
  // Most nodes are neither tilted nor turned: no trigonometry for them (it is most of the
  // cost of a node's transform, which every drawn node needs every frame).
  float sx = rotationY_ == 0 ? scaleX_ : scaleX_ * std::cos(rotationY_ * kDeg);
  // A tilt of 60 degrees has a cosine of 0.5 and so halves the scale on this axis.
  float sy = rotationX_ == 0 ? scaleY_ : scaleY_ * std::cos(rotationX_ * kDeg);
  float th = -rotation_ * kDeg;  // clockwise on screen
  float cs = 1, sn = 0;
  if (rotation_ != 0) {
    cs = std::cos(th);
    sn = std::sin(th);
  }
  Vec2 ap = anchorPointInPoints();
  Vec2 pos = position_;
  // The translation below puts the anchor point at pos. Shifting pos by the anchor's offset makes
  // position name the bottom-left corner of a node that is neither scaled nor turned.
  if (ignoreAnchor_) pos += ap;
  Affine t;
  t.a = cs * sx;
  t.b = sn * sx;
  t.c = -sn * sy;
  t.d = cs * sy;
  // Solved so that the anchor point lands on pos. With scale 2, no rotation, ap.x 50 and pos.x
  // 100, tx is 100 - 2 * 50 = 0, and local x 50 maps to 100.
  t.tx = pos.x - (t.a * ap.x + t.c * ap.y);
  t.ty = pos.y - (t.b * ap.x + t.d * ap.y);
  toParent_ = t;
  return t;
}

Affine Node::nodeToWorldTransform() const {
  Affine t = nodeToParentTransform();
  // Each ancestor multiplies from the left, so a point goes through the node's own transform first
  // and the root's last.
  for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
  return t;
}

Rect Node::boundingBox() const {
  // Covers this node's own content size only; children that reach outside it do not widen the box.
  return nodeToParentTransform().applyRect({0, 0, size_.width, size_.height});
}

// --- life cycle ---

void Node::setSceneRecursive(Scene* s) {
  scene_ = s;
  for (auto& c : children_) c->setSceneRecursive(s);
}

void Node::onEnter() {
  // Set before the children enter: a child added by one of their callbacks is entered by addChild
  // itself and is not in the copied list, so it enters once.
  running_ = true;
  auto kids = children_;  // a child's onEnter may change the list
  for (auto& c : kids)
    if (c->parent_ == this) c->onEnter();
}

void Node::onExit() {
  running_ = false;
  auto kids = children_;
  for (auto& c : kids)
    if (c->parent_ == this) c->onExit();
}

// --- actions ---

bool Node::outOfTree() const {
  // Only the top node of a removed subtree carries the flag, so the ancestors have to be searched
  // too.
  for (const Node* n = this; n; n = n->parent_)
    if (n->leftTree_) return true;
  return false;
}

void Node::checkStillInTree(const char* what) const {
#ifdef TC_CHECKS_FATAL
  // A callback that kept a raw pointer to a node taken out of its scene drives it: what it
  // starts never runs, and the node may only be alive because something else still holds it.
  // Putting a node back in the same frame (reset and re-add) is fine, so the verdict waits for
  // the frame's end.
  if (outOfTree()) drivenOutOfTree().push_back({this, what});
#else
  (void)what;
#endif
}

void Node::reportNodesDrivenOutOfTree() {
#ifdef TC_CHECKS_FATAL
  auto list = std::exchange(drivenOutOfTree(), {});
  // Asked again now, because a node that was put back has had its flag cleared by addChild and
  // passes.
  for (const OutOfTree& o : list) TC_CHECK(!o.node->outOfTree(), o.what);
#endif
}

Action* Node::runAction(ActionPtr action) {
  checkStillInTree("runAction on a node that was taken out of its scene");
  if (!action) return nullptr;
  // Taken before the move empties the pointer; the caller gets a pointer that does not own the
  // action.
  Action* raw = action.get();
  scheduler().addAction(this, std::move(action));
  return raw;
}

void Node::stopAllActions() {
  // Moved out first, so that whatever stop() does to this node's actions cannot disturb the loop.
  auto list = std::move(owned_->actions);
  owned_->actions.clear();
  for (auto& e : list) {
    // An entry that is already dead must not be stopped or reported a second time.
    if (e->dead) continue;
    e->dead = true;
    e->action->stop();
    scheduler().noteDeadAction();
  }
}

void Node::stopAction(Action* action) {
  auto& list = owned_->actions;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i]->action.get() == action) {
      // This copy keeps the entry alive after the erase, for the lines that follow.
      auto e = list[i];
      list.erase(list.begin() + long(i));
      e->dead = true;
      e->action->stop();
      scheduler().noteDeadAction();
      return;
    }
  }
}

void Node::stopActionByTag(int tag) {
  for (auto& e : owned_->actions)
    if (!e->dead && e->action->tag == tag) {
      stopAction(e->action.get());
      // stopAction has erased from the list being walked, so the loop must not go on.
      return;
    }
}

Action* Node::getActionByTag(int tag) const {
  for (auto& e : owned_->actions)
    if (!e->dead && e->action->tag == tag) return e->action.get();
  return nullptr;
}

size_t Node::numberOfRunningActions() const {
  size_t n = 0;
  for (auto& e : owned_->actions) n += e->dead ? 0 : 1;
  return n;
}

// --- timers ---

void Node::schedule(TimerFn fn, float interval, unsigned repeatCount, float delaySeconds,
                    const std::string& key) {
  checkStillInTree("a timer on a node that was taken out of its scene");
  for (auto& t : owned_->timers) {
    if (!t->dead && !t->everyFrame && t->key == key) {
      // Already scheduled: only the interval changes, as a reschedule asks.
      t->interval = interval;
      // The callback is replaced too, while the repeat count and delay passed in are ignored for a
      // timer that exists.
      t->fn = std::move(fn);
      return;
    }
  }
  auto t = std::make_shared<TimerEntry>();
  t->target = this;
  t->key = key;
  t->fn = std::move(fn);
  t->interval = interval;
  t->repeat = repeatCount;
  // With interval 0.5, a delay of 2 makes the first threshold 2, and a delay of 0 makes it 0.5.
  t->nextThreshold = delaySeconds > 0 ? delaySeconds : interval;
  owned_->timers.push_back(t);
  scheduler().addTimer(std::move(t));
}

void Node::scheduleOnce(TimerFn fn, float delaySeconds, const std::string& key) {
  checkStillInTree("a timer on a node that was taken out of its scene");
  // Unlike schedule, this kills a timer under the same key and starts a new wait from zero.
  unschedule(key);
  auto t = std::make_shared<TimerEntry>();
  t->target = this;
  t->key = key;
  t->fn = std::move(fn);
  t->once = true;
  t->nextThreshold = delaySeconds;
  owned_->timers.push_back(t);
  scheduler().addTimer(std::move(t));
}

void Node::scheduleUpdate(TimerFn fn) {
  checkStillInTree("a timer on a node that was taken out of its scene");
  unscheduleUpdate();
  auto t = std::make_shared<TimerEntry>();
  t->target = this;
  // Lives among the callers' own keys, so unschedule and isScheduled find the per-frame timer
  // under this name.
  t->key = "<update>";
  t->fn = std::move(fn);
  t->everyFrame = true;
  owned_->timers.push_back(t);
  scheduler().addTimer(std::move(t));
}

void Node::unscheduleUpdate() {
  unschedule("<update>");
}

void Node::unschedule(const std::string& key) {
  auto& list = owned_->timers;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i]->key == key) {
      // The scheduler was handed the same entry, so the mark is needed besides the erase from the
      // node's list.
      list[i]->dead = true;
      scheduler().noteDeadTimer();
      list.erase(list.begin() + long(i));
      return;
    }
  }
}

void Node::unscheduleAllCallbacks() {
  for (auto& t : owned_->timers) {
    t->dead = true;
    scheduler().noteDeadTimer();
  }
  owned_->timers.clear();
}

bool Node::isScheduled(const std::string& key) const {
  for (auto& t : owned_->timers)
    if (!t->dead && t->key == key) return true;
  return false;
}

// --- input ---

void Node::setTouchListener(TouchListener l) {
  touchListener_ = std::make_unique<TouchListener>(std::move(l));
}
void Node::clearTouchListener() {
  touchListener_.reset();
}
void Node::setKeyListener(KeyListener l) {
  keyListener_ = std::make_unique<KeyListener>(std::move(l));
}

// --- drawing ---

void Node::visit(Renderer& r, const Affine& parentWorld) {
  // Returning here hides the whole subtree, not just this node.
  if (!visible_) return;
  Affine world = parentWorld * nodeToParentTransform();
  size_t i = 0;
  // Relies on the children being sorted, and i carries over to the second loop. With z values -2,
  // -1, 0 and 3, two children are drawn, then the node, then the other two.
  for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(r, world);
  draw(r, world);
  for (; i < children_.size(); ++i) children_[i]->visit(r, world);
}

}  // namespace eng
