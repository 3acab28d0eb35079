/*
 * Fits the design into the window's drawable and maps drawable pixels into the picture; a touch is
 * tested with contains and converted with toPicture.
 */
#include "desktop/frame_layout.h"

#include <algorithm>
#include <cmath>

namespace desk {

FrameLayout FrameLayout::compute(int surfaceWidth, int surfaceHeight, eng::Size design,
                                 Options::Aspect aspect) {
  FrameLayout l{surfaceWidth, surfaceHeight, 0, 0, surfaceWidth, surfaceHeight};
  if (aspect == Options::Aspect::Stretch || surfaceWidth <= 0 || surfaceHeight <= 0 ||
      design.width <= 0 || design.height <= 0)
    return l;
  double scale =
      std::min(surfaceWidth / double(design.width), surfaceHeight / double(design.height));
  // On 1920x1080 a 768x1024 design scales by about 1.055 to 810x1080, with x at 555. The clamp
  // keeps rounding from passing the surface or reaching zero.
  l.width = std::clamp(int(std::lround(design.width * scale)), 1, surfaceWidth);
  l.height = std::clamp(int(std::lround(design.height * scale)), 1, surfaceHeight);
  l.x = (surfaceWidth - l.width) / 2;
  l.y = (surfaceHeight - l.height) / 2;
  return l;
}

bool FrameLayout::contains(eng::Vec2 p) const {
  return p.x >= float(x) && p.x < float(x + width) && p.y >= float(y) && p.y < float(y + height);
}

eng::Vec2 FrameLayout::toPicture(eng::Vec2 p) const {
  // The far edge is included here, so the result can equal width, which contains would refuse.
  return {std::clamp(p.x - float(x), 0.0f, float(width)),
          std::clamp(p.y - float(y), 0.0f, float(height))};
}

}  // namespace desk
