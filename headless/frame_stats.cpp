/*
 * Gathers the timings handed in for each frame and reports them as CSV rows and a closing table.
 * add sorts a frame into the series, the counts by scene and the running peaks, and writes its CSV
 * row at once if a stream is set. writeTable then reads what add gathered and joins it with memory
 * figures taken from the process at that moment. setCsv has to come before the first add, or the
 * early frames get no row.
 */
#include "headless/frame_stats.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ostream>

#include "engine/audio.h"
#include "engine/texture.h"

namespace eng {

namespace {

// Nearest-rank percentile, with no interpolation: for five values p = 0.5 gives index 2, and p =
// 0.99 gives 3.96 + 0.5, cut to 4, the largest. nth_element reorders v, so the caller must not
// need its order afterwards.
double percentile(std::vector<double>& v, double p) {
  if (v.empty()) return 0;
  size_t k = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
  std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(k), v.end());
  return v[k];
}

std::string megabytes(uint64_t bytes) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f MB", double(bytes) / (1024.0 * 1024.0));
  return b;
}

std::string ms(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%8.3f", v);
  return b;
}

// A steady clock, so setting the system time during a run does not bend the figures.
const auto gStart = std::chrono::steady_clock::now();

}  // namespace

double FrameStats::sinceStart() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - gStart)
      .count();
}

void FrameStats::setCsv(std::ostream* csv) {
  csv_ = csv;
  if (csv_)
    *csv_ << "frame,scene,steps,step_ms,draw_ms,present_ms,frame_ms,draw_calls,uploads,"
             "resident_mb,texture_mb,cpu_ms,swap_cpu_ms,sound_mb\n";
}

void FrameStats::add(const Frame& f) {
  ++count_;
  // One frame with a renderer is enough to bring the draw and present rows into the table.
  if (f.drawCalls >= 0) drawn_ = true;
  auto put = [](Series& s, double v) {
    s.values.push_back(v);
    s.max = std::max(s.max, v);
  };
  put(step_, f.stepMs);
  put(draw_, f.drawMs);
  put(present_, f.presentMs);
  put(frame_, f.frameMs);
  // Unmeasured frames stay out, since their -1 would pull the percentiles down; these series can
  // therefore be shorter than frame_.
  if (f.cpuMs >= 0) put(cpu_, f.cpuMs);
  if (f.swapCpuMs >= 0) put(swapCpu_, f.swapCpuMs);
  if (f.frameMs > kSmoothMs) {
    // try_emplace inserts a zero pair only the first time a scene goes over, so order_ holds each
    // scene once. A 20 ms frame raises the first count alone, a 40 ms frame both.
    auto [it, fresh] = over_.try_emplace(f.scene, 0, 0);
    if (fresh) order_.push_back(f.scene);
    ++it->second.first;
    if (f.frameMs > kHitchMs) ++it->second.second;
  }
  // Strictly greater, so the earliest of equally long frames is the one reported.
  if (f.frameMs > worstMs_) {
    worstMs_ = f.frameMs;
    worstScene_ = f.scene;
    worstFrame_ = f.frame;
  }
  size_t sound = audio().decodedBytes();
  peakSoundBytes_ = std::max(peakSoundBytes_, sound);
  if (csv_) {
    // Memory a frame, to see where the peak falls.
    constexpr double kMb = 1024.0 * 1024.0;
    // Only the numbers go through the fixed buffer; the scene name, which has no set length, goes
    // straight to the stream.
    char b[260];
    std::snprintf(b, sizeof b, ",%d,%.3f,%.3f,%.3f,%.3f,%d,%d,%.1f,%.1f,%.3f,%.3f,%.1f\n", f.steps,
                  f.stepMs, f.drawMs, f.presentMs, f.frameMs, f.drawCalls, f.uploads,
                  double(residentBytes()) / kMb, double(Texture::gpuBytes()) / kMb, f.cpuMs,
                  f.swapCpuMs, double(sound) / kMb);
    *csv_ << f.frame << ',' << f.scene << b;
  }
}

