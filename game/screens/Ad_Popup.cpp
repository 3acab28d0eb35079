#include "game/screens/Ad_Popup.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "game/app/globals.h"
#include "game/app/scene_flow.h"
#include "game/app/sound.h"
#include "game/app/tall_layout.h"
#include "game/effects/generator_class2.h"
#include "game/host/tessaly.h"
#include "game/screens/menu_common.h"

namespace {

constexpr const char* kClickSound = "Other button.mp3";

}  // namespace

eng::Ref<eng::Scene> Ad_Popup::createScene() {
  return menu::CreateSceneOf<Ad_Popup>();
}

eng::Ref<Ad_Popup> Ad_Popup::create() {
  return menu::CreateScreen<Ad_Popup>();
}

bool Ad_Popup::init() {
  Tessaly::hideIconAd();
  Tessaly::hideBannerAds();
  Tessaly::showRectangleBanner(Tessaly::RECTANGLE_BOTTOM);
  Tessaly::removeTessalyRewardListener();

  menu::ListenForTouchesAndKeys(
      this, [this](eng::Vec2 p) { onTouchBegan(p); }, [this](int key) { onKeyReleased(key); });
  visibleSize_ = eng::director().visibleSize();
  SetupTallLayout(this);

  background_ = Gen.GetSprite(this, 1.0f, "AdPopupBG.png", {384, 512});
  yesButton_ = Gen.GetSprite(this, 1.0f, "AdPopupYesBtn.png", {125, 100});
  noButton_ = Gen.GetSprite(this, 1.0f, "AdPopupNoBtn.png", {650, 100});
  moreButton_ = Gen.GetSprite(this, 1.0f, "AdPopupMoreBtn.png", {380, 100});
  text_ = Gen.GetSprite(this, 1.0f, "AdPopupText.png", {384, 250});

  // One pulse every 0.5 s. While this is the only action on the button, More takes taps.
  moreButton_->runAction(eng::speed(eng::repeatForever(Gen.PressPulse()), 0.4));
  if (!ISMOREGAMES) moreButton_->setPosition(100000, 100000);
  return true;
}

void Ad_Popup::onTouchBegan(eng::Vec2 p) {
  if (menu::Hit(moreButton_, p) && moreButton_->numberOfRunningActions() == 1) {
    pressMore();
  } else if (menu::Hit(yesButton_, p) && yesButton_->opacity() == kEnabled) {
    pressYes();
  } else if (menu::Hit(noButton_, p) && noButton_->opacity() == kEnabled) {
    pressNo();
  }
}

void Ad_Popup::pressMore() {
  PlaySwitchGated(kClickSound);
  moreButton_->runAction(Gen.PressPulse());
  // The extra actions keep More shut until the fade ends, a second after the press.
  moreButton_->setOpacity(kPressed);
  moreButton_->runAction(eng::fadeTo(1.0, kEnabled));
  Tessaly::showMoreApps();
}

void Ad_Popup::pressYes() {
  yesButton_->setOpacity(kPressed);
  yesButton_->runAction(Gen.PressPulse());
  if (leaving_) return;
  leaving_ = true;
  eng::audio().stopAll();
  PlaySwitchGated(kClickSound);
  eng::audio().resumeAll();
  // The track restarts from its beginning, silently when sound is off.
  soundID = PlayAtMusicVolume("PX_080520_BGSFX.mp3", true);
  Tessaly::showInterstitialAds();
  Tessaly::hideRectangleBanner();
  unscheduleAllCallbacks();
  unscheduleUpdate();
  // Nothing can return to the treatment scene beneath any more: the flow releases it too.
  flow::Go(flow::Event::PopupYes);
}

void Ad_Popup::pressNo() {
  noButton_->setOpacity(kPressed);
  noButton_->runAction(Gen.PressPulse());
  if (leaving_) return;
  leaving_ = true;
  Tessaly::showBannerAdsTop();
  Tessaly::hideRectangleBanner();
  Tessaly::hideIconAd();
  eng::audio().resumeAll();
  PlaySwitchGated(kClickSound);
  flow::Go(flow::Event::PopupNo);
}

void Ad_Popup::onKeyReleased(int keyCode) {
  if (keyCode != static_cast<int>(eng::KeyCode::Back)) return;
  // Unlike No: no click and no ad calls, so the rectangle banner stays up.
  noButton_->setOpacity(kPressed);
  if (leaving_) return;
  leaving_ = true;
  eng::audio().resumeAll();
  flow::Go(flow::Event::PopupNo);
}
