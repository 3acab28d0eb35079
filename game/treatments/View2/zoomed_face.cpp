// Screen 2 of the skin patient: the face close up with every spot, tool and prop the treatment
// uses, the progress bar that the rubbing steps fill, the rubbing rule, and the first four
// steps: the two openers set on the face, the towel over the red dirt and the shower over the
// yellow and green dirt.
#include <string>

#include "engine/actions.h"
#include "engine/clipping_node.h"
#include "game/app/globals.h"
#include "game/app/sound.h"
#include "game/effects/generator_class2.h"
#include "game/treatments/View2/View2.h"
#include "game/treatments/View2/view2_tables.h"

using namespace eng;
using namespace view2;

namespace {

// Indexed by side, 0 for the right opener and 1 for the left, like kOpenerSet, kOpenerPulledAside
// and kOpenerProbe. The same picture serves the opener in the hand and the one set on the face.
constexpr const char* kOpenerInHand[2] = {"PX_080520_V2_Use2.png", "PX_080520_V2_Use21.png"};

// The x-ray window: a clipping node whose square follows its stencil node, so the window can be
// moved (and glide) like any node while the skeleton behind it stays put.
class XrayWindow : public ClippingNode {
 public:
  // May be null, in which case no window rectangle is added. Otherwise its position is the
  // window's lower left corner, not its middle.
  Node* stencil = nullptr;
  void visit(Renderer& r, const Affine& parentWorld) override {
    // The rectangle is rebuilt on every visit, so the old one has to go first or the windows would
    // pile up along the path of the scanner.
    clearStencil();
    if (stencil)
      addStencilRect({stencil->position().x, stencil->position().y, kXrayWindow, kXrayWindow});
    // Drawing comes last, so the skeleton is clipped by this frame's rectangle and the window does
    // not lag behind the scanner.
    ClippingNode::visit(r, parentWorld);
  }
};

// Hands the same sprite back, so that a node can be created, hidden and stored in one expression.
Sprite* hidden(Sprite* s) {
  s->setVisible(false);
  return s;
}

// A tool at scale 0 still counts as visible; bringToTray grows it when its step comes.
Sprite* atScaleZero(Sprite* s) {
  s->setScale(0);
  return s;
}

// The emitter is a child of the tool's picture, so it travels with the tool, and it starts hidden:
// the caller decides when it shows.
ParticleSystem* emitterOn(Node* parent, const std::string& file, Vec2 at, bool relative) {
  Ref<ParticleSystem> ps = ParticleSystem::create(file);
  ps->setPosition(at);
  if (relative) ps->setPositionType(ParticlePositionType::Relative);
  parent->addChild(ps, -1);
  ps->setVisible(false);
  // The local reference ends here; the parent's child list keeps the emitter alive behind the raw
  // pointer.
  return ps.get();
}

}  // namespace

