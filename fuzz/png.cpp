// A picture as the game meets it: the header read for the size, then the pixels decoded.
#include "fuzz/support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::AssetDir& dir = fuzz::assets();
  fuzz::AssetDir::nextInput();
  dir.write("fuzz.png", data, size);
  eng::Ref<eng::Texture> t = eng::textureCache().get("fuzz.png");
  if (!t) return 0;
  std::span<const uint8_t> px = t->pixels();
  // What a renderer uploads must be the size the header promised.
  if (!px.empty() && px.size() != size_t(t->width()) * size_t(t->height()) * 4) __builtin_trap();
  return 0;
}
