// A particle file as the game loads it, then a few seconds of its particles moved and drawn
// under every position type.
#include "engine/particles/particle_system.h"
#include "engine/recording_renderer.h"
#include "fuzz/support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::AssetDir& dir = fuzz::assets();
  fuzz::AssetDir::nextInput();
  eng::ParticleSystem::forgetFiles();
  dir.write("fuzz.plist", data, size);
  auto ps = eng::ParticleSystem::create("fuzz.plist");
  if (!ps->isLoaded()) return 0;
  ps->setPosition({384, 512});
  eng::RecordingRenderer r;
  for (int frame = 0; frame < 180; ++frame) {
    if (frame == 60) ps->setPositionType(eng::ParticlePositionType::Relative);
    if (frame == 120) ps->setPositionType(eng::ParticlePositionType::Grouped);
    ps->update(1.f / 60.f);
    if (frame % 30 == 0) {
      r.beginFrame(768, 1024);
      ps->visit(r, eng::Affine{});
      r.endFrame();
    }
  }
  return 0;
}
