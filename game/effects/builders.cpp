/*
 * Builds sprites, a progress bar and skeletons in one call each: the node is created, placed,
 * scaled and added to the given parent. The local Ref ends with the call, so the parent's
 * reference is what keeps the node alive, and the raw pointer handed back is good only while
 * something still holds the node. The parent is used without a null test, so it must exist.
 */
#include <string>

#include "engine/skeleton/skeleton_node.h"
#include "game/effects/generator_class2.h"

// Missing pictures and skeletons are logged once by the engine, which hands back an empty node;
// the builders place that node like any other so the scene still works.

eng::Sprite* GeneratorClass2::GetSprite(eng::Node* parent, float scale, std::string file,
                                        eng::Vec2 position, int z) {
  eng::Ref<eng::Sprite> s = eng::Sprite::create(file);
  parent->addChild(s, z);
  s->setScale(scale);
  s->setPosition(position);
  return s.get();
}

eng::Sprite* GeneratorClass2::GetSprite(eng::Node* parent, float scale, std::string file,
                                        eng::Vec2 position) {
  return GetSprite(parent, scale, std::move(file), position, 0);
}

eng::Sprite* GeneratorClass2::GetSprite(eng::Node* parent, float scale, std::string file,
                                        eng::Vec2 position, int z, int opacity) {
  eng::Ref<eng::Sprite> s = eng::Sprite::create(file);
  parent->addChild(s, z);
  s->setPosition(position);
  s->setScale(scale);
  // Keeps the low eight bits instead of clamping: 255 stays 255, but 256 becomes 0 and -1 becomes
  // 255.
  s->setOpacity(static_cast<uint8_t>(opacity & 0xff));
  return s.get();
}

eng::Sprite* GeneratorClass2::GetSprite(eng::Node* parent) {
  eng::Ref<eng::Sprite> s = eng::Sprite::create();
  parent->addChild(s, 0);
  return s.get();
}

eng::Sprite* GeneratorClass2::GetSprite(eng::Node* parent, float scale, eng::Vec2 position, int z) {
  eng::Ref<eng::Sprite> s = eng::Sprite::create();
  parent->addChild(s, z);
  s->setPosition(position);
  s->setScale(scale);
  return s.get();
}

eng::Vec2 GeneratorClass2::GetCenter(eng::Node* node) {
  // Only the content size is read, not position or scale: 200 by 100 gives {100, 50}.
  eng::Size size = node->contentSize();
  return {size.width * 0.5f, size.height * 0.5f};
}

eng::ProgressTimer* GeneratorClass2::GetHorizontalProgress(eng::Node* parent, float scale,
                                                           std::string file, eng::Vec2 position) {
  eng::Ref<eng::Sprite> fill = eng::Sprite::create(file);
  eng::Ref<eng::ProgressTimer> bar = eng::ProgressTimer::create(fill);
  // Midpoint x 0 pins the left edge and the change rate {1, 0} lets only the width follow the
  // percentage, so the bar fills from left to right.
  bar->setMidpoint({0, 0.5f});
  bar->setBarChangeRate({1, 0});
  bar->setPercentage(0);
  bar->setPosition(position);
  bar->setScale(scale);
  parent->addChild(bar, 0);
  return bar.get();
}

eng::SkeletonNode* GeneratorClass2::GetSpineAnimation(eng::Node* parent, float scale,
                                                      const char* name, eng::Vec2 position,
                                                      const char* animation) {
  // A null name is swapped for a literal because building a std::string from a null pointer is
  // undefined.
  std::string base = name ? name : "";
  eng::Ref<eng::SkeletonNode> sk = eng::SkeletonNode::create(base + ".json", base + ".atlas", 1.0f);
  sk->setAnimation(1, animation ? animation : "", true);
  sk->setScale(scale);
  sk->setPosition(position);
  parent->addChild(sk, 0);
  return sk.get();
}
