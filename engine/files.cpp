/*
 * Reads files from the folder named by one process-wide root, "assets" until changed. The asset
 * readers first resolve a name through assetPath, where an empty result means refused or not a
 * regular file, and then share readFileAt. Failures come back as nullopt, while an empty file
 * gives an empty vector.
 */
#include "engine/files.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace eng {

namespace {
std::string& root() {
  static std::string* r = new std::string("assets");
  return *r;
}

// Asset names are relative paths inside the asset folder; anything that could climb out of it
// is refused.
bool safeName(const std::string& name) {
  // A leading slash must go because joining an absolute path to the root would discard the root.
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
  std::filesystem::path p(name);
  // Compares whole components, so "a/../b" is refused but "a..b" passes.
  for (auto& part : p)
    if (part == "..") return false;
  return true;
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

// Up to `limit` bytes of the file, in one read.
std::optional<std::vector<unsigned char>> readFileAt(const std::string& path, size_t limit) {
  std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "rb"));
  if (!f) return std::nullopt;
  std::error_code ec;
  // The error_code overload reports failure through ec instead of throwing.
  auto size = std::filesystem::file_size(path, ec);
  if (ec) return std::nullopt;
  std::vector<unsigned char> data(std::min<size_t>(size_t(size), limit));
  size_t got = data.empty() ? 0 : std::fread(data.data(), 1, data.size(), f.get());
  // Trims the buffer to what was really read, as fread may return fewer bytes than the size
  // promised.
  data.resize(got);
  return data;
}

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
  return readFileAt(path, SIZE_MAX);
}

std::optional<std::vector<unsigned char>> readAssetHead(const std::string& name, size_t bytes) {
  std::string path = assetPath(name);
  if (path.empty()) return std::nullopt;
  return readFileAt(path, bytes);
}

}  // namespace eng