// Takes the series by value because percentile reorders it and writeTable is const. The copy is
// made once a row, at the cost of the run's length.
void FrameStats::row(std::ostream& out, const char* name, Series s) {
  double p50 = percentile(s.values, 0.5), p99 = percentile(s.values, 0.99);
  out << "  " << name << ms(p50) << ms(p99) << ms(s.max) << "\n";
}

void FrameStats::writeTable(std::ostream& out) const {
  out << "stats: " << count_ << " frames\n";
  out << "  ms          p50     p99     max\n";
  row(out, "step   ", step_);
  if (drawn_) {
    row(out, "draw   ", draw_);
    row(out, "present", present_);
  }
  row(out, "frame  ", frame_);
  if (!cpu_.values.empty()) {
    // CPU time, whatever else the machine runs: the game's own thread outside presenting, and
    // every thread while presenting (a software GL's rasteriser).
    row(out, "cpu    ", cpu_);
    row(out, "swapcpu", swapCpu_);
  }
  if (over_.empty()) {
    out << "  no frame over 16.7 ms\n";
  } else {
    int over16 = 0, over33 = 0;
    for (auto& [scene, n] : over_) {
      over16 += n.first;
      over33 += n.second;
    }
    out << "  frames over 16.7 ms: " << over16 << ", over 33 ms: " << over33 << "\n";
    // The map is sorted by name, so order_ supplies the sequence. at() finds each entry, because
    // add fills both together.
    for (const std::string& scene : order_) {
      auto n = over_.at(scene);
      out << "    " << scene << ": " << n.first << " over 16.7 ms, " << n.second << " over 33 ms\n";
    }
    char b[96];
    std::snprintf(b, sizeof b, "  longest frame: %.3f ms (frame %llu, ", worstMs_,
                  static_cast<unsigned long long>(worstFrame_));
    out << b << worstScene_ << ")\n";
  }
  // Still negative if setFirstFrame was never called, and then the line is left out.
  if (firstFrameMs_ >= 0) {
    char b[64];
    std::snprintf(b, sizeof b, "  first frame shown %.1f ms after start\n", firstFrameMs_);
    out << b;
  }
  out << "  peak resident memory: " << megabytes(peakResidentBytes()) << "\n";
  // What of it the process cannot shrink: pages of mapped files (the libraries, a software
  // GL's compiler above all) count as resident too.
  uint64_t rss = 0, anon = 0;
  // If the file cannot be opened, rss stays 0 and the resident line below is skipped.
  if (std::FILE* f = std::fopen("/proc/self/smaps_rollup", "r")) {
    char line[256];
    unsigned long long kb = 0;
    while (std::fgets(line, sizeof line, f)) {
      // sscanf returns 1 only where the line begins with this label, so the other lines leave the
      // totals alone.
      if (std::sscanf(line, "Rss: %llu kB", &kb) == 1) rss = kb * 1024;
      if (std::sscanf(line, "Anonymous: %llu kB", &kb) == 1) anon = kb * 1024;
    }
    std::fclose(f);
  }
  if (rss > 0)
    out << "  resident at exit: " << megabytes(rss) << ", of which mapped files "
        << megabytes(rss > anon ? rss - anon : 0) << "\n";
  out << "  texture memory: " << megabytes(Texture::gpuBytes()) << " now, "
      << megabytes(Texture::peakGpuBytes()) << " at most\n";
  if (peakSoundBytes_ > 0) out << "  decoded sound: " << megabytes(peakSoundBytes_) << " at most\n";
}

uint64_t FrameStats::residentBytes() {
  // The second field of statm is the resident size in pages.
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  unsigned long long size = 0, resident = 0;
  int got = std::fscanf(f, "%llu %llu", &size, &resident);
  std::fclose(f);
  // Pages times page size: 25600 pages of 4096 bytes are 104857600 bytes, or 100 MB. A short read
  // gives 0.
  return got == 2 ? resident * uint64_t(sysconf(_SC_PAGESIZE)) : 0;
}

uint64_t FrameStats::peakResidentBytes() {
  rusage u{};
  if (getrusage(RUSAGE_SELF, &u) != 0) return 0;
  return uint64_t(u.ru_maxrss) * 1024;  // kilobytes on Linux
}

}  // namespace eng
