#include "engine/director.h"

#include "engine/audio.h"
#include "engine/renderer.h"
#include "engine/scheduler.h"
#include "engine/texture.h"

namespace eng {

Director& director() {
  static Director* d = new Director;  // outlives static node destructors
  return *d;
}

Vec2 Director::pixelToDesign(Vec2 px) const {
  return {px.x / scaleX(), design_.height - px.y / scaleY()};
}

Vec2 Director::designToPixel(Vec2 p) const {
  return {p.x * scaleX(), (design_.height - p.y) * scaleY()};
}

Scene* Director::runningScene() const {
  return stack_.empty() ? nullptr : stack_.back().get();
}

void Director::runWithScene(Scene* s) {
  if (!s) return;
  if (stack_.empty()) {
    stack_.emplace_back(s);
    enterTop();
  } else {
    replaceScene(s);
  }
}

void Director::replaceScene(Scene* s, float fade) {
  if (s) pending_.push_back({Change::Replace, Ref<Scene>(s), fade});
}
void Director::replaceAllScenes(Scene* s, float fade) {
  if (s) pending_.push_back({Change::ReplaceAll, Ref<Scene>(s), fade});
}
void Director::pushScene(Scene* s) {
  if (s) pending_.push_back({Change::Push, Ref<Scene>(s), -1});
}
void Director::popScene() {
  pending_.push_back({Change::Pop, nullptr, -1});
}

void Director::enterTop() {
  if (Scene* s = runningScene()) s->onEnter();
}

void Director::beginFade(Ref<Scene> out, float seconds) {
  fade_.active = true;
  fade_.out = std::move(out);
  fade_.duration = seconds;
  fade_.elapsed = 0;
}

void Director::applyChanges() {
  // Changes asked for during the frame take effect here, in the order they were asked for.
  while (!pending_.empty()) {
    auto changes = std::move(pending_);
    pending_.clear();
    for (auto& c : changes) {
      // A scene pushed over the one holding a touch ends that touch there, while the scene
      // below still runs, so that what it holds (a tool in a child's hand) is let go; any other
      // change releases the scene that took the touch, which needs to hear nothing more.
      if (c.kind == Change::Push)
        input_.cancelTouch();
      else
        input_.cancelClaim();
      if (fade_.active) {  // a new change ends a running fade at once
        fade_ = Fade{};
      }
      Ref<Scene> old = stack_.empty() ? nullptr : stack_.back();
      if (old) old->onExit();
      switch (c.kind) {
        case Change::Replace:
          if (stack_.empty())
            stack_.push_back(c.scene);
          else
            stack_.back() = c.scene;
          break;
        case Change::ReplaceAll:
          stack_.clear();
          stack_.push_back(c.scene);
          break;
        case Change::Push:
          stack_.push_back(c.scene);
          break;
        case Change::Pop:
          if (!stack_.empty()) stack_.pop_back();
          break;
      }
      enterTop();
      bool replaced = c.kind == Change::Replace || c.kind == Change::ReplaceAll;
      if (replaced && old && c.fade > 0) beginFade(old, c.fade);
      if (c.kind != Change::Push) {
        purgeTextures_ = true;
        textureCache().sceneChanged();
        audio().sceneChanged();
      }
      // `old` goes out of scope here: a replaced or popped scene is destroyed unless the fade
      // still shows it.
    }
  }
}

void Director::stepFrame() {
  if (!animating_) return;
  ++frames_;
  scheduler().setFrame(frames_);
  input_.dispatch(runningScene(), inputEnabled_ && !fade_.active);
  scheduler().updateTimers(kStep);
  scheduler().updateActions(kStep);
  if (fade_.active) {
    fade_.elapsed += kStep;
    if (fade_.elapsed + Scheduler::kEpsilon >= fade_.duration) {
      fade_ = Fade{};
      purgeTextures_ = true;
    }
  }
  applyChanges();
  Node::reportNodesDrivenOutOfTree();
  if (purgeTextures_) {
    // Pictures that only the scenes just destroyed used are released now.
    purgeTextures_ = false;
    textureCache().purgeUnused();
  }
}

int Director::advance(double realSeconds, int maxSteps) {
  if (!animating_) {
    accumulator_ = 0;
    return 0;
  }
  accumulator_ += realSeconds;
  int steps = 0;
  while (accumulator_ >= kStep && steps < maxSteps) {
    stepFrame();
    accumulator_ -= kStep;
    ++steps;
  }
  // A stall does not replay seconds of game time afterwards.
  if (accumulator_ > kStep) accumulator_ = 0;
  return steps;
}

void Director::drawFrame(Renderer& r) {
  r.beginFrame(int(frame_.width), int(frame_.height));
  Affine root;
  float overlay = 0;
  if (fade_.active && fade_.duration > 0) {
    double half = fade_.duration / 2;
    if (fade_.elapsed < half) {
      fade_.out->visit(r, root);
      overlay = float(fade_.elapsed / half);
    } else {
      for (auto& s : stack_) s->visit(r, root);
      overlay = float(1 - (fade_.elapsed - half) / half);
    }
  } else {
    // The whole stack, bottom first: a pushed popup shows over the paused scene beneath it.
    for (auto& s : stack_) s->visit(r, root);
  }
  if (overlay > 0) {
    Quad q;
    q.pos[0] = {0, 0};
    q.pos[1] = {design_.width, 0};
    q.pos[2] = {0, design_.height};
    q.pos[3] = {design_.width, design_.height};
    q.color = {0, 0, 0, std::min(overlay, 1.0f)};
    r.drawQuad(nullptr, q, BlendMode::Normal);
  }
  r.endFrame();
}

void Director::reset() {
  pending_.clear();
  fade_ = Fade{};
  while (!stack_.empty()) {
    Ref<Scene> s = stack_.back();
    stack_.pop_back();
    if (s->isRunning()) s->onExit();
  }
  input_ = InputDispatcher{};
  inputEnabled_ = true;
  animating_ = true;
  endRequested_ = false;
  frames_ = 0;
  accumulator_ = 0;
  scheduler().clear();
}

}  // namespace eng
