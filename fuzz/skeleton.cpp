// A skeleton as the game loads it: the atlas text, a zero byte, then the skeleton's JSON. Every
// animation it has is played, queued and drawn.
#include <cstring>

#include "engine/recording_renderer.h"
#include "engine/skeleton/skeleton_node.h"
#include "fuzz/support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::AssetDir& dir = fuzz::assets();
  fuzz::AssetDir::nextInput();
  const void* zero = std::memchr(data, 0, size);
  size_t atlasSize = zero ? size_t(static_cast<const uint8_t*>(zero) - data) : size;
  size_t jsonAt = zero ? atlasSize + 1 : size;
  dir.write("fuzz.atlas", data, atlasSize);
  dir.write("fuzz.json", data + jsonAt, size - jsonAt);
  auto sk = eng::SkeletonNode::create("fuzz.json", "fuzz.atlas", 0.5f);
  if (!sk->isLoaded()) return 0;
  sk->setPosition({384, 300});
  eng::RecordingRenderer r;
  for (const std::string& name : sk->animationNames()) {
    sk->setAnimation(0, name, true);
    sk->addAnimation(1, name, false, 0.25f);
    sk->animationDuration(name);
    for (int frame = 0; frame < 20; ++frame) sk->update(1.f / 15.f);
    r.beginFrame(768, 1024);
    sk->visit(r, eng::Affine{});
    r.endFrame();
  }
  return 0;
}
