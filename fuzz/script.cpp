// A driver script against the asset-free demo scene: every command parsed and run. Game time is
// bounded per input (the fuzzer wants many short runs, not a "wait 36000").
#include <sstream>

#include "engine/audio.h"
#include "engine/debug_registry.h"
#include "engine/director.h"
#include "engine/random.h"
#include "fuzz/support.h"
#include "headless/demo_scene.h"
#include "headless/script_driver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::assets();
  fuzz::AssetDir::nextInput();
  eng::Director& d = eng::director();
  d.reset();
  eng::registry::clear();
  eng::setAudioBackend(std::make_unique<eng::RecordingAudio>());
  eng::seedRandom(1);
  d.setHasView(true);
  eng::launchDemo();
  int budget = 600;
  // Past the budget the director stops stepping, so the rest of a long wait costs nothing.
  eng::ScriptDriver::setFrameHook([&budget, &d] {
    if (--budget <= 0) d.stopAnimation();
  });
  std::ostringstream out;
  eng::ScriptDriver driver(out);
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string error;
  driver.runScript(in, error);
  eng::ScriptDriver::setFrameHook(nullptr);
  d.reset();
  return 0;
}
