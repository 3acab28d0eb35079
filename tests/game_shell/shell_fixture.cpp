#include "tests/game_shell/shell_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/files.h"
#include "engine/jni.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/texture.h"
#include "game/app/globals.h"

namespace shelltest {

namespace {

void put32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += char((v >> shift) & 0xff);
}

// Just the signature and the header chunk: sizes are read from the header alone.
void writePngHeader(const std::filesystem::path& p, int w, int h) {
  std::string png = "\x89PNG\r\n\x1a\n";
  put32(png, 13);
  png += "IHDR";
  put32(png, uint32_t(w));
  put32(png, uint32_t(h));
  png += std::string("\x08\x06\x00\x00\x00", 5);
  put32(png, 0);
  std::ofstream(p, std::ios::binary) << png;
}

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

void resetGlobals() {
  MUSIC = 1;
  LEVEL_NO = 0;
  LEVELVIEWNO = 1;
  RSCENENO = 1;
  ISMOREGAMES = true;
  iPhone5 = false;
  BtnPosI5 = 0;
  ToolPosI5 = 0;
  soundID = 0;
  MuteSnd2 = 0;
  RateUsManage = false;
  LockManage = false;
  StoreiconadX = 0;
  StoreiconadY = 0;
  WinSize = {};
  ResolutionSize = {};
  Device_Resosultion_Height = 0;
}

void ShellTest::SetUp() {
  eng::setLogEcho(false);
  eng::setAssetRoot(assetDir());
  eng::director().reset();
  eng::director().setHasView(false);
  eng::director().setFrameSize({768, 1024});
  eng::director().setDesignResolution({768, 1024});
  eng::setAudioBackend(std::make_unique<eng::RecordingAudio>());
  installDesktopHost({});
  eng::jni::takeCallLog();
  eng::seedRandom(1234);
  resetGlobals();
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

std::vector<eng::RecordingAudio::Call> ShellTest::takeAudio(const std::string& op) {
  std::vector<eng::RecordingAudio::Call> out;
  for (auto& c : eng::recordingAudio()->takeCalls())
    if (c.op == op) out.push_back(c);
  return out;
}

}  // namespace shelltest
