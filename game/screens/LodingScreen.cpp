#include "game/screens/LodingScreen.h"

#include "engine/director.h"
#include "engine/skeleton/skeleton_node.h"
#include "game/app/globals.h"
#include "game/app/scene_flow.h"
#include "game/app/tall_layout.h"
#include "game/effects/generator_class2.h"
#include "game/host/ad_sponsor.h"
#include "game/host/tessaly.h"
#include "game/screens/menu_common.h"

eng::Ref<eng::Scene> LodingScreen::createScene() {
  return menu::CreateSceneOf<LodingScreen>();
}

eng::Ref<LodingScreen> LodingScreen::create() {
  return menu::CreateScreen<LodingScreen>();
}

bool LodingScreen::init() {
  Tessaly::hideIconAd();
  Tessaly::hideBannerAds();
  Tessaly::showInterstitialAds();
  Tessaly::removeTessalyRewardListener();
  Tessaly::showRectangleBanner(Tessaly::RECTANGLE_BOTTOM);

  // The back key is ignored here: the 6 s always run out.
  menu::ListenForTouchesAndKeys(
      this, [this](eng::Vec2 p) { onTouchBegan(p); }, [](int) {});
  visibleSize_ = eng::director().visibleSize();
  SetupTallLayout(this);

  videoButton_ = menu::MakeVideoButton(this, {100, 633}, 10);

  float tall = static_cast<float>(ToolPosI5);
  iconFrame_ = menu::ShowIconAdFrame(this, 1.2f, {630, tall + 200}, {630, tall + 250});

  loader_ = Gen.GetSpineAnimation(this, 1.0f, "PX_080520_Loading", {393, -130},
                                  LEVEL_NO == 0 ? "Loading" : "Ad_Loading");

  // What comes after the wait decodes and uploads during it, once the fade into this screen is
  // over: until then the scene before it still shows, and its pages would share memory with
  // the next scene's being decoded.
  if (auto next = flow::ScreenForLevelNo(LEVEL_NO)) {
    flow::Screen s = *next;
    schedule(
        [this, s](float) {
          if (eng::director().inTransition()) return;
          unschedule(kPrefetchKey);
          flow::PrefetchScreen(s);
        },
        0, kPrefetchKey);
  }
  scheduleOnce([this](float dt) { ReplaceScreen(dt); }, kStay, "ReplaceScreen");
  schedule([this](float dt) { rateusMethod(dt); }, kRateEvery, eng::kRepeatForever, kRateFirst,
           "rateusMethod");
  return true;
}

void LodingScreen::ReplaceScreen(float) {
  Tessaly::showBannerAdsTop();
  Tessaly::hideIconAd();
  Tessaly::hideRectangleBanner();
  RSCENENO = 1;
  flow::Go(flow::Event::TransitionDone);
}

void LodingScreen::rateusMethod(float) {
  // However long the host's rating dialog stays up, this screen asks only once.
  if (RateUsManage && !rateAsked_) {
    rateAsked_ = true;
    AdSponsor::RateGame();
  }
}

void LodingScreen::onTouchBegan(eng::Vec2 p) {
  menu::TapVideoButton(videoButton_, p);
}
