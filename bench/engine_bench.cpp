// Engine costs: stepping many running actions, and whole headless frames of a sprite scene.
#include <benchmark/benchmark.h>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/sprite.h"

namespace {

using namespace eng;

// 10,000 nodes each running a sequence inside repeat for ever; reports time per node per frame.
void BM_ActionStep(benchmark::State& state) {
  director().reset();
  auto scene = Scene::create();
  const int n = int(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto s = Sprite::create();
    s->setContentSize({10, 10});
    scene->addChild(s);
    s->runAction(repeatForever(sequence(moveBy(0.5, {10, 0}), scaleTo(0.25, 1.2f), delay(0.1),
                                        moveBy(0.5, {-10, 0}), scaleTo(0.25, 1.0f))));
  }
  director().runWithScene(scene);
  for (auto _ : state) director().stepFrame();
  state.counters["ns_per_node"] = benchmark::Counter(
      double(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  scene = nullptr;
  director().reset();
}
BENCHMARK(BM_ActionStep)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Headless frames per second of a 500-sprite scene with movement, turns and fades.
void BM_HeadlessFrames(benchmark::State& state) {
  director().reset();
  auto scene = Scene::create();
  auto layer = Layer::create();
  scene->addChild(layer);
  for (int i = 0; i < 500; ++i) {
    auto s = Sprite::create();
    s->setContentSize({40, 40});
    s->setPosition({float(i % 25) * 30, float(i / 25) * 50});
    layer->addChild(s, i % 7);
    s->runAction(repeatForever(spawn(sequence(moveBy(1, {20, 0}), moveBy(1, {-20, 0})),
                                     sequence(rotateBy(1, 90), fadeTo(1, 120), fadeTo(0, 255)))));
  }
  director().runWithScene(scene);
  for (auto _ : state) director().stepFrame();
  state.counters["fps"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  layer = nullptr;
  scene = nullptr;
  director().reset();
}
BENCHMARK(BM_HeadlessFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
