// The eye patient's shell: creation, the common nodes, touch routing, the level and next buttons,
// returning a released tool (MoveBack) and arming the next step with its hint (AllTouchSet).
#include "game/treatments/View1/View1.h"

#include <string>

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/input.h"
#include "game/app/game_application.h"
#include "game/app/globals.h"
#include "game/app/scene_flow.h"
#include "game/app/sound.h"
#include "game/app/tall_layout.h"
#include "game/effects/generator_class2.h"
#include "game/treatments/View1/view1_tables.h"

using namespace eng;
using namespace view1;

namespace {

// --- hints: the first step whose flag is still false decides what the hand shows ---
struct Hint {
  enum Kind { None, Pulse, Move } kind = None;
  Vec2 from;
  Vec2 to;
};
struct HintRow {
  bool View1::*step;
  Hint (*hint)(const View1&);
};

Hint pulse(Vec2 p) {
  return {Hint::Pulse, p, p};
}
Hint pulse(const Node* n) {
  return pulse(n->position());
}
Hint fromTray(const View1& v, const Node* target) {
  return {Hint::Move, v.tray->position(), target->position()};
}

constexpr HintRow kExamHints[] = {
    {&View1::lampOn, [](const View1&) { return pulse(kLampHint); }},
    {&View1::pluckingDone,
     [](const View1& v) { return pulse(kExamPluckerHint[v.sideIndex == 1 ? 0 : 1]); }},
    {&View1::eyeExamined,
     [](const View1& v) {
       return Hint{Hint::Move, v.tray->position(), kExamEyeHint};
     }},
};

constexpr HintRow kTreatHints[] = {
    {&View1::dropperPlaced, [](const View1& v) { return fromTray(v, v.eyes[0].ball); }},
    {&View1::dropsDone, [](const View1& v) { return pulse(v.dropperInHand); }},
    {&View1::wipeDone, [](const View1& v) { return fromTray(v, v.eyeDrop[v.side()]); }},
    {&View1::dustDone,
     [](const View1& v) {
       for (Sprite* spot : v.dust[v.side()])
         if (spot->isVisible()) return fromTray(v, spot);
       return Hint{};
     }},
    {&View1::zoomShown, [](const View1& v) { return pulse(v.tray); }},
    {&View1::syringePlaced, [](const View1& v) { return fromTray(v, v.zoomTarget[0]); }},
    {&View1::injectionsDone, [](const View1& v) { return pulse(v.syringe); }},
    {&View1::glassPlaced, [](const View1& v) { return pulse(v.tray); }},
    {&View1::gameStarted, [](const View1& v) { return pulse(v.currentEyeball()); }},
    {&View1::pluckerRemoved,
     [](const View1& v) { return pulse(kTreatPluckerHint[v.sideIndex == 1 ? 0 : 1]); }},
    {&View1::iceBagPlaced, [](const View1& v) { return fromTray(v, v.currentEyeball()); }},
};

// --- tools a lifted finger sends back to the tray: the first row that holds is carried out ---
struct ToolRow {
  int phase;
  bool View1::*step;
  bool View1::*hold;
  Sprite* (*tool)(View1&);
  Sprite* View1::*trayItem;  // shown again after 0.5 s; null when it never left the tray
  bool stopsLoopSound;
};

constexpr ToolRow kToolRows[] = {
    {3, &View1::dropperPlaced, &View1::holdingDropper, [](View1& v) { return v.dropperInHand; },
     &View1::dropperTrayItem, false},
    {3, &View1::wipeDone, &View1::holdingTissue, [](View1& v) { return v.tissueInHand; }, nullptr,
     true},
    {3, &View1::dustDone, &View1::holdingEarbud, [](View1& v) { return v.earbudInHand; },
     &View1::earbudTrayItem, true},
    {3, &View1::syringePlaced, &View1::holdingSyringe, [](View1& v) { return v.syringe; },
     &View1::syringeTrayItem, false},
    {3, &View1::iceBagPlaced, &View1::holdingIceBag, [](View1& v) { return v.currentIceBag(); },
     &View1::iceBagTrayItem, false},
    {2, &View1::eyeExamined, &View1::holdingMagnifier, [](View1& v) { return v.magnifierInHand; },
     &View1::magnifierTrayItem, false},
};

ActionPtr buttonPulse() {
  return sequence(scaleTo(0.1, 0.9f), scaleTo(0.1, 1.0f));
}

}  // namespace

