// The director: design resolution, scene stack, the fixed-step frame and scene changes.
//
// One frame (stepFrame), in order: queued input; timers in the order they were scheduled;
// running actions; then a requested scene change takes effect. Drawing is separate (drawFrame),
// so a runner decides how many fixed steps to run per display frame and draws once.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/input.h"
#include "engine/scene.h"

namespace eng {

class Renderer;

class Director {
 public:
  static constexpr double kStep = 1.0 / 60.0;

  // --- resolution ---
  // Frame = the device screen or window in pixels. Design = the game's point space, stretched to
  // the frame in x and y independently (exact fit).
  void setFrameSize(Size pixels) { frame_ = pixels; }
  Size frameSize() const { return frame_; }
  void setDesignResolution(Size design) { design_ = design; }
  Size designSize() const { return design_; }
  Size visibleSize() const { return design_; }
  Vec2 visibleOrigin() const { return {0, 0}; }
  float scaleX() const { return frame_.width / design_.width; }
  float scaleY() const { return frame_.height / design_.height; }
  // Pixel position (origin top left, as windows report it) to design space and back.
  Vec2 pixelToDesign(Vec2 px) const;
  Vec2 designToPixel(Vec2 p) const;
  // A view exists once a runner installed one; the application reuses it.
  bool hasView() const { return hasView_; }
  void setHasView(bool v) { hasView_ = v; }

  // --- scenes ---
  void runWithScene(Scene* s);
  // Swaps the top scene; fadeSeconds < 0 cuts at once, otherwise fades through black.
  void replaceScene(Scene* s, float fadeSeconds = -1);
  // Replaces the whole stack: no scene below can ever be popped back to, so all are released.
  void replaceAllScenes(Scene* s, float fadeSeconds = -1);
  void pushScene(Scene* s);
  void popScene();
  // Asks the runner to quit.
  void end() { endRequested_ = true; }
  bool endRequested() const { return endRequested_; }
  // Takes the request back: a runner that asks a grown-up before quitting (kiosk) does so.
  void cancelEnd() { endRequested_ = false; }

  Scene* runningScene() const;
  const std::vector<Ref<Scene>>& sceneStack() const { return stack_; }
  bool inTransition() const { return fade_.active; }

  // --- frame loop ---
  // Stepping the loop while it is stopped does nothing (the application in the background).
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }
  // One fixed step of game time.
  void stepFrame();
  // Real-time driver: runs as many fixed steps as `realSeconds` asks for (at most maxSteps).
  int advance(double realSeconds, int maxSteps = 5);
  void drawFrame(Renderer& r);
  uint64_t frameCount() const { return frames_; }
  double time() const { return double(frames_) * kStep; }

  // --- input ---
  void queueInput(const InputEvent& e) { input_.queue(e); }
  // Application-wide switch; events that arrive while off are dropped.
  void setInputEnabled(bool on) { inputEnabled_ = on; }
  bool inputEnabled() const { return inputEnabled_; }

  // Resets everything (tests): empties the stack and the timer/action lists, frame 0.
  void reset();

 private:
  struct Change {
    enum Kind { Replace, ReplaceAll, Push, Pop } kind;
    Ref<Scene> scene;
    float fade;
  };
  struct Fade {
    bool active = false;
    Ref<Scene> out;
    double duration = 0;
    double elapsed = 0;
  };
  void applyChanges();
  void enterTop();
  void beginFade(Ref<Scene> out, float seconds);

  Size frame_{768, 1024};
  Size design_{768, 1024};
  bool hasView_ = false;
  std::vector<Ref<Scene>> stack_;
  std::vector<Change> pending_;
  Fade fade_;
  InputDispatcher input_;
  bool inputEnabled_ = true;
  bool animating_ = true;
  bool endRequested_ = false;
  bool purgeTextures_ = false;
  uint64_t frames_ = 0;
  double accumulator_ = 0;
};

Director& director();

}  // namespace eng
