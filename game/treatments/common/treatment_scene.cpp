#include "game/treatments/common/treatment_scene.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/particles/particle_system.h"
#include "engine/random.h"
#include "game/app/game_application.h"
#include "game/app/globals.h"
#include "game/app/scene_flow.h"
#include "game/app/sound.h"
#include "game/app/tall_layout.h"
#include "game/effects/generator_class2.h"

using namespace eng;

namespace {
constexpr const char* kClickSound = "Other button.mp3";
constexpr const char* kArmKey = "AllTouchSet";
constexpr const char* kFetchNextKey = "fetchNextPhase";
}  // namespace

TreatmentScene::~TreatmentScene() {
  // Gone with the level button's popup still to come: nothing else would resume the audio.
  if (popupPending_) audio().resumeAll();
}

bool TreatmentScene::initTreatment() {
  setKeyListener({[this](int code) { onKeyReleased(code); }});
  screenSize = director().visibleSize();

  TouchListener tl;
  tl.swallow = true;
  tl.onBegan = [this](Touch& t) { return onTouchBegan(t); };
  tl.onMoved = [this](Touch& t) { onTouchMoved(t); };
  tl.onEnded = [this](Touch& t) { onTouchEnded(t); };
  tl.onCancelled = [this](Touch& t) { onTouchEnded(t); };
  setTouchListener(std::move(tl));
  // The level select switched input off when the patient was tapped.
  director().setInputEnabled(true);

  isBusy = true;
  // The next phase's pages (its own and the patient's common ones) are decoded and uploaded
  // while this one plays, so the next one starts at once; this phase's own pages are let go
  // once the next one has replaced it. They are asked for once this phase has replaced the
  // scene before it (after its fade): by then that scene's pages are gone, so the two scenes'
  // pages and the next phase's are never in memory together.
  flow::Screen self = *flow::ScreenForPatient(patient_);
  if (int next = RSCENENO + 1; next <= flow::PhaseCount(self)) {
    schedule(
        [this, self, next](float) {
          if (director().inTransition()) return;
          unschedule(kFetchNextKey);
          flow::PrefetchScreen(self, next);
        },
        0, kFetchNextKey);
  }
  SetupTallLayout(this);
  GameApplication::GetBannerHeight(this);
  runAction(
      repeatForever(sequence(delay(1), call([this] { GameApplication::GetBannerHeight(this); }))));
  setTag(kLayerTag);
  return true;
}

// --- the common nodes ---

void TreatmentScene::buildCommonNodes() {
  buildBackground();
  buildHiddenProbes();
  buildLevelButton();
  buildMoreGamesButton();
  buildNextButton();
}

void TreatmentScene::buildBackground(const std::string& file) {
  Vec2 centre = screenSize.width > screenSize.height ? Vec2{512, 384} : Vec2{384, 512};
  background = Gen.GetSprite(this, 1, file, centre);
  // The banner adjustment anchors the layer at its bottom and puts it at y 100 at 0.8 of its
  // height (less with a banner), so the screen shows from about y -125 to 1155 of the layer: a
  // little more than the 1280 points the background covers. A slightly taller background
  // leaves no strip at the top or the bottom.
  background->setScaleY(kBackgroundStretch);
}

void TreatmentScene::buildHiddenProbes() {
  touchProbe = Gen.GetSprite(this, 1, "CloseNormal.png", kOffScreen, -200);
  bigProbe = Gen.GetSprite(this, 3, "CloseNormal.png", kOffScreen, -200);
}

void TreatmentScene::buildZoneProbes() {
  touchProbe = Gen.GetSprite(this, 0.3f, "CloseNormal.png", kOffScreen, 200, 0);
  targetZone = Gen.GetSprite(this, 3, "CloseNormal.png", {384, 375}, 200, 0);
  targetZone->setVisible(false);
}

void TreatmentScene::buildLevelButton() {
  levelButton = Gen.GetSprite(this, 1, "UI_Level.png", {60, 950.0f + BtnPosI5}, 8);
}

