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
  setContentSize(texture_ ? texture_->size() : Size{});
}

bool Sprite::makeQuad(const Affine& world, float x0, float x1, float y0, float y1, Quad& q) const {
  if (!texture_) return false;
  // The picture is stretched over the content box should the two sizes ever differ.
  Size s = contentSize();
  float kx = s.width > 0 ? float(texture_->width()) / s.width : 1;
  float ky = s.height > 0 ? float(texture_->height()) / s.height : 1;
  Texture::Span m;
  if (!texture_->map(x0 * kx, x1 * kx, y0 * ky, y1 * ky, m)) return false;
  m.x0 /= kx;
  m.x1 /= kx;
  m.y0 /= ky;
  m.y1 /= ky;
  float a = m.x0, b = m.x1, u0 = m.u0, u1 = m.u1;
  if (isFlipX()) {
    // Mirrored about the rectangle's middle: a trimmed margin moves to the other side.
    a = x0 + x1 - m.x1;
    b = x0 + x1 - m.x0;
    std::swap(u0, u1);
  }
  q.pos[0] = world.apply({a, m.y0});
  q.pos[1] = world.apply({b, m.y0});
  q.pos[2] = world.apply({a, m.y1});
  q.pos[3] = world.apply({b, m.y1});
  q.uv[0] = {u0, m.v1};
  q.uv[1] = {u1, m.v1};
  q.uv[2] = {u0, m.v0};
  q.uv[3] = {u1, m.v0};
  Color3 c = color();
  constexpr float kUnit = 1.0f / 255.0f;
  q.color = {c.r * kUnit, c.g * kUnit, c.b * kUnit, opacity() * kUnit};
  return true;
}

void Sprite::draw(Renderer& r, const Affine& world) {
  if (!texture_ || opacity() == 0) return;
  Size s = contentSize();
  Quad q;
  if (makeQuad(world, 0, s.width, 0, s.height, q)) r.drawQuad(texture_.get(), q, blend_);
}

void Sprite::describe(nlohmann::json& fields) const {
  fields["picture"] = file_;
}

}  // namespace eng
