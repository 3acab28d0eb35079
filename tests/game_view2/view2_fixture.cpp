/*
 * Plays the face's treatment through touches alone, reading the view only to learn where things
 * lie. Each step function expects its step to be armed and, through waitArmed, returns once the
 * next touch can count, so faceUpTo can chain them in order. The box helpers instead poll the
 * falling boxes frame by frame.
 */
#include "tests/game_view2/view2_fixture.h"

#include <algorithm>

#include "game/treatments/View2/view2_tables.h"

namespace view2test {

using eng::Vec2;
using namespace view2;

void View2Test::bring(const eng::Node* tool, Vec2 target, Vec2 probe, bool lift) {
  drag(tool->position(), target - probe, lift);
}

// Moves alternate 2 left and 2 right of the spot, so no two in a row land on the same point. The
// finger must already be down and stays down afterwards.
void View2Test::rubAt(Vec2 target, Vec2 probe, int moves) {
  Vec2 finger = target - probe;
  for (int i = 0; i < moves; ++i) driver.move({finger.x + (i % 2 ? 2.0f : -2.0f), finger.y});
}

void View2Test::openers() {
  bring(view()->tool2, kZoneRightOpener, kOpenerProbe[0]);
  waitArmed();
  bring(view()->tool21, kZoneFace, kOpenerProbe[1]);
  waitArmed();
}

void View2Test::towel() {
  driver.down(view()->tool3->position());
  for (const eng::Sprite* spot : view()->towelSpots()) rubAt(spot->position(), kTowelProbe, 62);
  driver.up(view()->tool3->position());
  waitArmed();
}

void View2Test::shower() {
  driver.down(view()->tool4->position());
  for (const eng::Sprite* spot : view()->showerSpots()) rubAt(spot->position(), kShowerProbe, 62);
  driver.up(view()->tool4->position());
  waitArmed();
}

void View2Test::laser() {
  driver.down(view()->tool5->position());
  for (const eng::Sprite* spot : view()->pimple) driver.move(spot->position() - kLaserProbe);
  // The fourth zap ends the hold by itself; this lets the beam go out before the finger lifts.
  driver.wait(0.3);
  driver.up(view()->pimple[3]->position() - kLaserProbe);
  waitArmed();
}

void View2Test::dropper() {
  bring(view()->tool6, view()->greenPimple[0]->position(), kDropperNozzle);
  waitArmed();
  for (int i = 0; i < 4; ++i) {
    driver.tap(view()->dropper->position());
    waitArmed();
  }
}

void View2Test::kit() {
  driver.tap(view()->tool7->position());  // the cap
  waitArmed();
  for (const eng::Sprite* spot : view()->blackhead) {
    driver.down(view()->tool7->position());
    driver.move(spot->position() - kTweezersProbe);
    driver.move(view()->dustbin->position() - kTweezersProbe);
    driver.up(view()->dustbin->position() - kTweezersProbe);
    waitArmed();
  }
}

void View2Test::trimmer() {
  driver.down(view()->tool8->position());
  for (const eng::Sprite* spot : view()->trimmerSpots()) rubAt(spot->position(), kTrimmerProbe, 62);
  driver.up(view()->tool8->position());
  waitArmed();
}

void View2Test::faceUpTo(Step next) {
  waitArmed();
  // Relies on Step being declared in playing order: Step::Laser plays openers, towel and shower,
  // then stops.
  if (next > Step::Openers) openers();
  if (next > Step::Towel) towel();
  if (next > Step::Shower) shower();
  if (next > Step::Laser) laser();
  if (next > Step::Dropper) dropper();
  if (next > Step::Kit) kit();
  if (next > Step::Trimmer) trimmer();
}

// Gives up after 1800 frames with a non-fatal failure and a null result, so callers must check
// before using the box.
const eng::Sprite* View2Test::nextBox(bool bad) {
  for (int frame = 0; frame < 60 * 30; ++frame) {
    for (const eng::Sprite* box : view()->boxes)
      if (box->opacity() == 255 && (box->tag() == kBadBox) == bad && box->positionY() > 400)
        return box;
    driver.frames(1);
  }
  ADD_FAILURE() << "no " << (bad ? "bad" : "good") << " box came in 30 s";
  return nullptr;
}

void View2Test::catchBox(const eng::Sprite* box) {
  float y = view()->bone->positionY();
  // A box that falls past the bone stops below the screen, at y -291.
  for (int frame = 0; frame < 60 * 4 && box->opacity() == 255 && box->positionY() > -250; ++frame)
    driver.move({std::clamp(box->positionX(), kBoneLeftmost, kBoneRightmost), y});
}

}  // namespace view2test
