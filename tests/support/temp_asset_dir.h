// An asset folder of the running test's own for the engine tests that write their asset files
// themselves: a fresh folder under the system's temp folder, made the asset root, on an empty
// director and texture cache so nothing loaded by an earlier test is found instead.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/texture.h"

namespace eng::test {

// Makes `<temp>/<prefix>_<pid>_<test name>` afresh with the folder `subdir` in it and reads
// assets from there. Log lines are not echoed and earlier ones (and missing assets already
// named) are forgotten.
inline std::filesystem::path OpenTempAssetDir(const std::string& prefix,
                                              const std::string& subdir) {
  setLogEcho(false);
  resetLog();
  director().reset();
  textureCache().clear();
  std::filesystem::path root = std::filesystem::temp_directory_path() /
                               (prefix + "_" + std::to_string(::getpid()) + "_" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / subdir);
  setAssetRoot(root.string());
  return root;
}

// Empties the director and the texture cache, then removes the folder.
inline void CloseTempAssetDir(const std::filesystem::path& root) {
  director().reset();
  textureCache().clear();
  std::filesystem::remove_all(root);
}

}  // namespace eng::test