// Makes every node of the screen once, hidden, at scale 0 or off screen. Later steps only show,
// move and scale these nodes; the shower's spray is the exception, made anew at each take.
void View2::buildZoomedFace() {
  Vec2 mid = buildFace();
  Gen.GetSprite(zoomFace, 1, "PX_080520_V2_ZoomInj.png", mid);
  Gen.GetSprite(zoomFace, 1, "PX_080520_V2_ZoomLips2.png", mid);
  nose = hidden(Gen.GetSprite(zoomFace, 1, "PX_080520_V2_ZoomNose.png", mid));

  for (int i = 0; i < 2; ++i)
    redDirt[i] = hidden(Gen.GetSprite(
        this, 1, "PX_080520_V2_RedDirt" + std::to_string(i + 1) + ".png", kRedDirt[i]));
  for (int i = 0; i < 2; ++i)
    hair[i] = hidden(
        Gen.GetSprite(this, 1, "PX_080520_V2_Hair" + std::to_string(i + 1) + ".png", kHair[i]));
  // Two pictures serve four spots: i = 2 gives 2 % 2 + 1 = 1 and i = 3 gives 2, and the flip and
  // the turn below set the copies apart.
  for (int i = 0; i < 4; ++i)
    yellowDirt[i] = hidden(Gen.GetSprite(
        this, 1, "PX_080520_V2_YellowDirt" + std::to_string(i % 2 + 1) + ".png", kYellowDirt[i]));
  yellowDirt[2]->setFlipX(true);
  yellowDirt[3]->setRotation(50);
  for (int i = 0; i < 2; ++i)
    greenDirt[i] = hidden(Gen.GetSprite(
        this, 1, "PX_080520_V2_GreenDirt" + std::to_string(i + 1) + ".png", kGreenDirt[i]));
  for (int i = 0; i < 4; ++i) {
    pimple[i] = hidden(Gen.GetSprite(this, 1, "PX_080520_V2_Pimple.png", kPimples[i].at));
    pimple[i]->setRotation(kPimples[i].rotation);
  }
  for (int i = 0; i < 4; ++i) {
    greenPimple[i] =
        hidden(Gen.GetSprite(this, 1, "PX_080520_V2_GreenPimple.png", kGreenPimples[i].at));
    greenPimple[i]->setRotation(kGreenPimples[i].rotation);
  }
  // These stay hidden when showSpots runs; tapDropper reveals them one at a time, each over the
  // green pimple it replaces.
  for (int i = 0; i < 4; ++i)
    driedPimple[i] =
        hidden(Gen.GetSprite(this, 1, "PX_080520_V2_PimpleD.png", kGreenPimples[i].at));
  for (int i = 0; i < 4; ++i) {
    blackhead[i] = hidden(Gen.GetSprite(this, 1, "PX_080520_V2_Dirt.png", kBlackheads[i].at));
    blackhead[i]->setRotation(kBlackheads[i].rotation);
  }
  for (int i = 0; i < 2; ++i)
    placedOpener[i] = hidden(Gen.GetSprite(this, 1, kOpenerInHand[i], kOpenerSet[i]));

  tray = Gen.GetSprite(this, 1, "PX_080520_V2_Tray.png", kTrayAt);
  tool2 = atScaleZero(Gen.GetSprite(this, 1, "PX_080520_V2_Tool2.png", kTool2At));
  tool21 = atScaleZero(Gen.GetSprite(this, 1, "PX_080520_V2_Tool21.png", kTool21At));
  tool3 = atScaleZero(Gen.GetSprite(this, 1, "PX_080520_V2_Tool3.png", kTool3At));
  tool4 = atScaleZero(Gen.GetSprite(this, 1, "PX_080520_V2_Tool4.png", kTool4At));
  tool5 = atScaleZero(Gen.GetSprite(this, 1, "PX_080520_V2_Tool5.png", kTool5At));
  tool6 = atScaleZero(Gen.GetSprite(this, 1, "PX_080520_V2_Tool6.png", kTool6At));
  tool7 = atScaleZero(Gen.GetSprite(this, 1, "PX_080520_V2_Tool7U.png", kTool7At));
  // The kit's parts are children of tool7, so they grow and shrink with it and their positions are
  // in its own space. Touches on them must be converted first, as faceTouchBegan does.
  Vec2 kitMid = Gen.GetCenter(tool7);
  Gen.GetSprite(tool7, 1, "PX_080520_V2_Tool7B.png", kitMid, -1);
  tweezersPart = Gen.GetSprite(tool7, 1, "PX_080520_V2_Tool7M.png", kitMid, -1);
  cap = Gen.GetSprite(tool7, 1, "PX_080520_V2_Tool7C.png", kitMid);
  tool8 = atScaleZero(Gen.GetSprite(this, 1, "PX_080520_V2_Tool8.png", kTool8At));
  tool9 = atScaleZero(Gen.GetSprite(this, 1, "PX_080520_V2_Tool9.png", kTool9At));
  dustbin = Gen.GetSprite(this, 1, "PX_080520_V2_DustbinU.png", kDustbinOut);
  Gen.GetSprite(dustbin, 1, "PX_080520_V2_DustbinB.png", Gen.GetCenter(dustbin), -1);
  // Starts without a picture. The two openers and the towel take turns with this one node, so each
  // must have left it before the next is taken.
  holder = Gen.GetSprite(this);

  shower = Gen.GetSprite(this, 1, "PX_080520_V2_Use5.png", kOffScreen);
  // The anchor is the point that setPosition puts under the finger, here 84% of the way up the
  // picture. Moving it would also call for a new kShowerProbe.
  shower->setAnchorPoint(kShowerAnchor);
  laser = Gen.GetSprite(this, 1, "PX_080520_V2_Use6.png", kOffScreen);
  laser->setAnchorPoint(kLaserAnchor);
  laserBeam = emitterOn(laser, "PX_080520_V2_LaserParticle.plist", kLaserBeamAt, true);
  dropper = Gen.GetSprite(this, 1, "PX_080520_V2_Use7U.png", kOffScreen);
  Vec2 dropperMid = Gen.GetCenter(dropper);
  Gen.GetSprite(dropper, 1, "PX_080520_V2_Use7B.png", dropperMid, -1);
  Gen.GetSprite(dropper, 1, "PX_080520_V2_Use7M1.png", dropperMid, -1);
  drop = hidden(Gen.GetSprite(dropper, 1, "PX_080520_V2_Use7Drop.png", kDropAt, -1));
  tweezers = Gen.GetSprite(this, 1, "PX_080520_V2_Use8.png", kOffScreen);
  tipDirt = hidden(Gen.GetSprite(tweezers, 1, "PX_080520_V2_Dirt.png", kTipDirtAt));
  tipDirt->setRotation(-60);
  trimmer = Gen.GetSprite(this, 1, "PX_080520_V2_Use9.png", kOffScreen);
  trimmer->setAnchorPoint(kTrimmerAnchor);
  trimmerHairs = emitterOn(trimmer, "PX_080520_View2_HairPar1.plist", kTrimmerHairsAt, false);
  // The layers matter: back at 7, x-ray window at 8, top at 9, so the skeleton shows between the
  // two halves of the scanner.
  scannerTop = Gen.GetSprite(this, 1, "PX_080520_V2_Use10U.png", kOffScreen, 9);
  scannerBack = Gen.GetSprite(this, 1, "PX_080520_V2_Use10B.png", kOffScreen, 7);
  Ref<XrayWindow> window = make<XrayWindow>();
  addChild(window, 8);
  xray = window.get();
  Sprite* corner = Gen.GetSprite(xray);
  corner->setPosition(kOffScreen);
  // Both pointers name the same node, so whatever moves xrayStencil, placeScanner or a glide,
  // moves the clip too.
  window->stencil = xrayStencil = corner;
  Gen.GetSprite(xray, 1, "PX_080520_V2_Skeleton.png", {384, 512})->setColor({255, 255, 255});
  buildProgressBar(kBarParked, 0);

  // Only the two openers come to the tray at once; every other tool waits for the step before it
  // to finish.
  tool2->runAction(easeBackOut(scaleTo(0.5, 1.0f)));
  tool21->runAction(easeBackOut(scaleTo(0.5, 1.0f)));
}

