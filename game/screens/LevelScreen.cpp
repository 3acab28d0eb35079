#include "game/screens/LevelScreen.h"

#include <string>

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/particles/particle_system.h"
#include "engine/random.h"
#include "game/app/globals.h"
#include "game/app/scene_flow.h"
#include "game/app/sound.h"
#include "game/effects/generator_class2.h"
#include "game/host/tessaly.h"
#include "game/screens/menu_common.h"

namespace {

constexpr const char* kClickSound = "Other button.mp3";

// Where each patient button starts and how far its slide carries it.
struct PatientSlide {
  eng::Vec2 start;
  eng::Vec2 by;
};
constexpr PatientSlide kSlides[LevelScreen::kPatients + 1] = {
    {},
    {{-315, 716}, {500, 0}},
    {{1782, 716}, {-1200, 0}},
    {{-114, 422}, {500, 0}},
    {{1366, 116}, {-1200, 0}},
    {{107, 116}, {500, 0}},
};

// Each button draws its own outward leg once, so the five drift out of step.
void startSway(eng::Node* button) {
  double outward = eng::randomReal(0.5, 0.7);
  button->runAction(
      eng::repeatForever(eng::sequence(eng::moveBy(outward, {-10, 0}), eng::moveBy(0.5, {10, 0}))));
}

}  // namespace

eng::Ref<eng::Scene> LevelScreen::createScene() {
  return menu::CreateSceneOf<LevelScreen>();
}

eng::Ref<LevelScreen> LevelScreen::create() {
  return menu::CreateScreen<LevelScreen>();
}

bool LevelScreen::init() {
  visibleSize_ = menu::BeginMenuScreen(
      this, [this](eng::Vec2 p) { onTouchBegan(p); }, [this](int key) { onKeyReleased(key); });

  background_ = Gen.GetSprite(this, 1.0f, "PX_080520_Lvl_BG.png", {384, 512});
  title_ = Gen.GetSprite(this, 1.0f, "PX_080520_Lvl_Title.png", {384, 981});

  for (int n = 1; n <= kPatients; ++n)
    patientButtons_[n] =
        Gen.GetSprite(this, 1.0f, "PX_080520_Lvl_LvlBtn" + std::to_string(n) + ".png", {0, 0});
  for (int n = 1; n <= kPatients; ++n) {
    eng::Sprite* button = patientButtons_[n];
    button->setPosition(kSlides[n].start);
    button->runAction(eng::sequence(eng::easeBackOut(eng::moveBy(0.5, kSlides[n].by)),
                                    eng::call([button] { startSway(button); })));
  }

  videoButton_ = menu::MakeVideoButton(this, {600, 1033}, 0);

  float tall = static_cast<float>(ToolPosI5);
  iconFrame_ = menu::ShowIconAdFrame(this, 1.2f, {144, tall + 300}, {144, tall + 330});

  float top = static_cast<float>(BtnPosI5) + 950;
  homeButton_ = Gen.GetSprite(this, 1.0f, "UI_Home.png", {60, top}, 8);
  moreGamesButton_ = Gen.GetSprite(this, 1.0f, "UI_MoreGames.png", {170, top}, 8);
  moreGamesButton_->runAction(eng::repeatForever(eng::sequence(
      eng::spawn(eng::jumpBy(1.0, {0, 0}, 5, 2),
                 eng::sequence(eng::scaleTo(0.3, 0.9f, 1.0f), eng::scaleTo(0.3, 1.0f, 0.9f),
                               eng::scaleTo(0.3, 1.0f))),
      eng::delay(1.5))));
  if (!ISMOREGAMES) moreGamesButton_->setPosition(100000, 100000);

  // The patients are still sliding in; they take taps from 0.7 s on.
  busy_ = true;
  scheduleOnce([this](float dt) { AllTouchSet(dt); }, kPatientTapDelay, "AllTouchSet");
  return true;
}

void LevelScreen::AllTouchSet(float) {
  busy_ = false;
}

void LevelScreen::ParticlePlay(eng::Vec2 p) {
  int i = eng::randomInt(1, kPatientBursts);
  eng::Ref<eng::ParticleSystem> burst = eng::ParticleSystem::create(RewardBurst(i));
  burst->setPosition(p);
  addChild(burst, 50);
  int j = eng::randomInt(1, kCheers);
  PlayAtMusicVolume(CheerSound(j));
}

void LevelScreen::replacescene(float) {
  if (LEVELVIEWNO >= 1 && LEVELVIEWNO <= kPatients) flow::Go(flow::Event::PatientChosen);
}

void LevelScreen::onTouchBegan(eng::Vec2 p) {
  // The video button does not end the checks: the same touch may also press another button.
  menu::TapVideoButton(videoButton_, p);

  if (menu::Hit(moreGamesButton_, p)) {
    PlaySwitchGated(kClickSound);
    moreGamesButton_->runAction(Gen.PressPulse());
    Tessaly::showMoreApps();
    return;
  }

  if (menu::Hit(homeButton_, p) && homeButton_->opacity() == 255) {
    PlaySwitchGated(kClickSound);
    homeButton_->setOpacity(254);
    homeButton_->runAction(Gen.PressPulse());
    flow::Go(flow::Event::LevelHome);
    return;
  }

  for (int n = 1; n <= kPatients; ++n) {
    if (busy_) return;
    if (menu::Hit(patientButtons_[n], p)) {
      openPatient(n);
      return;
    }
  }
}

void LevelScreen::openPatient(int n) {
  // Nothing reaches the game again until the treatment scene switches input back on.
  eng::director().setInputEnabled(false);
  ParticlePlay(patientButtons_[n]->position());
  busy_ = true;
  // Of the sounds decoded ahead for this screen only the patient's line is still to come: the
  // others go now, before the patient's pictures decode beside them.
  eng::audio().prepare({PatientLine(n)});
  scheduleOnce([n](float) { PlayAtMusicVolume(PatientLine(n)); }, 0.5f, "patientSound");
  RSCENENO = 1;
  LEVEL_NO = 2;
  LEVELVIEWNO = n;
  // The patient's pictures decode and upload during the 1.5 s before its scene opens.
  if (auto next = flow::ScreenForPatient(n)) flow::PrefetchScreen(*next);
  scheduleOnce(
      [](float) {
        Tessaly::hideIconAd();
        Tessaly::showInterstitialAds();
        Tessaly::showBannerAdsTop();
      },
      1.49f, "patientAds");
  scheduleOnce([this](float dt) { replacescene(dt); }, kOpenDelay, "replacescene");
}

void LevelScreen::onKeyReleased(int keyCode) {
  if (keyCode != static_cast<int>(eng::KeyCode::Back)) return;
  // The track stays paused until the exit popup resumes it.
  eng::audio().pauseAll();
  flow::Go(flow::Event::LevelBack);
}
