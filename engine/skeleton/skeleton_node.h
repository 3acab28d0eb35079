// Skeleton animations from "name.json" plus "name.atlas": bones, slots with region attachments,
// keyframed animations played on tracks.
#pragma once

#include <string>

#include "engine/node.h"

namespace eng {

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
};

}  // namespace eng
