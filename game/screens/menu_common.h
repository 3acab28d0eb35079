// Pieces the menu screens share: their creation and the start of their init, their listeners,
// the pulsing video-channel button, the icon-ad frame, and the bounding-box hit test in the
// layer's own coordinates.
#pragma once

#include <functional>
#include <string>

#include "engine/input.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace menu {

// The start every menu screen's init makes: the host's banners, icon ad and reward listener are
// taken away, the layer listens (ListenForTouchesAndKeys), and the tall layout is applied. A
// touch that presses nothing is answered with the toolkit's soft "nothing here".
// Returns the director's visible size, which the screen keeps.
eng::Size BeginMenuScreen(eng::Node* layer, std::function<void(eng::Vec2 layerPoint)> began,
                          std::function<void(int keyCode)> keyReleased);

// A screen's create(): a new layer of type `Screen`, or null when its init fails.
template <class Screen>
eng::Ref<Screen> CreateScreen() {
  eng::Ref<Screen> layer = eng::make<Screen>();
  if (!layer->init()) return nullptr;
  return layer;
}

// A screen's createScene(): a scene holding a new `Screen`, or an empty scene when its init fails.
template <class Screen>
eng::Ref<eng::Scene> CreateSceneOf() {
  eng::Ref<eng::Scene> scene = eng::Scene::create();
  if (eng::Ref<Screen> layer = Screen::create()) scene->addChild(layer);
  return scene;
}

// Registers the key listener, then a single-touch listener that swallows every touch, and
// switches input dispatch on. `began` decides nothing about claiming: the layer claims every
// touch so nothing beneath it ever sees one.
void ListenForTouchesAndKeys(eng::Node* layer, std::function<void(eng::Vec2 layerPoint)> began,
                             std::function<void(int keyCode)> keyReleased);

// Whether `node`'s box, in its parent's coordinates, holds `p` (given in the same space).
bool Hit(const eng::Node* node, eng::Vec2 p);

// "Icon_YT.png" at `position`, growing in from scale 0 over 0.5 s, then pulsing every 2.6 s.
// Without a video-channel address it would open nothing, so it waits off screen at
// (100000, 100000) instead, as a more-games button does without more games.
eng::Sprite* MakeVideoButton(eng::Node* layer, eng::Vec2 position, int z);
// On a hit: the tap sound at volume MUSIC, a press pulse, and the video-channel page. Returns
// whether the button was hit; callers go on checking their other buttons either way.
bool TapVideoButton(eng::Sprite* button, eng::Vec2 p);
// The video-channel address: the build's setting unless one was set (may be empty).
const std::string& VideoChannelUrl();
void SetVideoChannelUrl(std::string url);

// The frame around the host's icon ad. It waits off screen at (2000, 2000); when the host has
// an icon ad ready the frame moves to `framePosition` and the host is asked to show the icon,
// 100 x 100 points centred on `iconCentre`. Otherwise the host is told to take the icon away.
eng::Sprite* ShowIconAdFrame(eng::Node* layer, float frameScale, eng::Vec2 framePosition,
                             eng::Vec2 iconCentre);

}  // namespace menu
