// The scene-flow table: each event changes the director's stack as the table says.
#include <map>
#include <string>

#include "engine/check.h"
#include "engine/debug_registry.h"
#include "engine/log.h"
#include "game/app/globals.h"
#include "game/app/scene_flow.h"
#include "tests/game_shell/shell_fixture.h"

namespace {

using flow::Event;
using flow::Screen;
using shelltest::ShellTest;

// A scene whose stack name is the screen it stands for.
template <Screen S>
eng::Ref<eng::Scene> fakeScene() {
  struct Named : eng::Scene {
    std::string typeName() const override { return std::string(flow::ScreenName(S)); }
  };
  return eng::make<Named>();
}

class FlowTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    flow::SetSceneFactory(Screen::LoadingScreenStart, &fakeScene<Screen::LoadingScreenStart>);
    flow::SetSceneFactory(Screen::MainScreen, &fakeScene<Screen::MainScreen>);
    flow::SetSceneFactory(Screen::LevelScreen, &fakeScene<Screen::LevelScreen>);
    flow::SetSceneFactory(Screen::LodingScreen, &fakeScene<Screen::LodingScreen>);
    flow::SetSceneFactory(Screen::Ad_Popup, &fakeScene<Screen::Ad_Popup>);
    flow::SetSceneFactory(Screen::View1, &fakeScene<Screen::View1>);
    flow::SetSceneFactory(Screen::View2, &fakeScene<Screen::View2>);
    flow::SetSceneFactory(Screen::View3, &fakeScene<Screen::View3>);
    flow::SetSceneFactory(Screen::View4, &fakeScene<Screen::View4>);
    flow::SetSceneFactory(Screen::View5, &fakeScene<Screen::View5>);
  }

  // Names of the scenes on the stack, bottom first, once the change has taken effect.
  static std::string stackAfter(Event e) {
    flow::Go(e);
    frames(1);
    std::string out;
    for (auto& s : eng::director().sceneStack()) out += (out.empty() ? "" : " ") + s->stackName();
    return out;
  }
};

TEST_F(FlowTest, EachEventLeadsWhereTheTableSays) {
  struct Row {
    Event event;
    int levelViewNo, levelNo;
    const char* stack;
    bool fades;
  };
  const Row rows[] = {
      {Event::StartupLoaded, 1, 0, "MainScreen", false},
      {Event::MainPlay, 1, 0, "LevelScreen", true},
      {Event::PatientChosen, 4, 0, "View4", false},
      {Event::LevelHome, 1, 0, "MainScreen", true},
      {Event::LevelBack, 1, 0, "MainScreen", true},
      {Event::NextPatient, 1, 3, "LodingScreen", true},
      {Event::LastPatientDone, 1, 0, "LevelScreen", true},
      {Event::TransitionDone, 1, 0, "MainScreen", false},
      {Event::TransitionDone, 1, 1, "LevelScreen", false},
      {Event::TransitionDone, 1, 2, "View1", false},
      {Event::TransitionDone, 1, 6, "View5", false},
  };
  for (const Row& r : rows) {
    LEVELVIEWNO = r.levelViewNo;
    LEVEL_NO = r.levelNo;
    SCOPED_TRACE(r.stack);
    EXPECT_EQ(stackAfter(r.event), r.stack);
    EXPECT_EQ(eng::director().inTransition(), r.fades);
    frames(70);  // let any fade finish before the next row
  }
}

TEST_F(FlowTest, FadeDurationsComeFromTheTable) {
  EXPECT_EQ(flow::transitionFor(Event::MainPlay).fade, 0.5f);
  EXPECT_EQ(flow::transitionFor(Event::LevelHome).fade, 1.0f);
  EXPECT_EQ(flow::transitionFor(Event::PatientChosen).fade, 0.0f);
  EXPECT_LT(flow::transitionFor(Event::StartupLoaded).fade, 0.0f);
}

