/*
 * Sizes layers and scenes to the director's visible size once, at construction, and counts live
 * scenes through the Scene constructor and destructor. On entering, a scene passes itself to
 * setSceneRecursive before the Node step runs.
 */
#include "engine/scene.h"

#include "engine/director.h"

namespace eng {

namespace {
int gLiveScenes = 0;
}

Layer::Layer() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(director().visibleSize());
}

Scene::Scene() {
  ++gLiveScenes;
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(director().visibleSize());
}

Scene::~Scene() {
  --gLiveScenes;
}

int Scene::liveCount() {
  return gLiveScenes;
}

void Scene::onEnter() {
  setSceneRecursive(this);
  Node::onEnter();
}

std::string Scene::stackName() const {
  if (children().empty()) return typeName();
  return children().front()->typeName();
}

}  // namespace eng
