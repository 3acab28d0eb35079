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

  // The quad this sprite draws in world space for a rectangle of its content (also used by
  // progress bars): only the part with ink, the picture mirrored within the rectangle when
  // flipped. False when that part is empty.
  bool makeQuad(const Affine& world, float x0, float x1, float y0, float y1, Quad& q) const;

 private:
  // What makeQuad draws before the world transform: corners in content space and their texture
  // coordinates on the page.
  struct LocalQuad {
    float x0, x1, y0, y1;
    float u0, u1, v0, v1;
  };
  bool localQuad(float x0, float x1, float y0, float y1, LocalQuad& out) const;
  void toWorld(const Affine& world, const LocalQuad& l, Quad& q) const;

  Ref<Texture> texture_;
  std::string file_;
  BlendMode blend_ = BlendMode::Normal;
  // The whole picture's local quad, kept from one frame to the next and made again when what
  // it is made from changes: the picture (where it lies on its page is fixed once it is made),
  // the content size and the flip. setTexture clears the key, since a new picture may sit at
  // the address of one freed since the last frame.
  struct Drawn {
    const Texture* texture = nullptr;
    Size size;
    bool flip = false;
    bool operator==(const Drawn&) const = default;
  };
  Drawn drawnKey_;
  bool drawnInk_ = false;
  LocalQuad drawn_{};
};

}  // namespace eng
