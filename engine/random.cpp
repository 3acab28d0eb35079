#include "engine/random.h"

namespace eng {

std::mt19937& randomEngine() {
  static std::mt19937 gen(5489u);
  return gen;
}

void seedRandom(uint32_t seed) {
  randomEngine().seed(seed);
}

int randomInt(int a, int b) {
  if (b < a) std::swap(a, b);
  uint64_t range = uint64_t(int64_t(b) - int64_t(a)) + 1;
  auto& g = randomEngine();
  if (range > 0xffffffffull) return int(int64_t(a) + int64_t(g()));
  // Rejection keeps every value equally likely; the mapping is ours, so every platform draws
  // the same numbers from the same seed.
  uint64_t limit = (0x100000000ull / range) * range;
  uint64_t v;
  do {
    v = g();
  } while (v >= limit);
  return int(int64_t(a) + int64_t(v % range));
}

double randomReal(double a, double b) {
  double u = double(randomEngine()()) / 4294967296.0;  // [0, 1)
  return a + (b - a) * u;
}

}  // namespace eng