Ref<Scene> View1::createScene() {
  Ref<Scene> scene = Scene::create();
  if (Ref<View1> layer = create()) scene->addChild(layer);
  return scene;
}

Ref<View1> View1::create() {
  Ref<View1> v = make<View1>();
  if (!v->init()) return nullptr;
  return v;
}

View1::~View1() {
  // Gone with the level button's popup still to come: nothing else would resume the audio.
  if (popupPending_) audio().resumeAll();
}

bool View1::init() {
  setKeyListener({[this](int code) { onKeyReleased(code); }});
  screenSize = director().visibleSize();

  TouchListener tl;
  tl.swallow = true;
  tl.onBegan = [this](Touch& t) { return onTouchBegan(t); };
  tl.onMoved = [this](Touch& t) { onTouchMoved(t); };
  tl.onEnded = [this](Touch& t) { onTouchEnded(t); };
  tl.onCancelled = [this](Touch& t) { onTouchEnded(t); };
  setTouchListener(std::move(tl));
  director().setInputEnabled(true);

  isBusy = true;
  sideIndex = 1;

  SetupTallLayout(this);
  GameApplication::GetBannerHeight(this);
  runAction(
      repeatForever(sequence(delay(1), call([this] { GameApplication::GetBannerHeight(this); }))));
  setTag(kLayerTag);

  buildCommonNodes();
  switch (RSCENENO) {
    case 1:
      buildIntro();
      break;
    case 2:
      buildExamination();
      break;
    case 3:
      buildTreatment();
      break;
    default:
      break;
  }
  return true;
}

void View1::buildCommonNodes() {
  Vec2 bgPos = screenSize.width > screenSize.height ? Vec2{512, 384} : Vec2{384, 512};
  background = Gen.GetSprite(this, 1, "PX_080520_Cmn_BG.png", bgPos);
  touchProbe = Gen.GetSprite(this, 1, "CloseNormal.png", kOffScreen, -200);
  bigProbe = Gen.GetSprite(this, 3, "CloseNormal.png", kOffScreen, -200);
  levelButton = Gen.GetSprite(this, 1, "UI_Level.png", {60, 950.0f + BtnPosI5}, 8);
  moreGamesButton = Gen.GetSprite(this, 1, "UI_MoreGames.png", kOffScreen, 8);
  moreGamesButton->runAction(repeatForever(sequence(scaleTo(0.3, 1.1f), scaleTo(0.3, 1.0f))));
  nextButton = Gen.GetSprite(this, 1, "UI_Next.png", kOffScreen, 8);
}

// --- touch routing ---

bool View1::onTouchBegan(Touch& t) {
  if (isLeaving) return true;
  Vec2 p = convertToNodeSpace(t.location);
  if (levelButton->boundingBox().containsPoint(p) && levelButton->opacity() == 255) {
    pressLevelButton();
    return true;
  }
  if (nextButton->boundingBox().containsPoint(p) && nextButton->opacity() == 255) {
    pressNextButton();
    return true;
  }
  if (RSCENENO == 2) {
    examinationTouchBegan(p, t.location);
  } else if (RSCENENO == 3) {
    treatmentTouchBegan(p);
    miniGameTap(p);
  }
  return true;
}

void View1::onTouchMoved(Touch& t) {
  if (isLeaving) return;
  Vec2 p = convertToNodeSpace(t.location);
  if (RSCENENO == 2)
    examinationTouchMoved(p);
  else if (RSCENENO == 3)
    treatmentTouchMoved(p);
}

void View1::onTouchEnded(Touch&) {
  // Once the scene is on its way out, a lifted finger is ignored like every other touch.
  if (isLeaving) return;
  if (isBusy && !moveBackDone) {
    moveBackDone = true;
    MoveBack();
  }
}

void View1::onKeyReleased(int keyCode) {
  if (keyCode != static_cast<int>(KeyCode::Back)) return;
  // The popup opens now, so a level-button push still under way would only open a second one.
  popupPending_ = false;
  audio().pauseAll();
  popupPushFrame_ = director().frameCount();
  flow::Go(flow::Event::TreatmentPause);
}

void View1::pressLevelButton() {
  audio().pauseAll();
  PlaySwitchGated("Other button.mp3");
  levelButton->setOpacity(254);
  levelButton->runAction(buttonPulse());
  popupPending_ = true;
  levelButton->runAction(sequence(delay(0.2), call([this] {
                                    pushPopup();
                                    levelButton->setOpacity(255);
                                  })));
}

