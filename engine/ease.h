// Easing curves as pure functions of t in [0, 1]; each maps 0 to 0 and 1 to 1.
#pragma once

#include <functional>

namespace eng::ease {

using Fn = std::function<float(float)>;

float linear(float t);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float bounceIn(float t);
float bounceOut(float t);
float elasticOut(float t, float period);
float sineInOut(float t);
float quadIn(float t);
float quadOut(float t);

}  // namespace eng::ease
