// The game's own scenes, measured on the machine's GL (offscreen EGL, no display):
//
//   scenes_bench entry [SCENES]   each "SCENE PHASE" line of bench/scenes.txt started cold:
//                                 creation, then the first frame with every picture decoded and
//                                 uploaded, waited for with glFinish (what a scene's start costs)
//   scenes_bench play             the autoplayer plays every built patient from launch; every
//                                 step is drawn, and per scene the CPU cost of a frame (step plus
//                                 draw submission) is reported as p50, p99 and max, with the
//                                 raster time (glFinish) and the most draw calls of a frame;
//                                 thread_cpu_* is the drawing thread's own CPU clock for the
//                                 same span (without what it spent waiting on another thread)
//
// One "figure NAME VALUE UNIT" line per result on standard output, for bench/report. Pages
// fetched ahead go up on a loader thread as in the window (handed over as EGL images;
// TINYCLINIC_PAGE_LOADER=shared: through shared textures, as the window does), or with
// TINYCLINIC_PAGE_LOADER=0 on the drawing thread, a slice of rows a frame, for a figure to
// compare with.
#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/debug_registry.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/memory.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/offscreen_gl.h"
#include "engine/texture.h"
#include "headless/script_driver.h"
#include "tools/core/autoplayer.h"
#include "tools/launch.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kW = 600, kH = 800;  // the window's default size

double msSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

void figure(const std::string& name, double value, const char* unit) {
  std::printf("figure %s %.4f %s\n", name.c_str(), value, unit);
}

struct Gl {
  std::unique_ptr<eng::OffscreenGL> context;
  std::unique_ptr<eng::GLRenderer> renderer;
  bool open() {
    std::string why;
    context = eng::OffscreenGL::create(kW, kH, &why);
    if (!context) {
      std::cerr << "scenes_bench: no offscreen GL: " << why << "\n";
      return false;
    }
    context->makeCurrent();
    renderer = std::make_unique<eng::GLRenderer>();
    const char* asked = std::getenv("TINYCLINIC_PAGE_LOADER");
    std::string loader = asked ? asked : "";
    if (loader != "0")
      renderer->setLoader(context->startLoader(loader == "shared"
                                                   ? eng::OffscreenGL::Sharing::Textures
                                                   : eng::OffscreenGL::Sharing::Best));
    return renderer->ok();
  }
};

// This thread's CPU time.
double threadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

int entry(const std::string& list) {
  std::ifstream in(list);
  if (!in) {
    std::cerr << "scenes_bench: cannot read " << list << "\n";
    return 2;
  }
  tools::launchGame({});
  eng::director().setFrameSize({kW, kH});
  Gl gl;
  if (!gl.open()) return 1;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream l(line);
    std::string scene;
    int phase = 1;
    if (!(l >> scene >> phase) || scene[0] == '#') continue;
    // Cold: nothing of an earlier scene is kept, on the CPU or the GPU.
    eng::director().reset();
    eng::textureCache().purgeUnused();
    gl.renderer->beginFrame(kW, kH);
    gl.renderer->endFrame();
    glFinish();
    auto t0 = Clock::now();
    if (!eng::registry::jump(scene, phase)) {
      std::cerr << "scenes_bench: unknown scene " << scene << "\n";
      return 2;
    }
    eng::director().stepFrame();
    double create = msSince(t0);
    auto t1 = Clock::now();
    eng::director().drawFrame(*gl.renderer);
    glFinish();
    double first = msSince(t1);
    std::string id = scene + "." + std::to_string(phase);
    figure("entry." + id + ".create", create, "ms");
    figure("entry." + id + ".first_frame", first, "ms");
    figure("entry." + id + ".total", create + first, "ms");
    figure("entry." + id + ".uploads", gl.renderer->lastFrame().uploads, "");
    // The scene's next frame, everything resident: what it costs to draw from then on.
    eng::director().stepFrame();
    eng::director().drawFrame(*gl.renderer);
    glFinish();
    figure("frame." + id + ".draw_calls", gl.renderer->lastFrame().drawCalls, "");
    figure("frame." + id + ".quads", gl.renderer->lastFrame().quads, "");
    auto t2 = Clock::now();
    for (int i = 0; i < 10; ++i) {
      eng::director().drawFrame(*gl.renderer);
      glFinish();
    }
    figure("frame." + id + ".draw_and_raster", msSince(t2) / 10, "ms");
  }
  eng::director().reset();
  return 0;
}

int play() {
  tools::LaunchOptions launch;
  tools::launchGame(launch);
  eng::director().setFrameSize({kW, kH});
  Gl gl;
  if (!gl.open()) return 1;
  struct Scene {
    std::vector<double> cpu, threadCpu, raster;
    int drawCalls = 0;
  };
  std::map<std::string, Scene> scenes;
  std::vector<std::string> order;
  auto last = Clock::now();
  double lastCpu = threadMs();
  // The step is timed from the end of the previous frame's work; then the frame is drawn.
  eng::ScriptDriver::setFrameHook([&] {
    double step = msSince(last);
    auto t0 = Clock::now();
    eng::director().drawFrame(*gl.renderer);
    double draw = msSince(t0);
    double work = threadMs() - lastCpu;
    auto t1 = Clock::now();
    glFinish();
    double raster = msSince(t1);
    eng::Scene* s = eng::director().runningScene();
    std::string name = s ? s->stackName() : "-";
    auto [it, fresh] = scenes.try_emplace(name);
    if (fresh) order.push_back(name);
    it->second.cpu.push_back(step + draw);
    it->second.threadCpu.push_back(work);
    it->second.raster.push_back(raster);
    it->second.drawCalls = std::max(it->second.drawCalls, gl.renderer->lastFrame().drawCalls);
    last = Clock::now();
    lastCpu = threadMs();
  });
  std::ostringstream dumps;
  tools::Player p(dumps);
  tools::AutoplayOptions o;
  tools::Autoplayer player(p, o);
  tools::PlayResult r = player.playFromLaunch();
  eng::ScriptDriver::setFrameHook(nullptr);
  for (const std::string& name : order) {
    const Scene& s = scenes[name];
    figure("play." + name + ".frames", double(s.cpu.size()), "");
    figure("play." + name + ".cpu_p50", percentile(s.cpu, 0.5), "ms");
    figure("play." + name + ".cpu_p99", percentile(s.cpu, 0.99), "ms");
    figure("play." + name + ".cpu_max", percentile(s.cpu, 1.0), "ms");
    figure("play." + name + ".thread_cpu_p99", percentile(s.threadCpu, 0.99), "ms");
    figure("play." + name + ".thread_cpu_max", percentile(s.threadCpu, 1.0), "ms");
    figure("play." + name + ".raster_p50", percentile(s.raster, 0.5), "ms");
    figure("play." + name + ".draw_calls_max", s.drawCalls, "");
  }
  std::cerr << "scenes_bench: autoplay " << tools::resultName(r) << "\n";
  eng::director().reset();
  // Patients still to be built end the play early; what was built was measured.
  return r == tools::PlayResult::Finished || r == tools::PlayResult::NotBuilt ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  eng::returnLargeBlocksWhenFreed();
  eng::setLogEcho(false);
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "entry") return entry(argc > 2 ? argv[2] : TC_SOURCE_DIR "/bench/scenes.txt");
  if (mode == "play") return play();
  std::cerr << "usage: scenes_bench entry [SCENES] | play\n";
  return 2;
}
