#include "game/app/scene_catalog.h"

#include "game/app/scene_flow.h"

void RegisterGameScenes() {
  // flow::SetSceneFactory(flow::Screen::MainScreen, &MainScreen::createScene); and so on, one
  // line a scene class, as the screens land.
}
