#include "engine/particles/particle_config.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include <fast_float/fast_float.h>
#include <pugixml.hpp>

namespace eng {

namespace {

struct Entries {
  std::unordered_map<std::string, double> numbers;
  std::unordered_map<std::string, std::string> strings;

  // Numbers past a float's range are held at its largest value rather than overflowing.
  float num(const char* key, float fallback) const {
    auto it = numbers.find(key);
    if (it == numbers.end()) return fallback;
    constexpr double kMax = std::numeric_limits<float>::max();
    return float(std::clamp(it->second, -kMax, kMax));
  }
  // A whole number in [lo, hi], or `fallback` when the key is missing or outside the range
  // (casting an out-of-range number to int would be undefined).
  int whole(const char* key, int fallback, int lo, int hi) const {
    auto it = numbers.find(key);
    if (it == numbers.end() || !(it->second >= lo && it->second <= hi)) return fallback;
    return int(it->second);
  }
  bool has(const char* key) const { return numbers.count(key) != 0; }
};

std::optional<double> toNumber(const std::string& s) {
  const char* b = s.data();
  const char* e = b + s.size();
  while (b < e && (*b == ' ' || *b == '\t' || *b == '\n' || *b == '\r')) ++b;
  while (e > b && (e[-1] == ' ' || e[-1] == '\t' || e[-1] == '\n' || e[-1] == '\r')) --e;
  if (b < e && *b == '+') ++b;
  // fast_float reads numbers as std::from_chars does (no locale, the whole text or nothing), and
  // every standard library we build with accepts it, which is not true of from_chars on floats.
  double v = 0;
  auto r = fast_float::from_chars(b, e, v);
  if (r.ec != std::errc() || r.ptr != e || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Reads the key/value pairs of a <dict>. Values of unknown kinds (arrays, data, nested
// dictionaries) are skipped: no key we use has them.
Entries readDict(const pugi::xml_node& dict) {
  Entries out;
  for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
    pugi::xml_node v = k.next_sibling();
    if (!v) break;
    std::string key = k.child_value();
    std::string kind = v.name();
    if (kind == "true" || kind == "false") {
      out.numbers[key] = kind == "true" ? 1.0 : 0.0;
    } else if (kind == "real" || kind == "integer" || kind == "string") {
      std::string text = v.child_value();
      if (auto n = toNumber(text)) out.numbers[key] = *n;
      if (kind == "string") out.strings[key] = text;
    }
  }
  return out;
}

Color4 color(const Entries& e, const char* prefix, Color4 fallback) {
  auto k = [&](const char* part) { return std::string(prefix) + part; };
  return {e.num(k("Red").c_str(), fallback.r), e.num(k("Green").c_str(), fallback.g),
          e.num(k("Blue").c_str(), fallback.b), e.num(k("Alpha").c_str(), fallback.a)};
}

}  // namespace

std::optional<ParticleConfig> parseParticleConfig(const std::string& text, std::string* why) {
  pugi::xml_document doc;
  pugi::xml_parse_result res = doc.load_buffer(text.data(), text.size());
  if (!res) {
    if (why) *why = std::string("not XML: ") + res.description();
    return std::nullopt;
  }
  pugi::xml_node dict = doc.child("plist").child("dict");
  if (!dict) dict = doc.child("dict");
  if (!dict) {
    if (why) *why = "no top-level <dict>";
    return std::nullopt;
  }
  Entries e = readDict(dict);

  ParticleConfig c;
  c.emitterType = e.num("emitterType", 0) == 1 ? EmitterType::Radial : EmitterType::Gravity;
  c.maxParticles = int(std::clamp(e.num("maxParticles", 100), 0.f, float(kMaxParticlesCap)));
  c.duration = e.num("duration", -1);
  c.life = e.num("particleLifespan", 1);
  c.lifeVar = e.num("particleLifespanVariance", 0);
  // Editors that leave the rate out mean "keep the pool full": one particle per lifespan slot.
  if (e.has("emissionRate"))
    c.emissionRate = e.num("emissionRate", 0);
  else
    c.emissionRate = c.life > 0 ? float(c.maxParticles) / c.life : float(c.maxParticles);
  c.emissionRate = std::max(c.emissionRate, 0.f);
  c.angle = e.num("angle", 0);
  c.angleVar = e.num("angleVariance", 0);
  c.sourceVar = {e.num("sourcePositionVariancex", 0), e.num("sourcePositionVariancey", 0)};

  c.startSize = e.num("startParticleSize", 10);
  c.startSizeVar = e.num("startParticleSizeVariance", 0);
  c.endSize = e.num("finishParticleSize", -1);
  c.endSizeVar = e.num("finishParticleSizeVariance", 0);
  c.startColor = color(e, "startColor", {1, 1, 1, 1});
  c.startColorVar = color(e, "startColorVariance", {0, 0, 0, 0});
  c.endColor = color(e, "finishColor", {1, 1, 1, 0});
  c.endColorVar = color(e, "finishColorVariance", {0, 0, 0, 0});
  c.startSpin = e.num("rotationStart", 0);
  c.startSpinVar = e.num("rotationStartVariance", 0);
  c.endSpin = e.num("rotationEnd", 0);
  c.endSpinVar = e.num("rotationEndVariance", 0);

  c.speed = e.num("speed", 0);
  c.speedVar = e.num("speedVariance", 0);
  c.gravity = {e.num("gravityx", 0), e.num("gravityy", 0)};
  c.radialAccel = e.num("radialAcceleration", 0);
  c.radialAccelVar = e.num("radialAccelVariance", 0);
  c.tangentialAccel = e.num("tangentialAcceleration", 0);
  c.tangentialAccelVar = e.num("tangentialAccelVariance", 0);
  c.rotationIsDir = e.num("rotationIsDir", 0) != 0;

  c.maxRadius = e.num("maxRadius", 0);
  c.maxRadiusVar = e.num("maxRadiusVariance", 0);
  c.minRadius = e.num("minRadius", 0);
  c.minRadiusVar = e.num("minRadiusVariance", 0);
  c.rotatePerSecond = e.num("rotatePerSecond", 0);
  c.rotatePerSecondVar = e.num("rotatePerSecondVariance", 0);

  if (auto it = e.strings.find("textureFileName"); it != e.strings.end()) c.texture = it->second;
  // GL_ONE as the destination factor adds the source onto what is there: a glow.
  c.blend = e.num("blendFuncDestination", 771) == 1 ? BlendMode::Additive : BlendMode::Normal;
  c.positionType = e.whole("positionType", 0, 0, 2);
  return c;
}

}  // namespace eng
