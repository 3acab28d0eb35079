/*
 * Turns a list of local rectangles into world-space quads that clip what the node and its children
 * draw.
 */
#include "engine/clipping_node.h"

#include "engine/renderer.h"

namespace eng {

bool ClippingNode::stencilContains(Vec2 p) const {
  for (auto& r : rects_)
    if (r.containsPoint(p)) return true;
  return false;
}

void ClippingNode::visit(Renderer& r, const Affine& parentWorld) {
  if (!isVisible()) return;
  Affine world = parentWorld * nodeToParentTransform();
  std::vector<Quad> shapes;
  for (auto& rc : rects_) {
    Quad q;
    // All four corners are transformed, so the shape stays right under rotation.
    q.pos[0] = world.apply({rc.minX(), rc.minY()});
    q.pos[1] = world.apply({rc.maxX(), rc.minY()});
    q.pos[2] = world.apply({rc.minX(), rc.maxY()});
    q.pos[3] = world.apply({rc.maxX(), rc.maxY()});
    shapes.push_back(q);
  }
  // Pushed even with no rectangles, so that popClip below always has its match.
  r.pushClip(shapes.data(), int(shapes.size()));
  draw(r, world);
  for (auto& c : children()) c->visit(r, world);
  r.popClip();
}

}  // namespace eng
