// The application object the runner (or the phone's host) drives through the life cycle.
#pragma once

#include <string>

#include "engine/application.h"

namespace eng {
class Node;
}

class GameApplication : public eng::Application {
 public:
  GameApplication();

  void initGLContextAttrs() override;
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

  // Treatment scenes call this on their layer at creation and then every second: once the host
  // reports a banner, the layer is squeezed upwards by the banner's share of the screen height.
  static void GetBannerHeight(eng::Node* node);

  // Name of the view the last launch created, or empty when it reused the runner's view.
  static const std::string& createdViewName();
};
