#include "engine/files.h"

#include <filesystem>
#include <fstream>

namespace eng {

namespace {
std::string& root() {
  static std::string* r = new std::string("assets");
  return *r;
}

// Asset names are relative paths inside the asset folder; anything that could climb out of it
// is refused.
bool safeName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
  std::filesystem::path p(name);
  for (auto& part : p)
    if (part == "..") return false;
  return true;
}
}  // namespace

void setAssetRoot(const std::string& dir) {
  root() = dir;
}
const std::string& assetRoot() {
  return root();
}

std::string assetPath(const std::string& name) {
  if (!safeName(name)) return {};
  std::filesystem::path p = std::filesystem::path(root()) / name;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(p, ec)) return {};
  return p.string();
}

std::optional<std::vector<unsigned char>> readAsset(const std::string& name) {
  std::string path = assetPath(name);
  if (path.empty()) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  return data;
}

}  // namespace eng
