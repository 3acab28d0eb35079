/*
 * Holds the storage of the game's shared state and the two operations that cover it as a whole:
 * putting it back to its starting values and exposing it to the debug registry. The load constants
 * feed both the definitions and the reset, while the registered lambdas read the live variables,
 * so they see launches, scene changes and resets alike. A new global therefore needs a constant, a
 * definition, a reset line and a registration.
 */
#include "game/app/globals.h"

#include <nlohmann/json.hpp>

#include "engine/debug_registry.h"

namespace {
// The value each global holds when the program loads. The definitions below and
// ResetGlobalsToLoadValues both read them, so the two cannot drift apart.
constexpr int32_t kMusicAtLoad = 1;
constexpr int32_t kLevelNoAtLoad = 0;
constexpr int32_t kLevelViewNoAtLoad = 1;
constexpr int32_t kRSceneNoAtLoad = 1;
constexpr bool kIsMoreGamesAtLoad = true;
constexpr bool kIPhone5AtLoad = false;
constexpr int32_t kBtnPosI5AtLoad = 0;
constexpr int32_t kToolPosI5AtLoad = 0;
constexpr int32_t kSoundIdAtLoad = 0;
constexpr int32_t kMuteSnd2AtLoad = 0;
constexpr bool kRateUsManageAtLoad = false;
constexpr bool kLockManageAtLoad = false;
constexpr float kStoreiconadXAtLoad = 0;
constexpr float kStoreiconadYAtLoad = 0;
constexpr eng::Size kWinSizeAtLoad{};
constexpr eng::Size kResolutionSizeAtLoad{};
// Zero also means "not launched yet": GameApplication::GetBannerHeight leaves the scale alone
// while the height is not positive.
constexpr float kDeviceResolutionHeightAtLoad = 0;
}  // namespace

// These initialisers are constant expressions, so the values are in place before any dynamic
// initialiser in the program runs.
int32_t MUSIC = kMusicAtLoad;
int32_t LEVEL_NO = kLevelNoAtLoad;
int32_t LEVELVIEWNO = kLevelViewNoAtLoad;
int32_t RSCENENO = kRSceneNoAtLoad;
bool ISMOREGAMES = kIsMoreGamesAtLoad;
bool iPhone5 = kIPhone5AtLoad;
int32_t BtnPosI5 = kBtnPosI5AtLoad;
int32_t ToolPosI5 = kToolPosI5AtLoad;
int32_t soundID = kSoundIdAtLoad;
int32_t MuteSnd2 = kMuteSnd2AtLoad;
bool RateUsManage = kRateUsManageAtLoad;
std::atomic<bool> LockManage{kLockManageAtLoad};
float StoreiconadX = kStoreiconadXAtLoad;
float StoreiconadY = kStoreiconadYAtLoad;
eng::Size WinSize = kWinSizeAtLoad;
eng::Size ResolutionSize = kResolutionSizeAtLoad;
float Device_Resosultion_Height = kDeviceResolutionHeightAtLoad;

// Apart from LockManage these are plain writes, so no other thread may be using the globals
// meanwhile.
void ResetGlobalsToLoadValues() {
  MUSIC = kMusicAtLoad;
  LEVEL_NO = kLevelNoAtLoad;
  LEVELVIEWNO = kLevelViewNoAtLoad;
  RSCENENO = kRSceneNoAtLoad;
  ISMOREGAMES = kIsMoreGamesAtLoad;
  iPhone5 = kIPhone5AtLoad;
  BtnPosI5 = kBtnPosI5AtLoad;
  ToolPosI5 = kToolPosI5AtLoad;
  soundID = kSoundIdAtLoad;
  MuteSnd2 = kMuteSnd2AtLoad;
  RateUsManage = kRateUsManageAtLoad;
  LockManage = kLockManageAtLoad;
  StoreiconadX = kStoreiconadXAtLoad;
  StoreiconadY = kStoreiconadYAtLoad;
  // The screen sizes stay zero from here until applicationDidFinishLaunching reads the frame size
  // again.
  WinSize = kWinSizeAtLoad;
  ResolutionSize = kResolutionSizeAtLoad;
  Device_Resosultion_Height = kDeviceResolutionHeightAtLoad;
}

namespace {
// A braced list of pairs that each start with a string becomes a JSON object, so 768 x 1024 gives
// an object with the keys width and height.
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
  // load() is needed because a lambda returning LockManage itself would have to copy a
  // std::atomic, which does not compile.
  addGlobal("LockManage", [] { return LockManage.load(); });
  addGlobal("StoreiconadX", [] { return StoreiconadX; });
  addGlobal("StoreiconadY", [] { return StoreiconadY; });
  addGlobal("WinSize", [] { return sizeJson(WinSize); });
  addGlobal("ResolutionSize", [] { return sizeJson(ResolutionSize); });
  addGlobal("Device_Resosultion_Height", [] { return Device_Resosultion_Height; });
}
