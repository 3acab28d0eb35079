// One character skeleton stepped and drawn per frame. The character is generated: a tree of
// bones the size of the game's patients, every bone keyed in its idle animation.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/recording_renderer.h"
#include "engine/skeleton/skeleton_node.h"

namespace {

namespace fs = std::filesystem;

// The root counts as one of them, so the loop in writeCharacter adds 31 more, b1 to b31, each with
// its own slot and region.
constexpr int kBones = 32;
constexpr float kStep = 1.f / 60.f;

void writeCharacter(const fs::path& root) {
  using nlohmann::json;
  std::vector<unsigned char> px(256 * 256 * 4, 200);
  stbi_write_png((root / "char.png").c_str(), 256, 256, 4, px.data(), 256 * 4);
  // This stream is flushed and closed when writeCharacter returns, so the atlas is complete on
  // disk before the skeleton is created from it.
  std::ofstream atlas(root / "Char.atlas");
  atlas << "page char.png\n";
  json bones = json::array(), slots = json::array(), attachments = json::object(),
       timelines = json::array();
  bones.push_back({{"name", "root"}});
  for (int i = 1; i < kBones; ++i) {
    std::string name = "b" + std::to_string(i);
    // Bones 1 to 3 hang on the root; after that each parent takes up to three children: 4, 5 and 6
    // give b1, 7 gives b2, 31 gives b10. The parent's number is the lower one, so a parent is
    // listed before its children.
    std::string parent = i < 4 ? "root" : "b" + std::to_string((i - 1) / 3);
    bones.push_back(
        {{"name", name}, {"parent", parent}, {"x", 10 + i}, {"y", 30}, {"rotation", i * 7}});
    std::string region = "r" + std::to_string(i);
    // Cells are laid out eight to a row: region 31 lands at 224, 96. The 256 pixel page has room
    // for 64 of them, so raising kBones above 64 needs a larger image too.
    atlas << "region " << region << " " << (i % 8) * 32 << " " << (i / 8) * 32 << " 32 32\n";
    slots.push_back({{"name", "S" + std::to_string(i)}, {"bone", name}, {"attachment", region}});
    attachments["S" + std::to_string(i)][region] = {
        {"x", 0}, {"y", 20}, {"width", 60}, {"height", 60}};
    json rot = json::array(), move = json::array();
    for (int k = 0; k <= 10; ++k) {
      // Eleven keys from 0 to 2 seconds swing between two angles: bone 7 goes from -10 to 14 and
      // back. Keys 0 and 10 are both even, so the motion ends at the angle it began with.
      rot.push_back({{"time", k * 0.2}, {"angle", (k % 2 ? 12 : -12) + i % 5}});
      move.push_back({{"time", k * 0.2},
                      {"x", 0},
                      {"y", k % 2 ? 4 : 0},
                      {"interp", k % 3 ? "linear" : "stepped"}});
    }
    timelines.push_back({{"bone", name}, {"type", "rotate"}, {"keys", rot}});
    if (i % 2) timelines.push_back({{"bone", name}, {"type", "translate"}, {"keys", move}});
    if (i % 5 == 0)
      timelines.push_back({{"slot", "S" + std::to_string(i)},
                           {"type", "alpha"},
                           {"keys", json::array({{{"time", 0}, {"alpha", 1}},
                                                 {{"time", 1}, {"alpha", 0.5}},
                                                 {{"time", 2}, {"alpha", 1}}})}});
  }
  json doc = {{"bones", bones},
              {"slots", slots},
              {"attachments", attachments},
              {"animations", {{"Idle", {{"timelines", timelines}}}}}};
  std::ofstream(root / "Char.json") << doc.dump(1);
}

void BM_CharacterStepAndDraw(benchmark::State& state) {
  eng::setLogEcho(false);
  // The process id keeps two runs at the same time out of each other's files.
  fs::path root = fs::temp_directory_path() / ("tc_skeleton_bench_" + std::to_string(::getpid()));
  fs::create_directories(root);
  writeCharacter(root);
  eng::setAssetRoot(root.string());
  auto s = eng::SkeletonNode::create("Char.json", "Char.atlas", 1.0f);
  if (!s->isLoaded()) {
    state.SkipWithError("character did not load");
    return;
  }
  s->setPosition({384, 100});
  s->setAnimation(1, "Idle", true);
  // Stands in for the batcher: keeps the quads as it would before filling its buffer.
  eng::RecordingRenderer renderer;
  // Only this loop is timed. The library may call the whole function again to settle the iteration
  // count, so the set-up above has to bear repeating.
  for (auto _ : state) {
    s->update(kStep);
    renderer.beginFrame(768, 1024);
    s->visit(renderer, eng::Affine{});
    benchmark::DoNotOptimize(renderer.calls.data());
  }
  state.counters["quads"] = double(renderer.calls.size());
  fs::remove_all(root);
}

BENCHMARK(BM_CharacterStepAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
