/*
 * Drives particle systems from small plist files written for each test and checks them by count,
 * place and drawn quads. Most tests call update() directly in steps of a sixtieth of a second, so
 * expected numbers follow from rate times time; those about scheduling and finishing let the
 * director step a scene instead. Seeds, parsed files and log lines are shared across the process,
 * so tests that depend on them clear them first.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/random.h"
#include "engine/recording_renderer.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "tests/support/temp_asset_dir.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

// At a rate of 60 per second this makes one particle a frame, which many of the counts below rely
// on.
constexpr float kStep = 1.f / 60.f;

// Writes particle files into a fresh asset folder of its own; every file name is unique in the
// process so the once-per-name missing-asset log never hides a line.
class ParticleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = OpenTempAssetDir("tc_particles", "fx");
    // A 4 by 4 picture with every byte 255, so opaque white. The 16 given when writing it is the
    // length of a row: 4 pixels of 4 bytes.
    unsigned char px[4 * 4 * 4];
    std::fill(std::begin(px), std::end(px), 255);
    stbi_write_png((root_ / "fx" / "dot.png").c_str(), 4, 4, 4, px, 16);
  }
  void TearDown() override { CloseTempAssetDir(root_); }

  // A plist from key/value pairs; values are written as <real>, or verbatim when they start
  // with '<'.
  std::string writePlist(const std::string& name, const std::map<std::string, std::string>& kv) {
    // The map sorts its keys, so the file lists them alphabetically, not in the order the test
    // wrote them. A value must not be empty, because its first character is looked at; an empty
    // number is passed as a ready-made tag instead.
    std::string body = "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>\n";
    for (auto& [k, v] : kv) {
      body += "<key>" + k + "</key>";
      body += v.front() == '<' ? v : "<real>" + v + "</real>";
      body += "\n";
    }
    body += "</dict></plist>\n";
    writeRaw(name, body);
    return name;
  }
  void writeRaw(const std::string& name, const std::string& text) {
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before a system reads it.
    std::ofstream(root_ / name, std::ios::binary) << text;
  }

  // Updates the system without a scene or a director, so only the frames asked for pass.
  static void step(ParticleSystem& ps, int frames) {
    for (int i = 0; i < frames; ++i) ps.update(kStep);
  }

  fs::path root_;
};

// Long-lived particles that stand still: the count is what was emitted.
std::map<std::string, std::string> still(std::map<std::string, std::string> extra) {
  std::map<std::string, std::string> kv = {{"particleLifespan", "100"},
                                           {"textureFileName", "<string>dot.png</string>"}};
  // The test's own keys win over the two set above. The lifespan of 100 s outlasts the longest
  // case, which runs 600 frames or 10 s.
  for (auto& [k, v] : extra) kv[k] = v;
  return kv;
}

TEST_F(ParticleTest, EmissionCountFollowsRateDurationAndCap) {
  // The counts are rate times time. At 40 per second, 15 frames are 0.25 s and give 10. In the
  // capped case 100 would be emitted, but the pool holds 12. Without a rate in the file it is the
  // maximum divided by the lifespan, 50 / 2 = 25 per second. The active flag tells whether the
  // system still emits, not whether particles live: the first case ends inactive with 30 alive. A
  // file without a duration emits endlessly.
  struct Case {
    const char* name;
    std::map<std::string, std::string> keys;
    int frames;
    int expected;
    bool active;
  } cases[] = {
      {"30/s for 1 s", still({{"emissionRate", "30"}, {"duration", "1"}, {"maxParticles", "500"}}),
       60, 30, false},
      {"nothing after the duration",
       still({{"emissionRate", "30"}, {"duration", "1"}, {"maxParticles", "500"}}), 180, 30, false},
      {"40/s for 0.5 s, halfway",
       still({{"emissionRate", "40"}, {"duration", "0.5"}, {"maxParticles", "500"}}), 15, 10, true},
      {"endless keeps going",
       still({{"emissionRate", "10"}, {"duration", "-1"}, {"maxParticles", "500"}}), 600, 100,
       true},
      {"cap holds the pool", still({{"emissionRate", "100"}, {"maxParticles", "12"}}), 60, 12,
       true},
      {"rate from lifespan",
       {{"maxParticles", "50"}, {"particleLifespan", "2"}, {"duration", "-1"}},
       60,
       25,
       true},
      {"zero rate emits nothing", still({{"emissionRate", "0"}, {"maxParticles", "50"}}), 60, 0,
       true},
  };
  // Numbers the files, so that each case has a name of its own and cannot get the parsed result of
  // another.
  int n = 0;
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto ps = ParticleSystem::create(writePlist("count" + std::to_string(n++) + ".plist", c.keys));
    ASSERT_TRUE(ps->isLoaded());
    step(*ps, c.frames);
    EXPECT_EQ(ps->particleCount(), c.expected);
    EXPECT_EQ(ps->isActive(), c.active);
  }
}

TEST_F(ParticleTest, SetDurationOverridesTheFile) {
  auto ps = ParticleSystem::create(
      writePlist("override.plist",
                 still({{"emissionRate", "60"}, {"duration", "0.1"}, {"maxParticles", "999"}})));
  // The file's 0.1 s would end after about 6 particles. With -1 the system never stops, so 120
  // frames give 120.
  ps->setDuration(-1);
  step(*ps, 120);
  EXPECT_TRUE(ps->isActive());
  EXPECT_EQ(ps->particleCount(), 120);
}

TEST_F(ParticleTest, StopLetsLiveParticlesFinish) {
  auto ps = ParticleSystem::create(writePlist(
      "stop.plist", {{"emissionRate", "60"}, {"particleLifespan", "1"}, {"maxParticles", "200"}}));
  // Half a second at 60 per second. With a lifespan of 1 s, the particle born in frame 1 goes at
  // about frame 61 and the one born in frame 30 at about frame 90.
  step(*ps, 30);
  int alive = ps->particleCount();
  ASSERT_EQ(alive, 30);
  ps->stopSystem();
  EXPECT_FALSE(ps->isActive());
  step(*ps, 1);
  EXPECT_EQ(ps->particleCount(), alive);  // no new ones, the old ones still live
  // This reaches frame 63, where the first few have died and the rest still live.
  step(*ps, 32);                          // the oldest have lived their second
  EXPECT_GT(ps->particleCount(), 0);
  EXPECT_LT(ps->particleCount(), alive);
  // Frame 94, past the end of the youngest.
  step(*ps, 31);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->resetSystem();
  EXPECT_TRUE(ps->isActive());
  // The count starts from zero again after the reset: 6 frames, 6 particles.
  step(*ps, 6);
  EXPECT_EQ(ps->particleCount(), 6);
}

TEST_F(ParticleTest, FinishedSystemStopsItsFrameUpdate) {
  auto scene = Scene::create();
  director().runWithScene(scene);
  auto kept = ParticleSystem::create(writePlist("burst_a.plist", {{"emissionRate", "60"},
                                                                  {"duration", "0.1"},
                                                                  {"particleLifespan", "0.5"},
                                                                  {"maxParticles", "100"}}));
  auto removed = ParticleSystem::create(writePlist("burst_b.plist", {{"emissionRate", "60"},
                                                                     {"duration", "0.1"},
                                                                     {"particleLifespan", "0.5"},
                                                                     {"maxParticles", "100"}}));
  // The one difference between the two systems. Both emit for 0.1 s and their particles live 0.5
  // s, so they finish together, after about 36 frames.
  removed->setAutoRemoveOnFinish(true);
  scene->addChild(kept);
  scene->addChild(removed);
  // After 10 frames the emission is over but its particles still live, so the system must go on
  // updating.
  for (int i = 0; i < 10; ++i) director().stepFrame();
  EXPECT_GT(kept->particleCount(), 0);
  EXPECT_TRUE(kept->isScheduled("<update>"));
  // Now 70 frames have passed, well beyond the end of both. The one that stays in the scene no
  // longer costs an update each frame.
  for (int i = 0; i < 60; ++i) director().stepFrame();
  EXPECT_EQ(kept->particleCount(), 0);
  EXPECT_FALSE(kept->isScheduled("<update>"));
  EXPECT_EQ(kept->parent(), scene.get());  // stays, as the reward bursts expect
  EXPECT_EQ(removed->parent(), nullptr);

  // Taken out with cleanup and put back, a restarted system runs again.
  kept->removeFromParent();
  // The reset happens while the system is outside any scene, so it is adding it back that has to
  // bring its frame update to life again.
  kept->resetSystem();
  scene->addChild(kept);
  for (int i = 0; i < 5; ++i) director().stepFrame();
  EXPECT_GT(kept->particleCount(), 0);
}

TEST_F(ParticleTest, PositionTypesDecideWhoLiveParticlesFollow) {
  // Free particles stay where they were born in the world. Relative ones follow the emitter's
  // parent but not the emitter, and grouped ones follow both.
  struct Case {
    const char* name;
    ParticlePositionType type;
    bool moveParent;  // else the emitter itself moves inside the parent
    bool follows;
  } cases[] = {
      {"free, carrier moves", ParticlePositionType::Free, true, false},
      {"relative, carrier moves", ParticlePositionType::Relative, true, true},
      {"grouped, carrier moves", ParticlePositionType::Grouped, true, true},
      {"free, emitter moves", ParticlePositionType::Free, false, false},
      {"relative, emitter moves", ParticlePositionType::Relative, false, false},
      {"grouped, emitter moves", ParticlePositionType::Grouped, false, true},
  };
  // At 60 per second, 0.02 s is just long enough for a single particle, so index 0 is the one to
  // watch.
  std::string file =
      writePlist("follow.plist", still({{"emissionRate", "60"}, {"duration", "0.02"}}));
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto carrier = Node::create();
    carrier->setPosition({100, 200});
    auto ps = ParticleSystem::create(file);
    ps->setPositionType(c.type);
    ps->setPosition({10, 20});
    carrier->addChild(ps);
    step(*ps, 1);
    ASSERT_EQ(ps->particleCount(), 1);
    Vec2 born = ps->particleWorldPosition(0);
    // The carrier's 100 plus the emitter's 10, and 200 plus 20 upwards.
    EXPECT_NEAR(born.x, 110, 1e-3);
    EXPECT_NEAR(born.y, 220, 1e-3);
    // Either move shifts x by 200, so a particle that follows is at 310 and one that does not
    // stays at 110. No step is run in between, so any change comes from the position type alone.
    if (c.moveParent)
      carrier->setPosition({300, 200});
    else
      ps->setPosition({210, 20});
    Vec2 now = ps->particleWorldPosition(0);
    EXPECT_NEAR(now.x, c.follows ? 310 : 110, 1e-3);
    EXPECT_NEAR(now.y, 220, 1e-3);
  }
}

TEST_F(ParticleTest, PositionTypeComesFromTheFile) {
  struct Case {
    const char* value;
    // Values other than 0, 1 and 2 fall back to Free. The last two are far outside the range of an
    // int, where a plain conversion would be undefined, so they must be caught before it.
    ParticlePositionType type;
  } cases[] = {{"0", ParticlePositionType::Free},    {"1", ParticlePositionType::Relative},
               {"2", ParticlePositionType::Grouped}, {"7", ParticlePositionType::Free},
               {"1e10", ParticlePositionType::Free}, {"-1e300", ParticlePositionType::Free}};
  int n = 0;
  for (auto& c : cases) {
    SCOPED_TRACE(c.value);
    auto ps = ParticleSystem::create(
        writePlist("ptype" + std::to_string(n++) + ".plist", {{"positionType", c.value}}));
    EXPECT_EQ(ps->positionType(), c.type);
  }
}

TEST_F(ParticleTest, MotionOfBothEmitterTypes) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> keys;
    float rotation;  // of the emitter node, clockwise
    // Speed 100 for one second is 100 up, and a clockwise quarter turn of the node turns up into
    // right. The shrinking case goes from radius 80 to 0 over a lifespan of 2 s, so after one
    // second it is at 40, on the left because of its angle of 180.
    Vec2 after1s;    // expected place of the first particle, relative to the emitter
  } cases[] = {
      {"gravity emitter, straight up", {{"angle", "90"}, {"speed", "100"}}, 0, {0, 100}},
      {"gravity emitter turned a quarter clockwise",
       {{"angle", "90"}, {"speed", "100"}},
       90,
       {100, 0}},
      {"radial emitter, a quarter turn",
       {{"emitterType", "1"}, {"maxRadius", "50"}, {"minRadius", "50"}, {"rotatePerSecond", "90"}},
       0,
       {0, 50}},
      {"radial emitter shrinking",
       {{"emitterType", "1"}, {"maxRadius", "80"}, {"minRadius", "0"}, {"angle", "180"}},
       0,
       {-40, 0}},
  };
  int n = 0;
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto keys = c.keys;
    // Twice the time watched, so the particle is still alive when it is measured.
    keys["particleLifespan"] = "2";
    keys["emissionRate"] = "100";
    // 100 per second for 0.01 s.
    keys["duration"] = "0.01";  // exactly one particle
    auto ps = ParticleSystem::create(writePlist("motion" + std::to_string(n++) + ".plist", keys));
    ps->setPosition({400, 300});
    ps->setRotation(c.rotation);
    step(*ps, 61);  // born in the first step, then one second
    ASSERT_EQ(ps->particleCount(), 1);
    Vec2 p = ps->particleWorldPosition(0);
    EXPECT_NEAR(p.x, 400 + c.after1s.x, 0.5);
    EXPECT_NEAR(p.y, 300 + c.after1s.y, 0.5);
  }
}

TEST_F(ParticleTest, OwnGeneratorLeavesTheSharedOneAlone) {
  std::string file = writePlist("random.plist", {{"emissionRate", "120"},
                                                 {"particleLifespan", "3"},
                                                 {"speed", "50"},
                                                 {"speedVariance", "40"},
                                                 {"angleVariance", "180"},
                                                 {"sourcePositionVariancex", "30"},
                                                 {"maxParticles", "300"}});
  seedRandom(42);
  // A reference generator with the seed the shared one just got. The next numbers of the two agree
  // only if no system drew from the shared one in between.
  std::mt19937 expected(42);
  auto a = ParticleSystem::create(file);
  auto b = ParticleSystem::create(file);
  // Equal seeds must give equal particles, although the two systems are stepped one after the
  // other.
  a->setRandomSeed(7);
  b->setRandomSeed(7);
  step(*a, 60);
  step(*b, 60);
  EXPECT_EQ(randomEngine()(), expected());
  // Must hold before the loop, which uses the count of the first system as the index range for
  // both.
  ASSERT_EQ(a->particleCount(), b->particleCount());
  bool anyDifferent = false;
  for (int i = 0; i < a->particleCount(); ++i) {
    EXPECT_EQ(a->particleWorldPosition(i), b->particleWorldPosition(i));
    // Compares with particle 0. If the variances were ignored, particles would differ only by age
    // along one line, or not at all.
    anyDifferent |= !(a->particleWorldPosition(i) == a->particleWorldPosition(0));
  }
  EXPECT_TRUE(anyDifferent);  // the variances are drawn, not ignored
}

// A relaunch in one process (tests, tools) must draw what a fresh process draws: the systems of
// a file are seeded by their creation order, and a reset starts that order again.
TEST_F(ParticleTest, ResetSeedsDrawsWhatAFreshProcessDraws) {
  std::string file = writePlist("reseed.plist", {{"emissionRate", "60"},
                                                 {"particleLifespan", "3"},
                                                 {"speed", "50"},
                                                 {"speedVariance", "40"},
                                                 {"angleVariance", "180"},
                                                 {"maxParticles", "100"}});
  // Each call makes a new system of the same file, so each call takes the next seed in that file's
  // creation order.
  auto positions = [&] {
    auto ps = ParticleSystem::create(file);
    step(*ps, 30);
    std::vector<Vec2> out;
    for (int i = 0; i < ps->particleCount(); ++i) out.push_back(ps->particleWorldPosition(i));
    return out;
  };
  ParticleSystem::resetSeeds();
  std::vector<Vec2> first = positions();
  std::vector<Vec2> second = positions();
  EXPECT_NE(first, second);  // the second system of a file draws its own numbers
  ParticleSystem::resetSeeds();
  EXPECT_EQ(positions(), first);
}

// A file parsed ahead on the worker makes the same system as one parsed by create(), whether
// the worker is done with it, still at it, or was told to forget it.
TEST_F(ParticleTest, AFileParsedAheadMakesTheSameSystem) {
  // Every file has its own speed, 20 to 27, so a result handed out under the wrong name would give
  // other positions.
  std::vector<std::string> files;
  for (int i = 0; i < 8; ++i)
    files.push_back(
        writePlist("ahead" + std::to_string(i) + ".plist", {{"emissionRate", "60"},
                                                            {"particleLifespan", "3"},
                                                            {"speed", std::to_string(20 + i)},
                                                            {"angleVariance", "180"}}));
  auto positions = [&](const std::string& file) {
    // Makes each system the first of its file again. Without it the seeds would differ from call
    // to call, and the positions with them, whoever parsed the file.
    ParticleSystem::resetSeeds();
    auto ps = ParticleSystem::create(file);
    EXPECT_TRUE(ps->isLoaded());
    step(*ps, 30);
    std::vector<Vec2> out;
    for (int i = 0; i < ps->particleCount(); ++i) out.push_back(ps->particleWorldPosition(i));
    return out;
  };
  std::vector<std::vector<Vec2>> parsedByCreate;
  for (auto& f : files) parsedByCreate.push_back(positions(f));
  // Round 0 creates the systems at once, while the worker may still be parsing. Round 1 first
  // gives it 50 ms to get done, and round 2 tells it to forget the files right after they were
  // handed over.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    ParticleSystem::forgetFiles();
    ParticleSystem::prepareFiles(files);
    if (round == 2) ParticleSystem::forgetFiles();  // the worker's results are dropped
    if (round == 1) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    takeLogLines();
    for (size_t i = 0; i < files.size(); ++i) EXPECT_EQ(positions(files[i]), parsedByCreate[i]);
    // Forgetting a file is not an error, so create() has to fall back on its own parsing without
    // logging anything.
    EXPECT_TRUE(takeLogLines().empty());
  }
}

TEST_F(ParticleTest, DrawsOneQuadPerParticleWithTheFilesBlending) {
  // Both pairs with destination 1 count as additive, whichever source they have, and 770 with 771
  // is normal blending.
  struct Case {
    const char* name;
    const char* src;
    const char* dst;
    BlendMode blend;
  } cases[] = {{"alpha blending", "770", "771", BlendMode::Normal},
               {"additive", "770", "1", BlendMode::Additive},
               {"additive one-one", "1", "1", BlendMode::Additive}};
  int n = 0;
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto ps = ParticleSystem::create(writePlist(
        "fx/blend" + std::to_string(n++) + ".plist",
        still({{"emissionRate", "60"},
               {"startParticleSize", "20"},
               {"maxParticles", "50"},
               {"blendFuncSource", std::string("<integer>") + c.src + "</integer>"},
               {"blendFuncDestination", std::string("<integer>") + c.dst + "</integer>"}})));
    EXPECT_EQ(ps->blendMode(), c.blend);
    ps->setPosition({100, 100});
    // Three frames at 60 per second make three particles, and so three draw calls below.
    step(*ps, 3);
    RecordingRenderer r;
    // The identity transform leaves the recorded corners in the same space as the emitter's
    // position.
    ps->visit(r, Affine{});
    ASSERT_EQ(r.calls.size(), 3u);
    for (auto& call : r.calls) {
      ASSERT_NE(call.texture, nullptr);  // found next to the particle file
      EXPECT_EQ(call.texture->name(), "fx/dot.png");
      EXPECT_EQ(call.blend, c.blend);
      // A particle of size 20 centred on (100, 100) reaches from 90 to 110 both ways. Corner 0 is
      // on the left and corner 3 at the top.
      EXPECT_NEAR(call.quad.pos[0].x, 90, 1e-3);
      EXPECT_NEAR(call.quad.pos[3].y, 110, 1e-3);
    }
  }
}

TEST_F(ParticleTest, MissingOrMalformedFilesGiveAnEmptySystem) {
  struct Case {
    const char* name;
    const char* file;
    const char* content;  // null: no file
    bool ahead;           // handed to the worker first
  } cases[] = {
      {"missing", "nothere.plist", nullptr, false},
      {"not xml", "garbage.plist", "{ this is not xml", false},
      {"no dict", "nodict.plist", "<?xml version=\"1.0\"?><plist><array/></plist>", false},
      {"empty", "empty.plist", "", false},
      {"missing, ahead", "nothere_ahead.plist", nullptr, true},
      {"not xml, ahead", "garbage_ahead.plist", "{ this is not xml", true},
      {"empty, ahead", "empty_ahead.plist", "", true},
  };
  auto scene = Scene::create();
  director().runWithScene(scene);
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.content) writeRaw(c.file, c.content);
    takeLogLines();
    // A file that fails on the worker must be reported just as one that fails in create(): once,
    // not once by each.
    if (c.ahead) ParticleSystem::prepareFiles({c.file});
    auto ps = ParticleSystem::create(c.file);
    auto lines = takeLogLines();
    // The log was emptied just before, so this one line belongs to this file, and it must name it.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(c.file), std::string::npos);
    EXPECT_FALSE(ps->isLoaded());
    scene->addChild(ps);
    // Even in a running scene an empty system asks for no frame update. It can still be stepped
    // and drawn by hand, and neither gives anything.
    EXPECT_FALSE(ps->isScheduled("<update>"));
    step(*ps, 60);
    EXPECT_EQ(ps->particleCount(), 0);
    RecordingRenderer r;
    ps->visit(r, Affine{});
    EXPECT_TRUE(r.calls.empty());
  }
}

TEST_F(ParticleTest, UnreadableNumbersTakeTheirDefaults) {
  // A text in place of a number and a nan leave the defaults of 100 particles and an endless
  // duration. The readable keys beside them still count, also when written as an integer: 20 per
  // second for 60 frames gives 20.
  auto ps =
      ParticleSystem::create(writePlist("badnum.plist", {{"maxParticles", "<string>lots</string>"},
                                                         {"duration", "nan"},
                                                         {"emissionRate", "<integer>20</integer>"},
                                                         {"particleLifespan", "10"}}));
  ASSERT_TRUE(ps->isLoaded());
  EXPECT_EQ(ps->maxParticles(), 100);
  EXPECT_EQ(ps->duration(), -1);
  step(*ps, 60);
  EXPECT_EQ(ps->particleCount(), 20);
}

// Numbers are read the same way in every build: surrounding blanks and a leading '+' are
// allowed, anything else that is not wholly a finite number leaves the default.
TEST_F(ParticleTest, NumberTexts) {
  struct Case {
    const char* text;
    // The default duration is -1, so -1 here means the text was refused. No accepted text in the
    // table has that value, so the two cannot be confused.
    float duration;
  } cases[] = {
      {" 2.5\n", 2.5f}, {"+3", 3},    {"1e1", 10},  {"-0.25", -0.25f}, {".5", 0.5f}, {"1e400", -1},
      {"inf", -1},      {"1.5x", -1}, {"0x10", -1}, {"", -1},          {"1 2", -1},  {"--1", -1},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.text + "'");
    // The text is passed inside its own tag, which keeps its blanks and allows the empty one.
    auto ps = ParticleSystem::create(
        writePlist("number" + std::to_string(n++) + ".plist",
                   {{"duration", std::string("<real>") + c.text + "</real>"}}));
    ASSERT_TRUE(ps->isLoaded());
    EXPECT_FLOAT_EQ(ps->duration(), c.duration);
  }
}

}  // namespace
}  // namespace eng::test
