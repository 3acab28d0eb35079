// Writes what a player did as a script of the headless driver's commands (wait, down, move,
// up, back), so a session in the window can be replayed headless or in the window.
//
// The window feeds the game at most one input event per fixed step, exactly as the driver
// does, and converts each point through the same text the script holds; a replay therefore
// sees the same events at the same frames as the recorded session.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "engine/types.h"

namespace desk {

class Recorder {
 public:
  // `header` lines are written as comments first. `startFrame` is the frame count at which the
  // script will start running (after launch and any jump).
  Recorder(std::ostream& out, const std::string& header, uint64_t startFrame);

  // An event queued at frame count `frame`; the game gets it in the next step. Commands are
  // "down", "move", "up" (with a point) or "back".
  void event(uint64_t frame, const std::string& command, eng::Vec2 layerPoint = {});
  // Writes the wait up to `frame` and a final dump.
  void finish(uint64_t frame);

  // Layer coordinates as the script writes them (two decimals) and reads them back.
  static eng::Vec2 roundPoint(eng::Vec2 p);
  // Seconds for a wait of `frames` frames that the driver turns back into exactly that count.
  static std::string waitText(uint64_t frames);

 private:
  void waitUntil(uint64_t frame);
  std::ostream& out_;
  uint64_t frame_;
  bool finished_ = false;
};

}  // namespace desk
