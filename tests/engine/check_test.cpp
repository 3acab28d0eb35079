// Programmer errors: each one is caught where it happens. Test programs make checks fatal; these
// tests turn that off for a moment to see the release build's one log line, and show once that
// a fatal check stops the program.
#include <functional>

#include "engine/actions.h"
#include "engine/check.h"
#include "engine/sprite.h"
#include "fixture.h"

namespace eng::test {
namespace {

struct NonFatal {
  NonFatal() { setChecksFatal(false); }
  ~NonFatal() { setChecksFatal(true); }
};

int checkLines() {
  int n = 0;
  for (auto& line : takeLogLines()) n += line.rfind("check failed: ", 0) == 0;
  return n;
}

TEST_F(EngineTest, ProgrammerErrorsLogOneLineWhereChecksAreNotFatal) {
  struct Case {
    const char* name;
    std::function<void(Node&)> mistake;
  };
  const Case cases[] = {
      {"null child", [](Node& n) { n.addChild(nullptr); }},
      {"node added to itself", [](Node& n) { n.addChild(&n); }},
      {"null step in a sequence",
       [](Node& n) {
         n.runAction(sequence({delay(1), nullptr}));
       }},
      {"null part of a spawn",
       [](Node& n) {
         n.runAction(spawn({nullptr, delay(1)}));
       }},
  };
  NonFatal nonFatal;
  takeLogLines();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.mistake(*layer);
    EXPECT_EQ(checkLines(), 1);
  }
  // And the program goes on as before: the good step of the sequence still runs.
  frames(1);
  EXPECT_EQ(layer->childCount(), 0u);
}

TEST_F(EngineTest, AFatalCheckStopsTheProgram) {
  ASSERT_TRUE(checksFatal());
  EXPECT_DEATH(layer->addChild(nullptr), "check failed: addChild with a null child");
}

#ifdef TC_CHECKS_FATAL
// Only the sanitizer build looks for this: a raw pointer kept by a callback, used to drive a
// node after it was taken out of its scene, starts actions that will never run.
TEST_F(EngineTest, DrivingANodeTakenOutOfItsSceneIsReported) {
  Ref<Sprite> kept = Sprite::create();
  layer->addChild(kept);
  Ref<Node> child = Node::create();
  kept->addChild(child);
  kept->removeFromParent();
  EXPECT_DEATH(
      {
        kept->runAction(delay(1));
        frames(1);
      },
      "taken out of its scene");
  EXPECT_DEATH(
      {
        child->scheduleOnce([](float) {}, 1, "k");
        frames(1);
      },
      "taken out of its scene");
  // Set up while out and put back in the same frame: fine.
  kept->runAction(delay(1));
  layer->addChild(kept);
  frames(1);
}
#endif

}  // namespace
}  // namespace eng::test
