// A fresh director, recording audio, the desktop host and the globals at their load values for
// each test of the application shell and the toolkit, with a few small pictures to build from.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "game/host/desktop_host.h"
#include "tests/support/game_launch.h"

namespace shelltest {

// Pictures the fixture writes: name and size in pixels.
struct Picture {
  const char* name;
  int width, height;
};
inline constexpr Picture kPictures[] = {
    {"Indication.png", 60, 80},
    {"box_200x100.png", 200, 100},
    {"bar_fill.png", 300, 40},
};
// A particle file "grouped.plist" (grouped position type, 0.5 s) and a skeleton "tiny" with
// animations "Idle" and "Wave".
inline constexpr const char* kSkeleton = "tiny";

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static void frames(int n) {
    for (int i = 0; i < n; ++i) eng::director().stepFrame();
  }
  // The audio calls of one kind ("play", "volume", ...) since the last take.
  static std::vector<eng::RecordingAudio::Call> takeAudio(const std::string& op = "play") {
    return gametest::TakeAudio(op);
  }
  static void useHost(const DesktopHostOptions& o) { installDesktopHost(o); }

  eng::Ref<eng::Scene> scene;
  eng::Ref<eng::Layer> layer;
};

}  // namespace shelltest
