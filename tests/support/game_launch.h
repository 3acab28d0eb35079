// What the game's in-process tests share: a process put back to the state a fresh start would
// find, a settings file of each test's own, the application's launch, and a look at the scene
// stack, the audio calls and the host calls the game made.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/node.h"
#include "game/app/game_application.h"
#include "game/host/desktop_host.h"

namespace gametest {

// The folder of baked assets the scenario tests play against.
const char* BakedAssetDir();

// A fresh director on a 768 x 1024 frame and design, recording audio, an empty host call log,
// the random source seeded with `seed` and the globals at their load values. Log lines are not
// echoed; `assetRoot` is where pictures and sounds are read from.
void ResetProcess(const std::string& assetRoot, bool hasView, uint32_t seed);

// A settings file of the running test's own, `<temp>/tc-<group>-<pid>/<Suite.Test>.json`. It is
// removed before the settings are pointed at it, so every test starts as a first launch, and
// removed again, with the folder once it is empty, when this goes away.
class TestSettingsFile {
 public:
  explicit TestSettingsFile(const std::string& group);
  ~TestSettingsFile();
  TestSettingsFile(const TestSettingsFile&) = delete;
  TestSettingsFile& operator=(const TestSettingsFile&) = delete;

  const std::string& path() const { return path_; }
  // Reads the file afresh, as the next process would.
  void reload() const;

 private:
  std::string path_;
};

// The application's launch on the desktop host, as the program's main makes it.
void LaunchGame(std::unique_ptr<GameApplication>& app, const DesktopHostOptions& host = {});

// Scene names of the stack, bottom first; the running scene's name ("" for none).
std::vector<std::string> SceneStack();
std::string RunningSceneName();
// The running scene's first child, its layer (null when there is none).
eng::Node* RunningLayer();

// Audio calls since the last take; `op` keeps one kind ("play", "volume", ...), empty keeps all.
std::vector<eng::RecordingAudio::Call> TakeAudio(const std::string& op);
// Host methods called since the last take, by Java method name.
std::vector<std::string> TakeHostCalls();

}  // namespace gametest
