/*
 * Builds the world each shell test starts from: a temporary folder of small generated assets, a
 * desktop host with default options, and a running scene that holds one empty layer. The folder is
 * written once, when the first SetUp asks for its path, and is shared by later tests in the
 * process. The host, the logs and the scene are renewed for each test.
 */
#include "tests/game_shell/shell_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/jni.h"
#include "engine/log.h"
#include "tests/support/game_launch.h"

namespace shelltest {

namespace {

// PNG stores its integers high byte first: 60 becomes 00 00 00 3c.
void put32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += char((v >> shift) & 0xff);
}

// Just the signature and the header chunk: sizes are read from the header alone.
void writePngHeader(const std::filesystem::path& p, int w, int h) {
  std::string png = "\x89PNG\r\n\x1a\n";
  // The length counts the chunk's data alone: two 4-byte sizes and the five bytes after them.
  put32(png, 13);
  png += "IHDR";
  put32(png, uint32_t(w));
  put32(png, uint32_t(h));
  // The length is passed because the literal contains zero bytes, and a plain C string would end
  // at the first.
  png += std::string("\x08\x06\x00\x00\x00", 5);
  put32(png, 0);
  std::ofstream(p, std::ios::binary) << png;
}

// The process id in the name keeps test processes that run side by side out of each other's files.
const std::string& assetDir() {
  static const std::string dir = [] {
    auto d =
        std::filesystem::temp_directory_path() / ("tc-game-shell-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    for (const Picture& p : kPictures) writePngHeader(d / p.name, p.width, p.height);
    writePngHeader(d / "tiny.png", 32, 32);
    std::ofstream(d / "tiny.atlas") << "page tiny.png\nregion body 0 0 32 32\n";
    std::ofstream(d / "tiny.json") << R"({
      "bones": [{"name": "root"}],
      "slots": [{"name": "Body", "bone": "root", "attachment": "body"}],
      "attachments": {"Body": {"body": {"region": "body", "width": 32, "height": 32}}},
      "animations": {
        "Idle": {"duration": 1, "timelines": []},
        "Wave": {"duration": 2, "timelines": []}
      }
    })";
    std::ofstream(d / "grouped.plist") << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                                          "<key>maxParticles</key><integer>10</integer>"
                                          "<key>duration</key><real>0.5</real>"
                                          "<key>positionType</key><integer>2</integer>"
                                          "</dict></plist>";
    return d.string();
  }();
  return dir;
}

}  // namespace

void ShellTest::SetUp() {
  gametest::ResetProcess(assetDir(), /*hasView=*/false, /*seed=*/1234);
  installDesktopHost({});
  // Drops any calls recorded so far, so a test counts only its own.
  eng::jni::takeCallLog();
  scene = eng::Scene::create();
  layer = eng::Layer::create();
  scene->addChild(layer);
  eng::director().runWithScene(scene);
  eng::takeLogLines();
}

void ShellTest::TearDown() {
  scene = nullptr;
  layer = nullptr;
  eng::director().reset();
}

}  // namespace shelltest
