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

Quad Sprite::makeQuad(const Affine& world, float u0, float u1, float v0, float v1, float x0,
                      float x1, float y0, float y1) const {
  Quad q;
  q.pos[0] = world.apply({x0, y0});
  q.pos[1] = world.apply({x1, y0});
  q.pos[2] = world.apply({x0, y1});
  q.pos[3] = world.apply({x1, y1});
  if (isFlipX()) std::swap(u0, u1);
  // Texture rows run from the top, content y from the bottom.
  q.uv[0] = {u0, v1};
  q.uv[1] = {u1, v1};
  q.uv[2] = {u0, v0};
  q.uv[3] = {u1, v0};
  Color3 c = color();
  q.color = {c.r / 255.f, c.g / 255.f, c.b / 255.f, opacity() / 255.f};
  return q;
}

void Sprite::draw(Renderer& r, const Affine& world) {
  if (!texture_ || opacity() == 0) return;
  Size s = contentSize();
  r.drawQuad(texture_.get(), makeQuad(world, 0, 1, 0, 1, 0, s.width, 0, s.height), blend_);
}

void Sprite::describe(nlohmann::json& fields) const {
  fields["picture"] = file_;
}

}  // namespace eng
