// How the game moves between scenes: every transition in one table, so the screens name the
// event and the table decides the destination, the kind of change and the fade.
//
// The screens and treatment scenes register their createScene here (see scene_catalog.cpp); a
// scene that is not registered yet comes up as an empty placeholder with one log line, so the
// flow can be exercised before every screen exists.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ref.h"
#include "engine/scene.h"

namespace flow {

enum class Screen {
  LoadingScreenStart,  // start-up loading screen
  MainScreen,
  LevelScreen,   // level select
  LodingScreen,  // transition loading screen
  Ad_Popup,      // exit popup
  View1,
  View2,
  View3,
  View4,
  View5,
};
inline constexpr int kScreenCount = 10;

enum class Event {
  StartupLoaded,    // start-up loading screen: bar reached 100 %
  MainPlay,         // main screen: play button
  MainBack,         // main screen: back key (quits)
  PatientChosen,    // level select: 1.5 s after a patient was tapped (reads LEVELVIEWNO)
  LevelHome,        // level select: home button
  LevelBack,        // level select: back key
  NextPatient,      // View1..View4: next button, after setting LEVEL_NO to 3..6
  LastPatientDone,  // View5: next button
  TransitionDone,   // transition loading screen: 6 s after it opened (reads LEVEL_NO)
  TreatmentPause,   // treatment scene: back key or level button
  PopupNo,          // exit popup: back to the treatment under it
  PopupYes,         // exit popup: leave for the level select
};

enum class Change { Replace, ReplaceAll, Push, Pop, Quit };

// Where an event leads: a fixed screen, or one chosen by a global at the time of the event.
enum class Target { Fixed, ByPatient, ByLevelNo, None };

struct Transition {
  Event event;
  Target target;
  Screen to;  // when target is Fixed
  Change change;
  float fade;  // seconds; negative is a cut with no fade at all
};

const Transition& transitionFor(Event e);

using SceneFactory = eng::Ref<eng::Scene> (*)();
// `phases`: how many values of RSCENENO the scene builds (1..phases), for starting it by name.
void SetSceneFactory(Screen s, SceneFactory f, int phases = 1);
int PhaseCount(Screen s);
// A stand-in for a scene not built yet: it can be played, and the review page leaves it out.
void SetStandInFactory(Screen s, SceneFactory f);
// A new scene of that kind (a placeholder when none is registered).
eng::Ref<eng::Scene> CreateScreen(Screen s);

std::string_view ScreenName(Screen s);
std::optional<Screen> ScreenByName(std::string_view name);
// View1..View5 for patients 1..5.
std::optional<Screen> ScreenForPatient(int patient);
// The transition loading screen's destination table (LEVEL_NO 0..6).
std::optional<Screen> ScreenForLevelNo(int levelNo);

// The atlas groups a scene draws from: "menu" for the menu screens; for a patient's phase its
// own group ("view1.2" for View1 phase 2), its patient's common one ("view1": what several of
// its phases draw) and, for the patients that use the skin patient's tray and tools, "trays";
// and "shared" (buttons and backgrounds) for every scene. The pictures' sources say which group
// each picture is packed into (assets/pictures/*.py).
std::vector<std::string> PageGroups(Screen s, int phase = 1);

// Starts decoding the pictures of a scene (or a patient's phase) about to come while the current
// one runs (PageGroups), so the new scene's first frame has nothing to decode or upload.
void PrefetchScreen(Screen s, int phase = 1);

// Launch: the start-up loading screen as the first scene.
void RunFirstScene();
// The atlas page of what the first scene shows (its pictures sit on a page of their own), for
// a window to start decoding while it opens.
inline constexpr const char* kFirstScenePage = "atlas/start-1.png";
// Carries out the event's row of the table.
void Go(Event e);

// Lets the script driver start any scene with RSCENENO set to one of its phases, and lists the
// scenes with their phases in the debug registry.
void InstallJumpHandler();

}  // namespace flow
