#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/particles/particle_config.h"
#include "engine/texture.h"

namespace eng {

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.f;
// Slack when comparing accrued time, so that 60 steps of 1/60 s make exactly one second.
constexpr double kTimeSlack = 1e-6;

struct Particle {
  Vec2 origin;  // the emitter's place at birth, in the frame of the position type
  Vec2 offset;  // from origin, in the emitter's own orientation and units
  Vec2 velocity;
  float radialAccel = 0, tangentialAccel = 0;
  float angle = 0, angleDelta = 0, radius = 0, radiusDelta = 0;  // radial emitter, radians
  float size = 0, sizeDelta = 0;
  float spin = 0, spinDelta = 0;  // degrees clockwise
  Color4 color, colorDelta;
  float timeLeft = 0;
};

std::unordered_map<std::string, uint32_t>& seedCounters() {
  static auto* counters = new std::unordered_map<std::string, uint32_t>;
  return *counters;
}

// Each file's systems get their own seeds, in creation order, so a run is repeatable.
uint32_t nextSeedFor(const std::string& file) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char ch : file) h = (h ^ ch) * 16777619u;
  uint32_t n = seedCounters()[file]++;
  return h ^ (n * 0x9e3779b9u);
}

std::string folderOf(const std::string& file) {
  auto slash = file.find_last_of('/');
  return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

// Parsed files by name and asset folder: a burst of systems reads and parses each file once.
// A file that is missing or malformed is logged on every attempt and not kept.
std::unordered_map<std::string, ParticleConfig>& parsedFiles() {
  static auto* cache = new std::unordered_map<std::string, ParticleConfig>;
  return *cache;
}

// Parses files ahead on a thread of its own (prepareFiles), one at a time in the order asked.
// Keys are those of parsedFiles(), paths resolved by the caller, so the worker reads no
// setting that the main thread may change meanwhile. Only create() ever takes a result.
class AheadParser {
 public:
  struct Result {
    std::optional<ParticleConfig> cfg;
    std::string why;  // when cfg is empty
  };

  void add(std::string key, std::string path) {
    std::lock_guard l(m_);
    if (key == current_ || done_.count(key)) return;
    for (auto& job : queue_)
      if (job.first == key) return;
    queue_.emplace_back(std::move(key), std::move(path));
    if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
    wake_.notify_all();
  }
  // The worker's result for `key`, waiting while it parses that one; nothing when it has not
  // got to it (taken off its queue, so the caller parses it) or was never asked.
  std::optional<Result> take(const std::string& key) {
    std::unique_lock l(m_);
    wake_.wait(l, [&] { return current_ != key; });
    std::erase_if(queue_, [&](const auto& job) { return job.first == key; });
    auto it = done_.find(key);
    if (it == done_.end()) return std::nullopt;
    Result r = std::move(it->second);
    done_.erase(it);
    return r;
  }
  void clear() {
    std::unique_lock l(m_);
    queue_.clear();
    wake_.wait(l, [&] { return current_.empty(); });
    done_.clear();
  }
  ~AheadParser() {
    {
      std::lock_guard l(m_);
      stop_ = true;
      queue_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
  }

 private:
  void work() {
    std::unique_lock l(m_);
    for (;;) {
      wake_.wait(l, [&] { return stop_ || !queue_.empty(); });
      if (stop_) return;
      auto [key, path] = std::move(queue_.front());
      queue_.pop_front();
      current_ = key;
      l.unlock();
      Result r;
      if (auto data = readFileAt(path)) {
        r.cfg = parseParticleConfig(std::string(data->begin(), data->end()), &r.why);
      } else {
        r.why = "no such file";
      }
      l.lock();
      done_[key] = std::move(r);
      current_.clear();
      wake_.notify_all();
    }
  }

  std::mutex m_;
  std::condition_variable wake_;
  std::deque<std::pair<std::string, std::string>> queue_;
  std::string current_;
  std::unordered_map<std::string, Result> done_;
  std::thread worker_;
  bool stop_ = false;
};

AheadParser& aheadParser() {
  static AheadParser p;
  return p;
}

const ParticleConfig* cachedConfig(const std::string& file) {
  auto* cache = &parsedFiles();
  std::string key = assetRoot() + '\n' + file;
  if (auto it = cache->find(key); it != cache->end()) return &it->second;
  if (auto ahead = aheadParser().take(key)) {
    if (!ahead->cfg) {
      logMissingAsset(file, ahead->why);
      return nullptr;
    }
    return &cache->emplace(key, std::move(*ahead->cfg)).first->second;
  }
  auto data = readAsset(file);
  if (!data) {
    logMissingAsset(file, "no such file");
    return nullptr;
  }
  std::string why;
  auto cfg = parseParticleConfig(std::string(data->begin(), data->end()), &why);
  if (!cfg) {
    logMissingAsset(file, why);
    return nullptr;
  }
  return &cache->emplace(key, std::move(*cfg)).first->second;
}

Affine linearPart(Affine t) {
  t.tx = t.ty = 0;
  return t;
}

class Emitter final : public ParticleSystem {
 public:
  explicit Emitter(std::string file) : file_(std::move(file)) { rng_.seed(nextSeedFor(file_)); }

  void load() {
    const ParticleConfig* cfg = cachedConfig(file_);
    if (!cfg) return;
    cfg_ = *cfg;
    loaded_ = true;
    duration_ = cfg_.duration;
    positionType_ = ParticlePositionType(cfg_.positionType);
    particles_.reserve(size_t(cfg_.maxParticles));
    if (!cfg_.texture.empty()) {
      // Pictures usually sit next to their particle file; fall back to the name as given.
      std::string beside = folderOf(file_) + cfg_.texture;
      if (beside != cfg_.texture && textureCache().exists(beside))
        texture_ = textureCache().get(beside);
      else
        texture_ = textureCache().get(cfg_.texture);
    }
    active_ = true;
    wake();
  }

  void setDuration(float seconds) override { duration_ = seconds; }
  float duration() const override { return duration_; }
  void setPositionType(ParticlePositionType t) override { positionType_ = t; }
  ParticlePositionType positionType() const override { return positionType_; }
  void stopSystem() override { active_ = false; }
  void resetSystem() override {
    particles_.clear();
    if (!loaded_) return;
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    wake();
  }
  bool isActive() const override { return active_; }
  int particleCount() const override { return int(particles_.size()); }
  void setAutoRemoveOnFinish(bool v) override { autoRemove_ = v; }
  const std::string& fileName() const override { return file_; }
  bool isLoaded() const override { return loaded_; }
  void setRandomSeed(uint32_t seed) override { rng_.seed(seed); }
  BlendMode blendMode() const override { return cfg_.blend; }
  int maxParticles() const override { return cfg_.maxParticles; }

  Vec2 particleWorldPosition(int index) const override {
    if (index < 0 || size_t(index) >= particles_.size()) return {};
    Frame f = frame(nodeToWorldTransform());
    const Particle& p = particles_[size_t(index)];
    return f.toWorld.apply(p.origin + f.orient.apply(p.offset));
  }

  void onEnter() override {
    ParticleSystem::onEnter();
    wake();  // removing a node with cleanup drops its timers; coming back re-arms them
  }

  void update(float dt) override {
    if (!loaded_) return;
    advanceParticles(dt);
    if (active_) emit(dt);
    if (!active_ && particles_.empty()) finish();
  }

  void draw(Renderer& r, const Affine& world) override {
    if (particles_.empty() || !texture_ || opacity() == 0) return;
    Frame f = frame(world);
    Affine m = linearPart(f.toWorld) * f.orient;
    Color3 tint = color();
    float tr = tint.r / 255.f, tg = tint.g / 255.f, tb = tint.b / 255.f, ta = opacity() / 255.f;
    // The picture's ink within its square (all of it unless trimmed), -1..1 on each axis.
    Texture::Span ink;
    float tw = float(texture_->width()), th = float(texture_->height());
    if (!texture_->map(0, tw, 0, th, ink)) return;
    float l = ink.x0 / tw * 2 - 1, rt = ink.x1 / tw * 2 - 1;
    float bt = ink.y0 / th * 2 - 1, tp = ink.y1 / th * 2 - 1;
    Quad q;
    q.uv[0] = {ink.u0, ink.v1};
    q.uv[1] = {ink.u1, ink.v1};
    q.uv[2] = {ink.u0, ink.v0};
    q.uv[3] = {ink.u1, ink.v0};
    for (const Particle& p : particles_) {
      Vec2 c = f.toWorld.apply(p.origin + f.orient.apply(p.offset));
      float h = p.size * 0.5f;
      float turn = -p.spin * kDegToRad;
      float cs = std::cos(turn) * h, sn = std::sin(turn) * h;
      // Half-extent axes of the square after its spin and the frame's turn and scale.
      Vec2 ax = m.apply({cs, sn});
      Vec2 ay = m.apply({-sn, cs});
      auto corner = [&](float x, float y) {
        return Vec2{c.x + ax.x * x + ay.x * y, c.y + ax.y * x + ay.y * y};
      };
      q.pos[0] = corner(l, bt);
      q.pos[1] = corner(rt, bt);
      q.pos[2] = corner(l, tp);
      q.pos[3] = corner(rt, tp);
      q.color = {std::clamp(p.color.r, 0.f, 1.f) * tr, std::clamp(p.color.g, 0.f, 1.f) * tg,
                 std::clamp(p.color.b, 0.f, 1.f) * tb, std::clamp(p.color.a, 0.f, 1.f) * ta};
      r.drawQuad(texture_.get(), q, cfg_.blend);
    }
  }

  void describe(nlohmann::json& fields) const override {
    fields["file"] = file_;
    fields["particles"] = particles_.size();
    fields["active"] = active_;
  }

 private:
  struct Frame {
    Affine toWorld;  // frame of the position type -> world (or the given draw space)
    Affine orient;   // emitter orientation and scale -> frame, no translation
  };

  // `world` is this node's own node-to-world transform.
  Frame frame(const Affine& world) const {
    switch (positionType_) {
      case ParticlePositionType::Free:
        return {world * nodeToWorldTransform().inverse(), linearPart(nodeToWorldTransform())};
      case ParticlePositionType::Relative: {
        Affine toParent = nodeToParentTransform();
        return {world * toParent.inverse(), linearPart(toParent)};
      }
      case ParticlePositionType::Grouped:
        break;
    }
    return {world, Affine{}};
  }

  Vec2 birthOrigin() const {
    switch (positionType_) {
      case ParticlePositionType::Free:
        return nodeToWorldTransform().apply({0, 0});
      case ParticlePositionType::Relative:
        return nodeToParentTransform().apply({0, 0});
      case ParticlePositionType::Grouped:
        break;
    }
    return {0, 0};
  }

  // Uniform in [-1, 1), mapped from the raw 32-bit output so every platform draws alike.
  float spread() { return float(rng_() >> 8) * (2.f / 16777216.f) - 1.f; }
  float vary(float value, float variance) { return value + variance * spread(); }

  void wake() {
    if (loaded_ && (active_ || !particles_.empty()) && !isScheduled("<update>"))
      scheduleUpdate([this](float dt) { update(dt); });
  }

  void finish() {
    unscheduleUpdate();
    if (autoRemove_) removeFromParent();
  }

  void advanceParticles(float dt) {
    bool gravity = cfg_.emitterType == EmitterType::Gravity;
    for (size_t i = 0; i < particles_.size();) {
      Particle& p = particles_[i];
      p.timeLeft -= dt;
      if (p.timeLeft <= 0) {
        // Order is not kept: particles of one system are drawn alike, so a swap is invisible.
        p = particles_.back();
        particles_.pop_back();
        continue;
      }
      if (gravity) {
        Vec2 radial;
        float len = p.offset.length();
        if (len > 0) radial = p.offset * (1.f / len);
        Vec2 tangential{-radial.y, radial.x};
        Vec2 acc = radial * p.radialAccel + tangential * p.tangentialAccel + cfg_.gravity;
        p.velocity += acc * dt;
        p.offset += p.velocity * dt;
        if (cfg_.rotationIsDir && (p.velocity.x != 0 || p.velocity.y != 0))
          p.spin = -std::atan2(p.velocity.y, p.velocity.x) / kDegToRad;
      } else {
        p.angle += p.angleDelta * dt;
        p.radius += p.radiusDelta * dt;
        p.offset = {std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius};
      }
      p.color.r += p.colorDelta.r * dt;
      p.color.g += p.colorDelta.g * dt;
      p.color.b += p.colorDelta.b * dt;
      p.color.a += p.colorDelta.a * dt;
      p.size = std::max(0.f, p.size + p.sizeDelta * dt);
      if (!(gravity && cfg_.rotationIsDir)) p.spin += p.spinDelta * dt;
      ++i;
    }
  }

  void emit(float dt) {
    double before = elapsed_;
    elapsed_ += dt;
    double emitTime = dt;
    if (duration_ >= 0) emitTime = std::clamp(double(duration_) - before, 0.0, double(dt));
    if (cfg_.emissionRate > 0 && cfg_.maxParticles > 0) {
      double interval = 1.0 / cfg_.emissionRate;
      emitCounter_ += emitTime;
      if (emitCounter_ + kTimeSlack >= interval) {
        Vec2 origin = birthOrigin();
        while (emitCounter_ + kTimeSlack >= interval &&
               particles_.size() < size_t(cfg_.maxParticles)) {
          spawn(origin);
          emitCounter_ -= interval;
        }
        // A full pool does not bank emissions for a burst later.
        emitCounter_ = std::min(emitCounter_, interval);
      }
    }
    if (duration_ >= 0 && elapsed_ + kTimeSlack >= duration_) active_ = false;
  }

  void spawn(Vec2 origin) {
    Particle p;
    p.origin = origin;
    float life = std::max(0.f, vary(cfg_.life, cfg_.lifeVar));
    p.timeLeft = life;
    float inv = life > 0 ? 1.f / life : 0.f;

    auto clamp01 = [](float v) { return std::clamp(v, 0.f, 1.f); };
    Color4 s{clamp01(vary(cfg_.startColor.r, cfg_.startColorVar.r)),
             clamp01(vary(cfg_.startColor.g, cfg_.startColorVar.g)),
             clamp01(vary(cfg_.startColor.b, cfg_.startColorVar.b)),
             clamp01(vary(cfg_.startColor.a, cfg_.startColorVar.a))};
    Color4 e{clamp01(vary(cfg_.endColor.r, cfg_.endColorVar.r)),
             clamp01(vary(cfg_.endColor.g, cfg_.endColorVar.g)),
             clamp01(vary(cfg_.endColor.b, cfg_.endColorVar.b)),
             clamp01(vary(cfg_.endColor.a, cfg_.endColorVar.a))};
    p.color = s;
    p.colorDelta = {(e.r - s.r) * inv, (e.g - s.g) * inv, (e.b - s.b) * inv, (e.a - s.a) * inv};

    float startSize = std::max(0.f, vary(cfg_.startSize, cfg_.startSizeVar));
    p.size = startSize;
    if (cfg_.endSize >= 0) {
      float endSize = std::max(0.f, vary(cfg_.endSize, cfg_.endSizeVar));
      p.sizeDelta = (endSize - startSize) * inv;
    }

    float startSpin = vary(cfg_.startSpin, cfg_.startSpinVar);
    float endSpin = vary(cfg_.endSpin, cfg_.endSpinVar);
    p.spin = startSpin;
    p.spinDelta = (endSpin - startSpin) * inv;

    float a = vary(cfg_.angle, cfg_.angleVar) * kDegToRad;
    if (cfg_.emitterType == EmitterType::Gravity) {
      p.offset = {cfg_.sourceVar.x * spread(), cfg_.sourceVar.y * spread()};
      float speed = vary(cfg_.speed, cfg_.speedVar);
      p.velocity = {std::cos(a) * speed, std::sin(a) * speed};
      p.radialAccel = vary(cfg_.radialAccel, cfg_.radialAccelVar);
      p.tangentialAccel = vary(cfg_.tangentialAccel, cfg_.tangentialAccelVar);
      if (cfg_.rotationIsDir && speed != 0)
        p.spin = -std::atan2(p.velocity.y, p.velocity.x) / kDegToRad;
    } else {
      float r0 = vary(cfg_.maxRadius, cfg_.maxRadiusVar);
      float r1 = vary(cfg_.minRadius, cfg_.minRadiusVar);
      p.angle = a;
      p.angleDelta = vary(cfg_.rotatePerSecond, cfg_.rotatePerSecondVar) * kDegToRad;
      p.radius = r0;
      p.radiusDelta = (r1 - r0) * inv;
      p.offset = {std::cos(a) * r0, std::sin(a) * r0};
    }
    particles_.push_back(p);
  }

  std::string file_;
  ParticleConfig cfg_;
  bool loaded_ = false;
  bool active_ = false;
  bool autoRemove_ = false;
  float duration_ = -1;
  ParticlePositionType positionType_ = ParticlePositionType::Free;
  double elapsed_ = 0;
  double emitCounter_ = 0;
  std::vector<Particle> particles_;
  Ref<Texture> texture_;
  std::mt19937 rng_;
};

}  // namespace

Ref<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
  auto e = make<Emitter>(plistFile);
  e->load();
  return e;
}

void ParticleSystem::resetSeeds() {
  seedCounters().clear();
}

void ParticleSystem::forgetFiles() {
  aheadParser().clear();
  parsedFiles().clear();
}

void ParticleSystem::prepareFiles(const std::vector<std::string>& files) {
#ifdef __EMSCRIPTEN__
  (void)files;  // no threads in the browser build: each file is parsed by its first create()
#else
  for (const std::string& file : files) {
    std::string key = assetRoot() + '\n' + file;
    if (parsedFiles().count(key)) continue;
    // A file not there is left to create(), which logs it.
    if (std::string path = assetPath(file); !path.empty()) aheadParser().add(key, path);
  }
#endif
}

}  // namespace eng
