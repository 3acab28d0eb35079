// The script driver: plain-text commands, one a line, that drive the game headless exactly as a
// child would (touches at points, time passing) and dump what can be seen and heard as JSON.
//
//   seed 7 | jump View3 2 | wait 1.5 | frames 3 | tap 385 850 | down x y | move x y | up x y
//   drag x1 y1 x2 y2 seconds | back | dump
//
// Points are in the running scene's layer coordinates. '#' starts a comment.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

// The dump is declared only; a file that reads one includes <nlohmann/json.hpp> itself.
#include <nlohmann/json_fwd.hpp>

#include "engine/types.h"

namespace eng {

class Node;

class ScriptDriver {
 public:
  // Extra commands (for example "screenshot FILE" where a renderer exists). The handler gets
  // the words after the command and returns an error text, empty on success.
  using Command = std::function<std::string(const std::vector<std::string>& args)>;
  static void registerCommand(const std::string& name, Command c);
  // Called after every frame the driver runs (a window's replay draws and paces there).
  static void setFrameHook(std::function<void()> hook);

  explicit ScriptDriver(std::ostream& out) : out_(out) {}

  // Runs one line. On a bad line returns false and sets `error` to "line N: ...".
  bool runLine(const std::string& line, int lineNo, std::string& error);
  // Runs every line; stops at the first bad one.
  bool runScript(std::istream& in, std::string& error);

  // Game-time helpers the commands are made of; tools and tests use them directly too.
  void wait(double seconds);
  void frames(int n);
  void down(Vec2 layerPoint);
  void move(Vec2 layerPoint);
  void up(Vec2 layerPoint);
  void tap(Vec2 layerPoint);
  void drag(Vec2 from, Vec2 to, double seconds);
  void back();
  // Layer coordinates of the running scene to design (world) coordinates.
  static Vec2 layerToWorld(Vec2 p);

  // State since the last dump (audio, host calls and log lines are taken, not copied).
  nlohmann::json dump();
  static nlohmann::json describeNode(const Node& n);

 private:
  std::ostream& out_;
};

}  // namespace eng
