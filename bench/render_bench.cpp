// Drawing cost on the machine's GL (Mesa here), without a display.
//
//   BM_Stress/ours|sdl/N   one frame of N small sprites that move, turn and fade, drawn by our
//                          batcher and by SDL2's own GL ES 2 renderer (SDL_RenderCopyEx per
//                          sprite, batching on), each waited for with glFinish
//   BM_SpriteBudget        the largest N each keeps under 16.67 ms a frame, and ours/theirs
//   BM_FortySpritesTenLayers  CPU cost of building and submitting one frame of 40 sprites over
//                          ten 768 x 1024 layers (the GPU's work is waited for outside the timing)
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <GLES2/gl2.h>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/offscreen_gl.h"
#include "engine/render/png_writer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"

namespace fs = std::filesystem;

namespace {

constexpr int kW = 768, kH = 1024, kSprite = 32;

// TC_BENCH_TARGET=1 draws into a target of 3 x 4 pixels on both sides: the software
// rasteriser has almost nothing to fill, so what is left is each side's CPU cost per sprite.
// The target keeps the design's shape at exactly 1/256 of its size. A 1 x 1 target would not
// do: SDL's logical size keeps the shape and rounds its viewport down to no width at all
// there, so the GL had nothing to clip or set up on SDL's side (a sixth of its real cost).
int targetSide(int full) {
  const char* t = std::getenv("TC_BENCH_TARGET");
  return t && std::string(t) == "1" ? full / 256 : full;
}
constexpr double kBudget = 1.0 / 60.0;

std::vector<uint8_t> ballPixels(int size) {
  std::vector<uint8_t> px(size_t(size) * size_t(size) * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = float(x) - size / 2.f + 0.5f, dy = float(y) - size / 2.f + 0.5f;
      bool in = dx * dx + dy * dy < size * size / 4.f;
      uint8_t* p = &px[(size_t(y) * size_t(size) + size_t(x)) * 4];
      p[0] = uint8_t(in ? 255 : 0);
      p[1] = uint8_t(in ? 160 : 0);
      p[2] = uint8_t(in ? 60 + x * 4 : 0);
      p[3] = uint8_t(in ? 255 : 0);
    }
  return px;
}

// The pictures both sides draw, written once into an asset folder of the run's own.
const fs::path& assets() {
  static fs::path dir = [] {
    auto d = fs::temp_directory_path() / ("render_bench_" + std::to_string(getpid()));
    fs::create_directories(d);
    eng::writePng((d / "ball.png").string(), ballPixels(kSprite), kSprite, kSprite);
    std::vector<uint8_t> layer(size_t(kW) * kH * 4, 200);
    eng::writePng((d / "layer.png").string(), layer, kW, kH);
    std::atexit([] {
      fs::remove_all(fs::temp_directory_path() / ("render_bench_" + std::to_string(getpid())));
    });
    return d;
  }();
  return dir;
}

// Position, speed, turn and fade of one sprite; both sides step the same motion.
struct Mover {
  float x, y, vx, vy, angle, spin, phase;
  void step() {
    x += vx;
    y += vy;
    if (x < 0 || x > kW) vx = -vx;
    if (y < 0 || y > kH) vy = -vy;
    angle += spin;
    phase += 0.05f;
  }
  float alpha() const { return 0.5f + 0.5f * std::sin(phase); }
};

std::vector<Mover> movers(int n) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(0, 1);
  std::vector<Mover> m(static_cast<size_t>(n));
  for (auto& s : m)
    s = {u(rng) * kW,  u(rng) * kH,    u(rng) * 6 - 3, u(rng) * 6 - 3,
         u(rng) * 360, u(rng) * 4 - 2, u(rng) * 6};
  return m;
}

struct Ours {
  std::unique_ptr<eng::OffscreenGL> gl;
  std::unique_ptr<eng::GLRenderer> renderer;
  bool ok = false;
  Ours() {
    eng::setLogEcho(false);
    gl = eng::OffscreenGL::create(targetSide(kW), targetSide(kH));
    if (!gl) return;
    renderer = std::make_unique<eng::GLRenderer>();
    ok = renderer->ok();
  }
  void use() {
    gl->makeCurrent();
    eng::setAssetRoot(assets().string());
    auto& d = eng::director();
    d.reset();
    d.setDesignResolution({float(kW), float(kH)});
    d.setFrameSize({float(targetSide(kW)), float(targetSide(kH))});
  }
};

Ours& ours() {
  static Ours* o = new Ours;
  return *o;
}

// SDL2's GL ES 2 renderer on the offscreen video driver (EGL on the same Mesa).
struct Theirs {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* ball = nullptr;
  void (*finish)() = nullptr;
  bool ok = false;
  Theirs() {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    window = SDL_CreateWindow("bench", 0, 0, targetSide(kW), targetSide(kH),
                              SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) return;
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) return;
    // The same design space as ours, whatever the target's size.
    SDL_RenderSetLogicalSize(renderer, kW, kH);
    auto px = ballPixels(kSprite);
    ball = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kSprite,
                             kSprite);
    SDL_UpdateTexture(ball, nullptr, px.data(), kSprite * 4);
    SDL_SetTextureBlendMode(ball, SDL_BLENDMODE_BLEND);
    finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    ok = finish != nullptr;
  }
};

Theirs& theirs() {
  static Theirs* t = new Theirs;
  return *t;
}

// One side's frame for a given sprite count: set up once, then called once per frame.
using Frame = std::function<void()>;

