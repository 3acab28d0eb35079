// Text atlas: picture pages and the named regions in them (see docs/skeleton-format.md).
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ref.h"
#include "engine/texture.h"

namespace eng {

struct AtlasRegion {
  int page = 0;
  int x = 0, y = 0, width = 0, height = 0;  // pixels, from the page's top-left corner
};

struct Atlas {
  std::vector<std::string> pageFiles;  // as written in the atlas
  std::unordered_map<std::string, AtlasRegion> regions;
};

// Parses atlas text. On failure returns nothing and says why (with the line number).
std::optional<Atlas> parseAtlas(const std::string& text, std::string* why);

}  // namespace eng
