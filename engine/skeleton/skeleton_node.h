// Skeleton animations from "name.json" plus "name.atlas": bones, slots with region attachments,
// keyframed animations played on tracks.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/node.h"

namespace eng {

// A bone's animated values this frame (parent space) and its origin in skeleton space.
struct BonePose {
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  Vec2 skeletonPosition;
};

struct SlotState {
  std::string attachment;  // empty when nothing is shown
  Color4 color;            // animated colour, before the game's alpha
  float alpha = 1;         // the game's own alpha (setSlotAlpha)
};

class SkeletonNode : public Node {
 public:
  // A missing or malformed skeleton or atlas logs one line and yields an empty node.
  static Ref<SkeletonNode> create(const std::string& jsonFile, const std::string& atlasFile,
                                  float scale = 1.0f);
  std::string typeName() const override { return "SkeletonNode"; }

  // Replaces what plays on the track.
  virtual void setAnimation(int track, const std::string& name, bool loop) = 0;
  // Plays after the current animation on the track ends (or at once when the track is empty).
  virtual void addAnimation(int track, const std::string& name, bool loop, float delay = 0) = 0;
  // Seconds; 0 for an unknown name.
  virtual float animationDuration(const std::string& name) const = 0;
  virtual bool hasAnimation(const std::string& name) const = 0;
  // Name of the animation now playing on the track, or empty.
  virtual std::string currentAnimation(int track) const = 0;
  // Sets the alpha (0 to 1) of a slot's colour; returns false when there is no such slot.
  virtual bool setSlotAlpha(const std::string& slot, float alpha) = 0;
  virtual bool hasSlot(const std::string& slot) const = 0;

  // Advances every track by dt seconds. The per-frame timer calls it while the node runs in a
  // scene; tests and benchmarks may call it directly.
  virtual void update(float dt) = 0;
  // False for the empty node a missing or malformed file yields.
  virtual bool isLoaded() const = 0;
  virtual std::vector<std::string> animationNames() const = 0;
  virtual std::optional<BonePose> bonePose(const std::string& bone) const = 0;
  virtual std::optional<SlotState> slotState(const std::string& slot) const = 0;
};

}  // namespace eng
