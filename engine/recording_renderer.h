// A renderer that only keeps what it is asked to draw, in order: what tests look at, and what
// benchmarks use to measure building a frame without the cost of a GPU driver.
#pragma once

#include <vector>

#include "engine/renderer.h"

namespace eng {

class RecordingRenderer : public Renderer {
 public:
  struct Call {
    Texture* texture;
    Quad quad;
    BlendMode blend;
  };
  std::vector<Call> calls;

  void beginFrame(int, int) override { calls.clear(); }
  void drawQuad(Texture* t, const Quad& q, BlendMode b) override { calls.push_back({t, q, b}); }
  void pushClip(const Quad*, int) override {}
  void popClip() override {}
  void endFrame() override {}
};

}  // namespace eng
