/*
 * Builds the main menu, slides its pieces in on staggered delays and turns taps into a sound
 * switch, the more-apps page or a flow event. Opacity doubles as the state of the title and the
 * three main buttons: an entrance sets kReady, a press sets kBusy, and a tap counts only at
 * kReady. Play stays busy once pressed, while the others return to ready. MUSIC is the shared
 * sound switch, which picks the sound button's picture and is flipped by its tap.
 */
#include "game/screens/MainScreen.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/random.h"
#include "engine/skeleton/skeleton_node.h"
#include "game/app/globals.h"
#include "game/app/scene_flow.h"
#include "game/app/sound.h"
#include "game/effects/generator_class2.h"
#include "game/host/tessaly.h"
#include "game/screens/menu_common.h"

namespace {

constexpr const char* kSoundOn = "PX_080520_MS_SoundOn.png";
constexpr const char* kSoundOff = "PX_080520_MS_SoundOff.png";
constexpr const char* kTapSound = "Tap Button.mp3";

// Screen-plane or tilt swing through -a, 0, a, 0 for ever.
template <class Turn>
eng::ActionPtr swingForever(Turn turn, double step, float a) {
  // Four equal steps make a cycle, so 0.6 s a step gives 2.4 s. It ends at 0, where the next
  // begins, so repeats join without a jump.
  return eng::repeat(
      eng::sequence(turn(step, -a), turn(step, 0.0f), turn(step, a), turn(step, 0.0f)),
      eng::kRepeatForever);
}

}  // namespace

eng::Ref<eng::Scene> MainScreen::createScene() {
  return menu::CreateSceneOf<MainScreen>();
}

eng::Ref<MainScreen> MainScreen::create() {
  return menu::CreateScreen<MainScreen>();
}

bool MainScreen::init() {
  visibleSize_ = menu::BeginMenuScreen(
      this, [this](eng::Vec2 p) { onTouchBegan(p); }, [this](int key) { onKeyReleased(key); });

  background_ = Gen.GetSprite(this, 1.0f, "PX_080520_MS_BG.png", {384, 512});
  // The level select comes next: its pictures decode and upload while this screen shows.
  flow::PrefetchScreen(flow::Screen::LevelScreen);

  ambulance_ = Gen.GetSprite(this, 1.0f, "PX_080520_MS_Ambulance.png", {-618, 210});
  frontTyre_ = Gen.GetSprite(ambulance_, 1.0f, "PX_080520_MS_Tire.png", {0, 0});
  rearTyre_ = Gen.GetSprite(ambulance_, 1.0f, "PX_080520_MS_Tire.png", {0, 0});
  frontTyre_->setPosition(402, 61);
  rearTyre_->setPosition(111, 61);
  for (eng::Sprite* tyre : {frontTyre_, rearTyre_})
    tyre->runAction(eng::repeatForever(eng::rotateBy(0.2, -360)));
  // Drives from x = -618 to 282 in 3 s. The tyres ride along as children, and their spin has no
  // end of its own, so it is stopped on arrival.
  ambulance_->runAction(eng::sequence(eng::moveBy(3, {900, 0}), eng::call([this] {
                                        frontTyre_->stopAllActions();
                                        rearTyre_->stopAllActions();
                                      })));

  animationNames_ = {"Idel_happy", "Music", "Happy"};
  character_ = Gen.GetSpineAnimation(this, 1.0f, "PX_080520_Main", {134, 1}, "Happy");

  playButton_ = Gen.GetSprite(this, 1.0f, "PX_080520_MS_Play.png", {661, -392});
  moreButton_ = Gen.GetSprite(this, 1.0f, "PX_080520_MS_MoreBtn.png", {1604, 549});
  soundButton_ = Gen.GetSprite(this, 1.0f, MUSIC == 1 ? kSoundOn : kSoundOff, {1604, 435});
  // The entrance moves this button by -900 rather than to a fixed point, so a parked one ends at x
  // = 99100, still off the screen.
  if (!ISMOREGAMES) moreButton_->setPosition(100000, 100000);

  title_ = Gen.GetSprite(this, 1.0f, "PX_080520_MS_Title.png", {389, 1630});
  title_->runAction(
      swingForever([](double d, float deg) { return eng::rotateYTo(d, deg); }, 0.6, 10));

  startEntrances();

  videoButton_ = menu::MakeVideoButton(this, {100, 1033}, 0);

  float tall = static_cast<float>(ToolPosI5);
  iconFrame_ = menu::ShowIconAdFrame(this, 1.1f, {550, 1160 - tall}, {550, 1065 - tall});

  schedule([this](float dt) { randomanim(dt); }, 3.0f, "randomanim");
  return true;
}

