/*
 * Turns line-based atlas text into page names and a map of named regions, giving up at the first
 * line it cannot accept. A region belongs to the page declared most recently, so a page line has
 * to come before its regions. Words are split on whitespace, so names cannot contain spaces.
 */
#include "engine/skeleton/atlas.h"

#include <charconv>
#include <sstream>

namespace eng {

namespace {

// The whole string has to be an int. from_chars stops at the first character that does not fit, so
// "12px" yields 12 but leaves r.ptr short of the end and is refused.
bool toInt(const std::string& s, int* out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), *out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

std::optional<Atlas> parseAtlas(const std::string& text, std::string* why) {
  Atlas atlas;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  auto fail = [&](const std::string& what) -> std::optional<Atlas> {
    if (why) *why = "line " + std::to_string(lineNo) + ": " + what;
    return std::nullopt;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty() || w[0][0] == '#') continue;
    if (w[0] == "page") {
      if (w.size() != 2) return fail("page takes one file name");
      atlas.pageFiles.push_back(w[1]);
    } else if (w[0] == "region") {
      if (atlas.pageFiles.empty()) return fail("region before any page");
      if (w.size() != 6) return fail("region takes a name and x y w h");
      AtlasRegion r;
      // After two page lines this is 1.
      r.page = int(atlas.pageFiles.size()) - 1;
      if (!toInt(w[2], &r.x) || !toInt(w[3], &r.y) || !toInt(w[4], &r.width) ||
          !toInt(w[5], &r.height) || r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0)
        return fail("region " + w[1] + " needs whole numbers x, y >= 0 and w, h > 0");
      if (!atlas.regions.emplace(w[1], r).second) return fail("region " + w[1] + " twice");
    } else {
      return fail("unknown statement '" + w[0] + "'");
    }
  }
  if (atlas.pageFiles.empty()) {
    if (why) *why = "no page";
    return std::nullopt;
  }
  return atlas;
}

}  // namespace eng
