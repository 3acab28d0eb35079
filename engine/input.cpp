/*
 * Turns queued touch and key events into calls on the listeners of a scene's nodes. A touch that
 * begins is offered from front to back, and the nodes that claim it are kept in claimers_, which
 * get the rest of that touch without a new search. touchDown_ is set from the beginning of a touch
 * until it ends or is cancelled; moves and ends outside that time are ignored.
 */
#include "engine/input.h"

#include <algorithm>

#include "engine/node.h"
#include "engine/scene.h"

namespace eng {

namespace {

// Nodes with touch listeners in draw order (back to front); hidden subtrees take no touches.
void collect(Node* n, std::vector<Ref<Node>>& out) {
  if (!n->isVisible()) return;
  const auto& kids = n->children();
  // Children with a negative z order lie behind their parent and the others in front. The split
  // relies on the children being sorted by z order.
  size_t i = 0;
  for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) collect(kids[i].get(), out);
  if (n->touchListener()) out.emplace_back(n);
  for (; i < kids.size(); ++i) collect(kids[i].get(), out);
}

// Unlike touches, keys also reach hidden nodes, and parents come before their children.
void collectKeys(Node* n, std::vector<Ref<Node>>& out) {
  if (n->keyListener()) out.emplace_back(n);
  for (auto& c : n->children()) collectKeys(c.get(), out);
}

}  // namespace

void InputDispatcher::cancelClaim() {
  claimers_.clear();
  touchDown_ = false;
}

void InputDispatcher::cancelTouch() {
  if (!touchDown_) return;
  // The null scene is enough, because only the Began phase looks at it.
  dispatchTouch(nullptr, {InputEvent::TouchEvent, TouchPhase::Cancelled, touch_.location, 0});
}

void InputDispatcher::dispatch(Scene* scene, bool deliver) {
  // Taken out first, so that events queued by a handler wait for the next dispatch.
  auto events = std::move(queue_);
  queue_.clear();
  for (auto& e : events) {
    if (!deliver || !scene) {
      // Dropped, not queued; a touch in progress is forgotten so its end reaches no one.
      if (e.kind == InputEvent::TouchEvent && e.phase != TouchPhase::Moved) cancelClaim();
      continue;
    }
    if (e.kind == InputEvent::KeyRelease)
      dispatchKey(scene, e.keyCode);
    else
      dispatchTouch(scene, e);
  }
}

void InputDispatcher::dispatchTouch(Scene* scene, const InputEvent& e) {
  if (e.phase == TouchPhase::Began) {
    if (touchDown_) return;  // one touch at a time
    touchDown_ = true;
    touch_ = Touch{};
    touch_.id = nextTouchId_++;
    touch_.location = touch_.startLocation = touch_.previousLocation = e.location;
    claimers_.clear();
    std::vector<Ref<Node>> nodes;
    collect(scene, nodes);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
      Node* n = it->get();
      const TouchListener* l = n->touchListener();
      // Checked at each turn, since an earlier handler may have removed a listener or stopped a
      // node after the list was built.
      if (!l || !n->isRunning() || !l->onBegan) continue;
      auto began = l->onBegan;  // the handler may replace its own listener
      bool swallow = l->swallow;
      if (began(touch_)) {
        claimers_.push_back(*it);
        if (swallow) break;
      }
    }
    return;
  }
  if (!touchDown_) return;
  touch_.previousLocation = touch_.location;
  touch_.location = e.location;
  // A copy, because a handler may call cancelClaim, which clears claimers_.
  auto claimers = claimers_;
  for (auto& c : claimers) {
    const TouchListener* l = c->touchListener();
    if (!l || !c->isRunning()) continue;
    auto fn = e.phase == TouchPhase::Moved   ? l->onMoved
              : e.phase == TouchPhase::Ended ? l->onEnded
                                             : (l->onCancelled ? l->onCancelled : l->onEnded);
    if (fn) fn(touch_);
  }
  if (e.phase != TouchPhase::Moved) cancelClaim();
}

void InputDispatcher::dispatchKey(Scene* scene, int keyCode) {
  std::vector<Ref<Node>> nodes;
  collectKeys(scene, nodes);
  for (auto& n : nodes) {
    const KeyListener* l = n->keyListener();
    if (!l || !l->onReleased || !n->isRunning()) continue;
    auto fn = l->onReleased;
    fn(keyCode);
  }
}

}  // namespace eng
