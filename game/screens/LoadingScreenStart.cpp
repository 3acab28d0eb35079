/*
 * Fills a start-up bar one percent per timer tick while the main screen's pictures are prefetched,
 * then asks the flow to move on. The fill starts once the bar's backing has slid in, and runs
 * beside a poll for a host interstitial. A ready ad swaps the slow tick for the fast one, and both
 * feed the same count. If no ad arrives, the slow ticks alone still reach 100, after about 60 s.
 */
#include "game/screens/LoadingScreenStart.h"

#include <string>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/settings.h"
#include "game/app/globals.h"
#include "game/app/scene_flow.h"
#include "game/app/tall_layout.h"
#include "game/effects/generator_class2.h"
#include "game/host/tessaly.h"
#include "game/screens/menu_common.h"

namespace {
constexpr const char* kProgressKey = "progress_done";
constexpr const char* kAdLoadKey = "AdLoad";
// Kept in the settings across launches: renaming it would make an existing install count as new
// and put its rate prompt off by one start.
constexpr const char* kFirstTimeRateUs = "FirstTimeRateUs";
}  // namespace

eng::Ref<eng::Scene> LoadingScreenStart::createScene() {
  return menu::CreateSceneOf<LoadingScreenStart>();
}

eng::Ref<LoadingScreenStart> LoadingScreenStart::create() {
  return menu::CreateScreen<LoadingScreenStart>();
}

bool LoadingScreenStart::init() {
  // Touches are taken and dropped; the back key does nothing on this screen.
  menu::ListenForTouchesAndKeys(this, nullptr, [](int) {});
  visibleSize_ = eng::director().visibleSize();
  SetupTallLayout(this);
  // The main screen's pictures decode and upload while this one shows.
  flow::PrefetchScreen(flow::Screen::MainScreen);

  eng::Vec2 centre =
      visibleSize_.width > visibleSize_.height ? eng::Vec2{512, 384} : eng::Vec2{384, 512};
  background_ = Gen.GetSprite(this, 1.0f, "PX_080520_MS_BG.png", centre, 0);

  title_ = Gen.GetSprite(this, 1.0f, "PX_080520_MS_Title.png", {396, 814});
  title_->runAction(eng::repeat(eng::sequence(eng::rotateYTo(0.5, 5), eng::rotateYTo(0.5, 0),
                                              eng::rotateYTo(0.5, -5), eng::rotateYTo(0.5, 0)),
                                eng::kRepeatForever));

  eng::Ref<eng::Sprite> back = eng::Sprite::create("load_progress_back.png");
  back->setPosition(-512, 146);
  back->setScale(1);
  addChild(back);
  barBack_ = back.get();
  // Both timers start from the end of this slide, so the empty bar waiting at the same spot gains
  // nothing before its backing arrives.
  barBack_->runAction(eng::sequence(eng::easeBackInOut(eng::moveTo(0.5, {384, 146})),
                                    eng::call([this] { progressbar_fill_start(); })));

  eng::Ref<eng::ProgressTimer> bar =
      eng::ProgressTimer::create(eng::Sprite::create("load_Progress_Bar_Up.png"));
  bar->setPosition(384, 146);
  // A midpoint on the left edge and change along x only make the fill grow from left to right.
  bar->setMidpoint({0, 0.5f});
  bar->setBarChangeRate({1, 0});
  bar->setPercentage(0);
  addChild(bar);
  bar_ = bar.get();

  eng::Ref<eng::Label> counter =
      eng::Label::create("0", "fonts/arial.ttf", 40, eng::HAlign::Left, eng::VAlign::Top);
  counter->setPosition(375, 200);
  counter->setScale(0);  // unseen until the first percent
  counter->setTextColor({0, 0, 0});
  addChild(counter);
  counter_ = counter.get();

  eng::Ref<eng::Sprite> loader = eng::Sprite::create("load_loading_ani_1.png");
  loader->setPosition(400, 50);
  loader->setScale(1, 1);
  addChild(loader);
  loader_ = loader.get();
  loader_->runAction(eng::repeatForever(eng::animate(
      {"load_loading_ani_1.png", "load_loading_ani_2.png", "load_loading_ani_3.png"}, 0.2)));
  return true;
}

void LoadingScreenStart::progressbar_fill_start() {
  schedule([this](float dt) { progress_done(dt); }, kSlowTick, kProgressKey);
  schedule([this](float dt) { AdLoad(dt); }, kAdPoll, kAdLoadKey);
}

void LoadingScreenStart::progress_done(float) {
  bar_->setVisible(true);
  ++count_;
  bar_->setPercentage(static_cast<float>(count_));

  counter_->setVisible(true);
  counter_->setScale(1);
  // A child who cannot read numbers yet still knows the sign that means "how much is done".
  counter_->setString(std::to_string(count_) + "%");
  if (count_ < 100) return;

  // Both timers go before the flow is asked to leave: another tick would count 101 and ask again.
  // The poll is still running here if no ad was found.
  unschedule(kAdLoadKey);
  unschedule(kProgressKey);
  counter_->runAction(eng::scaleTo(0.5, 0));
  counter_->setVisible(false);

  // The rate prompt waits for the second completed start-up: the first one only leaves a mark.
  if (eng::settings().getBool(kFirstTimeRateUs, false))
    RateUsManage = true;
  else
    eng::settings().setBool(kFirstTimeRateUs, true);

  flow::Go(flow::Event::StartupLoaded);
}

void LoadingScreenStart::AdLoad(float) {
  if (!Tessaly::isInterstitalADLoaded()) return;
  // The slow timer goes first because the fast one takes over its key. The count is kept: an ad
  // found at 10 % leaves 90 ticks of 0.05 s, about 4.5 s instead of 54 s.
  unschedule(kAdLoadKey);
  unschedule(kProgressKey);
  schedule([this](float dt) { progress_done(dt); }, kFastTick, kProgressKey);
}
