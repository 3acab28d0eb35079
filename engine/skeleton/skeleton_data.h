// A skeleton as loaded from its JSON file: bones, slots with region attachments, and
// animations made of keyframe timelines. Lengths are already multiplied by the load scale.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/skeleton/atlas.h"
#include "engine/types.h"

namespace eng {

struct BoneData {
  std::string name;
  int parent = -1;  // always an earlier bone
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct AttachmentData {
  std::string name;
  std::string region;
  Vec2 corners[4];  // in bone space: bottom-left, bottom-right, top-left, top-right
};

struct SlotData {
  std::string name;
  int bone = 0;
  int setupAttachment = -1;  // index into attachments, -1 for none
  Color4 color;
  std::vector<AttachmentData> attachments;
  int findAttachment(const std::string& n) const;
};

enum class TimelineType { Rotate, Translate, Scale, Color, Alpha, Attachment };

struct Keyframe {
  float time = 0;
  float value[4] = {0, 0, 0, 0};  // angle; x, y; r, g, b, a; alpha; attachment index
  bool stepped = false;
};

struct Timeline {
  TimelineType type = TimelineType::Rotate;
  int target = 0;  // bone or slot index
  std::vector<Keyframe> keys;
};

struct AnimationData {
  std::string name;
  float duration = 0;
  std::vector<Timeline> timelines;
};

struct SkeletonData {
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;  // in draw order
  std::vector<AnimationData> animations;
  std::unordered_map<std::string, int> boneIndex, slotIndex, animationIndex;
};

// Builds the skeleton from JSON text; the atlas gives attachments their default sizes.
// On failure returns nothing and says why.
std::optional<SkeletonData> parseSkeleton(const std::string& jsonText, const Atlas& atlas,
                                          float scale, std::string* why);

// Value of a timeline at a time, written into out (as many floats as the type uses).
void sampleTimeline(const Timeline& t, float time, float* out);

}  // namespace eng
