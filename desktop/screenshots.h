// Where screenshots go, and saving what was just drawn.
#pragma once

#include <string>

namespace desk {

// The user's pictures folder ($XDG_PICTURES_DIR, or the one named in user-dirs.dirs) when it
// exists, else $XDG_DATA_HOME (or ~/.local/share)/tinyclinic/screenshots, made if missing.
std::string screenshotFolder();
// A file name in `folder` that does not exist yet, from the local date and time.
std::string newScreenshotPath(const std::string& folder);

// Saves the bound framebuffer (width x height pixels) as a PNG; false when it cannot be written.
bool saveFramebuffer(const std::string& path, int width, int height);

// Renders the director's current frame with no window (EGL surfaceless) at the frame size and
// saves it. The offscreen context is made on first use and kept. False (with a line on stderr
// saying why) when no context can be made or the file cannot be written.
bool saveOffscreenFrame(const std::string& path);
// Lets headless scripts say "screenshot FILE".
void registerScreenshotCommand();

}  // namespace desk
