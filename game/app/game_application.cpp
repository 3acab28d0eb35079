#include "game/app/game_application.h"

#include "engine/audio_mix.h"
#include "engine/director.h"
#include "engine/node.h"
#include "game/app/globals.h"
#include "game/app/scene_catalog.h"
#include "game/app/scene_flow.h"
#include "game/app/sound.h"
#include "game/host/tessaly.h"

namespace {
std::string gCreatedView;
}

GameApplication::GameApplication() {
  RegisterGlobalsForDump();
  RegisterGameScenes();
}

void GameApplication::initGLContextAttrs() {
  eng::GLContextAttrs attrs;
  attrs.red = attrs.green = attrs.blue = attrs.alpha = 8;
  attrs.depth = 24;
  attrs.stencil = 8;
  attrs.multisamples = 0;
  setGLContextAttrs(attrs);
}

bool GameApplication::applicationDidFinishLaunching() {
  eng::Director& d = eng::director();
  gCreatedView.clear();
  if (!d.hasView()) {
    gCreatedView = "Generator";
    d.setHasView(true);
  }

  // The frame is the device screen in pixels; the design resolution below does not change it.
  WinSize = d.frameSize();
  ResolutionSize = WinSize;
  Device_Resosultion_Height = ResolutionSize.height;

  d.setDesignResolution({768, 1024});

  // Which sounds are voices, music and jingles, so that the mixer can turn the music down
  // while a voice speaks (this changes nothing the game plays).
  eng::setDuckingRules(eng::loadDuckingRules("audio_mix.json"));

  soundID = PlayAtMusicVolume("PX_080520_BGSFX.mp3", true);

  iPhone5 = true;

  flow::InstallJumpHandler();
  flow::RunFirstScene();
  return true;
}

void GameApplication::applicationDidEnterBackground() {
  eng::director().stopAnimation();
}

void GameApplication::applicationWillEnterForeground() {
  eng::director().startAnimation();
}

void GameApplication::GetBannerHeight(eng::Node* node) {
  if (!node) return;
  float sy = node->scaleY();
  if (sy < 0.8f || sy > 0.81f) return;
  node->setAnchorPoint({0.5f, 0.0f});
  node->setPositionY(100);
  int banner = Tessaly::getBannerHeight();
  // Before launch the screen height is unknown; dividing by it would make the scale infinite.
  if (banner == 0 || Device_Resosultion_Height <= 0) return;
  node->setScaleY(sy - static_cast<float>(banner) / Device_Resosultion_Height);
}

const std::string& GameApplication::createdViewName() {
  return gCreatedView;
}
