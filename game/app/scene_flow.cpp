#include "game/app/scene_flow.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

#include "engine/check.h"
#include "engine/debug_registry.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/texture.h"
#include "game/app/globals.h"
#include "game/app/sound.h"

namespace flow {

namespace {

using enum Event;
using enum Change;

constexpr Transition kTable[] = {
    {StartupLoaded, Target::Fixed, Screen::MainScreen, Replace, -1.0f},
    {MainPlay, Target::Fixed, Screen::LevelScreen, Replace, 0.5f},
    {MainBack, Target::None, Screen::MainScreen, Quit, 0.0f},
    {PatientChosen, Target::ByPatient, Screen::View1, Replace, 0.0f},
    {LevelHome, Target::Fixed, Screen::MainScreen, Replace, 1.0f},
    {LevelBack, Target::Fixed, Screen::MainScreen, Replace, 0.5f},
    {NextPatient, Target::Fixed, Screen::LodingScreen, Replace, 0.5f},
    {LastPatientDone, Target::Fixed, Screen::LevelScreen, Replace, 0.5f},
    {TransitionDone, Target::ByLevelNo, Screen::MainScreen, Replace, 0.0f},
    {TreatmentPause, Target::Fixed, Screen::Ad_Popup, Push, -1.0f},
    {PopupNo, Target::None, Screen::Ad_Popup, Pop, -1.0f},
    // Nothing can pop back to the treatment scene under the popup any more, so the whole stack
    // goes and the treatment scene is released with the popup.
    {PopupYes, Target::Fixed, Screen::LevelScreen, ReplaceAll, 0.5f},
};

constexpr std::array<std::string_view, kScreenCount> kNames = {
    "LoadingScreenStart",
    "MainScreen",
    "LevelScreen",
    "LodingScreen",
    "Ad_Popup",
    "View1",
    "View2",
    "View3",
    "View4",
    "View5",
};

struct Registration {
  SceneFactory factory = nullptr;
  int phases = 1;
  bool standIn = false;
};

std::array<Registration, kScreenCount>& registrations() {
  static std::array<Registration, kScreenCount> r{};
  return r;
}

// Stand-in for a scene class that is not registered: an empty scene, logged once per kind.
class Placeholder : public eng::Scene {
 public:
  explicit Placeholder(Screen s) : name_(ScreenName(s)) {}
  std::string typeName() const override { return name_; }

 private:
  std::string name_;
};

}  // namespace

const Transition& transitionFor(Event e) {
  for (const auto& t : kTable)
    if (t.event == e) return t;
  TC_CHECK(false, "a flow event with no row in the table");
  return kTable[0];
}

void SetSceneFactory(Screen s, SceneFactory f, int phases) {
  registrations()[static_cast<size_t>(s)] = {f, phases, false};
}

void SetStandInFactory(Screen s, SceneFactory f) {
  registrations()[static_cast<size_t>(s)] = {f, 1, true};
}

int PhaseCount(Screen s) {
  return registrations()[static_cast<size_t>(s)].phases;
}

eng::Ref<eng::Scene> CreateScreen(Screen s) {
  if (SceneFactory f = registrations()[static_cast<size_t>(s)].factory) {
    if (auto scene = f()) return scene;
  }
  static std::array<bool, kScreenCount> logged{};
  if (!std::exchange(logged[static_cast<size_t>(s)], true))
    eng::logLine("scene class not registered: " + std::string(ScreenName(s)) + " (placeholder)");
  return eng::make<Placeholder>(s);
}

std::string_view ScreenName(Screen s) {
  return kNames[static_cast<size_t>(s)];
}

std::optional<Screen> ScreenByName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Screen>(i);
  return std::nullopt;
}

std::optional<Screen> ScreenForPatient(int patient) {
  if (patient < 1 || patient > 5) return std::nullopt;
  return static_cast<Screen>(static_cast<int>(Screen::View1) + patient - 1);
}

std::optional<Screen> ScreenForLevelNo(int levelNo) {
  switch (levelNo) {
    case 0:
      return Screen::MainScreen;
    case 1:
      return Screen::LevelScreen;
    default:
      return ScreenForPatient(levelNo - 1);
  }
}

