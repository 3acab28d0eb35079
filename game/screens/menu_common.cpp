/*
 * Gives a menu layer its starting state and two extras, a video-channel button and an icon-ad
 * frame. After BeginMenuScreen, a touch is converted to layer coordinates and passes through a
 * sound-counting wrapper to the screen's own callback, which can test its buttons with Hit and
 * TapVideoButton. The channel address and the stored icon position are shared by the whole
 * program, not kept per screen.
 */
#include "game/screens/menu_common.h"

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/platform.h"
#include "game/app/globals.h"
#include "game/app/sound.h"
#include "game/app/tall_layout.h"
#include "game/effects/generator_class2.h"
#include "game/host/tessaly.h"

#ifndef TC_VIDEO_URL
#define TC_VIDEO_URL ""
#endif

namespace menu {

void ListenForTouchesAndKeys(eng::Node* layer, std::function<void(eng::Vec2)> began,
                             std::function<void(int)> keyReleased) {
  eng::KeyListener keys;
  keys.onReleased = std::move(keyReleased);
  layer->setKeyListener(std::move(keys));

  eng::TouchListener touch;
  touch.swallow = true;
  touch.onBegan = [layer, began = std::move(began)](eng::Touch& t) {
    // Undoes the tall-layout scaling, so hit boxes coincide with what is drawn.
    if (began) began(layer->convertToNodeSpace(t.getLocation()));
    return true;
  };
  touch.onMoved = [](eng::Touch&) {};
  touch.onEnded = [](eng::Touch&) {};
  layer->setTouchListener(std::move(touch));

  eng::director().setInputEnabled(true);
}

eng::Size BeginMenuScreen(eng::Node* layer, std::function<void(eng::Vec2)> began,
                          std::function<void(int)> keyReleased) {
  Tessaly::hideBannerAds();
  Tessaly::hideIconAd();
  Tessaly::removeTessalyRewardListener();
  // A touch that asked for no sound pressed nothing: it gets the soft answer, so the menus
  // never meet a child's tap with silence.
  auto answered = [layer, began = std::move(began)](eng::Vec2 p) {
    // The callback returns nothing to say what it hit, so the sound-request counter is compared
    // before and after it. A button that reacts without requesting a sound also gets the idle
    // answer. `began` must hold a callable, as it is called here unchecked.
    unsigned long long sounds = SoundRequests();
    began(p);
    if (SoundRequests() == sounds) Gen.AnswerIdleTouch(layer, p);
  };
  ListenForTouchesAndKeys(layer, std::move(answered), std::move(keyReleased));
  eng::Size visible = eng::director().visibleSize();
  SetupTallLayout(layer);
  return visible;
}

bool Hit(const eng::Node* node, eng::Vec2 p) {
  // A null node counts as a miss, so TapVideoButton returns before it uses a null button.
  return node && node->boundingBox().containsPoint(p);
}

namespace {
std::string& videoChannelUrl() {
  // Built on first use and never destroyed, so references from VideoChannelUrl stay valid even
  // during shutdown.
  static auto* url = new std::string(TC_VIDEO_URL);
  return *url;
}
}  // namespace

const std::string& VideoChannelUrl() {
  return videoChannelUrl();
}

// MakeVideoButton chooses a button's place once, while a tap reads the address afresh. A later
// change alters the page an existing button opens but does not move that button.
void SetVideoChannelUrl(std::string url) {
  videoChannelUrl() = std::move(url);
}

eng::Sprite* MakeVideoButton(eng::Node* layer, eng::Vec2 position, int z) {
  eng::Ref<eng::Sprite> button = eng::Sprite::create("Icon_YT.png");
  button->setPosition(VideoChannelUrl().empty() ? eng::Vec2{100000, 100000} : position);
  button->setScale(0);
  layer->addChild(button, z);
  button->runAction(eng::sequence(
      eng::scaleTo(0.5, 1.0f),
      eng::repeat(eng::sequence(eng::scaleTo(0.3, 1.1f), eng::scaleTo(0.3, 1.0f), eng::delay(2)),
                  eng::kRepeatForever)));
  return button.get();
}

bool TapVideoButton(eng::Sprite* button, eng::Vec2 p) {
  if (!Hit(button, p)) return false;
  PlayAtMusicVolume("tapbutton.mp3");
  button->runAction(eng::sequence(eng::scaleTo(0.2, 0.9f), eng::scaleTo(0.2, 1.0f)));
  eng::openUrl(VideoChannelUrl());
  return true;
}

eng::Sprite* ShowIconAdFrame(eng::Node* layer, float frameScale, eng::Vec2 framePosition,
                             eng::Vec2 iconCentre) {
  eng::Ref<eng::Sprite> frame = eng::Sprite::create("Ad_frame_New.png");
  frame->setPosition(2000, 2000);
  frame->setScale(frameScale);
  layer->addChild(frame, 10);
  // Asked once, here: if the icon becomes ready later, this function has already left the frame
  // off screen and the stored position unchanged.
  if (Tessaly::isIconADLoaded()) {
    frame->setPosition(framePosition);
    StoreiconadX = iconCentre.x;
    StoreiconadY = iconCentre.y;
    Tessaly::showIconAd(iconCentre.x, iconCentre.y, 100, 100);
  } else {
    Tessaly::hideIconAd();
  }
  return frame.get();
}

}  // namespace menu
