// Layer and Scene: full-screen containers. Both place by their bottom-left corner and use the
// anchor only as the pivot for scale and rotation, so a layer scaled about its centre stays put.
#pragma once

#include "engine/node.h"

namespace eng {

class Layer : public Node {
 public:
  static Ref<Layer> create() { return make<Layer>(); }
  Layer();
  std::string typeName() const override { return "Layer"; }
};

class Scene : public Node {
 public:
  static Ref<Scene> create() { return make<Scene>(); }
  Scene();
  std::string typeName() const override { return "Scene"; }
  void onEnter() override;

  // Name for the scene stack: the type of its first child (the layer), else "Scene".
  std::string stackName() const;

  // Live scene count, for tests that check nothing is leaked.
  static int liveCount();
  ~Scene() override;
};

}  // namespace eng