TEST_F(FlowTest, ThePopupIsPushedOverTheTreatmentAndLeftEitherWay) {
  LEVEL_NO = 3;
  stackAfter(Event::TransitionDone);
  EXPECT_EQ(stackAfter(Event::TreatmentPause), "View2 Ad_Popup");
  EXPECT_EQ(stackAfter(Event::PopupNo), "View2");
  stackAfter(Event::TreatmentPause);
  // Leaving releases the treatment underneath too: nothing can pop back to it.
  EXPECT_EQ(stackAfter(Event::PopupYes), "LevelScreen");
}

TEST_F(FlowTest, MainScreenBackQuits) {
  flow::Go(Event::MainBack);
  EXPECT_TRUE(eng::director().endRequested());
}

TEST_F(FlowTest, ASelectorOutsideItsTableFallsBackToTheMainScreen) {
  LEVEL_NO = 9;
  EXPECT_EQ(stackAfter(Event::TransitionDone), "MainScreen");
  LEVELVIEWNO = 0;
  EXPECT_EQ(stackAfter(Event::PatientChosen), "MainScreen");
  EXPECT_EQ(eng::takeLogLines().size(), 2u);
}

TEST_F(FlowTest, AnUnregisteredSceneComesUpAsANamedPlaceholder) {
  flow::SetSceneFactory(Screen::View3, nullptr);
  LEVELVIEWNO = 3;
  EXPECT_EQ(stackAfter(Event::PatientChosen), "View3");
  EXPECT_EQ(eng::takeLogLines().size(), 1u);
}

TEST_F(FlowTest, JumpStartsAnySceneAtOneOfItsPhases) {
  flow::SetSceneFactory(Screen::View3, &fakeScene<Screen::View3>, 5);
  flow::InstallJumpHandler();
  EXPECT_TRUE(eng::registry::jump("View3", 4));
  frames(1);
  EXPECT_EQ(RSCENENO, 4);
  EXPECT_EQ(eng::director().runningScene()->stackName(), "View3");
  struct Row {
    const char* scene;
    int phase;
    const char* why;
  };
  const Row refused[] = {
      {"View9", 1, "unknown scene View9"},
      {"View3", 0, "View3 has phases 1 to 5"},
      {"View3", 6, "View3 has phases 1 to 5"},
      {"MainScreen", 2, "MainScreen has only phase 1"},
  };
  for (const Row& r : refused) {
    std::string why;
    EXPECT_FALSE(eng::registry::jump(r.scene, r.phase, &why)) << r.scene << " " << r.phase;
    EXPECT_EQ(why, r.why);
  }
  EXPECT_EQ(RSCENENO, 4);
}

// The registry lists every scene class with its phases; a stand-in (a patient not built yet) and
// an unregistered class are marked, so the review page can leave them out.
TEST_F(FlowTest, TheRegistryListsEveryScenesPhasesAndMarksStandIns) {
  flow::SetSceneFactory(Screen::View3, &fakeScene<Screen::View3>, 5);
  flow::SetStandInFactory(Screen::View4, &fakeScene<Screen::View4>);
  flow::SetSceneFactory(Screen::View5, nullptr);
  flow::InstallJumpHandler();
  std::map<std::string, eng::registry::SceneInfo> byName;
  for (auto& info : eng::registry::scenes()) byName[info.name] = info;
  ASSERT_EQ(byName.size(), size_t(flow::kScreenCount));
  EXPECT_EQ(byName["View3"].phases, 5);
  EXPECT_FALSE(byName["View3"].standIn);
  EXPECT_TRUE(byName["View4"].standIn);
  EXPECT_TRUE(byName["View5"].standIn);
  EXPECT_FALSE(byName["MainScreen"].standIn);
  EXPECT_TRUE(eng::registry::jump("View4", 1)) << "a stand-in still plays";
}

// An event the table does not know is a programmer error: checks are fatal in tests, and where
// they are not, the event changes nothing (it used to act out the first row of the table).
TEST_F(FlowTest, AnEventWithNoRowIsCaughtAndChangesNothing) {
  const auto unknown = static_cast<Event>(999);
  EXPECT_DEATH(flow::Go(unknown), "a flow event with no row");
  eng::setChecksFatal(false);
  std::string before = stackAfter(Event::StartupLoaded);
  EXPECT_EQ(stackAfter(unknown), before);
  eng::setChecksFatal(true);
}

}  // namespace
