// A font file as the labels use it: every character of a few lines laid out and drawn.
#include <algorithm>
#include <vector>

#include "engine/font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto font = eng::Font::parse(std::vector<unsigned char>(data, data + size), nullptr);
  if (!font) return 0;
  static const char32_t kText[] =
      U"0123456789 Patient AVATAR To Wa \u00e9\u00c1\u00df\u20ac\U0001F600";
  for (float px : {40.f, 60.f}) {
    float scale = font->scaleForSize(px);
    int previous = -1;
    for (char32_t c : kText) {
      int g = font->glyphIndex(int(c));
      font->advance(g);
      if (previous >= 0) font->kerning(previous, g);
      previous = g;
      int x0, y0, x1, y1;
      font->bitmapBox(g, scale, x0, y0, x1, y1);
      int w = x1 - x0, h = y1 - y0;
      // As a label does: a box past its texture is skipped.
      if (w <= 0 || h <= 0 || w > 4096 || h > 4096) continue;
      std::vector<uint8_t> bitmap(size_t(w) * size_t(h));
      font->rasterize(g, scale, bitmap.data(), w, h);
    }
  }
  return 0;
}