// --- the bar and the tray ---

void View2::barIn() {
  PlaySwitchGated("entry_sfx.mp3");
  // The move is relative, 1066 - 1766 = -700 points, so barIn and barOut must alternate: two calls
  // in a row would carry the bar 1400 points.
  progressBack->runAction(easeBackOut(moveBy(0.5, kBarShown - kBarParked)));
}

void View2::barOut() {
  PlaySwitchGated("exit_sfx.mp3");
  // The bar is emptied only once it is out of sight, so the child sees it leave full.
  progressBack->runAction(sequence(easeBackIn(moveBy(0.5, kBarParked - kBarShown)),
                                   call([this] { progressBar->setPercentage(0); })));
}

void View2::bringToTray(Sprite* tool) {
  tool->runAction(easeBackOut(scaleTo(0.5, 1.0f)));
}

void View2::sendFromTray(Sprite* tool) {
  tool->runAction(easeBackIn(scaleTo(0.5, 0.0f)));
}

// --- rubbing: the towel, the shower and the trimmer ---

int View2::rubSpots(std::span<Sprite* const> spots, double increment,
                    const std::function<void(Sprite*)>& worked,
                    const std::function<void()>& finishing) {
  int finished = 0;
  // Read once for the whole group, so the caller must place touchProbe before calling.
  Rect probe = touchProbe->boundingBox();
  for (Sprite* spot : spots) {
    // Finished spots are at 0 and drop out here. What passes has at least 10, so taking off 4
    // cannot wrap below zero.
    if (spot->opacity() < kRubFloor || !probe.intersectsRect(spot->boundingBox())) continue;
    // A spot starting at 255 takes 62 moves: after 61 it is at 11, still above the floor, and the
    // next brings it to 7, which is done.
    spot->setOpacity(uint8_t(spot->opacity() - kRubStep));
    float bar = float(double(progressBar->percentage()) + increment);
    // Full rubbing stops just short: two towel spots give 2 x 62 x 0.78 = 96.72, and six shower
    // spots at 0.26 give the same. That is why the callers set 100 themselves at the end.
    progressBar->setPercentage(bar > 100 ? 100 : bar);
    rubFeedback(touchProbe->position());
    // Runs before the finished test, so on a spot's last move worked comes first and finishing can
    // undo it, as the trimmer does with its hairs and sound.
    if (worked) worked(spot);
    if (spot->opacity() > kRubFloor) continue;
    if (finishing) finishing();
    spot->setOpacity(0);
    // The count outlives this call and a tool put down halfway, so the callers compare it with
    // their number of spots and reset it when the step ends.
    ++stepCount;
    ++finished;
    Gen.PlayCompPar(this, spot->position(), true);
  }
  return finished;
}

