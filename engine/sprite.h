#pragma once

#include "engine/node.h"
#include "engine/renderer.h"
#include "engine/texture.h"

namespace eng {

// A picture. Content size is the picture's size; the empty sprite has size 0. The anchor
// defaults to the centre.
class Sprite : public Node {
 public:
  static Ref<Sprite> create() { return make<Sprite>(); }
  static Ref<Sprite> create(const std::string& file);
  Sprite();
  std::string typeName() const override { return "Sprite"; }

  // Changes the picture and with it the content size. A missing file leaves an empty sprite.
  void setTexture(const std::string& file);
  Texture* texture() const { return texture_.get(); }
  const std::string& fileName() const { return file_; }
  void setBlendMode(BlendMode b) { blend_ = b; }

  void draw(Renderer& r, const Affine& world) override;
  void describe(nlohmann::json& fields) const override;

  // The quad this sprite draws in world space (also used by progress bars).
  Quad makeQuad(const Affine& world, float u0, float u1, float v0, float v1, float x0, float x1,
                float y0, float y1) const;

 private:
  Ref<Texture> texture_;
  std::string file_;
  BlendMode blend_ = BlendMode::Normal;
};

}  // namespace eng
