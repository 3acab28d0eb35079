/*
 * Checks node geometry and the order of children without a running scene. Each transform test sets
 * properties on bare nodes and reads them back as a bounding box or as points moved between node
 * and world space, with y pointing up. The tree tests cover drawing order, opacity and sprites
 * whose picture is missing.
 */
#include <cmath>

#include "engine/sprite.h"
#include "fixture.h"

namespace eng::test {
namespace {

struct BoxCase {
  const char* name;
  Vec2 anchor;
  // Scale factors, then the turn and the two tilts in degrees.
  float sx, sy, rot, tiltX, tiltY;
  bool flip;
  Rect box;  // expected, for a 100 x 50 node at (200, 300)
};

TEST(NodeTransform, BoundingBoxes) {
  // The boxes follow from the anchor's place at (200, 300). Scaling by 2 and 0.5 gives 200 x 25,
  // so the box starts at (100, 287.5). A quarter turn swaps the sides to 50 x 100 and starts at
  // (175, 250). A tilt of 60 degrees multiplies one side by cos 60 = 0.5, so 100 becomes 50.
  BoxCase cases[] = {
      {"centre anchor", {0.5f, 0.5f}, 1, 1, 0, 0, 0, false, {150, 275, 100, 50}},
      {"corner anchor", {0, 0}, 1, 1, 0, 0, 0, false, {200, 300, 100, 50}},
      {"scaled", {0.5f, 0.5f}, 2, 0.5f, 0, 0, 0, false, {100, 287.5f, 200, 25}},
      {"turned a quarter clockwise", {0.5f, 0.5f}, 1, 1, 90, 0, 0, false, {175, 250, 50, 100}},
      {"flip keeps the box", {0.5f, 0.5f}, 1, 1, 0, 0, 0, true, {150, 275, 100, 50}},
      {"tilt about y narrows x", {0.5f, 0.5f}, 1, 1, 0, 0, 60, false, {175, 275, 50, 50}},
      {"tilt about x narrows y", {0.5f, 0.5f}, 1, 1, 0, 60, 0, false, {150, 287.5f, 100, 25}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto n = Node::create();
    n->setContentSize({100, 50});
    n->setAnchorPoint(c.anchor);
    n->setPosition({200, 300});
    n->setScale(c.sx, c.sy);
    n->setRotation(c.rot);
    n->setRotationX(c.tiltX);
    n->setRotationY(c.tiltY);
    n->setFlipX(c.flip);
    Rect b = n->boundingBox();
    EXPECT_NEAR(b.minX(), c.box.minX(), 1e-3);
    EXPECT_NEAR(b.minY(), c.box.minY(), 1e-3);
    EXPECT_NEAR(b.size.width, c.box.size.width, 1e-3);
    EXPECT_NEAR(b.size.height, c.box.size.height, 1e-3);
  }
}

TEST(NodeTransform, ClockwiseRotationMovesRightEdgeDown) {
  auto n = Node::create();
  // No height, so the node is a line from its anchor at the origin and the point (100, 0) is its
  // tip.
  n->setContentSize({100, 0});
  n->setAnchorPoint({0, 0});
  n->setRotation(90);
  Vec2 tip = n->convertToWorldSpace({100, 0});
  EXPECT_NEAR(tip.x, 0, 1e-4);
  EXPECT_NEAR(tip.y, -100, 1e-4);
}

TEST(NodeTransform, WorldAndNodeSpaceRoundTrip) {
  auto root = Layer::create();
  root->setScale(1, 0.8f);  // the tall layout
  auto mid = Node::create();
  mid->setPosition({100, 50});
  mid->setRotation(33);
  mid->setScale(1.7f);
  auto leaf = Sprite::create();
  leaf->setContentSize({40, 40});
  leaf->setPosition({-20, 70});
  // A tilt only narrows the node, so it can be undone. At 90 degrees the width would be zero and
  // no way back to node space would exist.
  leaf->setRotationY(20);
  root->addChild(mid);
  mid->addChild(leaf);
  // The points include one left of the screen, since the conversion must hold outside the node and
  // the layer too.
  for (Vec2 p : {Vec2{0, 0}, Vec2{384, 512}, Vec2{-50, 900}, Vec2{768, 1024}}) {
    Vec2 back = leaf->convertToWorldSpace(leaf->convertToNodeSpace(p));
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
  }
}

TEST(NodeTransform, LayerScalesAboutItsCentre) {
  auto l = Layer::create();
  l->setScaleY(0.8f);
  EXPECT_NEAR(l->convertToWorldSpace({384, 512}).y, 512, 1e-3);
  // The bottom edge is 512 below the centre and is drawn in to 0.8 of that, so it lands at 102.4.
  EXPECT_NEAR(l->convertToWorldSpace({384, 0}).y, 512 - 512 * 0.8f, 1e-3);
  // The banner adjustment's anchor (0.5, 0) with y 100 pins the layer's bottom edge at 100.
  l->setAnchorPoint({0.5f, 0});
  // The position places the anchor, which is now on the bottom edge. The top then lies at 100 +
  // 819.2 = 919.2.
  l->setPositionY(100);
  EXPECT_NEAR(l->convertToWorldSpace({0, 0}).y, 100, 1e-3);
  EXPECT_NEAR(l->convertToWorldSpace({0, 1024}).y, 100 + 1024 * 0.8f, 1e-3);
}

TEST(NodeTree, EqualZKeepsInsertionOrder) {
  auto p = Node::create();
  auto a = Node::create(), b = Node::create(), c = Node::create(), d = Node::create();
  p->addChild(a, 1);
  p->addChild(b, 0);
  p->addChild(c, 1);
  p->addChild(d, -1);
  std::vector<Node*> order;
  for (auto& ch : p->children()) order.push_back(ch.get());
  // Lower z comes first, and among equals the earlier added: `d` at -1, `b` at 0, then `a` before
  // `c` at 1.
  EXPECT_EQ(order, (std::vector<Node*>{d.get(), b.get(), a.get(), c.get()}));
  a->setLocalZOrder(1);  // re-set: now the newest among equals
  EXPECT_EQ(p->children().back().get(), a.get());
}

TEST(NodeTree, OpacityIsStoredExactlyAndNotCascaded) {
  auto p = Node::create();
  auto c = Node::create();
  p->addChild(c);
  p->setOpacity(253);
  EXPECT_EQ(p->opacity(), 253);
  EXPECT_EQ(c->opacity(), 255);
}

TEST(NodeTree, EmptySpriteHasNoSizeAndMissingPictureLogsOnce) {
  setLogEcho(false);
  // Drops lines left by earlier tests, so the count below covers just these two sprites.
  takeLogLines();
  auto s = Sprite::create("no-such-picture.png");
  // Asking for the same missing picture again must not add a second line.
  auto t = Sprite::create("no-such-picture.png");
  EXPECT_EQ(s->contentSize(), (Size{0, 0}));
  auto lines = takeLogLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("no-such-picture.png"), std::string::npos);
}

}  // namespace
}  // namespace eng::test