// --- touch routing of screen 2: the armed tool takes the touch ---

void View2::faceTouchBegan(Vec2 p, Vec2 world) {
  // The kit's cap and tweezers are tested in the kit's own space, and only once they are armed:
  // before its step the kit is at scale 0, and a touch must not be turned through that.
  auto takeFromKit = [&](Sprite* part) {
    if (isBusy || part->opacity() != 254) return false;
    return takeArmed(part, tool7->convertToNodeSpace(world));
  };
  // The chain stops at the first node that takes the touch. The dropper and the tweezers are
  // tested apart from their tray items because they can also be touched while waiting over the
  // face.
  if (takeArmed(tool2, p))
    takeOpener(0, p);
  else if (takeArmed(tool21, p))
    takeOpener(1, p);
  else if (takeArmed(tool3, p))
    takeTowel(p);
  else if (takeArmed(tool4, p))
    takeShower(p);
  else if (takeArmed(tool5, p))
    takeLaser(p);
  else if (takeArmed(tool6, p))
    takeDropper(p);
  else if (takeArmed(dropper, p))
    tapDropper();
  else if (takeFromKit(cap))
    tapCap();
  else if (takeFromKit(tweezersPart))
    takeTweezers(p, true);
  else if (takeArmed(tweezers, p))
    takeTweezers(p, false);
  else if (takeArmed(tool8, p))
    takeTrimmer(p);
  else if (takeArmed(tool9, p))
    takeScanner(p);
}

// The in-hand flag alone ties the finger to a tool. A move handler that reaches its goal clears
// the flag, and the rest of the drag then does nothing.
void View2::faceTouchMoved(Vec2 p) {
  if (inHandTool2)
    moveOpener(0, p);
  else if (inHandTool21)
    moveOpener(1, p);
  else if (inHandTool3)
    moveTowel(p);
  else if (inHandTool4)
    moveShower(p);
  else if (inHandTool5)
    moveLaser(p);
  else if (inHandTool6)
    moveDropper(p);
  else if (inHandTweezers)
    moveTweezers(p);
  else if (inHandTool8)
    moveTrimmer(p);
  else if (inHandTool9)
    moveScanner(p);
}

