/*
 * Turns a picture and its content box into one textured quad. localQuad asks the texture which
 * part of a rectangle has ink and where it lies on the page; toWorld then applies the transform,
 * colour and opacity. draw reuses the local result between frames, while makeQuad works it out
 * afresh for the caller's rectangle.
 */
#include "engine/sprite.h"

#include <nlohmann/json.hpp>

namespace eng {

Sprite::Sprite() {
  setAnchorPoint({0.5f, 0.5f});
}

Ref<Sprite> Sprite::create(const std::string& file) {
  auto s = make<Sprite>();
  s->setTexture(file);
  return s;
}

void Sprite::setTexture(const std::string& file) {
  file_ = file;
  texture_ = textureCache().get(file);
  drawnKey_ = {};
  setContentSize(texture_ ? texture_->size() : Size{});
}

bool Sprite::localQuad(float x0, float x1, float y0, float y1, LocalQuad& out) const {
  // The picture is stretched over the content box should the two sizes ever differ.
  Size s = contentSize();
  // Picture pixels per content unit: a 200-pixel picture in a 100-wide box gives 2, so x1 = 100 is
  // looked up as 200 and divided back below.
  float kx = s.width > 0 ? float(texture_->width()) / s.width : 1;
  float ky = s.height > 0 ? float(texture_->height()) / s.height : 1;
  Texture::Span m;
  if (!texture_->map(x0 * kx, x1 * kx, y0 * ky, y1 * ky, m)) return false;
  m.x0 /= kx;
  m.x1 /= kx;
  m.y0 /= ky;
  m.y1 /= ky;
  out = {m.x0, m.x1, m.y0, m.y1, m.u0, m.u1, m.v0, m.v1};
  // With x0 = 0 and x1 = 100, ink at 10 to 60 moves to 40 to 90.
  if (isFlipX()) {
    // Mirrored about the rectangle's middle: a trimmed margin moves to the other side.
    out.x0 = x0 + x1 - m.x1;
    out.x1 = x0 + x1 - m.x0;
    std::swap(out.u0, out.u1);
  }
  return true;
}

void Sprite::toWorld(const Affine& world, const LocalQuad& l, Quad& q) const {
  q.pos[0] = world.apply({l.x0, l.y0});
  q.pos[1] = world.apply({l.x1, l.y0});
  q.pos[2] = world.apply({l.x0, l.y1});
  q.pos[3] = world.apply({l.x1, l.y1});
  // v runs down the page while y runs up, so the bottom corners take v1.
  q.uv[0] = {l.u0, l.v1};
  q.uv[1] = {l.u1, l.v1};
  q.uv[2] = {l.u0, l.v0};
  q.uv[3] = {l.u1, l.v0};
  Color3 c = color();
  constexpr float kUnit = 1.0f / 255.0f;
  q.color = {c.r * kUnit, c.g * kUnit, c.b * kUnit, opacity() * kUnit};
}

bool Sprite::makeQuad(const Affine& world, float x0, float x1, float y0, float y1, Quad& q) const {
  LocalQuad l;
  // localQuad dereferences texture_, so the null test must come first.
  if (!texture_ || !localQuad(x0, x1, y0, y1, l)) return false;
  toWorld(world, l, q);
  return true;
}

void Sprite::draw(Renderer& r, const Affine& world) {
  if (!texture_ || opacity() == 0) return;
  Size s = contentSize();
  Drawn key{texture_.get(), s, isFlipX()};
  if (!(key == drawnKey_)) {
    // Stored even when no ink is found, so an empty result is not looked up again each frame.
    drawnKey_ = key;
    drawnInk_ = localQuad(0, s.width, 0, s.height, drawn_);
  }
  if (!drawnInk_) return;
  Quad q;
  toWorld(world, drawn_, q);
  r.drawQuad(texture_.get(), q, blend_);
}

void Sprite::describe(nlohmann::json& fields) const {
  fields["picture"] = file_;
}

}  // namespace eng
