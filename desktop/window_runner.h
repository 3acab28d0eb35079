// The SDL2 window: GL ES 2 context, the loop that steps and draws the game once per display
// frame, mouse and touch as one finger, the back key, full screen, screenshots, recording and
// replay.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "desktop/options.h"

namespace eng {
class Application;
}

namespace desk {

// Opens the window, installs the SDL_mixer sound, seeds the generator, calls `launch` (the
// application's start-up) and runs until the window closes or the game ends. `app` may be null
// (the demo). Returns the process exit code. `firstPage`, when the asset folder has it, is the
// picture (an atlas page) the first frame draws: it decodes on a worker while the window and
// its GL context are made, so the first frame only uploads it.
int runWindow(const Options& o, eng::Application* app, const std::function<void()>& launch,
              const std::string& firstPage = {});

}  // namespace desk
