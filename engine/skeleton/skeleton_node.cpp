/*
 * Implements a scene node that plays skeleton animations and draws one textured quad per visible
 * slot. Loading parses the atlas and the JSON, resolves each attachment to a texture and corner
 * coordinates, and sizes the node from the setup pose. Changing or advancing the tracks just marks
 * the pose dirty; it is recomputed when something next reads or draws it. The runtime bone, slot
 * and region arrays run parallel to those in the loaded data, so one index serves both. A failed
 * load leaves an empty node that neither updates nor draws.
 */
#include "engine/skeleton/skeleton_node.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/skeleton/animation_tracks.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/texture.h"

namespace eng {

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.f;

// Keeps the trailing slash so a file name can be appended directly: "art/hero.atlas" gives "art/",
// and a name without a slash gives "".
std::string folderOf(const std::string& file) {
  auto slash = file.find_last_of('/');
  return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

std::optional<std::string> readText(const std::string& name) {
  auto data = readAsset(name);
  if (!data) return std::nullopt;
  return std::string(data->begin(), data->end());
}

// One bone's current pose. The plain values are relative to the parent bone; world is derived from
// them in computePose.
struct BoneState {
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  Affine world;  // bone space -> skeleton space
};

// attachment and color are rewritten by each computePose, while alpha is left out of that reset so
// a fade set by the game survives it.
struct SlotRuntime {
  int attachment = -1;
  Color4 color;
  float alpha = 1;  // the game's own, kept across animations
};

// Where an attachment's picture comes from, resolved once at load.
struct RegionDraw {
  // Not owned: the texture is kept alive by pages_. Null means there is no usable picture, and
  // draw skips the attachment.
  Texture* texture = nullptr;
  Vec2 uv[4];
};

class Skeleton final : public SkeletonNode {
 public:
  explicit Skeleton(std::string jsonFile) : jsonFile_(std::move(jsonFile)), tracks_(data_) {}

  // Any failure before loaded_ is set logs the asset and returns, leaving the node without bones,
  // slots or a scheduled update. Nothing is stored in the members until both files have parsed.
  void load(const std::string& atlasFile, float scale) {
    auto atlasText = readText(atlasFile);
    if (!atlasText) {
      logMissingAsset(atlasFile, "no such file");
      return;
    }
    std::string why;
    auto atlas = parseAtlas(*atlasText, &why);
    if (!atlas) {
      logMissingAsset(atlasFile, "malformed atlas, " + why);
      return;
    }
    auto jsonText = readText(jsonFile_);
    if (!jsonText) {
      logMissingAsset(jsonFile_, "no such file");
      return;
    }
    auto data = parseSkeleton(*jsonText, *atlas, scale, &why);
    if (!data) {
      logMissingAsset(jsonFile_, "malformed skeleton, " + why);
      return;
    }
    // Assigned into the existing member because tracks_ has held a pointer to data_ since
    // construction.
    data_ = std::move(*data);
    loaded_ = true;

    // Pages sit next to their atlas as a rule; a page that cannot be loaded only blanks its
    // regions.
    for (const std::string& page : atlas->pageFiles) {
      // For "art/hero.atlas" and page "hero.png" this tries "art/hero.png" first, then "hero.png"
      // as written. An atlas without a folder makes both names equal, so the lookup is skipped.
      // Each page adds one entry to pages_, which keeps the regions' page indices valid.
      std::string beside = folderOf(atlasFile) + page;
      if (beside != page && !assetPath(beside).empty())
        pages_.push_back(textureCache().get(beside));
      else
        pages_.push_back(textureCache().get(page));
    }
    regions_.resize(data_.slots.size());
    for (size_t s = 0; s < data_.slots.size(); ++s) {
      for (const AttachmentData& a : data_.slots[s].attachments) {
        RegionDraw rd;
        auto r = atlas->regions.find(a.region);
        if (r != atlas->regions.end()) {
          Texture* tex = pages_[size_t(r->second.page)].get();
          if (tex && tex->width() > 0 && tex->height() > 0) {
            rd.texture = tex;
            // Pixels become fractions of the texture: x 64 and width 32 on a 256-wide page give u
            // from 0.25 to 0.375.
            float u0 = float(r->second.x) / float(tex->width());
            float u1 = float(r->second.x + r->second.width) / float(tex->width());
            float v0 = float(r->second.y) / float(tex->height());
            float v1 = float(r->second.y + r->second.height) / float(tex->height());
            // Rows run from the top of the page, skeleton y from the bottom.
            rd.uv[0] = {u0, v1};
            rd.uv[1] = {u1, v1};
            rd.uv[2] = {u0, v0};
            rd.uv[3] = {u1, v0};
          }
        }
        // Pushed even when no texture was found, so that an attachment index also works in
        // regions_.
        regions_[s].push_back(rd);
      }
    }

    bones_.resize(data_.bones.size());
    slots_.resize(data_.slots.size());
    // No animation can have started yet, so this yields the setup pose. It has to run before
    // fitToSetupPose, which reads the bones' world matrices.
    computePose();
    fitToSetupPose();
    scheduleUpdate([this](float dt) { update(dt); });
  }

  // An unknown name leaves the track as it was.
  void setAnimation(int track, const std::string& name, bool loop) override {
    int a = animationIndex(name);
    if (a < 0) return;
    tracks_.set(track, a, loop);
    dirty_ = true;
  }

  void addAnimation(int track, const std::string& name, bool loop, float delay) override {
    int a = animationIndex(name);
    if (a < 0) return;
    tracks_.add(track, a, loop, delay);
    dirty_ = true;
  }

  float animationDuration(const std::string& name) const override {
    auto it = data_.animationIndex.find(name);
    return it == data_.animationIndex.end() ? 0.f : data_.animations[size_t(it->second)].duration;
  }
  bool hasAnimation(const std::string& name) const override {
    return data_.animationIndex.count(name) != 0;
  }
  std::string currentAnimation(int track) const override {
    int a = tracks_.current(track);
    return a < 0 ? std::string() : data_.animations[size_t(a)].name;
  }
  std::vector<std::string> animationNames() const override {
    std::vector<std::string> out;
    for (auto& a : data_.animations) out.push_back(a.name);
    return out;
  }

  // No dirty flag is needed: draw and slotState read this alpha directly. Values are clamped to
  // 0..1, and NaN or infinity counts as fully visible.
  bool setSlotAlpha(const std::string& slot, float alpha) override {
    auto it = data_.slotIndex.find(slot);
    if (it == data_.slotIndex.end()) return false;
    slots_[size_t(it->second)].alpha = std::isfinite(alpha) ? std::clamp(alpha, 0.f, 1.f) : 1.f;
    return true;
  }
  bool hasSlot(const std::string& slot) const override { return data_.slotIndex.count(slot) != 0; }

  void update(float dt) override {
    if (!loaded_) return;
    tracks_.update(dt);
    // Computing is put off until a read or draw, so several updates in a row cost one pose at
    // most.
    dirty_ = true;
  }
  bool isLoaded() const override { return loaded_; }

  // The first five values are local to the parent bone. The last is the bone's own origin in
  // skeleton space, without the origin_ shift that draw applies.
  std::optional<BonePose> bonePose(const std::string& bone) const override {
    auto it = data_.boneIndex.find(bone);
    if (it == data_.boneIndex.end()) return std::nullopt;
    ensurePose();
    const BoneState& b = bones_[size_t(it->second)];
    return BonePose{b.x, b.y, b.rotation, b.scaleX, b.scaleY, b.world.apply({0, 0})};
  }

  std::optional<SlotState> slotState(const std::string& slot) const override {
    auto it = data_.slotIndex.find(slot);
    if (it == data_.slotIndex.end()) return std::nullopt;
    ensurePose();
    size_t i = size_t(it->second);
    const SlotRuntime& s = slots_[i];
    SlotState out;
    if (s.attachment >= 0) out.attachment = data_.slots[i].attachments[size_t(s.attachment)].name;
    out.color = s.color;
    out.alpha = s.alpha;
    return out;
  }

  void onEnter() override {
    SkeletonNode::onEnter();
    // Removing a node with cleanup drops its timers; coming back re-arms the update.
    if (loaded_ && !isScheduled("<update>")) scheduleUpdate([this](float dt) { update(dt); });
  }

  // Slots are drawn in index order, so later ones cover earlier ones.
  void draw(Renderer& r, const Affine& world) override {
    if (!loaded_ || opacity() == 0) return;
    ensurePose();
    // Same as multiplying world by a translation of origin_, which changes nothing but tx and ty.
    // With a world scale of 2 and origin_ (10, 5), tx grows by 20 and ty by 10.
    Affine toWorld = world;
    toWorld.tx += world.a * origin_.x + world.c * origin_.y;
    toWorld.ty += world.b * origin_.x + world.d * origin_.y;
    Color3 tint = color();
    float tr = tint.r / 255.f, tg = tint.g / 255.f, tb = tint.b / 255.f, ta = opacity() / 255.f;
    Quad q;
    for (size_t i = 0; i < slots_.size(); ++i) {
      const SlotRuntime& s = slots_[i];
      if (s.attachment < 0) continue;
      // Animated alpha, the game's alpha and the node's opacity multiply: 0.5, 0.5 and full
      // opacity give 0.25.
      float alpha = s.color.a * s.alpha * ta;
      if (alpha <= 0) continue;  // a slot at alpha 0 hides its attachment
      const RegionDraw& rd = regions_[i][size_t(s.attachment)];
      if (!rd.texture) continue;
      const AttachmentData& a = data_.slots[i].attachments[size_t(s.attachment)];
      // Takes corners from bone space through skeleton space and on through the node's transform.
      Affine m = toWorld * bones_[size_t(data_.slots[i].bone)].world;
      for (int k = 0; k < 4; ++k) {
        q.pos[k] = m.apply(a.corners[k]);
        q.uv[k] = rd.uv[k];
      }
      q.color = {s.color.r * tr, s.color.g * tg, s.color.b * tb, alpha};
      r.drawQuad(rd.texture, q, BlendMode::Normal);
    }
  }

  void describe(nlohmann::json& fields) const override {
    fields["skeleton"] = jsonFile_;
    // Track 1 is reported in preference to track 0, which is the fallback when track 1 plays
    // nothing.
    std::string playing = currentAnimation(1);
    if (playing.empty()) playing = currentAnimation(0);
    fields["animation"] = playing;
  }

 private:
  int animationIndex(const std::string& name) {
    auto it = data_.animationIndex.find(name);
    if (it != data_.animationIndex.end()) return it->second;
    // Silent when nothing is loaded, since load has already logged the cause and every name would
    // miss.
    if (loaded_) logMissingAsset(jsonFile_ + " animation \"" + name + "\"", "no such animation");
    return -1;
  }

  // Lets const getters refresh the pose on demand. The cast is limited to computePose, which
  // changes cached pose state and not what is playing.
  void ensurePose() const {
    if (dirty_) const_cast<Skeleton*>(this)->computePose();
  }

  // Works in three steps: reset to the setup pose, apply the playing tracks, then build the world
  // matrices. The reset is what returns a bone or slot to its setup values once no timeline drives
  // it.
  void computePose() {
    dirty_ = false;
    for (size_t i = 0; i < bones_.size(); ++i) {
      const BoneData& d = data_.bones[i];
      bones_[i].x = d.x;
      bones_[i].y = d.y;
      bones_[i].rotation = d.rotation;
      bones_[i].scaleX = d.scaleX;
      bones_[i].scaleY = d.scaleY;
    }
    for (size_t i = 0; i < slots_.size(); ++i) {
      slots_[i].attachment = data_.slots[i].setupAttachment;
      slots_[i].color = data_.slots[i].color;
    }
    // Bone values are set from the setup pose, not added to what an earlier track left. With a
    // setup rotation of 30, track 0 giving 10 and track 1 giving 20, the result is 50, not 60.
    // Properties the later track has no timeline for keep the earlier track's values.
    for (const auto& p : tracks_.playing()) {
      for (const Timeline& t : data_.animations[size_t(p.animation)].timelines) {
        float v[4] = {0, 0, 0, 0};
        sampleTimeline(t, p.time, v);
        const BoneData* setup = nullptr;
        BoneState* bone = nullptr;
        SlotRuntime* slot = nullptr;
        if (t.type == TimelineType::Rotate || t.type == TimelineType::Translate ||
            t.type == TimelineType::Scale) {
          setup = &data_.bones[size_t(t.target)];
          bone = &bones_[size_t(t.target)];
        } else {
          slot = &slots_[size_t(t.target)];
        }
        switch (t.type) {
          case TimelineType::Rotate:
            bone->rotation = setup->rotation + v[0];
            break;
          case TimelineType::Translate:
            bone->x = setup->x + v[0];
            bone->y = setup->y + v[1];
            break;
          case TimelineType::Scale:
            bone->scaleX = setup->scaleX * v[0];
            bone->scaleY = setup->scaleY * v[1];
            break;
          case TimelineType::Color:
            slot->color = {v[0], v[1], v[2], v[3]};
            break;
          case TimelineType::Alpha:
            // Replaces alpha alone and keeps the colour. If a Color timeline drives the same slot,
            // whichever is applied later decides the alpha.
            slot->color.a = v[0];
            break;
          case TimelineType::Attachment:
            // The cast loses nothing, because attachment keys are stepped and v[0] is a stored
            // index; -1 means no attachment.
            slot->attachment = int(v[0]);
            break;
        }
      }
    }
    // One forward pass is enough because a parent comes before its children, so its world matrix
    // is already up to date.
    for (size_t i = 0; i < bones_.size(); ++i) {
      BoneState& b = bones_[i];
      float th = b.rotation * kDegToRad;  // counter-clockwise, y up
      float cs = std::cos(th), sn = std::sin(th);
      // Scales first, then rotates, then moves. The first two numbers are where the bone's x axis
      // ends up: rotation 90 with scaleX 2 sends (1, 0) to (0, 2) before the offset.
      Affine local{cs * b.scaleX, sn * b.scaleX, -sn * b.scaleY, cs * b.scaleY, b.x, b.y};
      int parent = data_.bones[i].parent;
      b.world = parent < 0 ? local : bones_[size_t(parent)].world * local;
    }
  }

  // Content size from the setup pose; the anchor keeps the skeleton's origin on the position.
  void fitToSetupPose() {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (size_t i = 0; i < slots_.size(); ++i) {
      int a = slots_[i].attachment;
      if (a < 0) continue;
      const AttachmentData& att = data_.slots[i].attachments[size_t(a)];
      const Affine& w = bones_[size_t(data_.slots[i].bone)].world;
      for (const Vec2& c : att.corners) {
        Vec2 p = w.apply(c);
        // The box starts from the first corner; starting from zeros would stretch it to include
        // the skeleton's origin.
        if (!any) {
          x0 = x1 = p.x;
          y0 = y1 = p.y;
          any = true;
        }
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
      }
    }
    float w = x1 - x0, h = y1 - y0;
    // For x from -30 to 70 the width is 100, origin_.x is 30 and the anchor 0.3, so skeleton x 0
    // falls on the anchor point. A zero width or height, as with no visible attachment, uses 0 and
    // avoids dividing by it.
    origin_ = {w > 0 ? -x0 : 0.f, h > 0 ? -y0 : 0.f};
    setContentSize({w, h});
    setAnchorPoint({w > 0 ? -x0 / w : 0.f, h > 0 ? -y0 / h : 0.f});
  }

  std::string jsonFile_;
  SkeletonData data_;
  AnimationTracks tracks_;
  std::vector<Ref<Texture>> pages_;
  std::vector<std::vector<RegionDraw>> regions_;  // [slot][attachment]
  std::vector<BoneState> bones_;
  std::vector<SlotRuntime> slots_;
  Vec2 origin_;  // skeleton space -> node space
  bool loaded_ = false;
  bool dirty_ = true;
};

}  // namespace

// Returns a node even when loading fails; isLoaded tells the two cases apart.
Ref<SkeletonNode> SkeletonNode::create(const std::string& jsonFile, const std::string& atlasFile,
                                       float scale) {
  auto s = make<Skeleton>(jsonFile);
  s->load(atlasFile, scale);
  return s;
}

}  // namespace eng
