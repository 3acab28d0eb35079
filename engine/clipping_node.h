#pragma once

#include <vector>

#include "engine/node.h"

namespace eng {

// Draws its children only inside a stencil made of solid rectangles (in this node's space).
class ClippingNode : public Node {
 public:
  static Ref<ClippingNode> create() { return make<ClippingNode>(); }
  std::string typeName() const override { return "ClippingNode"; }
  void addStencilRect(const Rect& r) { rects_.push_back(r); }
  void clearStencil() { rects_.clear(); }
  const std::vector<Rect>& stencilRects() const { return rects_; }
  // Whether a point in this node's space lies inside the stencil.
  bool stencilContains(Vec2 p) const;
  void visit(Renderer& r, const Affine& parentWorld) override;

 private:
  std::vector<Rect> rects_;
};

}  // namespace eng
