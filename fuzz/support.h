// What the fuzz harnesses share: an asset folder of the process's own where each input is
// written as the file the reader under test loads, a quiet log, and a one-pixel picture for
// the readers that name one.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/texture.h"

namespace fuzz {

// A white 1 x 1 RGBA picture; the corpora name it wherever a file names a picture.
inline constexpr unsigned char kDotPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
    0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
    0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00, 0x0b, 0x49, 0x44, 0x41, 0x54, 0x78,
    0x9c, 0x63, 0xf8, 0x0f, 0x04, 0x00, 0x09, 0xfb, 0x03, 0xfd, 0xfb, 0x5e, 0x6b, 0x2b,
    0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

class AssetDir {
 public:
  AssetDir() {
    root_ =
        std::filesystem::temp_directory_path() / ("tinyclinic-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_);
    eng::setAssetRoot(root_.string());
    eng::setLogEcho(false);
    write("dot.png", kDotPng, sizeof kDotPng);
  }
  ~AssetDir() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  AssetDir(const AssetDir&) = delete;
  AssetDir& operator=(const AssetDir&) = delete;

  void write(const std::string& name, const void* data, size_t size) const {
    std::ofstream(root_ / name, std::ios::binary | std::ios::trunc)
        .write(static_cast<const char*>(data), std::streamsize(size));
  }
  std::string path(const std::string& name) const { return (root_ / name).string(); }

  // What one input leaves behind goes before the next: log lines, pictures read.
  static void nextInput() {
    eng::resetLog();
    eng::textureCache().clear();
  }

 private:
  std::filesystem::path root_;
};

// The harness's folder, made on first use and removed at exit.
inline const AssetDir& assets() {
  static AssetDir dir;
  return dir;
}

}  // namespace fuzz
