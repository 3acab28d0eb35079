// The settings of one particle effect as read from its property-list file. Field names follow
// the file's keys; the defaults are the ones a key takes when the file leaves it out.
#pragma once

#include <optional>
#include <string>

#include "engine/renderer.h"
#include "engine/types.h"

namespace eng {

enum class EmitterType { Gravity = 0, Radial = 1 };

struct ParticleConfig {
  EmitterType emitterType = EmitterType::Gravity;
  int maxParticles = 100;
  float duration = -1;     // negative: for ever
  float emissionRate = 0;  // particles per second; 0 emits nothing
  float life = 1, lifeVar = 0;
  float angle = 0, angleVar = 0;  // degrees, counter-clockwise from +x
  Vec2 sourceVar;

  float startSize = 10, startSizeVar = 0;
  float endSize = -1, endSizeVar = 0;  // -1: same as the start size
  Color4 startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0};
  Color4 endColor{1, 1, 1, 0}, endColorVar{0, 0, 0, 0};
  float startSpin = 0, startSpinVar = 0;  // degrees clockwise
  float endSpin = 0, endSpinVar = 0;

  // Gravity emitter.
  float speed = 0, speedVar = 0;
  Vec2 gravity;
  float radialAccel = 0, radialAccelVar = 0;
  float tangentialAccel = 0, tangentialAccelVar = 0;
  bool rotationIsDir = false;

  // Radial emitter.
  float maxRadius = 0, maxRadiusVar = 0;
  float minRadius = 0, minRadiusVar = 0;
  float rotatePerSecond = 0, rotatePerSecondVar = 0;

  std::string texture;  // as written in the file
  BlendMode blend = BlendMode::Normal;
  int positionType = 0;  // 0 free, 1 relative, 2 grouped
};

inline constexpr int kMaxParticlesCap = 10000;

// Parses property-list text. On failure returns nothing and says why in `why`.
std::optional<ParticleConfig> parseParticleConfig(const std::string& text, std::string* why);

}  // namespace eng
