// Bridge to static methods of the host activity.
#pragma once

class AdSponsor {
 public:
  AdSponsor() = delete;
  // Asks the host to show its store review prompt.
  static void RateGame();
};
