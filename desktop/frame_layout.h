// Where the game's picture sits in the window. The design is 3:4 portrait; on a window of
// another shape, fit keeps that shape (the largest such rectangle, centred, with soft bars
// beside it) and stretch fills the window as a phone's exact fit would.
#pragma once

#include "desktop/options.h"
#include "engine/types.h"

namespace desk {

struct FrameLayout {
  int surfaceWidth = 0, surfaceHeight = 0;  // the window's drawable, in pixels
  int x = 0, y = 0, width = 0, height = 0;  // the picture inside it, origin top left

  static FrameLayout compute(int surfaceWidth, int surfaceHeight, eng::Size design,
                             Options::Aspect aspect);
  bool operator==(const FrameLayout&) const = default;
  // Whether a drawable pixel lies on the picture (the bars take no touches).
  bool contains(eng::Vec2 surfacePixel) const;
  // A drawable pixel in the picture's own pixels, held to its edges.
  eng::Vec2 toPicture(eng::Vec2 surfacePixel) const;
};

}  // namespace desk