void TreatmentScene::buildMoreGamesButton() {
  moreGamesButton = Gen.GetSprite(this, 1, "UI_MoreGames.png", {170, 950.0f + BtnPosI5}, 8);
  moreGamesButton->runAction(repeatForever(
      sequence(spawn(jumpBy(1, {0, 0}, 5, 2),
                     sequence(scaleTo(0.3, 0.9f, 1), scaleTo(0.3, 1, 0.9f), scaleTo(0.3, 1))),
               delay(1.5))));
  moreGamesButton->setPosition(kOffScreen);
}

void TreatmentScene::buildNextButton() {
  nextButton = Gen.GetSprite(this, 1, "UI_Next.png", kOffScreen, 8);
}

void TreatmentScene::buildProgressBar(Vec2 at, int z) {
  progressBack = Gen.GetSprite(this, 1, "PX_080520_Cmn_PBBack.png", at, z);
  progressBar = Gen.GetHorizontalProgress(progressBack, 1, "PX_080520_Cmn_PBFrnt.png",
                                          Gen.GetCenter(progressBack));
}

// --- touch routing ---

bool TreatmentScene::onTouchBegan(Touch& t) {
  if (isLeaving) return true;
  Vec2 p = convertToNodeSpace(t.location);
  if (tapButtons(p)) return true;
  // A stage touch that asked for no sound, took no lock and started no leaving changed nothing:
  // it gets the soft answer, so a child never meets a silent screen.
  unsigned long long sounds = SoundRequests();
  bool wasBusy = isBusy;
  answered_ = false;
  stageTouchBegan(p, t.location);
  bool answered = answered_ || SoundRequests() != sounds || (!wasBusy && isBusy) || isLeaving;
  if (!answered) {
    ++idleTouches_;
    Gen.AnswerIdleTouch(this, p);
  }
  return true;
}

void TreatmentScene::onTouchMoved(Touch& t) {
  if (isLeaving) return;
  stageTouchMoved(convertToNodeSpace(t.location));
}

void TreatmentScene::onTouchEnded(Touch& t) {
  // Once the scene is on its way out, a lifted finger is ignored like every other touch.
  if (isLeaving) return;
  stageTouchEnded(convertToNodeSpace(t.location));
}

void TreatmentScene::stageTouchEnded(Vec2) {
  if (isBusy && !moveBackDone) {
    moveBackDone = true;
    MoveBack();
  }
}

bool TreatmentScene::tapButtons(Vec2 p) {
  if (moreGamesButton && moreGamesButton->boundingBox().containsPoint(p)) {
    PlaySwitchGated(kClickSound);
    moreGamesButton->runAction(Gen.PressPulse());
    return true;
  }
  if (levelButton && levelButton->boundingBox().containsPoint(p) && levelButton->opacity() == 255) {
    pressLevelButton();
    return true;
  }
  if (nextButton && nextButton->boundingBox().containsPoint(p) && nextButton->opacity() == 255) {
    pressNextButton();
    return true;
  }
  return false;
}

void TreatmentScene::onKeyReleased(int keyCode) {
  if (keyCode != static_cast<int>(KeyCode::Back)) return;
  // The popup opens now, so a level-button push still under way would only open a second one.
  popupPending_ = false;
  audio().pauseAll();
  popupPushFrame_ = director().frameCount();
  flow::Go(flow::Event::TreatmentPause);
}

void TreatmentScene::pressLevelButton() {
  audio().pauseAll();
  PlaySwitchGated(kClickSound);
  levelButton->setOpacity(254);  // a second press finds it taken
  levelButton->runAction(Gen.PressPulse());
  popupPending_ = true;
  levelButton->runAction(sequence(delay(0.2), call([this] {
                                    pushPopup();
                                    levelButton->setOpacity(255);
                                  })));
}

void TreatmentScene::pushPopup() {
  if (!popupPending_ || isLeaving) return;
  popupPending_ = false;
  popupPushFrame_ = director().frameCount();
  flow::Go(flow::Event::TreatmentPause);
}

void TreatmentScene::pressNextButton() {
  PlaySwitchGated(kClickSound);
  nextButton->setOpacity(254);
  nextButton->runAction(Gen.PressPulse());
  beginLeaving();
  if (patient_ < 5) {
    // The transition loading screen opens the following patient.
    LEVEL_NO = patient_ + 2;
    flow::Go(flow::Event::NextPatient);
  } else {
    flow::Go(flow::Event::LastPatientDone);
  }
}

// --- leaving ---

