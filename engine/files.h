// Asset lookup: names as the game gives them ("fonts/arial.ttf", "Indication.png") resolve
// against the asset folder. Names with ".." or an absolute path are refused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

void setAssetRoot(const std::string& dir);
const std::string& assetRoot();
// Full path of an asset, or empty when the name is refused or the file does not exist.
std::string assetPath(const std::string& name);
// The whole file, read in one go.
std::optional<std::vector<unsigned char>> readAsset(const std::string& name);
// The first `bytes` bytes at most (a picture's header).
std::optional<std::vector<unsigned char>> readAssetHead(const std::string& name, size_t bytes);
// Up to `limit` bytes of a file already resolved to its path (by assetPath, on a thread that
// must not read the asset root while the main thread may change it), in one read.
std::optional<std::vector<unsigned char>> readFileAt(const std::string& path,
                                                     size_t limit = SIZE_MAX);

}  // namespace eng
