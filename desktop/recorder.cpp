#include "desktop/recorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace desk {

namespace {

std::string pointText(eng::Vec2 p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f %.2f", double(p.x), double(p.y));
  return buf;
}

}  // namespace

Recorder::Recorder(std::ostream& out, const std::string& header, uint64_t startFrame)
    : out_(out), frame_(startFrame) {
  std::istringstream lines(header);
  for (std::string line; std::getline(lines, line);) out_ << "# " << line << "\n";
  out_.flush();
}

eng::Vec2 Recorder::roundPoint(eng::Vec2 p) {
  // Read back the way the driver reads numbers (a double, then a float).
  std::istringstream in(pointText(p));
  double x = 0, y = 0;
  in >> x >> y;
  return {float(x), float(y)};
}

std::string Recorder::waitText(uint64_t frames) {
  // The driver waits ceil(seconds * 60 - 1e-6) frames, so the seconds are cut (not rounded) to
  // the fewest decimals that map back to the same count: "wait 1.5", "wait 0.46".
  for (int digits = 0; digits <= 9; ++digits) {
    double scale = std::pow(10.0, digits);
    double s = std::floor(double(frames) / 60.0 * scale + 1e-9) / scale;
    if (uint64_t(std::ceil(s * 60.0 - 1e-6)) != frames) continue;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", digits, s);
    return buf;
  }
  return std::to_string(double(frames) / 60.0);
}

void Recorder::waitUntil(uint64_t frame) {
  if (frame > frame_) out_ << "wait " << waitText(frame - frame_) << "\n";
  frame_ = std::max(frame_, frame);
}

void Recorder::event(uint64_t frame, const std::string& command, eng::Vec2 layerPoint) {
  if (finished_) return;
  waitUntil(frame);
  out_ << command;
  if (command != "back") out_ << " " << pointText(layerPoint);
  out_ << "\n";
  out_.flush();        // a crash or a killed window keeps what was played so far
  frame_ = frame + 1;  // the command runs one frame
}

void Recorder::finish(uint64_t frame) {
  if (finished_) return;
  finished_ = true;
  waitUntil(frame);
  out_ << "dump\n";
  out_.flush();
}

}  // namespace desk