void TreatmentScene::beginLeaving() {
  isLeaving = true;
  if (popupPending_) {
    popupPending_ = false;
    audio().resumeAll();
  }
}

void TreatmentScene::changePhase(float fade) {
  // A popup asked for in this very frame lands on top of this scene at the frame's end; replacing
  // now would replace the popup instead. Once the popup is gone, this scene runs again and the
  // retry goes ahead.
  if (popupPushFrame_ == director().frameCount()) {
    scheduleOnce([this, fade](float) { changePhase(fade); }, 0, "phaseChange");
    return;
  }
  beginLeaving();
  RSCENENO = RSCENENO + 1;
  director().replaceScene(flow::CreateScreen(*flow::ScreenForPatient(patient_)), fade);
}

// --- arming ---

void TreatmentScene::armAfter(float seconds) {
  // Each call gets a key of its own: re-using a key would cancel a call still waiting.
  scheduleOnce([this](float) { AllTouchSet(); }, seconds,
               std::string(kArmKey) + std::to_string(++armCount_));
}

void TreatmentScene::armOnce(float seconds) {
  if (isScheduled(kArmKey)) return;
  scheduleOnce([this](float) { AllTouchSet(); }, seconds, kArmKey);
}

// --- tools ---

bool TreatmentScene::takeArmed(Sprite* tool, Vec2 p, uint8_t code) {
  if (isBusy || tool->opacity() != code || !tool->boundingBox().containsPoint(p)) return false;
  PlaySwitchGated("Tap Button.mp3");
  Gen.ClearInstruction(this);
  isBusy = true;
  tool->setOpacity(253);
  return true;
}

void TreatmentScene::backToTray(Node* tool, Vec2 spot) {
  tool->stopAllActions();
  tool->runAction(sequence(moveTo(0.5, spot), place(kOffScreen)));
}

void TreatmentScene::showTrayItemLater(Node* item) {
  item->runAction(sequence(delay(0.5), show()));
}

void TreatmentScene::rubFeedback(Vec2 at) {
  // Every few moves a twinkle, spread around the spot along a fixed pattern (no random draw, so
  // the game's own random numbers stay as they are).
  constexpr int kEvery = 6;
  if (rubMoves_++ % kEvery != 0) return;
  int k = rubMoves_ / kEvery;
  Vec2 jitter{static_cast<float>((k * 37) % 41 - 20), static_cast<float>((k * 23) % 29 - 14)};
  Gen.PlayRubSparkle(this, at + jitter);
}

void TreatmentScene::startLoopSound(const std::string& file) {
  if (isLoopSoundOn) return;
  loopSoundId = PlayAtMusicVolume(file, true);
  isLoopSoundOn = true;
}

void TreatmentScene::stopLoopSound() {
  if (isLoopSoundOn) audio().stop(loopSoundId);
  isLoopSoundOn = false;
}

void TreatmentScene::raiseBar(float by) {
  float p = progressBar->percentage() + by;
  progressBar->setPercentage(p < 0 ? 0 : (p > 100 ? 100 : p));
}

// --- finale ---

void TreatmentScene::startFinale() {
  background->runAction(sequence(delay(1), call([this] { celebrate(); })));
  nextButton->runAction(sequence(delay(1.5), call([this] { showNextButton(); })));
}

void TreatmentScene::celebrate() {
  // The cheer is drawn even with the sound off: a muted game must take the same numbers from the
  // shared generator as one played aloud, or everything random after the first finale differs
  // and a recording made with sound does not replay muted.
  int cheer = randomInt(1, 2);
  if (MUSIC == 1) {
    PlaySwitchGated(cheer == 1 ? "vac_snd_8.mp3" : "vac_snd_9.mp3");
    PlaySwitchGated("Level Complete particle.mp3");
  }
  for (int d = 1; d <= 14; ++d) {
    Ref<ParticleSystem> ps = ParticleSystem::create("PC_Particle" + std::to_string(d) + ".plist");
    ps->setPosition(512, 384);
    addChild(ps, 500);
  }
}

void TreatmentScene::showNextButton() {
  nextButton->setPosition(710, 950.0f + BtnPosI5);
  nextButton->setOpacity(255);
  nextButton->runAction(repeatForever(Gen.PressPulse()));
}
