/*
 * Wraps a bare layer, labelled with the patient's number, in a scene of its own. createSceneFor
 * calls create, which constructs the layer and runs init before handing it out. When init fails,
 * create gives null and the scene still comes back, only without a child.
 */
#include "game/treatments/placeholder/placeholder_view.h"

#include "engine/actions.h"
#include "engine/label.h"
#include "game/app/globals.h"
#include "game/effects/generator_class2.h"

eng::Ref<eng::Scene> PlaceholderView::createSceneFor(int patient) {
  eng::Ref<eng::Scene> scene = eng::Scene::create();
  if (eng::Ref<PlaceholderView> layer = create(patient)) scene->addChild(layer);
  return scene;
}

eng::Ref<PlaceholderView> PlaceholderView::create(int patient) {
  eng::Ref<PlaceholderView> layer = eng::make<PlaceholderView>(patient);
  if (!layer->init()) return nullptr;
  return layer;
}

bool PlaceholderView::init() {
  if (!initTreatment()) return false;
  buildBackground();
  buildHiddenProbes();
  buildLevelButton();
  buildMoreGamesButton();
  // Has to come before the lines below, which use nextButton without checking it.
  buildNextButton();
  // No treatment yet: the next button stands where the finale would bring it.
  nextButton->setPosition(710, 950.0f + BtnPosI5);
  nextButton->setOpacity(255);
  nextButton->runAction(eng::repeatForever(Gen.PressPulse()));

  eng::Ref<eng::Label> label =
      eng::Label::create("Patient " + std::to_string(patient()), "fonts/arial.ttf", 60,
                         eng::HAlign::Center, eng::VAlign::Center);
  label->setPosition(384, 512);
  label->setTextColor({40, 40, 90});
  addChild(label, 5);
  return true;
}
