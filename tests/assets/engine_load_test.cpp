// Loads every baked picture, particle file and skeleton through the engine's own loaders, so a
// file the baker writes in a shape the engine does not read fails here and not on a child's
// screen.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/skeleton/skeleton_node.h"
#include "engine/texture.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

constexpr float kStep = 1.f / 60.f;

std::vector<std::string> bakedWithSuffix(const std::string& suffix) {
  std::vector<std::string> names;
  for (auto& e : fs::recursive_directory_iterator(TC_ASSET_DIR)) {
    if (!e.is_regular_file()) continue;
    std::string rel = fs::relative(e.path(), TC_ASSET_DIR).generic_string();
    if (rel.size() > suffix.size() && rel.ends_with(suffix)) names.push_back(rel);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// "@animations NAME a b c" and "@slots NAME s t" lines of the required-names list.
std::map<std::string, std::map<std::string, std::vector<std::string>>> skeletonRequirements() {
  std::map<std::string, std::map<std::string, std::vector<std::string>>> req;
  std::ifstream in(TC_REQUIRED_NAMES);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("@", 0) != 0) continue;
    std::istringstream words(line);
    std::string kind, skeleton, item;
    words >> kind >> skeleton;
    while (words >> item) req[skeleton][kind].push_back(item);
  }
  return req;
}

class BakedAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogEcho(false);
    takeLogLines();
    setAssetRoot(TC_ASSET_DIR);
  }
  void TearDown() override { textureCache().clear(); }
};

TEST_F(BakedAssets, EveryPictureDecodes) {
  auto pictures = bakedWithSuffix(".png");
  ASSERT_FALSE(pictures.empty());
  for (const auto& name : pictures) {
    SCOPED_TRACE(name);
    Ref<Texture> t = textureCache().get(name);
    ASSERT_TRUE(t);
    EXPECT_GT(t->width(), 0);
    EXPECT_EQ(t->pixels().size(), size_t(t->width()) * size_t(t->height()) * 4);
    textureCache().clear();
  }
  EXPECT_EQ(takeLogLines(), std::vector<std::string>{});
}

// A drawing that reaches its picture's edge is cut flat there (a chin, the end of a tool). Only
// the sides a picture's source allows (backgrounds fill all four) may hold opaque pixels.
TEST_F(BakedAssets, NoPictureIsCutByItsOwnEdge) {
  std::ifstream in(std::string(TC_ASSET_REVIEW_DIR) + "/manifest.json");
  ASSERT_TRUE(in) << "no manifest";
  auto manifest = nlohmann::json::parse(in);
  int checked = 0;
  for (auto& e : manifest.at("assets")) {
    std::string kind = e.at("kind"), name = e.at("name");
    if (kind != "picture" && kind != "texture") continue;  // skeleton pages pack parts edge to edge
    std::set<std::string> allowed;
    for (auto& side : e.value("edges", nlohmann::json::array()))
      allowed.insert(side.get<std::string>());
    Ref<Texture> t = textureCache().get(name);
    ASSERT_TRUE(t) << name;
    // A packed picture keeps only its ink (and a clear pixel around it) on its page, so only a
    // side the ink reaches needs its pixels read.
    Texture::Span ink;
    int w = t->width(), h = t->height();
    if (!t->map(0, float(w), 0, float(h), ink)) continue;
    Texture* page = t->page();
    const auto& px = page->pixels();
    ASSERT_FALSE(px.empty()) << name;
    int pw = page->width(), ph = page->height();
    int left = int(std::lround(ink.u0 * float(pw))),
        right = int(std::lround(ink.u1 * float(pw))) - 1;
    int top = int(std::lround(ink.v0 * float(ph))),
        bottom = int(std::lround(ink.v1 * float(ph))) - 1;
    auto opaque = [&](int x, int y) {
      return px[(size_t(y) * size_t(pw) + size_t(x)) * 4 + 3] > 32;
    };
    auto row = [&](int y) {
      int n = 0;
      for (int x = left; x <= right; ++x) n += opaque(x, y);
      return n;
    };
    auto column = [&](int x) {
      int n = 0;
      for (int y = top; y <= bottom; ++y) n += opaque(x, y);
      return n;
    };
    struct Side {
      const char* name;
      bool reached;
      int count;
    } sides[4] = {{"top", ink.y1 >= float(h), 0},
                  {"bottom", ink.y0 <= 0, 0},
                  {"left", ink.x0 <= 0, 0},
                  {"right", ink.x1 >= float(w), 0}};
    if (sides[0].reached) sides[0].count = row(top);
    if (sides[1].reached) sides[1].count = row(bottom);
    if (sides[2].reached) sides[2].count = column(left);
    if (sides[3].reached) sides[3].count = column(right);
    for (auto& side : sides) {
      if (side.count && !allowed.count(side.name))
        ADD_FAILURE() << name << " is cut at its " << side.name << " edge (" << side.count
                      << " opaque pixels)";
    }
    ++checked;
  }
  EXPECT_GT(checked, 100);
}

TEST_F(BakedAssets, ParticleFilesLoadAndRewardBurstsEndWithinTwoSeconds) {
  auto files = bakedWithSuffix(".plist");
  ASSERT_GE(files.size(), 24u);
  for (const auto& name : files) {
    SCOPED_TRACE(name);
    auto ps = ParticleSystem::create(name);
    ASSERT_TRUE(ps);
    ps->setRandomSeed(7);
    int most = 0;
    for (int frame = 0; frame < 120; ++frame) {
      ps->update(kStep);
      most = std::max(most, ps->particleCount());
    }
    EXPECT_GT(most, 0) << "emits nothing";
    if (name.rfind("EventParticle", 0) == 0) {
      EXPECT_EQ(ps->particleCount(), 0) << "still showing particles after 2 s";
    }
    EXPECT_EQ(takeLogLines(), std::vector<std::string>{});
  }
}

TEST_F(BakedAssets, SkeletonsLoadWithTheirAnimationsAndSlots) {
  auto req = skeletonRequirements();
  ASSERT_FALSE(req.empty());
  for (const auto& [skeleton, wants] : req) {
    SCOPED_TRACE(skeleton);
    auto node = SkeletonNode::create(skeleton + ".json", skeleton + ".atlas", 1.0f);
    ASSERT_TRUE(node);
    EXPECT_EQ(takeLogLines(), std::vector<std::string>{});
    auto it = wants.find("@animations");
    if (it != wants.end()) {
      for (const auto& a : it->second) {
        EXPECT_TRUE(node->hasAnimation(a)) << a;
        EXPECT_GT(node->animationDuration(a), 0.f) << a;
      }
    }
    it = wants.find("@slots");
    if (it != wants.end()) {
      for (const auto& s : it->second) EXPECT_TRUE(node->hasSlot(s)) << s;
    }
    EXPECT_GT(node->contentSize().width, 100.f);
  }
}

}  // namespace
}  // namespace eng::test
