/*
 * Computes stateless easing curves; the back and elastic ones leave the 0 to 1 range on the way,
 * so callers must cope with values outside it.
 */
#include "engine/ease.h"

#include <cmath>

namespace eng::ease {

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;
}  // namespace

float linear(float t) {
  return t;
}

float backIn(float t) {
  return t * t * ((kBack + 1) * t - kBack);
}

float backOut(float t) {
  t -= 1;
  return t * t * ((kBack + 1) * t + kBack) + 1;
}

float backInOut(float t) {
  const float s = kBack * 1.525f;
  t *= 2;
  if (t < 1) return (t * t * ((s + 1) * t - s)) / 2;
  t -= 2;
  return (t * t * ((s + 1) * t + s)) / 2 + 1;
}

float bounceOut(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    // Centres t on this arc: its low point is 0.75 at t = 1.5 / 2.75, and 0.5 / 2.75 to either
    // side it is back at 1.
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

float bounceIn(float t) {
  return 1 - bounceOut(1 - t);
}

float elasticOut(float t, float period) {
  // The ends are returned exactly, because the decay term is still 2^-10 at t = 1.
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  float s = period / 4;
  return std::pow(2.f, -10 * t) * std::sin((t - s) * kPi * 2 / period) + 1;
}

float sineInOut(float t) {
  return -0.5f * (std::cos(kPi * t) - 1);
}
float quadIn(float t) {
  return t * t;
}
float quadOut(float t) {
  return -t * (t - 2);
}

}  // namespace eng::ease
