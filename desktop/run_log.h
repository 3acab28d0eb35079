// The log a parent can send when something went wrong: every line the game and the window
// runner log also goes to $XDG_STATE_HOME (default ~/.local/state)/tinyclinic/log.txt. Each
// window run starts a new file; the previous ones move to log.1.txt ... log.4.txt.
#pragma once

#include <string>

namespace desk {

inline constexpr int kKeptRunLogs = 5;

// The folder of the log files.
std::string runLogFolder();
// Moves the older logs along, opens a new log.txt with a first line naming the program, its
// version and `startLine`, and hands it every later eng::logLine. False (the game still runs,
// logging to stderr only) when the folder cannot be written.
bool startRunLog(const std::string& startLine);
// Closes the file (the program is ending).
void stopRunLog();

// A message of the runner itself: on stderr and in the log file, not in the script driver's
// dump (it is not something the game did).
void say(const std::string& line);

}  // namespace desk
