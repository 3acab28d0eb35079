// Saving RGBA pictures (rows from the top) as PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Returns false when the file cannot be written or the pixels do not match the size.
bool writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);

}  // namespace eng
