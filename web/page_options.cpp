/*
 * Reads the arguments as flag and value pairs, accepting a value only when its whole text fits.
 * Options are stored as the pairs are read, so a failure leaves the earlier ones set and the
 * caller has to reset them. A repeated flag keeps its last value.
 */
#include "web/page_options.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace web {

namespace {

// For an unsigned type from_chars refuses a sign, a leading space or empty text; the end check
// refuses a tail, as in "7x". `out` changes only on success.
bool whole(const std::string& s, uint64_t hi, uint64_t& out) {
  uint64_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v > hi) return false;
  out = v;
  return true;
}

bool flagValue(const std::string& s, bool& out) {
  if (s == "1" || s == "yes" || s == "true") return out = true, true;
  if (s == "0" || s == "no" || s == "false") return out = false, true;
  return false;
}

}  // namespace

bool parsePageOptions(int argc, char** argv, PageOptions& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string flag = argv[i];
    if (i + 1 >= argc) {
      error = flag + " needs a value";
      return false;
    }
    std::string v = argv[++i];
    auto bad = [&](const char* what) {
      error = flag + " " + what + ", not \"" + v + "\"";
      return false;
    };
    uint64_t n = 0;
    if (flag == "--seed") {
      if (!whole(v, UINT32_MAX, n)) return bad("needs a whole number from 0 to 4294967295");
      o.seed = uint32_t(n);
    } else if (flag == "--autoplay") {
      if (v == "all") {
        o.autoplay = 0;
      } else {
        // A typed 0 is refused because a stored 0 means all patients.
        if (!whole(v, 5, n) || n == 0) return bad("needs a patient from 1 to 5 or all");
        o.autoplay = int(n);
      }
    } else if (flag == "--speed") {
      std::istringstream in(v);
      double s = 0;
      // Reading "8" reaches the end and sets eof; "8x" stops at the x and fails.
      if (!(in >> s) || !in.eof() || !std::isfinite(s) || s < 1 || s > 1000)
        return bad("needs a number from 1 to 1000");
      o.speed = s;
    } else if (flag == "--mute") {
      if (!flagValue(v, o.mute)) return bad("needs 1 or 0");
    } else if (flag == "--record") {
      if (!flagValue(v, o.record)) return bad("needs 1 or 0");
    } else {
      error = "unknown parameter " + flag;
      return false;
    }
  }
  return true;
}

}  // namespace web
