/*
 * Draws part of a sprite's picture as a bar: percentage, midpoint and rates give a rectangle in
 * content coordinates, which the sprite turns into a quad. The sprite lends its texture and
 * geometry; tint and opacity are the timer's own.
 */
#include "engine/progress_timer.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace eng {

Ref<ProgressTimer> ProgressTimer::create(Sprite* sprite) {
  return make<ProgressTimer>(sprite);
}

ProgressTimer::ProgressTimer(Sprite* sprite) : sprite_(sprite) {
  setAnchorPoint({0.5f, 0.5f});
  if (sprite_) setContentSize(sprite_->contentSize());
}

void ProgressTimer::setPercentage(float p) {
  percentage_ = std::clamp(p, 0.0f, 100.0f);
}

Rect ProgressTimer::filledRect() const {
  Size s = contentSize();
  float k = percentage_ / 100.0f;
  // Along an axis with rate 1 the bar grows from the midpoint outwards; rate 0 shows it whole.
  auto span = [k](float len, float mid, float rate) {
    // At 25% of a 200-wide bar, rate 1 shows 50 and rate 0 all 200; with midpoint 0.5 the 50
    // starts at 75.
    float shown = len * (rate * k + (1 - rate));
    float start = (len - shown) * mid;
    return std::pair{start, shown};
  };
  auto [x, w] = span(s.width, midpoint_.x, std::clamp(rate_.x, 0.f, 1.f));
  auto [y, h] = span(s.height, midpoint_.y, std::clamp(rate_.y, 0.f, 1.f));
  return {x, y, w, h};
}

void ProgressTimer::draw(Renderer& r, const Affine& world) {
  // With both rates 0 the rectangle is whole even at 0%, so zero has to stop here.
  if (!sprite_ || !sprite_->texture() || percentage_ <= 0) return;
  Rect f = filledRect();
  Size s = contentSize();
  if (s.width <= 0 || s.height <= 0) return;
  Quad q;
  if (!sprite_->makeQuad(world, f.minX(), f.maxX(), f.minY(), f.maxY(), q)) return;
  Color3 c = color();
  q.color = {c.r / 255.f, c.g / 255.f, c.b / 255.f, opacity() / 255.f};
  r.drawQuad(sprite_->texture(), q, BlendMode::Normal);
}

void ProgressTimer::describe(nlohmann::json& fields) const {
  fields["percentage"] = percentage_;
  if (sprite_) fields["picture"] = sprite_->fileName();
}

}  // namespace eng
