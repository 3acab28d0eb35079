#pragma once

#include "engine/sprite.h"

namespace eng {

// A bar over a sprite: shows the part of the picture that `percentage` (0 to 100, clamped)
// uncovers, growing from `midpoint` along the axes where `barChangeRate` is 1.
class ProgressTimer : public Node {
 public:
  static Ref<ProgressTimer> create(Sprite* sprite);
  explicit ProgressTimer(Sprite* sprite);
  std::string typeName() const override { return "ProgressTimer"; }

  void setPercentage(float p);
  float percentage() const { return percentage_; }
  void setMidpoint(Vec2 m) { midpoint_ = m; }
  Vec2 midpoint() const { return midpoint_; }
  void setBarChangeRate(Vec2 r) { rate_ = r; }
  Vec2 barChangeRate() const { return rate_; }
  Sprite* sprite() const { return sprite_.get(); }

  // The uncovered part in content coordinates (what is drawn).
  Rect filledRect() const;
  void draw(Renderer& r, const Affine& world) override;
  void describe(nlohmann::json& fields) const override;

 private:
  Ref<Sprite> sprite_;
  float percentage_ = 0;
  Vec2 midpoint_{0, 0.5f};
  Vec2 rate_{1, 0};
};

}  // namespace eng
