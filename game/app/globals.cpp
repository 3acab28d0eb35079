#include "game/app/globals.h"

#include <nlohmann/json.hpp>

#include "engine/debug_registry.h"

int32_t MUSIC = 1;
int32_t LEVEL_NO = 0;
int32_t LEVELVIEWNO = 1;
int32_t RSCENENO = 1;
bool ISMOREGAMES = true;
bool iPhone5 = false;
int32_t BtnPosI5 = 0;
int32_t ToolPosI5 = 0;
int32_t soundID = 0;
int32_t MuteSnd2 = 0;
bool RateUsManage = false;
std::atomic<bool> LockManage{false};
float StoreiconadX = 0;
float StoreiconadY = 0;
eng::Size WinSize;
eng::Size ResolutionSize;
float Device_Resosultion_Height = 0;

namespace {
nlohmann::json sizeJson(eng::Size s) {
  return {{"width", s.width}, {"height", s.height}};
}
}  // namespace

void RegisterGlobalsForDump() {
  using eng::registry::addGlobal;
  addGlobal("MUSIC", [] { return MUSIC; });
  addGlobal("LEVEL_NO", [] { return LEVEL_NO; });
  addGlobal("LEVELVIEWNO", [] { return LEVELVIEWNO; });
  addGlobal("RSCENENO", [] { return RSCENENO; });
  addGlobal("ISMOREGAMES", [] { return ISMOREGAMES; });
  addGlobal("iPhone5", [] { return iPhone5; });
  addGlobal("BtnPosI5", [] { return BtnPosI5; });
  addGlobal("ToolPosI5", [] { return ToolPosI5; });
  addGlobal("soundID", [] { return soundID; });
  addGlobal("MuteSnd2", [] { return MuteSnd2; });
  addGlobal("RateUsManage", [] { return RateUsManage; });
  addGlobal("LockManage", [] { return LockManage.load(); });
  addGlobal("StoreiconadX", [] { return StoreiconadX; });
  addGlobal("StoreiconadY", [] { return StoreiconadY; });
  addGlobal("WinSize", [] { return sizeJson(WinSize); });
  addGlobal("ResolutionSize", [] { return sizeJson(ResolutionSize); });
  addGlobal("Device_Resosultion_Height", [] { return Device_Resosultion_Height; });
}
