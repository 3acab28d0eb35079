// The browser's runner: the game on the page's canvas through WebGL 1, sound through Web Audio,
// the mouse and touch screen as the finger, and the page's frame callback in place of the
// window's loop. Time and input go through the same Session as the desktop window (fixed 1/60 s
// steps, at most one input event a step), so a session in the browser records and replays like
// one in the window.
//
// With `autoplay` the autoplayer plays from launch inside the page: it steps the game itself,
// and after every step the runner draws (when real time has caught up, at `speed` game seconds
// per real second) and hands the browser a turn.
//
// The page talks to the runner through three exported functions (see page.js): tc_state (frame,
// scene stack, autoplay outcome as JSON), tc_hold (stop or restart the game's clock, the picture
// stays) and tc_recording (what was played, as a driver script with its set-up header).
#pragma once

#include "web/page_options.h"

namespace web {

// Starts the game on the page. Returns at once; the page's callbacks drive it from then on.
// Non-zero when there is no WebGL.
int runPage(const PageOptions& o);

}  // namespace web
