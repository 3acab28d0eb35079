// A picture as the game meets it: the header read for the size, then the pixels decoded, by
// bands of rows (libpng, what uploads do) and whole (stb).
#include <algorithm>
#include <memory>
#include <vector>

#include "fuzz/support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::AssetDir& dir = fuzz::assets();
  fuzz::AssetDir::nextInput();
  dir.write("fuzz.png", data, size);
  eng::Ref<eng::Texture> t = eng::textureCache().get("fuzz.png");
  if (!t) return 0;
  // First band by band, as an upload decodes it: rows never beyond what was asked for.
  if (std::unique_ptr<eng::RowSource> rows = t->rows(); rows && rows->open()) {
    constexpr int kBand = 7;
    std::vector<uint8_t> band(size_t(t->width()) * kBand * 4);
    for (int y = 0; y < t->height(); y += kBand)
      if (!rows->read(band.data(), std::min(kBand, t->height() - y))) break;
    rows->close();
  }
  std::span<const uint8_t> px = t->pixels();
  // What a renderer uploads must be the size the header promised.
  if (!px.empty() && px.size() != size_t(t->width()) * size_t(t->height()) * 4) __builtin_trap();
  return 0;
}
