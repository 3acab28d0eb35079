/*
 * Stores callbacks in one process-wide state and calls them on demand, so scenes and globals are
 * read afresh at each query. Without a handler a jump fails with a reason, and without a lister
 * the scene list is empty.
 */
#include "engine/debug_registry.h"

namespace eng::registry {

namespace {
struct State {
  JumpHandler jump;
  std::function<std::vector<SceneInfo>()> scenes;
  std::map<std::string, std::function<nlohmann::json()>> globals;
};
State& state() {
  // Never deleted, so it stays usable while other statics are destroyed at exit.
  static State* s = new State;
  return *s;
}
}  // namespace

void setJumpHandler(JumpHandler h) {
  state().jump = std::move(h);
}
bool jump(const std::string& scene, int phase, std::string* why) {
  std::string error = state().jump ? state().jump(scene, phase) : "no scene can be started by name";
  if (why) *why = error;
  return error.empty();
}
void setSceneLister(std::function<std::vector<SceneInfo>()> list) {
  state().scenes = std::move(list);
}
std::vector<SceneInfo> scenes() {
  return state().scenes ? state().scenes() : std::vector<SceneInfo>{};
}
void addGlobal(const std::string& name, std::function<nlohmann::json()> read) {
  // Adding a name again replaces its earlier reader.
  state().globals[name] = std::move(read);
}
nlohmann::json globals() {
  nlohmann::json out = nlohmann::json::object();
  for (auto& [name, read] : state().globals) out[name] = read();
  return out;
}
void clear() {
  state() = State{};
}

}  // namespace eng::registry
