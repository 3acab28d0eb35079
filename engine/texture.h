// Pictures by file name. Logic runs need sizes only, read from the file header without decoding;
// pixels are decoded on first use by a renderer. Textures are shared through the cache and
// released when nothing uses them any more.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ref.h"
#include "engine/types.h"

namespace eng {

class Texture : public RefCounted {
 public:
  Texture(std::string name, int w, int h) : name_(std::move(name)), width_(w), height_(h) {}
  ~Texture() override;
  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  Size size() const { return {float(width_), float(height_)}; }

  // RGBA8, premultiplied alpha, rows from the top. Decoded once on demand.
  const std::vector<uint8_t>& pixels();
  void setPixels(std::vector<uint8_t> rgba, int w, int h);

  // Renderer-owned handle (for example a GL texture name) and its release hook.
  uint32_t gpuHandle = 0;
  static inline void (*releaseGpuHandle)(uint32_t) = nullptr;

 private:
  std::string name_;
  int width_, height_;
  std::vector<uint8_t> pixels_;
  bool decoded_ = false;
};

class TextureCache {
 public:
  // Null (after one log line naming the file) when the picture is missing or unreadable.
  Ref<Texture> get(const std::string& name);
  // Drops textures nobody else holds.
  void purgeUnused();
  size_t size() const { return textures_.size(); }
  void clear() { textures_.clear(); }

 private:
  std::unordered_map<std::string, Ref<Texture>> textures_;
};

TextureCache& textureCache();

}  // namespace eng
