/*
 * Converts skeleton JSON into arrays linked by index, and samples the keyframe timelines stored in
 * them. Loading runs bones, slots, animations in that order, because slots find their bone by name
 * and timelines find both. The readers throw on bad input and parseSkeleton turns that into a
 * message and an empty result, so a half-filled skeleton is not returned. Positions and sizes are
 * scaled while reading; angles stay in degrees until they are used.
 */
#include "engine/skeleton/skeleton_data.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace eng {

namespace {

using nlohmann::json;

constexpr float kDegToRad = 3.14159265358979323846f / 180.f;

// Carries a message from any depth of the readers to the catch in parseSkeleton, so they need no
// error returns of their own.
struct LoadError {
  std::string what;
};

[[noreturn]] void fail(const std::string& what) {
  throw LoadError{what};
}

// A missing or null key gives the fallback, while a value of the wrong type fails the load. The
// finite check comes after the conversion because a number such as 1e300 is valid JSON but does
// not fit a float.
float number(const json& obj, const char* key, float fallback, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return fallback;
  if (!it->is_number()) fail(where + ": '" + key + "' is not a number");
  float v = it->get<float>();
  if (!std::isfinite(v)) fail(where + ": '" + key + "' is not finite");
  return v;
}

// An optional key that is missing or null reads as "", so callers cannot tell it from an empty
// string. For a required key only absence or null is an error here.
std::string text(const json& obj, const char* key, const std::string& where, bool required) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) {
    if (required) fail(where + ": '" + key + "' is missing");
    return {};
  }
  if (!it->is_string()) fail(where + ": '" + key + "' is not a string");
  return it->get<std::string>();
}

// Components out of range are clamped, not refused: [2, 0.5, -1, 1] becomes [1, 0.5, 0, 1]. A
// wrong length or a non-number fails.
Color4 colour(const json& obj, const char* key, Color4 fallback, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return fallback;
  if (!it->is_array() || it->size() != 4) fail(where + ": '" + key + "' is not [r, g, b, a]");
  float c[4];
  for (size_t i = 0; i < 4; ++i) {
    if (!(*it)[i].is_number()) fail(where + ": '" + key + "' is not [r, g, b, a]");
    c[i] = std::clamp((*it)[i].get<float>(), 0.f, 1.f);
  }
  return {c[0], c[1], c[2], c[3]};
}

// Returns a reference either into parent or to the static empty object, so parent must outlive the
// result. The static is what keeps the missing case from returning a dangling reference.
const json& objectOrEmpty(const json& parent, const char* key, const std::string& where) {
  static const json empty = json::object();
  auto it = parent.find(key);
  if (it == parent.end() || it->is_null()) return empty;
  if (!it->is_object()) fail(where + "'" + key + "' is not an object");
  return *it;
}

void readBones(const json& root, float scale, SkeletonData& sk) {
  auto it = root.find("bones");
  if (it == root.end() || !it->is_array() || it->empty()) fail("'bones' must be a non-empty array");
  for (const json& b : *it) {
    if (!b.is_object()) fail("a bone is not an object");
    BoneData d;
    d.name = text(b, "name", "a bone", true);
    std::string where = "bone " + d.name;
    if (sk.boneIndex.count(d.name)) fail(where + " is listed twice");
    std::string parent = text(b, "parent", where, false);
    if (!parent.empty()) {
      // The index holds just the bones read so far, so a forward reference, a bone naming itself
      // and a cycle all fail here. Parents therefore have smaller indices than their children,
      // which lets the pose be computed in one forward pass.
      auto p = sk.boneIndex.find(parent);
      if (p == sk.boneIndex.end()) fail(where + ": parent " + parent + " is not listed before it");
      d.parent = p->second;
    }
    d.x = number(b, "x", 0, where) * scale;
    d.y = number(b, "y", 0, where) * scale;
    d.rotation = number(b, "rotation", 0, where);
    d.scaleX = number(b, "scaleX", 1, where);
    d.scaleY = number(b, "scaleY", 1, where);
    // Done before the push, while size() is still the new bone's index and d.name has not been
    // moved away.
    sk.boneIndex[d.name] = int(sk.bones.size());
    sk.bones.push_back(std::move(d));
  }
}

// Bakes size, rotation and offset into four bone-space corners, so drawing needs just the bone's
// matrix. A 40 x 20 region at load scale 0.5 becomes 20 x 10 with corner 0 at (-10, -5); a
// rotation of 90 turns that corner to (5, -10), and then the offset c is added.
AttachmentData readAttachment(const std::string& name, const json& a, const Atlas& atlas,
                              float scale, const std::string& where) {
  if (!a.is_object()) fail(where + " is not an object");
  AttachmentData d;
  d.name = name;
  d.region = text(a, "region", where, false);
  if (d.region.empty()) d.region = name;
  auto r = atlas.regions.find(d.region);
  // A region the atlas lacks does not fail the load; the default size is then 0 unless the JSON
  // gives its own.
  float defW = r == atlas.regions.end() ? 0.f : float(r->second.width);
  float defH = r == atlas.regions.end() ? 0.f : float(r->second.height);
  float w = number(a, "width", defW, where) * scale * number(a, "scaleX", 1, where);
  float h = number(a, "height", defH, where) * scale * number(a, "scaleY", 1, where);
  // The test is on the finished product, so at a positive load scale a negative scaleX on a
  // positive width is refused rather than mirrored.
  if (w < 0 || h < 0) fail(where + ": negative size");
  Vec2 c{number(a, "x", 0, where) * scale, number(a, "y", 0, where) * scale};
  float th = number(a, "rotation", 0, where) * kDegToRad;
  float cs = std::cos(th), sn = std::sin(th);
  const Vec2 local[4] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {-w / 2, h / 2}, {w / 2, h / 2}};
  for (int i = 0; i < 4; ++i)
    d.corners[i] = {c.x + cs * local[i].x - sn * local[i].y,
                    c.y + sn * local[i].x + cs * local[i].y};
  return d;
}

