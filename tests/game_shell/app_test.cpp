// The application's launch and life cycle, the layout conventions and the two sound forms.
#include <nlohmann/json.hpp>

#include "engine/debug_registry.h"
#include "game/app/game_application.h"
#include "game/app/globals.h"
#include "game/app/sound.h"
#include "game/app/tall_layout.h"
#include "tests/game_shell/shell_fixture.h"

namespace {

using shelltest::ShellTest;

// The starting design size of 320x480 is deliberately not the 768x1024 that launch is expected to
// set, so the check on designSize() can pass only if launch really changed it.
class AppTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    eng::director().reset();  // launch starts from an empty stage
    eng::director().setFrameSize({1080, 2400});
    eng::director().setDesignResolution({320, 480});
  }
};

TEST_F(AppTest, LaunchSetsUpTheStageAndRunsTheStartUpScreenInTheTallLayout) {
  GameApplication app;
  // Cleared before launch because the volume check below needs a background track that was started
  // with the sound off; the load value of MUSIC is 1.
  MUSIC = 0;
  ASSERT_TRUE(app.applicationDidFinishLaunching());

  EXPECT_EQ(GameApplication::createdViewName(), "Generator");
  EXPECT_TRUE(eng::director().hasView());
  EXPECT_EQ(WinSize, eng::Size(1080, 2400));
  EXPECT_EQ(ResolutionSize, eng::Size(1080, 2400));
  EXPECT_EQ(Device_Resosultion_Height, 2400);
  EXPECT_EQ(eng::director().designSize(), eng::Size(768, 1024));
  // The frame's 2400 / 1080 is about 2.22, far taller than the 1024 / 768 = 1.33 of the design
  // area, and that turns the tall-layout flag on.
  EXPECT_TRUE(iPhone5);

  auto plays = takeAudio();
  // Asserted, not just expected: plays[0] below would read past the end of an empty list.
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].file, "PX_080520_BGSFX.mp3");
  EXPECT_TRUE(plays[0].loop);
  EXPECT_EQ(plays[0].volume, 0.0f);  // sound off: the track still starts, silently
  EXPECT_EQ(soundID, plays[0].id);

  ASSERT_NE(eng::director().runningScene(), nullptr);
  EXPECT_EQ(eng::director().runningScene()->stackName(), "LoadingScreenStart");
}

TEST_F(AppTest, LaunchReusesAViewTheRunnerAlreadyMade) {
  // Stands for a runner that made its view before launch. Launch must then keep that view, and the
  // empty name shows that it created none of its own.
  eng::director().setHasView(true);
  GameApplication app;
  app.applicationDidFinishLaunching();
  EXPECT_EQ(GameApplication::createdViewName(), "");
  EXPECT_TRUE(eng::director().hasView());
}

TEST_F(AppTest, AskForTheDrawingContextAndPauseTheLoopInTheBackground) {
  GameApplication app;
  app.initGLContextAttrs();
  eng::GLContextAttrs a = eng::Application::glContextAttrs();
  // Packing the fields into two vectors lets one comparison cover all seven, matched by position:
  // 8 bits for each colour and alpha, 24 for depth, 8 for stencil and no multisampling.
  EXPECT_EQ((std::vector{a.red, a.green, a.blue, a.alpha, a.depth, a.stencil, a.multisamples}),
            (std::vector{8, 8, 8, 8, 24, 8, 0}));

  app.applicationDidEnterBackground();
  EXPECT_FALSE(eng::director().isAnimating());
  app.applicationWillEnterForeground();
  EXPECT_TRUE(eng::director().isAnimating());
  // The application stops and restarts only the director's loop. Neither change of state sends a
  // pause or resume for all sounds.
  EXPECT_TRUE(takeAudio("pauseAll").empty());
  EXPECT_TRUE(takeAudio("resumeAll").empty());
}

// Taken during static initialisation, before any test (or fixture) has touched a global.
const nlohmann::json kGlobalsAtLoad = [] {
  // Registration has to come first, because the registry is what globals() reads. The lambda is
  // called on the spot, so what it returns stays fixed however the tests change the globals later.
  RegisterGlobalsForDump();
  return eng::registry::globals();
}();

TEST(Globals, StartAtTheirLoadValuesAndShowInTheDump) {
  const nlohmann::json& g = kGlobalsAtLoad;
  nlohmann::json expected = {
      {"MUSIC", 1},
      {"LEVEL_NO", 0},
      {"LEVELVIEWNO", 1},
      {"RSCENENO", 1},
      {"ISMOREGAMES", true},
      {"iPhone5", false},
      {"BtnPosI5", 0},
      {"ToolPosI5", 0},
      {"soundID", 0},
      {"MuteSnd2", 0},
      {"RateUsManage", false},
      {"LockManage", false},
      {"StoreiconadX", 0.0},
      {"StoreiconadY", 0.0},
      {"WinSize", {{"width", 0.0}, {"height", 0.0}}},
      {"ResolutionSize", {{"width", 0.0}, {"height", 0.0}}},
      {"Device_Resosultion_Height", 0.0},
  };
  // Whole objects are compared, so a global added to the dump, dropped from it or renamed fails
  // here too, and the list above must be kept in step. The JSON library compares integers and
  // floats by value, so 0 and 0.0 count as equal.
  EXPECT_EQ(g, expected);
}

