// What the game exposes to the script driver, tools and tests: a way to jump straight into a
// scene at a phase, and its process-wide globals for the dump.
#pragma once

#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace eng::registry {

// Starts `scene` (a scene class name such as "View3") with its phase global set to `phase`.
// Returns false for an unknown name.
using JumpHandler = std::function<bool(const std::string& scene, int phase)>;
void setJumpHandler(JumpHandler h);
bool jump(const std::string& scene, int phase);

void addGlobal(const std::string& name, std::function<nlohmann::json()> read);
nlohmann::json globals();
void clear();

}  // namespace eng::registry