void readSlots(const json& root, const Atlas& atlas, float scale, SkeletonData& sk) {
  auto it = root.find("slots");
  if (it != root.end() && !it->is_null() && !it->is_array()) fail("'slots' is not an array");
  // Looked up before the early return, so a malformed 'attachments' fails the load even when there
  // are no slots.
  const json& attachments = objectOrEmpty(root, "attachments", "");
  if (it == root.end() || it->is_null()) return;
  for (const json& s : *it) {
    if (!s.is_object()) fail("a slot is not an object");
    SlotData d;
    d.name = text(s, "name", "a slot", true);
    std::string where = "slot " + d.name;
    if (sk.slotIndex.count(d.name)) fail(where + " is listed twice");
    std::string bone = text(s, "bone", where, true);
    auto b = sk.boneIndex.find(bone);
    if (b == sk.boneIndex.end()) fail(where + ": no bone " + bone);
    d.bone = b->second;
    d.color = colour(s, "color", {1, 1, 1, 1}, where);
    if (auto a = attachments.find(d.name); a != attachments.end()) {
      if (!a->is_object()) fail("attachments of " + where + " are not an object");
      // nlohmann::json keeps object keys sorted, so attachment indices follow name order, not file
      // order. Anything that stores an index has to get it from findAttachment.
      for (auto& [name, value] : a->items())
        d.attachments.push_back(
            readAttachment(name, value, atlas, scale, "attachment " + d.name + "/" + name));
    }
    // An attachment the slot does not define shows nothing rather than failing the load.
    d.setupAttachment = d.findAttachment(text(s, "attachment", where, false));
    sk.slotIndex[d.name] = int(sk.slots.size());
    sk.slots.push_back(std::move(d));
  }
}

// Resolves the target name to an index, so bones and slots must be complete before this runs. The
// type decides which name is read, "bone" or "slot", and which fields each key has.
Timeline readTimeline(const json& t, float scale, const SkeletonData& sk, const std::string& anim) {
  if (!t.is_object()) fail("animation " + anim + ": a timeline is not an object");
  Timeline tl;
  std::string type = text(t, "type", "animation " + anim + " timeline", true);
  static const std::pair<const char*, TimelineType> kTypes[] = {
      {"rotate", TimelineType::Rotate}, {"translate", TimelineType::Translate},
      {"scale", TimelineType::Scale},   {"color", TimelineType::Color},
      {"alpha", TimelineType::Alpha},   {"attachment", TimelineType::Attachment}};
  bool known = false;
  for (auto& [n, k] : kTypes)
    if (type == n) {
      tl.type = k;
      known = true;
    }
  if (!known) fail("animation " + anim + ": unknown timeline type " + type);
  bool onBone = tl.type == TimelineType::Rotate || tl.type == TimelineType::Translate ||
                tl.type == TimelineType::Scale;
  std::string where = "animation " + anim + " " + type + " timeline";
  std::string target = text(t, onBone ? "bone" : "slot", where, true);
  const auto& index = onBone ? sk.boneIndex : sk.slotIndex;
  auto found = index.find(target);
  if (found == index.end()) fail(where + ": no " + (onBone ? "bone " : "slot ") + target);
  tl.target = found->second;
  where += " of " + target;

  auto keys = t.find("keys");
  if (keys == t.end() || !keys->is_array()) fail(where + ": 'keys' is not an array");
  for (const json& k : *keys) {
    if (!k.is_object()) fail(where + ": a key is not an object");
    Keyframe f;
    f.time = number(k, "time", 0, where);
    if (f.time < 0) fail(where + ": negative time");
    // sampleTimeline does a binary search and relies on this order. Equal times are allowed and
    // make a jump: with two keys at 1.0, sampling at 1.0 gives the second one.
    if (!tl.keys.empty() && f.time < tl.keys.back().time) fail(where + ": keys out of order");
    std::string interp = text(k, "interp", where, false);
    if (!interp.empty() && interp != "linear" && interp != "stepped")
      fail(where + ": unknown interp " + interp);
    f.stepped = interp == "stepped";
    // For the bone types a missing field is neutral: the pose adds angles and offsets to the setup
    // values and multiplies the setup scale, hence 0 and 1.
    switch (tl.type) {
      case TimelineType::Rotate:
        f.value[0] = number(k, "angle", 0, where);
        break;
      case TimelineType::Translate:
        f.value[0] = number(k, "x", 0, where) * scale;
        f.value[1] = number(k, "y", 0, where) * scale;
        break;
      case TimelineType::Scale:
        f.value[0] = number(k, "x", 1, where);
        f.value[1] = number(k, "y", 1, where);
        break;
      case TimelineType::Color: {
        Color4 c = colour(k, "color", {1, 1, 1, 1}, where);
        f.value[0] = c.r;
        f.value[1] = c.g;
        f.value[2] = c.b;
        f.value[3] = c.a;
        break;
      }
      case TimelineType::Alpha:
        f.value[0] = std::clamp(number(k, "alpha", 1, where), 0.f, 1.f);
        break;
      case TimelineType::Attachment:
        // An index must not be blended: halfway between attachments 0 and 2 would show attachment
        // 1. A missing or unknown name gives -1, which hides the slot's picture.
        f.stepped = true;
        f.value[0] =
            float(sk.slots[size_t(tl.target)].findAttachment(text(k, "name", where, false)));
        break;
    }
    tl.keys.push_back(f);
  }
  return tl;
}