TEST_F(ShellTest, TallLayoutShrinksTheLayerVerticallyAndSetsTheOffsets) {
  iPhone5 = true;
  SetupTallLayout(layer);
  EXPECT_EQ(ToolPosI5, 120);
  EXPECT_EQ(BtnPosI5, 120);
  // Only y shrinks, around 512: a point at y 1024 lands at 921.6 and one at y 0 lands at 102.4.
  EXPECT_FLOAT_EQ(layer->scaleY(), 0.8f);
  EXPECT_FLOAT_EQ(layer->scaleX(), 1.0f);
  // About the centre: the middle of the design area stays where it was.
  eng::Vec2 mid = layer->convertToWorldSpace({384, 512});
  EXPECT_NEAR(mid.x, 384, 1e-3);
  EXPECT_NEAR(mid.y, 512, 1e-3);

  // The offsets are globals still holding 120 from the first half, so this half proves that they
  // are put back to 0. It needs a new layer because the first one is already scaled.
  iPhone5 = false;
  auto other = eng::Layer::create();
  SetupTallLayout(other);
  EXPECT_EQ(ToolPosI5, 0);
  EXPECT_EQ(BtnPosI5, 0);
  EXPECT_FLOAT_EQ(other->scaleY(), 1.0f);
}

TEST_F(ShellTest, TheTwoSoundFormsHonourTheSoundSwitch) {
  struct Row {
    int music;
    bool gated;
    int plays;
    float volume;
  };
  const Row rows[] = {
      {1, false, 1, 1.0f},
      {0, false, 1, 0.0f},  // starts silently
      {1, true, 1, 1.0f},
      {0, true, 0, 0.0f},  // nothing starts
  };
  for (const Row& r : rows) {
    MUSIC = r.music;
    // A marker no play has set. In the gated row with MUSIC 0 it must survive, which shows that a
    // skipped sound leaves the previous id in place.
    MuteSnd2 = -5;
    int id = 0;
    if (r.gated)
      PlaySwitchGated("tap.mp3");
    else
      id = PlayAtMusicVolume("tap.mp3");
    auto plays = takeAudio();
    SCOPED_TRACE(testing::Message() << "MUSIC " << r.music << (r.gated ? " gated" : " volume"));
    ASSERT_EQ(int(plays.size()), r.plays);
    if (r.plays) {
      EXPECT_EQ(plays[0].volume, r.volume);
      EXPECT_FALSE(plays[0].loop);
    }
    // The gated form reports its id through MuteSnd2, the other through its return value. The last
    // line may read plays[0] because the ungated form makes a play call even with the sound off.
    if (r.gated)
      EXPECT_EQ(MuteSnd2, r.plays ? plays[0].id : -5);
    else
      EXPECT_EQ(id, plays[0].id);
  }
}

TEST_F(ShellTest, BannerHeightAdjustsOnlyALayerAtTheTallLayoutScale) {
  struct Row {
    const char* what;
    float scaleY;
    const char* banner;
    float screenHeight;
    bool touched;  // anchor and y moved
    float scaleAfter;
  };
  // The banner's share of the screen height comes off the scale: 150 / 2400 = 0.0625, so 0.8
  // becomes 0.7375, and 240 / 2400 = 0.1 turns 0.81 into 0.71. An unreadable height or a screen
  // height of 0 takes nothing off, yet the anchor and y still move.
  const Row rows[] = {
      {"no tall layout", 1.0f, "150", 2400, false, 1.0f},
      {"just below", 0.79f, "150", 2400, false, 0.79f},
      {"no banner yet", 0.8f, "0", 2400, true, 0.8f},
      {"150 px on 2400", 0.8f, "150", 2400, true, 0.7375f},
      {"upper edge", 0.81f, "240", 2400, true, 0.71f},
      {"unreadable answer", 0.8f, "tall", 2400, true, 0.8f},
      {"screen height unknown", 0.8f, "150", 0, true, 0.8f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    shelltest::ShellTest::useHost({.bannerHeight = r.banner});
    Device_Resosultion_Height = r.screenHeight;
    // Each row needs a new layer, since the adjustment changes the scale, anchor and position in
    // place.
    auto node = eng::Layer::create();
    node->setScale(1.0f, r.scaleY);
    node->setPosition(0, 0);
    GameApplication::GetBannerHeight(node);
    EXPECT_FLOAT_EQ(node->scaleY(), r.scaleAfter);
    EXPECT_EQ(node->anchorPoint(), r.touched ? eng::Vec2(0.5f, 0) : eng::Vec2(0.5f, 0.5f));
    EXPECT_EQ(node->positionY(), r.touched ? 100 : 0);
  }
}

TEST_F(ShellTest, OnceTheBannerIsAppliedLaterAdjustmentsChangeNothing) {
  useHost({.bannerHeight = "150"});
  Device_Resosultion_Height = 2400;
  layer->setScaleY(0.8f);
  // The first call brings 0.8 down to 0.7375. That is below 0.79, which the table above shows is
  // already left alone, so the second and third calls subtract nothing more.
  for (int i = 0; i < 3; ++i) GameApplication::GetBannerHeight(layer);
  EXPECT_FLOAT_EQ(layer->scaleY(), 0.7375f);
}

}  // namespace
