// What nodes draw through. The OpenGL ES 2 batcher implements it; headless logic runs draw
// nothing at all. Corner order for quads: bottom-left, bottom-right, top-left, top-right.
#pragma once

#include <cstdint>

#include "engine/types.h"

namespace eng {

class Texture;

enum class BlendMode : uint8_t { Normal, Additive };

struct Quad {
  Vec2 pos[4];
  Vec2 uv[4];
  Color4 color;  // straight (not premultiplied) colour and alpha multiplier
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void beginFrame(int pixelWidth, int pixelHeight) = 0;
  // Design-space quad with a texture (null = solid colour).
  virtual void drawQuad(Texture* texture, const Quad& q, BlendMode blend) = 0;
  // Restricts drawing to the union of the given design-space quads until popClip.
  virtual void pushClip(const Quad* shapes, int count) = 0;
  virtual void popClip() = 0;
  virtual void endFrame() = 0;
};

}  // namespace eng
