/*
 * Carries a session's set-up through the comment lines at the top of a recording. recordingHeader
 * writes the flags and the settings as one line each, readRecordedSetup finds those lines again by
 * their prefixes, and applyRecordedFlags runs the flags through parseOptions, so they must stay
 * spelled as on the command line. The settings are only read into RecordedSetup;
 * applyRecordedFlags does not use them.
 */
#include "desktop/recording_setup.h"

#include <fstream>
#include <istream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/settings.h"

namespace desk {

namespace {

// Both prefixes must match the words recordingHeader writes, with the "# " the Recorder puts
// before each header line.
constexpr const char* kFlagsKey = "# recorded-with:";
constexpr const char* kSettingsKey = "# settings:";

}  // namespace

std::string recordingHeader(const Options& o, uint32_t seed, int width, int height) {
  std::ostringstream h;
  h << "tinyclinic recording; replay with  tinyclinic --replay FILE  (window) or\n"
    << "tinyclinic --headless --script FILE  (the set-up below is applied to both)\n";
  h << "recorded-with: --seed " << seed << " --size " << width << "x" << height;
  if (!o.jumpScene.empty()) h << " --jump " << o.jumpScene << " " << o.jumpPhase;
  if (o.demo) h << " --demo";
  if (o.mute) h << " --mute";
  h << " --interstitial-after " << o.host.interstitialReadyAfterPolls << " --icon-ad "
    << (o.host.iconAdReady ? "yes" : "no");
  // A banner answer with spaces would not survive the split; those are rare test values.
  if (o.host.bannerHeight.find_first_of(" \t") == std::string::npos && !o.host.bannerHeight.empty())
    h << " --banner-height " << o.host.bannerHeight;
  // A web address has no blanks (isWebAddress); it decides whether more-games buttons show.
  if (!o.host.moreGamesUrl.empty()) h << " --more-games " << o.host.moreGamesUrl;
  h << "\nsettings: " << currentSettingsJson();
  return h.str();
}

std::string currentSettingsJson() {
  std::string path = eng::settings().path();
  if (path.empty()) path = eng::Settings::defaultPath();
  std::ifstream in(path);
  if (!in) return "{}";
  std::stringstream ss;
  ss << in.rdbuf();
  // With exceptions off, bad JSON gives a discarded value that is not an object, so it ends as
  // "{}". dump() without an indent keeps the result on one line, which the line-based header
  // needs.
  auto j = nlohmann::json::parse(ss.str(), nullptr, false);
  return j.is_object() ? j.dump() : "{}";
}

RecordedSetup readRecordedSetup(std::istream& in) {
  RecordedSetup s;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] != '#') break;  // the header ends at the first command
    if (line.rfind(kFlagsKey, 0) == 0) {
      std::istringstream words(line.substr(std::string(kFlagsKey).size()));
      for (std::string w; words >> w;) s.flags.push_back(w);
    } else if (line.rfind(kSettingsKey, 0) == 0) {
      std::string json = line.substr(std::string(kSettingsKey).size());
      auto j = nlohmann::json::parse(json, nullptr, false);
      // Bad JSON leaves settings unset, which a caller can tell apart from a recorded "{}".
      if (j.is_object()) s.settings = j.dump();
    }
  }
  return s;
}

bool applyRecordedFlags(const RecordedSetup& setup, Options& o, std::string& error) {
  if (setup.flags.empty()) return true;
  // The first entry stands for the program name. The others point into setup.flags, which outlives
  // the parse.
  std::vector<const char*> argv{"tinyclinic"};
  for (auto& f : setup.flags) argv.push_back(f.c_str());
  Options rec;
  std::ostringstream err;
  if (!parseOptions(int(argv.size()), argv.data(), rec, err)) {
    // Only the first line is kept, since the usage text is written to the same stream.
    error = "the recording's set-up does not parse: " + err.str().substr(0, err.str().find('\n'));
    return false;
  }
  if (!o.seed) o.seed = rec.seed;
  if (!o.sizeGiven && rec.sizeGiven) {
    o.width = rec.width;
    o.height = rec.height;
    o.sizeGiven = true;
  }
  // The phase travels with its scene: its default of 1 cannot show whether it was given.
  if (o.jumpScene.empty()) {
    o.jumpScene = rec.jumpScene;
    o.jumpPhase = rec.jumpPhase;
  }
  o.demo = o.demo || rec.demo;
  // Taken as a whole: a single host flag on the command line drops all the recorded host answers.
  if (!o.hostGiven) o.host = rec.host;
  o.mute = o.mute || rec.mute;
  return true;
}

}  // namespace desk
