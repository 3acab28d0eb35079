// Helpers for writing step rows, shared by both kinds of step table: a hint point, a fixed one or
// where a node sits, and a tap's hit test against a node's box (in its parent's space).
#pragma once

#include <optional>

#include "engine/node.h"

namespace steps {

inline std::optional<eng::Vec2> at(eng::Vec2 p) {
  return p;
}
inline std::optional<eng::Vec2> at(const eng::Node* n) {
  return n->position();
}
inline bool inBox(const eng::Node* n, eng::Vec2 p) {
  return n->boundingBox().containsPoint(p);
}

}  // namespace steps
