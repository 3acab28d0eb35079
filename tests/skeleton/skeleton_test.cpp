/*
 * Drives SkeletonNode through its public calls, using a small character written to disk as an
 * atlas, a JSON skeleton and two PNG pages. Each test loads nodes from those files, puts
 * animations on numbered tracks, advances time with update, then reads back bone poses, slot
 * states or the current animation name. Drawing is checked by visiting the node with a
 * RecordingRenderer and looking at the recorded quads. Load failures are judged by the lines
 * takeLogLines returns, which is why some tests empty that shared log before the step they
 * measure.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/recording_renderer.h"
#include "engine/scene.h"
#include "engine/skeleton/skeleton_node.h"
#include "engine/texture.h"
#include "tests/support/temp_asset_dir.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

// Playback is counted in frames of this length, so "Wave" (1 s) lasts 60 steps and "Bend" (0.4 s)
// lasts 24. The expected frame numbers in the queue tests depend on it.
constexpr float kStep = 1.f / 60.f;

// A small character: a body bone carrying a head bone, three slots, two picture pages.
constexpr const char* kAtlas = R"(# test character
page page_a.png
region body 0 0 32 64
region head_open 32 0 32 32
page page_b.png
region head_closed 0 0 32 32
)";

// Keys are offsets from the setup pose: the head's angle key of 30 on a setup rotation of 5 gives
// 35. "Bend" has no duration and takes 0.4 s from its last key, and "Still" has neither timelines
// nor length. The malformed-file test edits this text by exact match, so changing the spacing or
// numbers here can break its cases.
constexpr const char* kSkeleton = R"({
  "format": "tc-skeleton", "version": 1,
  "bones": [
    { "name": "root" },
    { "name": "body", "parent": "root", "x": 0, "y": 40 },
    { "name": "head", "parent": "body", "x": 0, "y": 180, "rotation": 5 }
  ],
  "slots": [
    { "name": "Body", "bone": "body", "attachment": "body" },
    { "name": "Head", "bone": "head", "attachment": "open", "color": [1, 1, 1, 1] },
    { "name": "Hat", "bone": "head" }
  ],
  "attachments": {
    "Body": { "body": { "x": 0, "y": 100, "width": 100, "height": 200 } },
    "Head": {
      "open": { "region": "head_open", "x": 0, "y": 0, "width": 80, "height": 80 },
      "closed": { "region": "head_closed", "x": 0, "y": 0, "width": 80, "height": 80 }
    }
  },
  "animations": {
    "Wave": {
      "duration": 1.0,
      "timelines": [
        { "bone": "head", "type": "rotate",
          "keys": [ { "time": 0, "angle": 0 }, { "time": 0.5, "angle": 30 }, { "time": 1, "angle": 0 } ] },
        { "bone": "body", "type": "translate",
          "keys": [ { "time": 0, "x": 0, "y": 0, "interp": "stepped" }, { "time": 0.5, "x": 10, "y": 20 } ] },
        { "bone": "body", "type": "scale",
          "keys": [ { "time": 0.2, "x": 1, "y": 1 }, { "time": 0.6, "x": 2, "y": 3 } ] },
        { "slot": "Head", "type": "color",
          "keys": [ { "time": 0, "color": [1, 1, 1, 1] }, { "time": 1, "color": [0, 0.5, 1, 0] } ] },
        { "slot": "Body", "type": "alpha",
          "keys": [ { "time": 0, "alpha": 1 }, { "time": 0.5, "alpha": 0 } ] },
        { "slot": "Head", "type": "attachment",
          "keys": [ { "time": 0, "name": "open" }, { "time": 0.5, "name": "closed" }, { "time": 0.9, "name": null } ] }
      ]
    },
    "Bend": {
      "timelines": [
        { "bone": "body", "type": "rotate", "keys": [ { "time": 0, "angle": 90 }, { "time": 0.4, "angle": 90 } ] }
      ]
    },
    "Still": {}
  }
})";

// Gives every test its own freshly written character files, so a test may delete or add files
// without affecting the others.
class SkeletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come first, because the pictures and text files below are written under the directory
    // it returns.
    root_ = OpenTempAssetDir("tc_skeleton", "chars");
    // Opaque white pixels, sized for the larger page. The 32 x 32 page reads only the first
    // quarter of the same buffer, with its own row stride.
    std::vector<unsigned char> px(64 * 64 * 4, 255);
    stbi_write_png((root_ / "chars" / "page_a.png").c_str(), 64, 64, 4, px.data(), 64 * 4);
    stbi_write_png((root_ / "chars" / "page_b.png").c_str(), 32, 32, 4, px.data(), 32 * 4);
    write("chars/Kid.atlas", kAtlas);
    write("chars/Kid.json", kSkeleton);
  }
  void TearDown() override { CloseTempAssetDir(root_); }
  void write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // loader opens it. Binary mode keeps newlines as written.
    std::ofstream(root_ / name, std::ios::binary) << text;
  }
  // Builds a new node on each call, so table-driven tests start every case with empty tracks and
  // the setup pose.
  static Ref<SkeletonNode> kid(float scale = 1) {
    return SkeletonNode::create("chars/Kid.json", "chars/Kid.atlas", scale);
  }
  // Advances in single frames rather than one jump of n steps, as a running game would, so queued
  // starts and loop wraps are met along the way.
  static void frames(SkeletonNode& s, int n) {
    for (int i = 0; i < n; ++i) s.update(kStep);
  }

  // Parent of the "chars" folder. Asset names such as "chars/Kid.json" are relative to it.
  fs::path root_;
};

// Samples "Wave" at one time per case. At 0.25 s the scale is an eighth of the way from its key at
// 0.2 to the one at 0.6, so x is 1.125 and y is 1.25, while the stepped translate still holds its
// first key. Before the first scale key the value stays at 1, and after a timeline's last key the
// last value holds.
TEST_F(SkeletonTest, TimelinesAtKeysAndBetween) {
  struct Case {
    const char* name;
    float time;
    float headRotation;  // setup 5 plus the key
    Vec2 bodyPos;        // setup (0, 40) plus the key
    Vec2 bodyScale;
    Color4 headColor;
    float bodyAlpha;
    const char* headAttachment;
  } cases[] = {
      {"first key", 0, 5, {0, 40}, {1, 1}, {1, 1, 1, 1}, 1, "open"},
      {"between, stepped translate holds",
       0.25f,
       20,
       {0, 40},
       {1.125f, 1.25f},
       {0.75f, 0.875f, 1, 0.75f},
       0.5f,
       "open"},
      {"on a middle key", 0.5f, 35, {10, 60}, {1.75f, 2.5f}, {0.5f, 0.75f, 1, 0.5f}, 0, "closed"},
      {"between, after the translate's last key",
       0.75f,
       20,
       {10, 60},
       {2, 3},
       {0.25f, 0.625f, 1, 0.25f},
       0,
       "closed"},
      {"attachment cleared", 0.95f, 8, {10, 60}, {2, 3}, {0.05f, 0.525f, 1, 0.05f}, 0, ""},
      {"last key", 1, 5, {10, 60}, {2, 3}, {0, 0.5f, 1, 0}, 0, ""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = kid();
    ASSERT_TRUE(s->isLoaded());
    s->setAnimation(0, "Wave", false);
    // One jump straight to the sample time. The first case passes 0, so the pose at time zero must
    // be applied too.
    s->update(c.time);
    auto head = s->bonePose("head");
    auto body = s->bonePose("body");
    auto headSlot = s->slotState("Head");
    auto bodySlot = s->slotState("Body");
    // Stops the case here if a lookup found nothing, since the checks below dereference all four
    // results.
    ASSERT_TRUE(head && body && headSlot && bodySlot);
    EXPECT_NEAR(head->rotation, c.headRotation, 1e-3);
    EXPECT_NEAR(body->x, c.bodyPos.x, 1e-3);
    EXPECT_NEAR(body->y, c.bodyPos.y, 1e-3);
    EXPECT_NEAR(body->scaleX, c.bodyScale.x, 1e-3);
    EXPECT_NEAR(body->scaleY, c.bodyScale.y, 1e-3);
    EXPECT_NEAR(headSlot->color.r, c.headColor.r, 1e-3);
    EXPECT_NEAR(headSlot->color.g, c.headColor.g, 1e-3);
    EXPECT_NEAR(headSlot->color.b, c.headColor.b, 1e-3);
    EXPECT_NEAR(headSlot->color.a, c.headColor.a, 1e-3);
    EXPECT_NEAR(bodySlot->color.a, c.bodyAlpha, 1e-3);
    EXPECT_EQ(headSlot->attachment, c.headAttachment);
  }
}

// In the setup pose the head sits at 40 + 180 = 220. Turning the body by 90 degrees swings the
// head's offset (0, 180) to (-180, 0), which added to the body's (0, 40) gives (-180, 40).
TEST_F(SkeletonTest, ChildBonesFollowTheirParents) {
  auto s = kid();
  auto head = s->bonePose("head");
  ASSERT_TRUE(head);
  EXPECT_NEAR(head->skeletonPosition.x, 0, 1e-3);
  EXPECT_NEAR(head->skeletonPosition.y, 220, 1e-3);
  s->setAnimation(0, "Bend", true);  // the body turns a quarter counter-clockwise
  s->update(0.1f);
  head = s->bonePose("head");
  EXPECT_NEAR(head->skeletonPosition.x, -180, 1e-3);
  EXPECT_NEAR(head->skeletonPosition.y, 40, 1e-3);
}

// At 7.5 s the loop is half way through its eighth round, where the angle key is 30, so the head
// reads 35. The one-shot stays on its last key, angle 0, and remains the current animation after
// its end.
TEST_F(SkeletonTest, LoopingWrapsAndOneShotHolds) {
  struct Case {
    const char* name;
    bool loop;
    float time;
    float headRotation;
  } cases[] = {
      {"loop, second round", true, 1.25f, 20},
      {"loop, many rounds", true, 7.5f, 35},
      {"one shot holds its end", false, 1.25f, 5},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = kid();
    s->setAnimation(1, "Wave", c.loop);
    // Adding 0.5 rounds to the nearest frame before the cast truncates: 1.25 s becomes 75 frames.
    frames(*s, int(c.time * 60 + 0.5f));
    EXPECT_NEAR(s->bonePose("head")->rotation, c.headRotation, 1e-2);
    EXPECT_EQ(s->currentAnimation(1), "Wave");
  }
}

// The delay counts from the end of the current animation: 60 frames plus 0.5 s gives frame 90. A
// looping animation first finishes the round it is in, so queueing at frame 78 starts "Bend" at
// 120. Queueing exactly on frame 60 also waits for 120, because a new round has begun by then.
TEST_F(SkeletonTest, QueuedAnimationStartsWhenTheCurrentOneEnds) {
  struct Case {
    const char* name;
    bool currentLoops;  // "Wave", 1 s, on track 1
    int queueAtFrame;
    float delay;
    int startFrame;  // first frame at which "Bend" plays
  } cases[] = {
      {"after a one-shot", false, 0, 0, 60},
      {"after a one-shot, with a delay", false, 0, 0.5f, 90},
      {"one-shot already over: at once", false, 90, 0, 91},
      {"looping: at the end of the loop playing", true, 78, 0, 120},
      {"looping, queued on a loop boundary's frame", true, 60, 0, 120},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = kid();
    s->setAnimation(1, "Wave", c.currentLoops);
    int frame = 0;
    for (; frame < c.queueAtFrame; ++frame) s->update(kStep);
    s->addAnimation(1, "Bend", true, c.delay);
    int started = -1;
    // The limit of 400 frames ends the search if "Bend" never starts, leaving -1 to fail the
    // comparison. The expected frame is exact even though sixty float steps need not add up to
    // precisely 1.
    while (frame < 400 && started < 0) {
      s->update(kStep);
      ++frame;
      if (s->currentAnimation(1) == "Bend") started = frame;
    }
    EXPECT_EQ(started, c.startFrame);
  }
}

// With nothing playing, the delay counts from the call itself: 0.25 s is 15 frames, so the track
// is still empty after 14.
TEST_F(SkeletonTest, QueueOnAnEmptyTrackAndChains) {
  auto s = kid();
  s->addAnimation(2, "Bend", false, 0.25f);
  EXPECT_EQ(s->currentAnimation(2), "");
  frames(*s, 14);
  EXPECT_EQ(s->currentAnimation(2), "");
  frames(*s, 1);
  EXPECT_EQ(s->currentAnimation(2), "Bend");
  // Bend (0.4 s, one-shot) then Wave then Bend again, each in turn.
  s->addAnimation(2, "Wave", false);
  s->addAnimation(2, "Bend", false);
  // The 24 frames of "Bend" bring in "Wave" on the last of them. "Wave" then holds for 59 more
  // frames and gives way on the 60th, so no frame is lost or gained at a handover.
  frames(*s, 24);
  EXPECT_EQ(s->currentAnimation(2), "Wave");
  frames(*s, 59);
  EXPECT_EQ(s->currentAnimation(2), "Wave");
  frames(*s, 1);
  EXPECT_EQ(s->currentAnimation(2), "Bend");
  // The last one-shot holds its end and stays current.
  frames(*s, 100);
  EXPECT_EQ(s->currentAnimation(2), "Bend");
}

TEST_F(SkeletonTest, SetAnimationReplacesAndDropsTheQueue) {
  auto s = kid();
  s->setAnimation(1, "Wave", false);
  s->addAnimation(1, "Bend", true);
  frames(*s, 30);
  s->setAnimation(1, "Still", true);
  // Runs to frame 150, well past frame 60 where the dropped "Bend" would have started. It also
  // loops an animation of zero length, which must neither hang nor disturb the pose.
  frames(*s, 120);
  EXPECT_EQ(s->currentAnimation(1), "Still");
  EXPECT_NEAR(s->bonePose("head")->rotation, 5, 1e-3);  // back to the setup pose
}

// Tracks combine into one pose: "Wave" on track 1 has no rotate timeline for the body, so the 90
// degrees from track 0 remain. Both "Bend" keys are 90, so its position within the loop does not
// matter.
TEST_F(SkeletonTest, HigherTrackOverridesWhatBothKey) {
  auto s = kid();
  s->setAnimation(0, "Bend", true);
  s->setAnimation(1, "Wave", true);
  s->update(0.5f);
  EXPECT_NEAR(s->bonePose("body")->rotation, 90, 1e-3);  // only track 0 turns the body
  EXPECT_NEAR(s->bonePose("head")->rotation, 35, 1e-3);
}

TEST_F(SkeletonTest, UnknownAnimationLogsAndKeepsWhatPlays) {
  auto s = kid();
  s->setAnimation(1, "Wave", true);
  // Discards whatever was logged so far, so that the count below covers only the two requests for
  // "Dance".
  takeLogLines();
  s->setAnimation(1, "Dance", true);
  s->addAnimation(1, "Dance", true);
  EXPECT_EQ(s->currentAnimation(1), "Wave");
  auto lines = takeLogLines();
  // Two failed requests for the same name yield a single line.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Dance"), std::string::npos);
}

// An unknown name and an animation without length both report 0, so hasAnimation is what tells
// them apart.
TEST_F(SkeletonTest, DurationLookup) {
  auto s = kid();
  EXPECT_FLOAT_EQ(s->animationDuration("Wave"), 1.0f);  // given
  EXPECT_FLOAT_EQ(s->animationDuration("Bend"), 0.4f);  // its last key
  EXPECT_FLOAT_EQ(s->animationDuration("Still"), 0.0f);
  EXPECT_FLOAT_EQ(s->animationDuration("Dance"), 0.0f);
  EXPECT_TRUE(s->hasAnimation("Bend"));
  EXPECT_FALSE(s->hasAnimation("Dance"));
}

TEST_F(SkeletonTest, SlotAlphaHidesAndIsKeptAcrossAnimations) {
  auto s = kid();
  s->setPosition({0, 0});
  // Draws the node and counts the quads whose texture is the given page. Texture names carry the
  // atlas's folder, hence the "chars/" prefix. "Hat" has no attachment and adds no quad.
  auto quadsFor = [&](const char* page) {
    RecordingRenderer r;
    s->visit(r, Affine{});
    int n = 0;
    for (auto& c : r.calls) n += c.texture->name() == std::string("chars/") + page ? 1 : 0;
    return n;
  };
  EXPECT_EQ(quadsFor("page_a.png"), 2);  // body and open head
  EXPECT_FALSE(s->setSlotAlpha("Nose", 0));
  EXPECT_TRUE(s->hasSlot("Head"));
  ASSERT_TRUE(s->setSlotAlpha("Head", 0));
  // A slot with alpha 0 is left out of the drawing altogether, not submitted as a transparent
  // quad. The new alpha shows without an update in between.
  EXPECT_EQ(quadsFor("page_a.png"), 1);
  s->setAnimation(1, "Wave", true);  // keys the head's colour, yet it stays hidden
  s->update(0.1f);
  EXPECT_EQ(quadsFor("page_a.png"), 1);
  ASSERT_TRUE(s->setSlotAlpha("Head", 0.5f));
  RecordingRenderer r;
  s->visit(r, Affine{});
  ASSERT_EQ(r.calls.size(), 2u);
  // At 0.1 s "Wave" has brought the head's alpha from 1 to 0.9, so the product is 0.45.
  EXPECT_NEAR(r.calls[1].quad.color.a, 0.5f * 0.9f, 1e-3);  // game alpha times animated alpha
}

TEST_F(SkeletonTest, DrawsRegionsWhereTheSetupPosePutsThem) {
  auto s = kid();
  s->setPosition({300, 10});
  RecordingRenderer r;
  s->visit(r, Affine{});
  ASSERT_EQ(r.calls.size(), 2u);
  const Quad& body = r.calls[0].quad;  // draw order: Body first
  // 100 x 200 centred 100 above the body bone at (0, 40): x -50..50, y 40..240.
  EXPECT_NEAR(body.pos[0].x, 250, 1e-3);
  EXPECT_NEAR(body.pos[0].y, 50, 1e-3);
  EXPECT_NEAR(body.pos[3].x, 350, 1e-3);
  EXPECT_NEAR(body.pos[3].y, 250, 1e-3);
  // Region 0,0 32x64 of a 64x64 page; the bottom-left corner takes the region's bottom row.
  EXPECT_NEAR(body.uv[0].x, 0, 1e-6);
  EXPECT_NEAR(body.uv[0].y, 1, 1e-6);
  EXPECT_NEAR(body.uv[3].x, 0.5f, 1e-6);
  EXPECT_NEAR(body.uv[3].y, 0, 1e-6);
  const Quad& head = r.calls[1].quad;
  // The open head is the region at 32,0 of size 32 x 32, so its bottom-left corner is 32/64 in
  // both directions.
  EXPECT_NEAR(head.uv[0].x, 0.5f, 1e-6);
  EXPECT_NEAR(head.uv[0].y, 0.5f, 1e-6);
}

// The box encloses the attachments shown in the setup pose. Here reach is about 43.33, so the
// body's 50 decides the width (100), and the height is 220 + 43.33 - 40, about 223.33.
TEST_F(SkeletonTest, SetupPoseGivesTheBoxAndLoadScaleShrinksIt) {
  auto s = kid();
  s->setPosition({300, 10});
  // Body: x -50..50, y 40..240. Head: 80 x 80 turned 5 degrees about (0, 220); its corners
  // lie 40 * sqrt(2) from the centre at 45 -+ 5 degrees.
  float reach = 40 * std::sqrt(2.f) * std::cos(40 * 3.14159265f / 180);
  Size size = s->contentSize();
  EXPECT_NEAR(size.width, 2 * std::max(50.f, reach), 1e-2);
  EXPECT_NEAR(size.height, 220 + reach - 40, 1e-2);
  Rect b = s->boundingBox();
  EXPECT_NEAR(b.minY(), 10 + 40, 1e-2);
  EXPECT_NEAR(b.maxY(), 10 + 220 + reach, 1e-2);
  EXPECT_NEAR(b.midX(), 300, 1e-2);

  s->setAnimation(1, "Bend", true);  // animations leave the box alone
  s->update(0.2f);
  EXPECT_EQ(s->contentSize(), size);

  auto half = kid(0.5f);
  half->setPosition({300, 10});
  EXPECT_NEAR(half->contentSize().width, size.width * 0.5f, 1e-2);
  EXPECT_NEAR(half->contentSize().height, size.height * 0.5f, 1e-2);
  // The load scale shrinks the skeleton but not the node's position: the body's lower edge goes
  // from 40 to 20 while the offset of 10 stays.
  EXPECT_NEAR(half->boundingBox().minY(), 10 + 20, 1e-2);
  EXPECT_NEAR(half->bonePose("head")->skeletonPosition.y, 110, 1e-3);
  EXPECT_NEAR(half->bonePose("head")->rotation, 5, 1e-3);  // angles are not scaled
}

// Nothing here calls update on the node: being a child of the running scene has to be enough for
// its time to advance and the queued "Bend" to begin.
TEST_F(SkeletonTest, RunsOnItsOwnInAScene) {
  auto scene = Scene::create();
  director().runWithScene(scene);
  auto s = kid();
  scene->addChild(s);
  s->setAnimation(1, "Wave", false);
  s->addAnimation(1, "Bend", true);
  for (int i = 0; i < 70; ++i) director().stepFrame();
  EXPECT_EQ(s->currentAnimation(1), "Bend");
}

// Any load failure gives a usable but empty node and one log line naming the file at fault. Later
// calls on that node must do nothing and log nothing.
TEST_F(SkeletonTest, MissingOrMalformedFilesGiveAnEmptyNode) {
  std::string good = kSkeleton;
  // Swaps the first match of a snippet in the good skeleton, so each case differs from a valid
  // file in one place. If the snippet is not found, replace throws std::out_of_range instead of
  // quietly testing an unchanged file.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  struct Case {
    const char* name;
    const char* json;  // file name, written with jsonText when that is set
    std::string jsonText;
    const char* atlas;  // file name, written with atlasText when that is set
    std::string atlasText;
    const char* named;  // the file the log line names
  } cases[] = {
      {"missing json", "a/none.json", "", "chars/Kid.atlas", "", "a/none.json"},
      {"missing atlas", "chars/Kid.json", "", "a/none.atlas", "", "a/none.atlas"},
      {"not json", "b1.json", "{ bones: nope", "chars/Kid.atlas", "", "b1.json"},
      {"top level array", "b2.json", "[1, 2]", "chars/Kid.atlas", "", "b2.json"},
      {"no bones", "b3.json", "{\"slots\": []}", "chars/Kid.atlas", "", "b3.json"},
      {"parent listed later", "b4.json",
       "{\"bones\": [{\"name\": \"a\", \"parent\": \"b\"}, {\"name\": \"b\"}]}", "chars/Kid.atlas",
       "", "b4.json"},
      {"slot on an unknown bone", "b5.json",
       replaced("\"bone\": \"head\", \"attachment\": \"open\"", "\"bone\": \"neck\""),
       "chars/Kid.atlas", "", "b5.json"},
      {"keys out of order", "b6.json",
       replaced("{ \"time\": 0.5, \"angle\": 30 }", "{ \"time\": 1.5, \"angle\": 30 }"),
       "chars/Kid.atlas", "", "b6.json"},
      {"negative duration", "b7.json", replaced("\"duration\": 1.0", "\"duration\": -1"),
       "chars/Kid.atlas", "", "b7.json"},
      {"number as text", "b8.json", replaced("\"y\": 180", "\"y\": \"180\""), "chars/Kid.atlas", "",
       "b8.json"},
      {"newer version", "b9.json", replaced("\"version\": 1", "\"version\": 2"), "chars/Kid.atlas",
       "", "b9.json"},
      {"atlas region before page", "chars/Kid.json", "", "c1.atlas", "region x 0 0 4 4\n",
       "c1.atlas"},
      {"atlas bad numbers", "chars/Kid.json", "", "c2.atlas", "page p.png\nregion x 0 0 -4 4\n",
       "c2.atlas"},
      {"atlas unknown statement", "chars/Kid.json", "", "c3.atlas", "page p.png\nscale 2\n",
       "c3.atlas"},
      {"atlas without pages", "chars/Kid.json", "", "c4.atlas", "# nothing\n", "c4.atlas"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty text means nothing is written: the case uses either a file from SetUp or a name
    // that does not exist.
    if (!c.jsonText.empty()) write(c.json, c.jsonText);
    if (!c.atlasText.empty()) write(c.atlas, c.atlasText);
    takeLogLines();
    auto s = SkeletonNode::create(c.json, c.atlas, 1);
    auto lines = takeLogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(c.named), std::string::npos) << lines[0];
    EXPECT_FALSE(s->isLoaded());
    EXPECT_EQ(s->contentSize(), Size{});
    EXPECT_TRUE(s->animationNames().empty());
    s->setAnimation(1, "Wave", true);
    s->addAnimation(1, "Wave", true);
    s->update(0.5f);
    EXPECT_EQ(s->currentAnimation(1), "");
    EXPECT_FALSE(s->setSlotAlpha("Head", 0));
    EXPECT_FLOAT_EQ(s->animationDuration("Wave"), 0);
    RecordingRenderer r;
    s->visit(r, Affine{});
    EXPECT_TRUE(r.calls.empty());
    EXPECT_TRUE(takeLogLines().empty());  // an empty node stays quiet afterwards
  }
}

// A missing picture does not fail the load. Regions on that page draw nothing, while those on the
// other page still appear.
TEST_F(SkeletonTest, MissingPagePictureBlanksOnlyItsRegions) {
  fs::remove(root_ / "chars" / "page_b.png");
  auto s = kid();
  ASSERT_TRUE(s->isLoaded());
  s->setAnimation(1, "Wave", false);
  s->update(0.6f);  // the head shows its closed picture from page b
  RecordingRenderer r;
  s->visit(r, Affine{});
  EXPECT_EQ(r.calls.size(), 0u);  // the body's alpha is keyed to 0 by then
  s->setAnimation(1, "Bend", false);
  RecordingRenderer r2;
  s->visit(r2, Affine{});
  // "Bend" has no slot timelines, so the body's alpha returns to 1 and the head to its open
  // picture on page a, giving two quads. No update is needed between setAnimation and visit for
  // this to show.
  EXPECT_EQ(r2.calls.size(), 2u);
}

}  // namespace
}  // namespace eng::test
