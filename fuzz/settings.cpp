// A settings file as the game finds it on start, read, changed and written back.
#include "engine/settings.h"
#include "fuzz/support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::AssetDir& dir = fuzz::assets();
  fuzz::AssetDir::nextInput();
  dir.write("settings.json", data, size);
  eng::Settings s;
  s.setPath(dir.path("settings.json"));
  bool first = s.getBool("FirstTimeRateUs");
  s.setBool("FirstTimeRateUs", !first);
  eng::Settings again;
  again.setPath(dir.path("settings.json"));
  if (again.getBool("FirstTimeRateUs") == first) __builtin_trap();  // the write was lost
  return 0;
}
