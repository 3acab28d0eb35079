// The finale's burst: fourteen particle systems started in one frame and stepped for 3 s.
// Reports the cost of a frame and the most particles alive at once. Set TC_BENCH_ASSETS to an
// asset folder holding "PC_Particle1.plist" .. "PC_Particle14.plist" to measure the game's own
// files; otherwise a stand-in of the same order of size is written to a temporary folder.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/recording_renderer.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSystems = 14;
constexpr int kFrames = 180;  // 3 s of 1/60 s steps
constexpr float kStep = 1.f / 60.f;

std::string standInPlist(int i) {
  // Confetti, stars and sparks thrown up and out, falling back under gravity.
  std::string kv[][2] = {
      {"emitterType", "<integer>" + std::to_string(i % 4 == 3 ? 1 : 0) + "</integer>"},
      {"maxParticles", "<integer>300</integer>"},
      {"duration", "<real>1.2</real>"},
      {"emissionRate", "<real>250</real>"},
      {"particleLifespan", "<real>1.4</real>"},
      {"particleLifespanVariance", "<real>0.5</real>"},
      {"angle", "<real>90</real>"},
      {"angleVariance", "<real>70</real>"},
      {"speed", "<real>420</real>"},
      {"speedVariance", "<real>150</real>"},
      {"gravityy", "<real>-600</real>"},
      {"radialAcceleration", "<real>-20</real>"},
      {"tangentialAcceleration", "<real>40</real>"},
      {"maxRadius", "<real>300</real>"},
      {"minRadius", "<real>20</real>"},
      {"rotatePerSecond", "<real>180</real>"},
      {"startParticleSize", "<real>28</real>"},
      {"startParticleSizeVariance", "<real>10</real>"},
      {"finishParticleSize", "<real>8</real>"},
      {"rotationStart", "<real>0</real>"},
      {"rotationEnd", "<real>360</real>"},
      {"rotationEndVariance", "<real>180</real>"},
      {"startColorRed", "<real>1</real>"},
      {"startColorGreen", "<real>0.8</real>"},
      {"startColorVarianceBlue", "<real>0.5</real>"},
      {"finishColorAlpha", "<real>0</real>"},
      {"sourcePositionVariancex", "<real>40</real>"},
      {"blendFuncSource", "<integer>770</integer>"},
      {"blendFuncDestination", std::string("<integer>") + (i % 2 ? "1" : "771") + "</integer>"},
      {"textureFileName", "<string>spark.png</string>"},
  };
  std::string s = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>\n";
  for (auto& e : kv) s += "<key>" + e[0] + "</key>" + e[1] + "\n";
  return s + "</dict></plist>\n";
}

// Returns the particle file names to use, preparing the asset folder.
std::vector<std::string> prepareFiles() {
  eng::setLogEcho(false);
  std::vector<std::string> names;
  for (int i = 1; i <= kSystems; ++i) names.push_back("PC_Particle" + std::to_string(i) + ".plist");
  if (const char* dir = std::getenv("TC_BENCH_ASSETS")) {
    eng::setAssetRoot(dir);
    return names;
  }
  static fs::path root =
      fs::temp_directory_path() / ("tc_particles_bench_" + std::to_string(::getpid()));
  fs::create_directories(root);
  std::vector<unsigned char> px(16 * 16 * 4, 255);
  stbi_write_png((root / "spark.png").c_str(), 16, 16, 4, px.data(), 16 * 4);
  for (int i = 0; i < kSystems; ++i) std::ofstream(root / names[size_t(i)]) << standInPlist(i);
  eng::setAssetRoot(root.string());
  return names;
}

void runFinale(benchmark::State& state, bool draw) {
  auto names = prepareFiles();
  // Stands in for the batcher: keeps the quads as it would before filling its buffer.
  eng::RecordingRenderer renderer;
  int peak = 0;
  for (auto _ : state) {
    std::vector<eng::Ref<eng::ParticleSystem>> systems;
    for (int i = 0; i < kSystems; ++i) {
      auto ps = eng::ParticleSystem::create(names[size_t(i)]);
      ps->setRandomSeed(uint32_t(i + 1));
      ps->setPosition({512, 384});
      systems.push_back(ps);
    }
    for (int f = 0; f < kFrames; ++f) {
      int live = 0;
      for (auto& ps : systems) {
        ps->update(kStep);
        live += ps->particleCount();
      }
      if (draw) {
        renderer.beginFrame(768, 1024);
        for (auto& ps : systems) ps->visit(renderer, eng::Affine{});
        benchmark::DoNotOptimize(renderer.calls.data());
      }
      peak = std::max(peak, live);
    }
  }
  // Seconds per frame (shown with an SI prefix, "28u" is 28 microseconds).
  state.counters["per_frame"] =
      benchmark::Counter(double(state.iterations()) * kFrames,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["peak_particles"] = peak;
}

void BM_FinaleBurstUpdate(benchmark::State& state) {
  runFinale(state, false);
}
void BM_FinaleBurstUpdateAndDraw(benchmark::State& state) {
  runFinale(state, true);
}

// The finale's first frame: all fourteen systems created (files read and parsed, or found
// parsed) and stepped and drawn once. Earlier runs of the loop have filled the file cache, as
// the level select's and earlier rewards' bursts do in the game.
void BM_FinaleBurstFrame(benchmark::State& state) {
  auto names = prepareFiles();
  eng::RecordingRenderer renderer;
  for (auto _ : state) {
    std::vector<eng::Ref<eng::ParticleSystem>> systems;
    for (int i = 0; i < kSystems; ++i) {
      auto ps = eng::ParticleSystem::create(names[size_t(i)]);
      ps->setPosition({512, 384});
      ps->update(kStep);
      systems.push_back(ps);
    }
    renderer.beginFrame(768, 1024);
    for (auto& ps : systems) ps->visit(renderer, eng::Affine{});
    benchmark::DoNotOptimize(renderer.calls.data());
    state.PauseTiming();
    systems.clear();
    state.ResumeTiming();
  }
}

BENCHMARK(BM_FinaleBurstFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FinaleBurstUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FinaleBurstUpdateAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
