// The start-up loading screen: how fast the bar fills with and without an interstitial, what it
// leaves in the stored settings, and the rate prompt that the setting arms for later screens.
#include <functional>
#include <set>
#include <string>

#include "engine/debug_registry.h"
#include "engine/jni.h"
#include "engine/label.h"
#include "engine/progress_timer.h"
#include "engine/settings.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "game/app/globals.h"
#include "tests/game_screens/screens_fixture.h"

namespace screenstest {
namespace {

eng::Label* counterLabel() {
  for (auto& c : ScreensTest::layer()->children())
    if (auto* l = dynamic_cast<eng::Label*>(c.get())) return l;
  return nullptr;
}

struct FillCase {
  const char* name;
  int readyAfterPolls;  // desktop host: polls answered "NO" first (-1: never ready)
  uint64_t mainScreenFrame;
};

// The bar back arrives at frame 30; slow ticks every 36 frames from frame 66, polls every 60
// frames from frame 90, fast ticks every 3 frames after a successful poll.
constexpr FillCase kFillCases[] = {
    {"ReadyAtFirstPoll", 0, 90 + 3 * 99},
    {"ReadyAtThirdPoll", 2, 210 + 3 * 95},
    {"NeverReady", -1, 30 + 36 * 100},
};

class StartupFill : public ScreensTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(StartupFill, BarFillsOnePercentATickAndCutsToTheMainScreenAtOneHundred) {
  const FillCase& c = GetParam();
  DesktopHostOptions host;
  host.interstitialReadyAfterPolls = c.readyAfterPolls;
  launch(host);
  ASSERT_EQ(top(), "LoadingScreenStart");

  int lastSeen = 0;
  bool quitOrMoved = false;
  while (top() == "LoadingScreenStart" && eng::director().frameCount() < 4000) {
    uint64_t f = eng::director().frameCount();
    // Touches and the back key change nothing here, not even the timing.
    if (f == 40) {
      driver.tap({384, 512});
      driver.back();
      continue;
    }
    driver.frames(1);
    if (top() != "LoadingScreenStart") break;
    eng::Label* counter = counterLabel();
    ASSERT_NE(counter, nullptr);
    if (counter->isVisible() && counter->scale() > 0) {
      // Never seen at 0; each tick shows the next percent.
      int shown = std::stoi(counter->string());
      ASSERT_EQ(counter->string(), std::to_string(shown) + "%");
      ASSERT_TRUE(shown == lastSeen || shown == lastSeen + 1) << "frame " << f << " " << shown;
      ASSERT_GE(shown, 1);
      if (shown == 1 && lastSeen == 0) {
        EXPECT_EQ(eng::director().frameCount(), 66u);
      }
      lastSeen = shown;
    }
    quitOrMoved = eng::director().endRequested();
  }
  EXPECT_FALSE(quitOrMoved);
  EXPECT_EQ(lastSeen, 99);
  EXPECT_EQ(eng::director().frameCount(), c.mainScreenFrame);
  EXPECT_EQ(stack(), std::vector<std::string>{"MainScreen"});
  // A cut, not a fade.
  EXPECT_FALSE(eng::director().inTransition());
}

INSTANTIATE_TEST_SUITE_P(Host, StartupFill, ::testing::ValuesIn(kFillCases),
                         [](const auto& p) { return std::string(p.param.name); });

// The window's first frame waits only for the pages the start screen draws from: one small
// page of their own, the pictures found by their names as anywhere else.
TEST_F(ScreensTest, TheStartScreenDrawsFromOneSmallPageOfItsOwn) {
  launch();
  ASSERT_EQ(top(), "LoadingScreenStart");
  std::set<std::string> pages;
  std::function<void(eng::Node*)> walk = [&](eng::Node* n) {
    auto* s = dynamic_cast<eng::Sprite*>(n);
    if (auto* bar = dynamic_cast<eng::ProgressTimer*>(n)) s = bar->sprite();
    if (s && s->texture()) pages.insert(s->texture()->page()->name());
    for (auto& c : n->children()) walk(c.get());
  };
  walk(eng::director().runningScene());
  // The loader's other frames, which its animation shows next.
  for (const char* frame : {"load_loading_ani_2.png", "load_loading_ani_3.png"}) {
    eng::Ref<eng::Texture> t = eng::textureCache().get(frame);
    ASSERT_TRUE(t) << frame;
    pages.insert(t->page()->name());
  }
  ASSERT_EQ(pages.size(), 1u) << *pages.begin() << " and " << *pages.rbegin();
  EXPECT_EQ(pages.begin()->rfind("atlas/start-", 0), 0u) << *pages.begin();
  eng::Ref<eng::Texture> page = eng::textureCache().get(*pages.begin());
  ASSERT_TRUE(page);
  EXPECT_LE(page->width() * page->height(), 1400 * 1400) << "no wider than it needs to be";
}

struct LaunchCase {
  const char* name;
  bool storedBefore;   // "FirstTimeRateUs" left by an earlier launch
  bool armed;          // RateUsManage after the bar is full
  int ratingRequests;  // per transition loading screen
};

constexpr LaunchCase kLaunchCases[] = {
    {"FirstLaunch", false, false, 0},
    {"SecondLaunch", true, true, 1},
};

class RatePrompt : public ScreensTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(RatePrompt, FirstLaunchOnlyLeavesTheMarkLaterLaunchesAskOncePerTransitionScreen) {
  const LaunchCase& c = GetParam();
  if (c.storedBefore) storeSetting("FirstTimeRateUs", true);
  launch();
  driver.wait(7);
  ASSERT_EQ(top(), "MainScreen");
  EXPECT_EQ(RateUsManage, c.armed);
  settings->reload();
  EXPECT_TRUE(eng::settings().getBool("FirstTimeRateUs", false));

  // Two transition screens in a row: each asks at most once, 3 s after it opens.
  for (int level : {3, 4}) {
    LEVEL_NO = level;
    ASSERT_TRUE(eng::registry::jump("LodingScreen", 1));
    driver.frames(1);
    eng::jni::takeCallLog();
    double opened = eng::director().time();
    driver.wait(5.9);
    int requests = 0;
    for (auto& call : eng::jni::takeCallLog()) {
      if (call.name != "Review_Popup") continue;
      ++requests;
      EXPECT_NEAR(call.time - opened, 3.0, 1.0 / 60 + 1e-9);
    }
    EXPECT_EQ(requests, c.ratingRequests) << "LEVEL_NO " << level;
  }
}

INSTANTIATE_TEST_SUITE_P(Launches, RatePrompt, ::testing::ValuesIn(kLaunchCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace screenstest
