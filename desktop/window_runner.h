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
//
// `endsProcess`: the caller ends the process with endProcess() straight after, so the runner
// leaves to the system what the process's end frees anyway. The window and its GL contexts are
// still destroyed, and the recording, statistics and settings are complete on return; but the
// sound device is left closing on its thread (SDL waits about 50 ms for its buffers to drain)
// and SDL itself is not shut down. Ignored in sanitizer builds (see kQuickProcessEnd).
int runWindow(const Options& o, eng::Application* app, const std::function<void()>& launch,
              const std::string& firstPage = {}, bool endsProcess = false);

// Whether a window's process may end without the teardown at exit: the libraries' own static
// destructors (the software GL's compiler has thousands) and the sound device's drain cost a
// tenth of a second that frees nothing the system would not. Sanitizer builds go the whole way,
// so that their leak check at exit still sees every allocation.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kQuickProcessEnd = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
inline constexpr bool kQuickProcessEnd = false;
#else
inline constexpr bool kQuickProcessEnd = true;
#endif
#else
inline constexpr bool kQuickProcessEnd = true;
#endif

// Ends the process at once with `code`: the standard streams are flushed and the functions
// registered with std::at_quick_exit run (the settings' temporary folder is removed there), but
// no static destructor. Every file of the run must already be closed (the run log too).
[[noreturn]] void endProcess(int code);

}  // namespace desk
