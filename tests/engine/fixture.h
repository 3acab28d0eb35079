// A fresh director, scheduler and running scene for each engine test.
#pragma once

#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace eng::test {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogEcho(false);
    director().reset();
    scene = Scene::create();
    layer = Layer::create();
    scene->addChild(layer);
    director().runWithScene(scene);
  }
  void TearDown() override {
    scene = nullptr;
    layer = nullptr;
    director().reset();
  }
  static void frames(int n) {
    for (int i = 0; i < n; ++i) director().stepFrame();
  }

  Ref<Scene> scene;
  Ref<Layer> layer;
};

}  // namespace eng::test