// Only a tool still in hand is sent back; one that has finished its work has already cleared its
// flag and is gliding on its own.
void View2::faceTouchEnded(Vec2) {
  if (inHandTool2)
    returnOpener(0);
  else if (inHandTool21)
    returnOpener(1);
  else if (inHandTool3)
    returnTowel();
  else if (inHandTool4)
    returnShower();
  else if (inHandTool5)
    returnLaser();
  else if (inHandTool6)
    returnDropper();
  else if (inHandTweezers)
    liftTweezers();
  else if (inHandTool8)
    returnTrimmer();
  else if (inHandTool9)
    returnScanner();
}

// --- steps 1 and 2: the openers ---

void View2::takeOpener(int side, Vec2 p) {
  (side == 0 ? inHandTool2 : inHandTool21) = true;
  (side == 0 ? tool2 : tool21)->setVisible(false);
  holder->setTexture(kOpenerInHand[side]);
  holder->setPosition(p);
}

void View2::moveOpener(int side, Vec2 p) {
  holder->setPosition(p);
  // The probe sits at the opener's working end: for the right one, a finger at (593, 598) puts it
  // at (419, 604).
  touchProbe->setPosition(p + kOpenerProbe[side]);
  // Past this test the flag is cleared before the glide starts, so further moves cannot start a
  // second glide and lifting the finger cannot call returnOpener.
  if (!touchProbe->boundingBox().intersectsRect(targetZone->boundingBox())) return;
  (side == 0 ? inHandTool2 : inHandTool21) = false;
  Sprite* placed = placedOpener[side];
  if (side == 0) {
    // The holder ends exactly where the placed opener waits hidden, so swapping one for the other
    // shows no jump.
    holder->runAction(sequence(moveTo(0.5, kOpenerSet[0]), place(kOffScreen), call([placed] {
                                 PlayAtMusicVolume("PX_080520_PluckerPut.mp3");
                                 placed->setVisible(true);
                               })));
    // The 0.7 s pause outlasts the 0.5 s glide, so the holder is free before the left opener can
    // need it.
    handOver(2);
    return;
  }
  // The left opener arms nothing itself: showSpots does that, after the 0.5 s glide and a further
  // 0.2 s.
  holder->runAction(sequence(moveTo(0.5, kOpenerSet[1]), place(kOffScreen), call([this, placed] {
                               PlayAtMusicVolume("PX_080520_PluckerPut.mp3");
                               placed->setVisible(true);
                               barIn();
                               nose->runAction(sequence(delay(0.2), call([this] { showSpots(); })));
                             })));
}

void View2::returnOpener(int side) {
  (side == 0 ? inHandTool2 : inHandTool21) = false;
  Sprite* item = side == 0 ? tool2 : tool21;
  holder->runAction(sequence(moveTo(0.5, item->position()), place(kOffScreen),
                             call([item] { item->setVisible(true); })));
  handOver(side == 0 ? 1 : 2);
}

// Both openers are set: the face shows everything there is to treat.
void View2::showSpots() {
  nose->setVisible(true);
  // The groups are listed by size, since the inner loop's bound must match the array behind each
  // bare pointer: two here, four below.
  for (auto* group : {redDirt.data(), hair.data(), greenDirt.data()})
    for (int i = 0; i < 2; ++i) group[i]->setVisible(true);
  for (auto* group : {pimple.data(), greenPimple.data(), blackhead.data(), yellowDirt.data()})
    for (int i = 0; i < 4; ++i) group[i]->setVisible(true);
  placedOpener[0]->setPosition(kOpenerPulledAside[0]);
  placedOpener[1]->setPosition(kOpenerPulledAside[1]);
  bringToTray(tool3);
  handOver(3);
}

// --- step 3: the towel on the red dirt ---

void View2::takeTowel(Vec2 p) {
  inHandTool3 = true;
  // Unlike the other tools, the towel's tray item stays visible and only changes its picture, so
  // both ways back must restore it.
  tool3->setTexture("PX_080520_V2_Tool31.png");
  holder->setTexture("PX_080520_V2_Use4.png");
  holder->setPosition(p);
}

