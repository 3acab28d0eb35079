// What the game exposes to the script driver, tools and tests: a way to jump straight into a
// scene at a phase, and its process-wide globals for the dump.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng::registry {

// Starts `scene` (a scene class name such as "View3") with its phase global set to `phase`.
// The handler returns why it cannot (an unknown name, a phase the scene does not have), empty
// when the scene was started.
using JumpHandler = std::function<std::string(const std::string& scene, int phase)>;
void setJumpHandler(JumpHandler h);
// True when the scene was started; otherwise `why`, when given, says why not.
bool jump(const std::string& scene, int phase, std::string* why = nullptr);

// The scenes that can be started by name, with how many phases each has; a stand-in is a
// scene not built yet (a patient's placeholder). The review page walks this list.
struct SceneInfo {
  std::string name;
  int phases = 1;
  bool standIn = false;
};
void setSceneLister(std::function<std::vector<SceneInfo>()> list);
std::vector<SceneInfo> scenes();

void addGlobal(const std::string& name, std::function<nlohmann::json()> read);
nlohmann::json globals();
void clear();

}  // namespace eng::registry