void MainScreen::startEntrances() {
  auto ready = [] { return eng::fadeTo(0, kReady); };

  // The title lands at y = 830 after 1.75 s, but the second delay holds its ready mark back until
  // 4.75 s.
  title_->runAction(
      eng::sequence(eng::delay(1), eng::call([] { PlayAtMusicVolume("PX_080520_MS_Title1.mp3"); }),
                    eng::easeBackOut(eng::moveBy(0.75, {0, -800})), eng::delay(3), ready()));

  // Play rises from y = -392 to 108 and is ready at 2.75 s. The pulse that follows never finishes,
  // so ready() has to come before it in the sequence or it would not run.
  playButton_->runAction(
      eng::sequence(eng::delay(2), eng::easeBackOut(eng::moveBy(0.75, {0, 500})), ready(),
                    eng::repeatForever(eng::sequence(eng::scaleTo(0.2, 0.9f),
                                                     eng::easeBounceIn(eng::scaleTo(0.5, 1.0f))))));

  moreButton_->runAction(eng::sequence(
      eng::delay(1.75), eng::easeBackOut(eng::moveBy(0.75, {-900, 0})), ready(),
      eng::repeatForever(eng::sequence(eng::scaleTo(0.5, 0.9f),
                                       eng::easeElasticOut(eng::scaleTo(1.0, 1.0f), 0.3f)))));

  soundButton_->runAction(eng::sequence(
      eng::delay(1.5), eng::call([] { PlaySwitchGated("entry_sfx.mp3"); }),
      eng::easeBackOut(eng::moveBy(0.75, {-900, 0})), ready(),
      swingForever([](double d, float deg) { return eng::rotateTo(d, deg); }, 0.5, 10)));
}

void MainScreen::randomanim(float) {
  // The upper bound is inclusive, hence the -1: three names give 0 to 2. The same name may come up
  // twice running.
  int index = eng::randomInt(0, static_cast<int>(animationNames_.size()) - 1);
  if (character_) character_->addAnimation(1, animationNames_[index], true);
}

void MainScreen::onTouchBegan(eng::Vec2 p) {
  // The video button does not end the checks: the same touch may also press another button.
  menu::TapVideoButton(videoButton_, p);

  if (menu::Hit(playButton_, p) && playButton_->opacity() == kReady) {
    PlaySwitchGated(kTapSound);
    // Nothing fades Play back to ready after this, so a second tap cannot ask for the next scene
    // again.
    playButton_->setOpacity(kBusy);
    playButton_->runAction(Gen.PressPulse());
    flow::Go(flow::Event::MainPlay);
    return;
  }

  if (menu::Hit(soundButton_, p) && soundButton_->opacity() == kReady) {
    // Played before the switch flips: heard when turning sound off, not when turning it on.
    PlaySwitchGated(kTapSound);
    soundButton_->setOpacity(kBusy);
    // Ready returns only when the pulse is over, which keeps a quick second tap from flipping the
    // switch straight back.
    soundButton_->runAction(eng::sequence(Gen.PressPulse(), eng::fadeTo(0, kReady)));
    if (MUSIC == 1) {
      MUSIC = 0;
      soundButton_->setTexture(kSoundOff);
    } else {
      soundButton_->setTexture(kSoundOn);
      MUSIC = 1;
    }
    // MUSIC is 0 or 1 here and serves as the volume itself: the track is silenced rather than
    // stopped, so turning sound on needs no restart.
    eng::audio().setVolume(soundID, static_cast<float>(MUSIC));
    return;
  }

  if (menu::Hit(moreButton_, p) && moreButton_->opacity() == kReady) {
    moreButton_->setOpacity(kBusy);
    moreButton_->runAction(eng::sequence(Gen.PressPulse(), eng::fadeTo(0, kReady)));
    PlaySwitchGated(kTapSound);
    Tessaly::showMoreApps();
    return;
  }

  // Checked last, so a ready button lying over the title takes the tap.
  if (menu::Hit(title_, p) && title_->opacity() == kReady) {
    auto tiltAndHop = [](float deg) {
      return eng::spawn(eng::rotateXTo(0.5, deg), eng::jumpBy(0.5, {0, 0}, 10, 1));
    };
    // The fade from busy to ready only lands on ready at its end, 2.5 s after the tap.
    title_->runAction(eng::sequence(tiltAndHop(-5), tiltAndHop(5), eng::fadeTo(1.5, kReady)));
    title_->setOpacity(kBusy);
    PlayAtMusicVolume("PX_080520_MS_Title2.mp3");
  }
}

void MainScreen::onKeyReleased(int keyCode) {
  // No opacity is tested, so Back works even while the entrances are still running.
  if (keyCode == static_cast<int>(eng::KeyCode::Back)) flow::Go(flow::Event::MainBack);
}