std::vector<std::string> PageGroups(Screen s, int phase) {
  if (s == Screen::MainScreen || s == Screen::LevelScreen || s == Screen::LodingScreen)
    return {"menu", "shared"};
  std::string patient;
  for (char c : ScreenName(s)) patient += char(std::tolower(static_cast<unsigned char>(c)));
  std::vector<std::string> groups{patient, patient + "." + std::to_string(phase), "shared"};
  // The skin, mouth and stomach patients share a tray and its tools.
  if (s == Screen::View2 || s == Screen::View4 || s == Screen::View5) groups.push_back("trays");
  return groups;
}

namespace {

// Each patient's skeleton draws from a loose page of its own (the patient scenes make it with
// GetSpineAnimation), made at the scene's first step and drawn in that same frame, and made
// again for the happy ending after the sad one has gone. Held with the pages, it goes up before
// the scene shows and stays up in between.
constexpr struct {
  Screen screen;
  const char* page;
} kSkeletonPages[] = {
    {Screen::View1, "PX_080520_V1Boy.png"}, {Screen::View2, "PX_080520_Girl_1.png"},
    {Screen::View3, "PX_080520_V3Boy.png"}, {Screen::View4, "PX_080520_Girl_2.png"},
    {Screen::View5, "PX_080520_Boy_2.png"},
};

}  // namespace

void PrefetchScreen(Screen s, int phase) {
  for (const std::string& group : PageGroups(s, phase)) eng::textureCache().prefetchGroup(group);
  for (const auto& row : kSkeletonPages)
    if (row.screen == s) eng::textureCache().prefetchPicture(row.page);
}

void RunFirstScene() {
  eng::director().runWithScene(CreateScreen(Screen::LoadingScreenStart));
}

void Go(Event e) {
  bool known = false;
  for (const auto& row : kTable) known = known || row.event == e;
  if (!known) {
    TC_CHECK(false, "a flow event with no row in the table");
    return;  // an unknown event changes nothing rather than acting out the first row
  }
  const Transition& t = transitionFor(e);
  eng::Director& d = eng::director();
  if (t.change == Quit) {
    d.end();
    return;
  }
  if (t.change == Pop) {
    d.popScene();
    return;
  }

  std::optional<Screen> to = t.to;
  if (t.target == Target::ByPatient) to = ScreenForPatient(LEVELVIEWNO);
  if (t.target == Target::ByLevelNo) to = ScreenForLevelNo(LEVEL_NO);
  if (!to) {
    // A selector outside its table would leave the player stuck on this screen; the main
    // screen is the one place every road leads back from.
    eng::logLine("scene flow: no scene for LEVELVIEWNO " + std::to_string(LEVELVIEWNO) +
                 ", LEVEL_NO " + std::to_string(LEVEL_NO) + "; opening the main screen");
    to = Screen::MainScreen;
  }

  // What the new scene plays decodes off the drawing thread while this one runs and fades.
  PrepareFor(*to);
  eng::Ref<eng::Scene> scene = CreateScreen(*to);
  switch (t.change) {
    case Replace:
      d.replaceScene(scene, t.fade);
      break;
    case ReplaceAll:
      d.replaceAllScenes(scene, t.fade);
      break;
    case Push:
      d.pushScene(scene);
      break;
    default:
      break;
  }
}

void InstallJumpHandler() {
  eng::registry::setJumpHandler([](const std::string& name, int phase) -> std::string {
    std::optional<Screen> s = ScreenByName(name);
    if (!s) return "unknown scene " + name;
    // A phase the scene does not build would show an empty scene instead of a mistake.
    int phases = PhaseCount(*s);
    if (phase < 1 || phase > phases)
      return name +
             (phases == 1 ? " has only phase 1" : " has phases 1 to " + std::to_string(phases));
    RSCENENO = phase;
    eng::director().replaceAllScenes(CreateScreen(*s), -1);
    return {};
  });
  eng::registry::setSceneLister([] {
    std::vector<eng::registry::SceneInfo> out;
    for (int i = 0; i < kScreenCount; ++i) {
      const Registration& r = registrations()[static_cast<size_t>(i)];
      out.push_back(
          {std::string(ScreenName(static_cast<Screen>(i))), r.phases, r.standIn || !r.factory});
    }
    return out;
  });
}

}  // namespace flow
