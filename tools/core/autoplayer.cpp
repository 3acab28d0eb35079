#include "tools/core/autoplayer.h"

#include <filesystem>
#include <iostream>
#include <sstream>

#include "engine/debug_registry.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace tools {

namespace {

constexpr double kTapCooldown = 2.0;  // a menu button is tapped again only after this long
constexpr double kLevelSettle = 0.8;  // the level select takes patient taps 0.7 s after it opens
constexpr double kShotAfter = 1.5;    // a scene's screenshot waits for its fade and entrances

std::string patientButton(int n) {
  return "PX_080520_Lvl_LvlBtn" + std::to_string(n) + ".png";
}

bool isMenuWait(const std::string& top) {
  return top == "LoadingScreenStart" || top == "LodingScreen";
}

}  // namespace

const char* resultName(PlayResult r) {
  switch (r) {
    case PlayResult::Finished:
      return "finished";
    case PlayResult::Stuck:
      return "stuck";
    case PlayResult::MissingAsset:
      return "missing asset";
    case PlayResult::NotBuilt:
      return "stopped at a scene that is not built yet";
    case PlayResult::Quit:
      return "the game quit";
    case PlayResult::Searched:
      return "a hint had to be searched around";
  }
  return "?";
}

int exitCode(PlayResult r, const AutoplayOptions& o) {
  switch (r) {
    case PlayResult::Finished:
      return 0;
    case PlayResult::NotBuilt:
      return o.allowPlaceholders ? 0 : 3;
    case PlayResult::Quit:
      return 4;
    default:
      return 1;
  }
}

int patientOf(const std::string& sceneClass) {
  if (sceneClass.size() == 5 && sceneClass.rfind("View", 0) == 0 && sceneClass[4] >= '1' &&
      sceneClass[4] <= '5')
    return sceneClass[4] - '0';
  return 0;
}

int globalInt(const char* name, int fallback) {
  nlohmann::json g = eng::registry::globals();
  auto it = g.find(name);
  if (it == g.end() || !it->is_number()) return fallback;
  return it->get<int>();
}

Autoplayer::Autoplayer(Player& p, AutoplayOptions o)
    : p_(p), o_(std::move(o)), scene_(p, sceneOptions()) {}

ScenePlayOptions Autoplayer::sceneOptions() {
  ScenePlayOptions so;
  if (o_.verbose) so.say = [this](const std::string& s) { say("    " + s); };
  return so;
}

void Autoplayer::say(const std::string& line) const {
  std::ostream& out = o_.out ? *o_.out : std::cout;
  std::ostringstream t;
  t.setf(std::ios::fixed);
  t.precision(1);
  t << "[" << p_.time() << " s] ";
  out << t.str() << line << std::endl;
}

PlayResult Autoplayer::playFromLaunch() {
  todo_.clear();
  if (o_.patient >= 1 && o_.patient <= 5) {
    todo_ = {o_.patient};
    backToLevels_ = false;
  } else {
    todo_ = {1, 2, 3, 4, 5};
    backToLevels_ = true;
  }
  return run();
}

PlayResult Autoplayer::finishCurrentPatient() {
  int k = 0;
  auto names = p_.stack();
  for (auto it = names.rbegin(); it != names.rend() && !k; ++it) k = patientOf(*it);
  if (!k && p_.top() == "LodingScreen") k = globalInt("LEVEL_NO") - 1;
  if (k < 1 || k > 5) k = globalInt("LEVELVIEWNO", 1);
  if (k < 1 || k > 5) k = 1;
  todo_ = {k};
  backToLevels_ = false;
  say("finishing patient " + std::to_string(k));
  return run();
}

PlayResult Autoplayer::run() {
  done_ = false;
  lastSig_.clear();
  lastProgress_ = p_.time();
  bool missingSaid = false;
  while (true) {
    trackScene();
    if (eng::missingAssetLogged() && !missingSaid) {
      say("a missing asset was logged");
      missingSaid = true;
      if (!o_.ignoreMissingAssets) {
        closeScene("missing asset");
        return PlayResult::MissingAsset;
      }
    }
    if (p_.quitRequested()) {
      closeScene("the game quit");
      return PlayResult::Quit;
    }
    if (done_) {
      closeScene("finished");
      return PlayResult::Finished;
    }
    if (p_.placeholder()) {
      closeScene("not built yet");
      say(p_.top() + " is not built yet");
      return PlayResult::NotBuilt;
    }
    std::string sig = progressSignature();
    if (sig != lastSig_) {
      lastSig_ = sig;
      lastProgress_ = p_.time();
    } else if (p_.time() - lastProgress_ >= o_.stuckSeconds) {
      say(segName_ + ": no progress for " + std::to_string(int(o_.stuckSeconds)) +
          " s of game time");
      closeScene("STUCK");
      return PlayResult::Stuck;
    }
    screenshotIfDue();
    roundIn(p_.top());
    if (o_.noSearch && scene_.searches() > segSearches_) {
      closeScene("SEARCHED around a hint point");
      return PlayResult::Searched;
    }
  }
}

