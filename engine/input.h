// Touch and key input. One touch at a time: a touch-began goes to the touch listeners of the
// running scene's nodes, frontmost first; a claiming, swallowing listener takes the whole touch.
#pragma once

#include <vector>

#include "engine/ref.h"
#include "engine/types.h"

namespace eng {

class Node;
class Scene;

struct Touch {
  int id = 0;
  Vec2 location;       // design space (world)
  Vec2 startLocation;  // where the touch began
  Vec2 previousLocation;
  Vec2 getLocation() const { return location; }
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct InputEvent {
  enum Kind { TouchEvent, KeyRelease } kind = TouchEvent;
  TouchPhase phase = TouchPhase::Began;
  Vec2 location;
  int keyCode = 0;
};

class InputDispatcher {
 public:
  void queue(const InputEvent& e) { queue_.push_back(e); }
  // Delivers the queued events to `scene` (or drops them when `deliver` is false).
  void dispatch(Scene* scene, bool deliver);
  // Forgets a touch in progress (the scene it went to is leaving).
  void cancelClaim();
  // Ends a touch in progress as cancelled: its claimers get onCancelled (onEnded when they have
  // none) at the last place the finger was, then it is forgotten. For a scene pushed over the
  // one that took the touch, whose finger will lift where that scene no longer listens.
  void cancelTouch();
  bool touchInProgress() const { return touchDown_; }

 private:
  void dispatchTouch(Scene* scene, const InputEvent& e);
  void dispatchKey(Scene* scene, int keyCode);

  std::vector<InputEvent> queue_;
  std::vector<Ref<Node>> claimers_;
  Touch touch_;
  bool touchDown_ = false;
  int nextTouchId_ = 1;
};

}  // namespace eng
