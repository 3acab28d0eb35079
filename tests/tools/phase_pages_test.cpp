// The atlas pages follow the phases of a patient: each phase fetches ahead only its own pages, the
// patient's common page and the pages several patients share (flow::PageGroups). This plays every
// patient from launch as the autoplayer does and checks that every picture a phase draws lies on
// one of those pages, so the grouping written in assets/pictures/*.py cannot drift from what the
// scenes draw without this failing; and that the scene before a phase asked for those pages
// early enough for the upload to be done when the phase is first drawn.
//
// With TC_PICTURE_USE=FILE it also writes, per patient and phase, every picture the phase held
// or asked the texture cache for ("View1 2 NAME" lines): what tools/phase_pages.py turns into
// those tables.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/progress_timer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "game/app/globals.h"
#include "game/app/scene_flow.h"
#include "game/treatments/common/treatment_scene.h"
#include "headless/script_driver.h"
#include "tools/core/autoplayer.h"
#include "tools/launch.h"

namespace {

using Phase = std::pair<int, int>;  // patient, phase

const TreatmentScene* runningTreatment() {
  eng::Scene* s = eng::director().runningScene();
  if (!s || s->children().empty()) return nullptr;
  return dynamic_cast<const TreatmentScene*>(s->children().front().get());
}

// Every picture a sprite (or a progress bar's sprite) under `n` shows; `drawn` keeps the ones
// that are seen, `held` all of them.
void walk(const eng::Node* n, bool seen, std::set<std::string>& drawn,
          std::set<std::string>& held) {
  seen = seen && n->isVisible();
  const eng::Sprite* s = dynamic_cast<const eng::Sprite*>(n);
  if (auto* bar = dynamic_cast<const eng::ProgressTimer*>(n)) s = bar->sprite();
  if (s && s->texture()) {
    held.insert(s->texture()->name());
    if (seen) drawn.insert(s->texture()->name());
  }
  for (auto& c : n->children()) walk(c.get(), seen, drawn, held);
}

// "atlas/view1.2-1.png" -> "view1.2"; empty for a picture of its own.
std::string groupOf(const std::string& picture) {
  eng::Ref<eng::Texture> t = eng::textureCache().get(picture);
  if (!t) return "";
  std::string page = t->page()->name();
  if (page.rfind("atlas/", 0) != 0) return "";
  return page.substr(6, page.rfind('-') - 6);
}

TEST(PhasePages, EveryPictureAPhaseDrawsLiesOnAPageItFetchedAhead) {
  eng::setLogEcho(false);
  tools::launchGame({});
  std::map<Phase, std::set<std::string>> drawn, used;
  eng::textureCache().onGet = [&](const std::string& name) {
    // A new phase is built while the one before still runs, with RSCENENO already its own.
    if (const TreatmentScene* t = runningTreatment()) used[{t->patient(), RSCENENO}].insert(name);
  };
  // When each group was asked for, and when each scene was first drawn: a phase's groups must
  // have been asked for while the scene before it ran, at least kLead frames before.
  constexpr uint64_t kLead = 30;  // half a second: a phase's pages upload in a fraction of that
  std::map<std::string, std::vector<uint64_t>> askedAt;
  eng::textureCache().onPrefetchGroup = [&](const std::string& group) {
    askedAt[group].push_back(eng::director().frameCount());
  };
  std::set<Phase> started;
  std::vector<std::string> late;
  const eng::Scene* lastScene = nullptr;
  uint64_t sceneFrom = 0, before = 0;  // first frames of the running scene and the one before
  eng::ScriptDriver::setFrameHook([&] {
    const TreatmentScene* t = runningTreatment();
    const eng::Scene* scene = eng::director().runningScene();
    uint64_t now = eng::director().frameCount();
    if (scene != lastScene) {
      lastScene = scene;
      before = std::exchange(sceneFrom, now);
      if (t && started.insert({t->patient(), RSCENENO}).second) {
        flow::Screen screen = *flow::ScreenForPatient(t->patient());
        for (const std::string& group : flow::PageGroups(screen, RSCENENO)) {
          auto& at = askedAt[group];
          bool ahead = std::any_of(at.begin(), at.end(),
                                   [&](uint64_t f) { return f >= before && f + kLead <= now; });
          if (!ahead)
            late.push_back("View" + std::to_string(t->patient()) + " phase " +
                           std::to_string(RSCENENO) + ": " + group);
        }
      }
    }
    if (!t || eng::director().inTransition()) return;
    Phase at{t->patient(), RSCENENO};
    walk(t, true, drawn[at], used[at]);
  });

  std::ostringstream out;
  tools::Player p(out);
  tools::AutoplayOptions o;
  o.out = &out;
  o.noSearch = true;
  tools::Autoplayer player(p, o);
  tools::PlayResult r = player.playFromLaunch();
  eng::textureCache().onGet = nullptr;
  eng::textureCache().onPrefetchGroup = nullptr;
  eng::ScriptDriver::setFrameHook(nullptr);
  ASSERT_EQ(r, tools::PlayResult::Finished) << out.str();
  for (const std::string& l : late)
    ADD_FAILURE() << l << " was not asked for while the scene before ran, " << kLead
                  << " frames or more before its first draw";

  if (const char* file = std::getenv("TC_PICTURE_USE")) {
    std::ofstream f(file);
    for (auto& [at, names] : used)
      for (auto& n : names) f << "View" << at.first << ' ' << at.second << ' ' << n << '\n';
  }

  for (int patient = 1; patient <= 5; ++patient) {
    flow::Screen screen = *flow::ScreenForPatient(patient);
    for (int phase = 1; phase <= flow::PhaseCount(screen); ++phase) {
      auto it = drawn.find({patient, phase});
      ASSERT_NE(it, drawn.end()) << "View" << patient << " phase " << phase << " never played";
      std::vector<std::string> fetched = flow::PageGroups(screen, phase);
      std::set<std::string> ahead(fetched.begin(), fetched.end());
      for (const std::string& name : it->second) {
        std::string group = groupOf(name);
        if (group.empty()) continue;  // generated pictures (labels) and loose ones
        EXPECT_TRUE(ahead.count(group))
            << "View" << patient << " phase " << phase << " draws " << name << " from the page group "
            << group << ", which it does not fetch ahead";
      }
    }
  }
}

}  // namespace