void readAnimations(const json& root, float scale, SkeletonData& sk) {
  const json& anims = objectOrEmpty(root, "animations", "");
  for (auto& [name, a] : anims.items()) {
    if (!a.is_object()) fail("animation " + name + " is not an object");
    AnimationData d;
    d.name = name;
    auto tls = a.find("timelines");
    if (tls != a.end() && !tls->is_null()) {
      if (!tls->is_array()) fail("animation " + name + ": 'timelines' is not an array");
      for (const json& t : *tls) d.timelines.push_back(readTimeline(t, scale, sk, name));
    }
    // The default duration is the latest key of all timelines. Keys are in order, so back() is
    // each timeline's last: ends at 0.8 and 1.2 give 1.2. An explicit duration may be shorter or
    // longer than that.
    float last = 0;
    for (auto& t : d.timelines)
      if (!t.keys.empty()) last = std::max(last, t.keys.back().time);
    d.duration = number(a, "duration", last, "animation " + name);
    if (d.duration < 0) fail("animation " + name + ": negative duration");
    sk.animationIndex[name] = int(sk.animations.size());
    sk.animations.push_back(std::move(d));
  }
}

}  // namespace

int SlotData::findAttachment(const std::string& n) const {
  if (n.empty()) return -1;
  for (size_t i = 0; i < attachments.size(); ++i)
    if (attachments[i].name == n) return int(i);
  return -1;
}

// Parsing runs with exceptions turned off, so bad syntax comes back as a discarded value. Errors
// found later, from the readers or the JSON library, arrive through the catches below. The caller
// may pass null for why.
std::optional<SkeletonData> parseSkeleton(const std::string& jsonText, const Atlas& atlas,
                                          float scale, std::string* why) {
  json root = json::parse(jsonText, nullptr, false);
  if (root.is_discarded()) {
    if (why) *why = "not valid JSON";
    return std::nullopt;
  }
  try {
    if (!root.is_object()) fail("the top level is not an object");
    // A file without a version is accepted. The comparison is on a double, so 1.5 is already too
    // new.
    if (auto v = root.find("version"); v != root.end() && v->is_number() && v->get<double>() > 1)
      fail("version " + v->dump() + " is newer than this engine reads");
    SkeletonData sk;
    readBones(root, scale, sk);
    readSlots(root, atlas, scale, sk);
    readAnimations(root, scale, sk);
    return sk;
  } catch (const LoadError& e) {
    if (why) *why = e.what;
  } catch (const json::exception& e) {
    if (why) *why = e.what();
  }
  return std::nullopt;
}

// Holds the first key's value before it and the last key's value after it, and blends linearly
// between. Looping is left to the caller, which passes a time already inside the animation.
void sampleTimeline(const Timeline& t, float time, float* out) {
  int n = t.type == TimelineType::Color                                          ? 4
          : (t.type == TimelineType::Translate || t.type == TimelineType::Scale) ? 2
                                                                                 : 1;
  const auto& keys = t.keys;
  if (keys.empty()) return;
  // First key later than time; the stretch that holds time starts just before it.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float tm, const Keyframe& k) { return tm < k.time; });
  if (next == keys.begin()) {
    std::copy_n(keys.front().value, n, out);
    return;
  }
  // The last key not later than time; next is past begin here, so it exists. With several keys at
  // one time this is the last of them.
  const Keyframe& a = *(next - 1);
  if (next == keys.end() || a.stepped) {
    std::copy_n(a.value, n, out);
    return;
  }
  const Keyframe& b = *next;
  float span = b.time - a.time;
  // Keys of 10 at 1.0 and 30 at 3.0 sampled at 1.5 give f = 0.25 and the value 15. Angles are
  // blended as plain numbers, so 350 to 10 turns back through 180 instead of taking the short way.
  float f = span > 0 ? (time - a.time) / span : 1.f;
  for (int i = 0; i < n; ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * f;
}

}  // namespace eng
