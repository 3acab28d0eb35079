#include "game/treatments/placeholder/placeholder_view.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/label.h"
#include "game/app/game_application.h"
#include "game/app/globals.h"
#include "game/app/scene_flow.h"
#include "game/app/sound.h"
#include "game/app/tall_layout.h"
#include "game/effects/generator_class2.h"

namespace {

constexpr eng::Vec2 kOffScreen{100000, 100000};
constexpr const char* kClickSound = "Other button.mp3";

eng::ActionPtr pressPulse() {
  return eng::sequence(eng::scaleTo(0.1, 0.9f), eng::scaleTo(0.1, 1.0f));
}

}  // namespace

eng::Ref<eng::Scene> PlaceholderView::createSceneFor(int patient) {
  eng::Ref<eng::Scene> scene = eng::Scene::create();
  if (eng::Ref<PlaceholderView> layer = create(patient)) scene->addChild(layer);
  return scene;
}

eng::Ref<PlaceholderView> PlaceholderView::create(int patient) {
  eng::Ref<PlaceholderView> layer = eng::make<PlaceholderView>(patient);
  if (!layer->init()) return nullptr;
  return layer;
}

bool PlaceholderView::init() {
  eng::KeyListener keys;
  keys.onReleased = [this](int key) { onKeyReleased(key); };
  setKeyListener(std::move(keys));
  screenSize_ = eng::director().visibleSize();

  eng::TouchListener touch;
  touch.swallow = true;
  touch.onBegan = [this](eng::Touch& t) {
    onTouchBegan(convertToNodeSpace(t.getLocation()));
    return true;
  };
  touch.onMoved = [](eng::Touch&) {};
  touch.onEnded = [](eng::Touch&) {};
  setTouchListener(std::move(touch));
  // The level select switched input off when the patient was tapped.
  eng::director().setInputEnabled(true);

  isBusy_ = true;
  sideIndex_ = 1;
  SetupTallLayout(this);

  GameApplication::GetBannerHeight(this);
  runAction(eng::repeatForever(
      eng::sequence(eng::delay(1), eng::call([this] { GameApplication::GetBannerHeight(this); }))));
  setTag(1000);

  eng::Vec2 centre =
      screenSize_.width > screenSize_.height ? eng::Vec2{512, 384} : eng::Vec2{384, 512};
  background_ = Gen.GetSprite(this, 1.0f, "PX_080520_Cmn_BG.png", centre);
  touchProbe_ = Gen.GetSprite(this, 1.0f, "CloseNormal.png", kOffScreen, -200);
  bigProbe_ = Gen.GetSprite(this, 3.0f, "CloseNormal.png", kOffScreen, -200);
  float top = static_cast<float>(BtnPosI5) + 950;
  levelButton_ = Gen.GetSprite(this, 1.0f, "UI_Level.png", {60, top}, 8);
  moreGamesButton_ = Gen.GetSprite(this, 1.0f, "UI_MoreGames.png", kOffScreen, 8);
  moreGamesButton_->runAction(
      eng::repeatForever(eng::sequence(eng::jumpBy(1.0, {0, 0}, 5, 2), eng::delay(1.5))));

  // No treatment yet: the next button stands where the finale would bring it.
  nextButton_ = Gen.GetSprite(this, 1.0f, "UI_Next.png", {710, top}, 8);
  nextButton_->setOpacity(255);
  nextButton_->runAction(eng::repeatForever(pressPulse()));

  eng::Ref<eng::Label> label =
      eng::Label::create("Patient " + std::to_string(patient_), "fonts/arial.ttf", 60,
                         eng::HAlign::Center, eng::VAlign::Center);
  label->setPosition(384, 512);
  label->setTextColor({40, 40, 90});
  addChild(label, 5);
  return true;
}

void PlaceholderView::onTouchBegan(eng::Vec2 p) {
  if (isLeaving_) return;
  if (levelButton_->boundingBox().containsPoint(p) && levelButton_->opacity() == 255) {
    eng::audio().pauseAll();
    PlaySwitchGated(kClickSound);
    levelButton_->setOpacity(254);  // a second press finds it taken
    levelButton_->runAction(pressPulse());
    scheduleOnce(
        [this](float) {
          flow::Go(flow::Event::TreatmentPause);
          levelButton_->setOpacity(255);
        },
        0.2f, "openPopup");
    return;
  }
  if (nextButton_->boundingBox().containsPoint(p) && nextButton_->opacity() == 255) {
    pressNext();
  }
}

void PlaceholderView::pressNext() {
  PlaySwitchGated(kClickSound);
  nextButton_->setOpacity(254);
  nextButton_->runAction(pressPulse());
  isLeaving_ = true;
  if (patient_ < 5) {
    // The transition loading screen opens the following patient.
    LEVEL_NO = patient_ + 2;
    flow::Go(flow::Event::NextPatient);
  } else {
    flow::Go(flow::Event::LastPatientDone);
  }
}

void PlaceholderView::onKeyReleased(int keyCode) {
  if (keyCode != static_cast<int>(eng::KeyCode::Back)) return;
  eng::audio().pauseAll();
  flow::Go(flow::Event::TreatmentPause);
}