void View2::moveTowel(Vec2 p) {
  holder->setPosition(p);
  touchProbe->setPosition(p + kTowelProbe);
  int done = rubSpots(towelSpots(), kTowelIncrement,
                      [this](Sprite*) { startLoopSound("PX_080520_V2_towelrubSFX.mp3"); });
  // Returns the spots finished by this move alone, so the towel's picture changes only when a spot
  // is done, while stepCount tells whether it was the last.
  if (done == 0) return;
  stopLoopSound();
  if (stepCount < 2) {
    holder->setTexture("PX_080520_V2_Use41.png");
    return;
  }
  holder->setTexture("PX_080520_V2_Use42.png");
  progressBar->setPercentage(100);
  barOut();
  // The shower counts with the same field; a leftover 2 would end its step after four spots
  // instead of six.
  stepCount = 0;
  inHandTool3 = false;
  holder->runAction(sequence(
      moveTo(0.5, tool3->position()), place(kOffScreen),
      call([this] { tool3->setTexture("PX_080520_V2_Tool3.png"); }), delay(0.2), call([this] {
        // The bar returns 0.5 + 0.2 + 0.5 = 1.2 s after barOut began. That move takes 0.5 s, so
        // the two do not overlap and the bar is already empty.
        tool3->runAction(sequence(easeBackIn(scaleTo(0.5, 0.0f)), call([this] { barIn(); })));
        bringToTray(tool4);
        handOver(4);
      })));
}

void View2::returnTowel() {
  inHandTool3 = false;
  stopLoopSound();
  holder->runAction(sequence(moveTo(0.5, tool3->position()), place(kOffScreen),
                             call([this] { tool3->setTexture("PX_080520_V2_Tool3.png"); })));
  // The same step is armed again, with spot opacity, stepCount and the bar left as they are, so
  // the child carries on where the rubbing stopped.
  handOver(3);
}

// --- step 4: the shower on the yellow and green dirt ---

void View2::takeShower(Vec2 p) {
  startLoopSound("PX_080520_V2_ShowerSFX.mp3");
  showerParticle = emitterOn(shower, "PX_080520_V2_ShowerParticle.plist", kShowerSprayAt, false);
  // emitterOn leaves its emitter hidden, so the spray has to be shown here. It runs from the take
  // on, not only over dirt.
  showerParticle->setVisible(true);
  inHandTool4 = true;
  tool4->setVisible(false);
  shower->setPosition(p);
}

void View2::stopShowerSpray() {
  // Null when no spray is running, which makes a second call harmless.
  if (!showerParticle) return;
  // Its last drops fall, then it goes: a shower taken again gets a spray of its own.
  showerParticle->stopSystem();
  showerParticle->setAutoRemoveOnFinish(true);
  // The emitter will remove itself once its last drops are gone, so the pointer must be dropped
  // now.
  showerParticle = nullptr;
}

void View2::moveShower(Vec2 p) {
  shower->setPosition(p);
  // The spray lands 292 points above the finger: a finger at (636, 350) works the yellow dirt at
  // (641, 642).
  touchProbe->setPosition(p + kShowerProbe);
  rubSpots(showerSpots(), kShowerIncrement, {});
  // Six is the four yellow spots plus the two green ones, matching showerSpots.
  if (stepCount < 6) return;
  stopShowerSpray();
  stopLoopSound();
  progressBar->setPercentage(100);
  barOut();
  inHandTool4 = false;
  // The laser counts its zaps from 0 in the same field and finishes on exactly 4.
  stepCount = 0;
  shower->runAction(sequence(moveTo(0.5, tool4->position()), place(kOffScreen),
                             call([this] { tool4->setVisible(true); }), delay(0.2), call([this] {
                               sendFromTray(tool4);
                               // No barIn goes with this change, because the laser, dropper and
                               // blackhead steps do not fill the bar; it comes back with the
                               // trimmer.
                               bringToTray(tool5);
                               handOver(5);
                             })));
}

void View2::returnShower() {
  inHandTool4 = false;
  stopLoopSound();
  // The spray is let go before the shower glides home, so only drops already in the air go on
  // falling.
  stopShowerSpray();
  shower->runAction(sequence(moveTo(0.5, tool4->position()), place(kOffScreen),
                             call([this] { tool4->setVisible(true); })));
  handOver(4);
}