void View1::pushPopup() {
  if (!popupPending_ || isLeaving) return;
  popupPending_ = false;
  popupPushFrame_ = director().frameCount();
  flow::Go(flow::Event::TreatmentPause);
}

void View1::pressNextButton() {
  PlaySwitchGated("Other button.mp3");
  nextButton->setOpacity(254);
  nextButton->runAction(buttonPulse());
  LEVEL_NO = 3;
  beginLeaving();
  flow::Go(flow::Event::NextPatient);
}

void View1::beginLeaving() {
  isLeaving = true;
  if (popupPending_) {
    popupPending_ = false;
    audio().resumeAll();
  }
}

void View1::changePhase() {
  // A popup asked for in this very frame lands on top of this scene at the frame's end; replacing
  // now would replace the popup instead. Once the popup is gone, this scene runs again and the
  // retry goes ahead.
  if (popupPushFrame_ == director().frameCount()) {
    scheduleOnce([this](float) { changePhase(); }, 0, "phaseChange");
    return;
  }
  beginLeaving();
  RSCENENO = RSCENENO + 1;
  director().replaceScene(createScene(), 0.5f);
}

// --- arming ---

void View1::AllTouchSet() {
  showHint();
  isBusy = false;
  moveBackDone = false;
}

void View1::showHint() {
  const HintRow* rows = nullptr;
  size_t n = 0;
  if (RSCENENO == 2) {
    rows = kExamHints;
    n = std::size(kExamHints);
  } else if (RSCENENO == 3) {
    rows = kTreatHints;
    n = std::size(kTreatHints);
  }
  for (size_t i = 0; i < n; ++i) {
    if (this->*(rows[i].step)) continue;
    Hint h = rows[i].hint(*this);
    if (h.kind == Hint::Pulse) Gen.SetScaleInstruction(this, h.from, 0);
    if (h.kind == Hint::Move) Gen.SetMoveInstruction(this, h.from, h.to, 0);
    return;
  }
}

void View1::MoveBack() {
  for (const ToolRow& row : kToolRows) {
    if (row.phase != RSCENENO || this->*(row.step) || !(this->*(row.hold))) continue;
    this->*(row.hold) = false;
    if (row.stopsLoopSound) stopLoopSound();
    backToTray(row.tool(*this));
    if (row.trayItem) showTrayItemLater(this->*(row.trayItem));
    armAfter(0.5f);
    return;
  }
}

void View1::armAfter(float seconds) {
  // Each call gets a key of its own: re-using a key would cancel a call still waiting.
  static unsigned counter = 0;
  scheduleOnce([this](float) { AllTouchSet(); }, seconds,
               "AllTouchSet" + std::to_string(++counter));
}

// --- helpers shared by the steps ---

void View1::backToTray(Node* tool) {
  tool->stopAllActions();
  tool->runAction(sequence(moveTo(0.5, tray->position()), place(kOffScreen)));
}

void View1::showTrayItemLater(Node* item) {
  item->runAction(sequence(delay(0.5), show()));
}

void View1::stopLoopSound() {
  if (isLoopSoundOn) audio().stop(loopSoundId);
  isLoopSoundOn = false;
}

Sprite* View1::trayItem(const char* file, Vec2 pos, float scale) {
  Sprite* s = Gen.GetSprite(tray, 1, file, pos);
  s->setScale(scale);
  return s;
}

void View1::swapTrayItems(Sprite* from, Sprite* to) {
  from->runAction(sequence(delay(0.5), call([] { PlayAtMusicVolume("ZoomOut1.mp3"); }),
                           easeBackIn(scaleTo(0.5, 0.0f))));
  to->runAction(sequence(delay(1.0), call([] { PlayAtMusicVolume("ZoomIn2.mp3"); }),
                         easeBackOut(scaleTo(0.5, 1.0f))));
}

void View1::progressEnter(float delaySeconds) {
  Gen.ObjEntryEffect(progressFrame, kProgressHome, 2, 0.5f, delaySeconds, true);
}

void View1::progressExit() {
  Gen.ObjExitEffect(progressFrame, 2, 0.5f, 0, true);
}

void View1::raiseBar(float by) {
  float p = progressBar->percentage() + by;
  progressBar->setPercentage(p < 0 ? 0 : (p > 100 ? 100 : p));
}
