/*
 * Launches the game for each test, opens a treatment scene at a phase, and turns a player's
 * gestures into script driver events. Positions are handed back in the running layer's space,
 * whatever node they came from. Open a scene first: the position helpers convert through scene(),
 * which is looked up anew from the director on each call.
 */
#include "tests/support/treatment_fixture.h"

#include "engine/debug_registry.h"
#include "engine/director.h"
#include "engine/log.h"
#include "game/effects/generator_class2.h"

namespace gametest {

using eng::Vec2;

namespace {

// Depth first, the node before its children. A hidden node is not a hit itself, but its children
// are still searched.
const eng::Node* findTagged(const eng::Node& n, int tag) {
  if (n.tag() == tag && n.isVisible()) return &n;
  for (auto& c : n.children())
    if (const eng::Node* hit = findTagged(*c, tag)) return hit;
  return nullptr;
}

// Counts hidden nodes too, so the count can be 1 while findTagged returns null.
int countTagged(const eng::Node& n, int tag) {
  int count = n.tag() == tag ? 1 : 0;
  for (auto& c : n.children()) count += countTagged(*c, tag);
  return count;
}

}  // namespace

void TreatmentTest::SetUp() {
  ResetProcess(BakedAssetDir(), /*hasView=*/true, /*seed=*/7);
  settings.emplace("game-treatment");
  ASSERT_NO_FATAL_FAILURE(LaunchGame(app));
  // Drops the launch's log lines, so missingAssets() reports only what came after it.
  eng::takeLogLines();
}

void TreatmentTest::TearDown() {
  // The director lets go of its scenes while the application still exists; the settings file is
  // removed last.
  eng::director().reset();
  app.reset();
  settings.reset();
}

const TreatmentScene* TreatmentTest::scene() {
  return dynamic_cast<const TreatmentScene*>(RunningLayer());
}

void TreatmentTest::open(const std::string& sceneClass, int phase) {
  ASSERT_TRUE(eng::registry::jump(sceneClass, phase));
  driver.frames(1);
  ASSERT_NE(scene(), nullptr);
  takeAudio("");
}

void TreatmentTest::waitArmed(double seconds) {
  // Time is counted at 60 frames a second: the default 6 s is at most 360 frames. Running out is a
  // non-fatal failure, so the test carries on.
  int frames = int(seconds * 60);
  for (int i = 0; i < frames; ++i) {
    driver.frames(1);
    if (scene() && !scene()->isBusy) return;
  }
  ADD_FAILURE() << "the scene did not arm its next step within " << seconds << " s";
}

Vec2 TreatmentTest::centre(const eng::Node* n) {
  eng::Rect b = n->boundingBox();
  Vec2 mid{b.midX(), b.midY()};
  const eng::Node* parent = n->parent();
  // A bounding box is in the parent's space, so a direct child of the layer needs no conversion;
  // deeper nodes go through world space.
  if (parent == scene() || parent == nullptr) return mid;
  return scene()->convertToNodeSpace(parent->convertToWorldSpace(mid));
}

const eng::Node* TreatmentTest::hintHand() {
  eng::Scene* s = eng::director().runningScene();
  return s ? findTagged(*s, GeneratorClass2::kHandTag) : nullptr;
}

int TreatmentTest::hintHands() {
  eng::Scene* s = eng::director().runningScene();
  return s ? countTagged(*s, GeneratorClass2::kHandTag) : 0;
}

Vec2 TreatmentTest::hintPoint() {
  const eng::Node* hand = hintHand();
  if (!hand) return {};
  const eng::Node* parent = hand->parent();
  if (parent == scene()) return hand->position();
  return scene()->convertToNodeSpace(parent->convertToWorldSpace(hand->position()));
}

void TreatmentTest::drag(Vec2 from, Vec2 to, bool lift) {
  driver.down(from);
  // Starts at 1 because the touch down already covers `from`: a drag from x 100 to 200 moves to
  // 110, 120 and so on up to 200.
  for (int i = 1; i <= 10; ++i)
    driver.move({from.x + (to.x - from.x) * i / 10.0f, from.y + (to.y - from.y) * i / 10.0f});
  if (lift) driver.up(to);
}

void TreatmentTest::rub(Vec2 finger, int n) {
  // Alternates 2 points left and right, starting left, so each move differs from the one before.
  for (int i = 0; i < n; ++i) driver.move({finger.x + (i % 2 ? 2.0f : -2.0f), finger.y});
}

std::vector<std::string> TreatmentTest::playedFiles() {
  std::vector<std::string> files;
  for (auto& c : takeAudio()) files.push_back(c.file);
  return files;
}

std::vector<std::string> TreatmentTest::missingAssets() {
  std::vector<std::string> missing;
  for (auto& line : eng::takeLogLines())
    if (line.find("missing asset") != std::string::npos) missing.push_back(line);
  return missing;
}

}  // namespace gametest
