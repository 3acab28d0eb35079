// The one shared generator: a standard 32-bit Mersenne twister, seeded once by the runner.
// Draws map the raw 32-bit output the same way on every platform.
#pragma once

#include <cstdint>
#include <random>

namespace eng {

std::mt19937& randomEngine();
void seedRandom(uint32_t seed);
// Uniform integer in the closed range [a, b].
int randomInt(int a, int b);
// Uniform real in the half-open range [a, b).
double randomReal(double a, double b);

}  // namespace eng
