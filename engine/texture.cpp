#include "engine/texture.h"

#include <stb_image.h>

#include "engine/files.h"
#include "engine/log.h"

namespace eng {

TextureCache& textureCache() {
  static TextureCache* c = new TextureCache;
  return *c;
}

Texture::~Texture() {
  if (gpuHandle && releaseGpuHandle) releaseGpuHandle(gpuHandle);
}

void Texture::setPixels(std::vector<uint8_t> rgba, int w, int h) {
  pixels_ = std::move(rgba);
  width_ = w;
  height_ = h;
  decoded_ = true;
}

const std::vector<uint8_t>& Texture::pixels() {
  if (decoded_) return pixels_;
  decoded_ = true;
  auto data = readAsset(name_);
  if (!data) return pixels_;
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load_from_memory(data->data(), int(data->size()), &w, &h, &n, 4);
  if (!px) {
    logMissingAsset(name_, "cannot decode");
    return pixels_;
  }
  pixels_.assign(px, px + size_t(w) * size_t(h) * 4);
  stbi_image_free(px);
  // Premultiplied alpha, so that blending and filtering do not bleed dark fringes.
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    unsigned a = pixels_[i + 3];
    for (int k = 0; k < 3; ++k)
      pixels_[i + size_t(k)] = uint8_t((pixels_[i + size_t(k)] * a + 127) / 255);
  }
  return pixels_;
}

Ref<Texture> TextureCache::get(const std::string& name) {
  if (name.empty()) return nullptr;
  auto it = textures_.find(name);
  if (it != textures_.end()) return it->second;
  auto data = readAsset(name);
  if (!data) {
    logMissingAsset(name, "no such file");
    return nullptr;
  }
  int w = 0, h = 0, n = 0;
  // Only the header: logic runs need the size, not the pixels.
  if (!stbi_info_from_memory(data->data(), int(data->size()), &w, &h, &n)) {
    logMissingAsset(name, "not a readable picture");
    return nullptr;
  }
  Ref<Texture> t = make<Texture>(name, w, h);
  textures_[name] = t;
  return t;
}

void TextureCache::purgeUnused() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second->refCount() == 1)
      it = textures_.erase(it);
    else
      ++it;
  }
}

}  // namespace eng
