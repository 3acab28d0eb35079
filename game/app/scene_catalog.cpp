#include "game/app/scene_catalog.h"

#include "game/app/scene_flow.h"
#include "game/screens/Ad_Popup.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/LoadingScreenStart.h"
#include "game/screens/LodingScreen.h"
#include "game/screens/MainScreen.h"
#include "game/treatments/View1/View1.h"
#include "game/treatments/View2/View2.h"
#include "game/treatments/View3/View3.h"
#include "game/treatments/View4/View4.h"
#include "game/treatments/View5/View5.h"

void RegisterGameScenes() {
  using flow::Screen;
  using flow::SetSceneFactory;
  SetSceneFactory(Screen::LoadingScreenStart, &LoadingScreenStart::createScene);
  SetSceneFactory(Screen::MainScreen, &MainScreen::createScene);
  SetSceneFactory(Screen::LevelScreen, &LevelScreen::createScene);
  SetSceneFactory(Screen::LodingScreen, &LodingScreen::createScene);
  SetSceneFactory(Screen::Ad_Popup, &Ad_Popup::createScene);

  // The five patients, each with the phases it moves through.
  SetSceneFactory(Screen::View1, &View1::createScene, 3);  // intro, examination, treatment
  SetSceneFactory(Screen::View2, &View2::createScene, 5);  // girl, face, box game, clean face, finale
  // magnifier, outer ear, ear canal, germ game, headphones
  SetSceneFactory(Screen::View3, &View3::createScene, 5);
  SetSceneFactory(Screen::View4, &View4::createScene, 5);  // intro, mouth, game, openers, finale
  SetSceneFactory(Screen::View5, &View5::createScene, 3);  // scan, stomach, medicine
}
