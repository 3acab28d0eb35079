// What could leave the boy's treatment unable to finish. The germs and the bubbles share one
// count of items done: a bubble popped while another step is armed would end the wrong step, so
// each kind of touch counts only in its own step. And a skeleton without its "Medicin" animation
// still swallows the tablet, so the next button always comes.
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/files.h"
#include "engine/skeleton/skeleton_node.h"
#include "game/app/globals.h"
#include "game/treatments/View5/view5_tables.h"
#include "tests/game_view5/view5_fixture.h"
#include "tests/support/game_launch.h"

namespace view5test {
namespace {

using eng::Vec2;

TEST_F(View5Test, ABubbleTappedOutsideTheBubbleStepChangesNothingAndTheStomachStillGetsClean) {
  struct Case {
    const char* name;
    Step upTo;
  };
  const Case cases[] = {
      {"while the germs are shot", Step::Germs},
      {"while the suction tool waits to be taken", Step::Suction},
      {"while the suction tool is tapped along the spots", Step::SuctionTaps},
      {"while the drain waits to be taken", Step::Drain},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(2);
    stomachUpTo(c.upTo);
    if (c.upTo == Step::SuctionTaps) suctionTaps(3);
    waitArmed();
    int step = view()->stepNumber, count = view()->stepCount, idle = view()->idleTouches();
    const eng::Sprite* bubble = view()->bubbles[2];
    driver.tap(bubble->position());
    driver.wait(0.5);
    EXPECT_EQ(bubble->opacity(), 255);
    EXPECT_EQ(view()->stepNumber, step);
    EXPECT_EQ(view()->stepCount, count);
    EXPECT_EQ(view()->idleTouches(), idle + 1);  // it got the soft "nothing here" answer

    // Played on to the end, every germ, spot, bubble and ulcer is still needed, and suffices.
    if (c.upTo == Step::SuctionTaps) {
      suctionTaps(4);
      play(Step::Drain, Step::Done);
    } else {
      play(c.upTo, Step::Done);
    }
    driver.wait(2);
    EXPECT_EQ(RSCENENO, 3);
  }
}

// The asset folder as baked, but with the boy's skeleton missing its "Medicin" animation.
std::filesystem::path FolderWithoutMedicin() {
  namespace fs = std::filesystem;
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  fs::path dir = fs::temp_directory_path() /
                 ("tc-view5-" + std::to_string(::getpid()) + "-" + info->name());
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::path baked = gametest::BakedAssetDir();
  for (const auto& e : fs::directory_iterator(baked))
    if (e.path().filename() != "PX_080520_Boy_2.json")
      fs::create_symlink(fs::absolute(e.path()), dir / e.path().filename());
  std::ifstream in(baked / "PX_080520_Boy_2.json");
  nlohmann::json doc = nlohmann::json::parse(in);
  doc["animations"].erase("Medicin");
  std::ofstream(dir / "PX_080520_Boy_2.json") << doc.dump();
  return dir;
}

// The tablet shrinks in his mouth for as long as the swallow lasts, then he smiles and, 1.5 s
// later, the next button comes; without a "Medicin" animation the swallow lasts 1.5 s.
TEST_F(View5Test, TheTabletIsSwallowedAndTheNextButtonComesAlsoWithoutAMedicinAnimation) {
  struct Case {
    const char* name;
    bool withMedicin;
  };
  for (const Case& c : {Case{"the baked skeleton", true}, Case{"no Medicin animation", false}}) {
    SCOPED_TRACE(c.name);
    std::filesystem::path folder;
    if (!c.withMedicin) {
      folder = FolderWithoutMedicin();
      eng::setAssetRoot(folder.string());
    }
    open(3);
    const eng::SkeletonNode* boy = view()->patient;
    ASSERT_TRUE(boy->isLoaded());
    ASSERT_EQ(boy->hasAnimation("Medicin"), c.withMedicin);
    double swallow = c.withMedicin ? boy->animationDuration("Medicin") : 1.5;
    cap();
    tablet();
    for (int i = 0; i < 60 && view()->holder->position() != view5::kZoneMouth; ++i) driver.frames(1);
    driver.frames(1);
    driver.wait(swallow - 0.1);
    EXPECT_GT(view()->holder->scale(), 0);  // still going down
    EXPECT_EQ(boy->currentAnimation(1), c.withMedicin ? "Medicin" : "Idel_eb_happy");
    EXPECT_TRUE(view()->nextButton->numberOfRunningActions() == 0);
    driver.wait(0.15);
    EXPECT_EQ(view()->holder->scale(), 0);
    EXPECT_EQ(boy->currentAnimation(1), "Idel_eb_happy");
    EXPECT_TRUE(view()->nextButton->numberOfRunningActions() > 0);  // on its way
    driver.wait(1.5);
    EXPECT_EQ(view()->nextButton->opacity(), 255);
    EXPECT_EQ(view()->nextButton->position(), (Vec2{710, 950.0f + BtnPosI5}));
    if (!folder.empty()) std::filesystem::remove_all(folder);
    eng::setAssetRoot(gametest::BakedAssetDir());
  }
}

}  // namespace
}  // namespace view5test
