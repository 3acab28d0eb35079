// What a run measures of itself (--stats, --stats-csv): per frame the time spent stepping the
// game, drawing and presenting, and at exit one table of percentiles, the frames that took too
// long with the scene each fell in, peak resident memory and texture memory.
//
// The runners time their own work and hand the durations in; nothing here reads a clock, and
// nothing of it feeds back into the game, so measured runs replay like any other.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace eng {

class FrameStats {
 public:
  struct Frame {
    uint64_t frame = 0;  // the director's frame count after the frame's steps
    std::string scene;   // the running scene's class name
    double stepMs = 0;   // every fixed step run for this displayed frame
    double drawMs = 0;   // building and submitting the draw calls
    double presentMs = 0;
    double frameMs = 0;  // from the previous frame's end to this one's: what a player sees
    int steps = 0;
    int drawCalls = -1;  // -1: no renderer
    int uploads = -1;
    // CPU time, where the runner measures it (-1: not measured): the main thread's outside
    // presenting (the game's steps and drawing, however loaded the machine), and every
    // thread's while presenting (a software GL rasterising the frame).
    double cpuMs = -1;
    double swapCpuMs = -1;
  };

  static constexpr double kSmoothMs = 1000.0 / 60.0;
  static constexpr double kHitchMs = 33.0;

  // Writes a header and then one row a frame to `csv` (kept open by the caller).
  void setCsv(std::ostream* csv);
  void add(const Frame& f);
  size_t frames() const { return count_; }

  // The exit table. `windowed` says whether draw and present columns mean anything.
  void writeTable(std::ostream& out) const;

  // Process-wide figures the table reports (Linux: from getrusage, and /proc for the CSV's
  // resident memory now).
  static uint64_t peakResidentBytes();
  static uint64_t residentBytes();
  // Milliseconds since the program started (its static initialisation, just before main).
  static double sinceStart();
  // When the window showed its first frame, for the table.
  void setFirstFrame(double msSinceStart) { firstFrameMs_ = msSinceStart; }

 private:
  struct Series {
    std::vector<double> values;
    double max = 0;
  };
  static void row(std::ostream& out, const char* name, Series s);

  std::ostream* csv_ = nullptr;
  size_t count_ = 0;
  bool drawn_ = false;
  Series step_, draw_, present_, frame_, cpu_, swapCpu_;
  // Frames over each limit, by scene, in the order the scenes first went over.
  std::vector<std::string> order_;
  std::map<std::string, std::pair<int, int>> over_;  // scene -> (over 16.7 ms, over 33 ms)
  double firstFrameMs_ = -1;
  size_t peakSoundBytes_ = 0;
  double worstMs_ = 0;
  std::string worstScene_;
  uint64_t worstFrame_ = 0;
};

}  // namespace eng