Frame ourStress(int n) {
  ours().use();
  auto scene = eng::Scene::create();
  std::vector<eng::Sprite*> sprites;
  for (int i = 0; i < n; ++i) {
    auto s = eng::Sprite::create("ball.png");
    scene->addChild(s);
    sprites.push_back(s.get());
  }
  eng::director().runWithScene(scene.get());
  auto m = std::make_shared<std::vector<Mover>>(movers(n));
  return [scene, sprites, m] {
    ours().gl->makeCurrent();
    for (size_t i = 0; i < sprites.size(); ++i) {
      Mover& s = (*m)[i];
      s.step();
      sprites[i]->setPosition(s.x, s.y);
      sprites[i]->setRotation(s.angle);
      sprites[i]->setOpacity(uint8_t(s.alpha() * 255));
    }
    eng::director().drawFrame(*ours().renderer);
    glFinish();
  };
}

Frame theirStress(int n) {
  auto m = std::make_shared<std::vector<Mover>>(movers(n));
  return [m] {
    Theirs& t = theirs();
    // SDL only rebinds its context when it thinks another is current; ours was made current
    // behind its back.
    SDL_GL_MakeCurrent(t.window, nullptr);
    SDL_SetRenderDrawColor(t.renderer, 0, 0, 0, 255);
    SDL_RenderClear(t.renderer);
    for (Mover& s : *m) {
      s.step();
      SDL_SetTextureAlphaMod(t.ball, Uint8(s.alpha() * 255));
      SDL_FRect dst{s.x - kSprite / 2.f, float(kH) - s.y - kSprite / 2.f, float(kSprite),
                    float(kSprite)};
      SDL_RenderCopyExF(t.renderer, t.ball, nullptr, &dst, s.angle, nullptr, SDL_FLIP_NONE);
    }
    SDL_RenderFlush(t.renderer);
    t.finish();
  };
}

double secondsPerFrame(const Frame& f, int frames = 12) {
  f();  // uploads and warm-up
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

// Largest count whose frame stays within the 60 Hz budget: doubling, then halving the gap.
int budgetCount(const std::function<Frame(int)>& make) {
  int lo = 0, hi = 256;
  while (hi < (1 << 20) && secondsPerFrame(make(hi)) <= kBudget) {
    lo = hi;
    hi *= 2;
  }
  while (hi - lo > std::max(64, lo / 50)) {
    int mid = (lo + hi) / 2;
    (secondsPerFrame(make(mid)) <= kBudget ? lo : hi) = mid;
  }
  return lo;
}

bool ready(benchmark::State& state, bool needTheirs) {
  if (!ours().ok) {
    state.SkipWithError("no surfaceless EGL context");
    return false;
  }
  if (needTheirs && !theirs().ok) {
    state.SkipWithError("no SDL2 GL ES 2 renderer");
    return false;
  }
  return true;
}

void BM_StressOurs(benchmark::State& state) {
  if (!ready(state, false)) return;
  Frame f = ourStress(int(state.range(0)));
  f();
  for (auto _ : state) f();
  state.counters["drawCalls"] = ours().renderer->lastFrame().drawCalls;
  eng::director().reset();
}
BENCHMARK(BM_StressOurs)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_StressSdl(benchmark::State& state) {
  if (!ready(state, true)) return;
  Frame f = theirStress(int(state.range(0)));
  f();
  for (auto _ : state) f();
}
BENCHMARK(BM_StressSdl)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_SpriteBudget(benchmark::State& state) {
  if (!ready(state, true)) return;
  int mine = 0, sdl = 0;
  for (auto _ : state) {
    mine = budgetCount([](int n) { return ourStress(n); });
    eng::director().reset();
    sdl = budgetCount([](int n) { return theirStress(n); });
  }
  state.counters["ours"] = mine;
  state.counters["sdl"] = sdl;
  state.counters["ours/sdl"] = sdl ? double(mine) / sdl : 0;
  state.SetLabel("largest sprite count under 16.67 ms a frame");
}
BENCHMARK(BM_SpriteBudget)->Iterations(1)->Unit(benchmark::kSecond);

void BM_FortySpritesTenLayers(benchmark::State& state) {
  if (!ready(state, false)) return;
  ours().use();
  auto scene = eng::Scene::create();
  for (int i = 0; i < 10; ++i) {
    auto layer = eng::Sprite::create("layer.png");
    layer->setPosition(kW / 2.f, kH / 2.f);
    layer->setOpacity(uint8_t(40 + i * 20));
    scene->addChild(layer, i * 10);
  }
  std::vector<eng::Sprite*> sprites;
  for (int i = 0; i < 40; ++i) {
    auto s = eng::Sprite::create("ball.png");
    scene->addChild(s, (i % 10) * 10 + 5);  // spread between the layers, as scenes do
    sprites.push_back(s.get());
  }
  eng::director().runWithScene(scene.get());
  auto m = movers(40);
  eng::director().drawFrame(*ours().renderer);
  glFinish();
  for (auto _ : state) {
    for (size_t i = 0; i < sprites.size(); ++i) {
      m[i].step();
      sprites[i]->setPosition(m[i].x, m[i].y);
      sprites[i]->setRotation(m[i].angle);
    }
    eng::director().drawFrame(*ours().renderer);
    state.PauseTiming();
    glFinish();
    state.ResumeTiming();
  }
  state.counters["drawCalls"] = ours().renderer->lastFrame().drawCalls;
  eng::director().reset();
}
BENCHMARK(BM_FortySpritesTenLayers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