void Autoplayer::roundIn(const std::string& top) {
  double now = p_.time();
  bool tapReady = lastTap_ < 0 || now - lastTap_ >= kTapCooldown;
  if (isMenuWait(top)) {
    p_.frames(30);
  } else if (top == "MainScreen") {
    eng::Node* play = p_.findShownPicture("PX_080520_MS_Play.png");
    // 254 is the play button's "arrived, ready" state.
    if (play && play->opacity() == 254 && tapReady) {
      if (o_.verbose) say("    tap play");
      p_.tap(p_.centreInLayer(*play));
      lastTap_ = p_.time();
    }
    p_.frames(30);
  } else if (top == "LevelScreen") {
    if (todo_.empty()) {
      done_ = true;
      return;
    }
    eng::Node* b = p_.findShownPicture(patientButton(todo_.front()));
    if (b && now - segStart_ >= kLevelSettle && tapReady) {
      if (o_.verbose) say("    tap patient " + std::to_string(todo_.front()));
      p_.tap(p_.centreInLayer(*b));
      lastTap_ = p_.time();
    }
    p_.frames(30);
  } else if (top == "Ad_Popup") {
    eng::Node* no = p_.findShownPicture("AdPopupNoBtn.png");
    if (no && no->opacity() == 255 && tapReady) {
      if (o_.verbose) say("    tap No on the exit popup");
      p_.tap(p_.centreInLayer(*no));
      lastTap_ = p_.time();
    }
    p_.frames(30);
  } else if (int k = patientOf(top)) {
    if (atFinale())
      onFinale(k);
    else
      scene_.round();
  } else {
    p_.frames(30);
  }
}

bool Autoplayer::atFinale() const {
  eng::Node* next = p_.findShownPicture("UI_Next.png");
  return next && next->opacity() == 255;
}

void Autoplayer::onFinale(int patient) {
  if (!todo_.empty() && todo_.front() == patient) {
    say("patient " + std::to_string(patient) + " finished");
    todo_.erase(todo_.begin());
  }
  if (todo_.empty() && !backToLevels_) {
    done_ = true;
    return;
  }
  // Let the button settle in before the child reaches for it.
  p_.frames(30);
  eng::Node* next = p_.findShownPicture("UI_Next.png");
  if (next && next->opacity() == 255 && (lastTap_ < 0 || p_.time() - lastTap_ >= kTapCooldown)) {
    if (o_.verbose) say("    tap next");
    p_.tap(p_.centreInLayer(*next));
    lastTap_ = p_.time();
    p_.frames(30);
  }
}

void Autoplayer::trackScene() {
  std::string top = p_.top();
  std::ostringstream key;
  key << top << "|" << static_cast<const void*>(p_.scene());
  std::string name = top;
  if (patientOf(top)) {
    int phase = globalInt("RSCENENO", -1);
    key << "|" << phase;
    if (phase >= 0) name += " phase " + std::to_string(phase);
  }
  if (key.str() == segKey_) return;
  closeScene("finished");
  segKey_ = key.str();
  segName_ = name;
  segStart_ = p_.time();
  segTouches_ = p_.touches();
  segSearches_ = scene_.searches();
  segShot_ = false;
  scene_.reset();
  p_.comment(name);
  say("-> " + name);
}

void Autoplayer::closeScene(const std::string& outcome) {
  if (segKey_.empty()) return;
  SceneReport r{segName_, outcome, p_.time() - segStart_, p_.touches() - segTouches_,
                scene_.searches() - segSearches_};
  reports_.push_back(r);
  std::ostringstream t;
  t.setf(std::ios::fixed);
  t.precision(1);
  t << r.scene << ": " << outcome << " in " << r.seconds << " s, " << r.touches << " touches";
  if (r.searches) t << ", " << r.searches << " searches around a hint point";
  say(t.str());
  segKey_.clear();
}

std::string Autoplayer::progressSignature() const {
  std::ostringstream s;
  for (auto& n : p_.stack()) s << n << "/";
  s << static_cast<const void*>(p_.scene()) << "|" << globalInt("RSCENENO") << ","
    << globalInt("LEVEL_NO") << "," << globalInt("LEVELVIEWNO") << "|" << todo_.size() << "|";
  p_.find([&](eng::Node& n) {
    std::string t = Player::text(n);
    if (!t.empty() && Player::shown(n)) s << t << ";";
    return false;
  });
  s << "|" << scene_.progressKey();
  return s.str();
}

void Autoplayer::screenshotIfDue() {
  if (o_.screenshots.empty() || !screenshotsWork_ || segShot_ || segKey_.empty()) return;
  if (p_.time() - segStart_ < kShotAfter) return;
  segShot_ = true;
  std::string name = segName_;
  for (char& c : name)
    if (c == ' ') c = '-';
  char num[16];
  std::snprintf(num, sizeof num, "%03d", ++shotCount_);
  std::error_code ec;
  std::filesystem::create_directories(o_.screenshots, ec);
  std::string file =
      (std::filesystem::path(o_.screenshots) / (std::string(num) + "-" + name + ".png")).string();
  std::string err = p_.sideCommand("screenshot " + file);
  if (err.empty()) {
    say("    screenshot " + file);
  } else {
    screenshotsWork_ = false;
    if (err.find("unknown command") == std::string::npos)
      say("screenshots stopped: " + err);
    else
      say("no renderer in this build: screenshots skipped");
  }
}

}  // namespace tools
