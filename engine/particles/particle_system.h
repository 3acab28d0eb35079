// Particle systems loaded from XML property-list files (the keys common 2D particle editors
// write). Each system draws from a generator of its own, never from the game's shared one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/renderer.h"

namespace eng {

enum class ParticlePositionType { Free, Relative, Grouped };

class ParticleSystem : public Node {
 public:
  // A missing or malformed file logs one line and yields an empty system (emits nothing).
  static Ref<ParticleSystem> create(const std::string& plistFile);
  // Forgets how many systems each file has made, so the next ones draw what the first ones of a
  // fresh process drew (a relaunch in one process, as tests and tools do).
  static void resetSeeds();
  // Drops the parsed files kept, so the next systems read their files again (a file that
  // changed on disk, a fuzzer's next input).
  static void forgetFiles();
  // Reads and parses these files on a worker thread, so that the first system made from each
  // finds it parsed instead of parsing it on the drawing thread. Nothing else changes: create()
  // of a file being parsed waits for it, one still queued is parsed by create() itself, and a
  // missing or malformed file is logged by create() as before.
  static void prepareFiles(const std::vector<std::string>& files);
  std::string typeName() const override { return "ParticleSystem"; }

  // Emission duration in seconds; -1 emits for ever.
  virtual void setDuration(float seconds) = 0;
  virtual float duration() const = 0;
  virtual void setPositionType(ParticlePositionType t) = 0;
  virtual ParticlePositionType positionType() const = 0;
  virtual void stopSystem() = 0;  // stop emitting; live particles finish
  virtual void resetSystem() = 0;
  virtual bool isActive() const = 0;  // still emitting
  virtual int particleCount() const = 0;
  virtual void setAutoRemoveOnFinish(bool v) = 0;
  virtual const std::string& fileName() const = 0;

  // Advances emission and every live particle by dt seconds. The per-frame timer calls it while
  // the system runs in a scene; tests and benchmarks may call it directly.
  virtual void update(float dt) = 0;
  // False for the empty system a missing or malformed file yields.
  virtual bool isLoaded() const = 0;
  // Restarts the system's own generator (each system is seeded from its file name otherwise).
  virtual void setRandomSeed(uint32_t seed) = 0;
  virtual BlendMode blendMode() const = 0;
  virtual int maxParticles() const = 0;
  // Where a live particle is drawn, in world space (index below particleCount()).
  virtual Vec2 particleWorldPosition(int index) const = 0;
};

}  // namespace eng
