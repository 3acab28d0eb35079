package com.sdk.tessaly;

// Stands in for the rewarded-ad class: declares the game's native callbacks and calls them from
// a thread of its own, as the ad SDK does.
public final class TessalyRewardedAdmob {
  private TessalyRewardedAdmob() {}

  public static native void TessalyOnRewardADLoaded();

  public static native void TessalyOnRewardAdFailedToLoad();

  public static native void TessalyOnUserEarnedReward();

  // Runs the named callbacks in order on a new Java thread and waits for it.
  public static void fireOnThread(String[] names) throws InterruptedException {
    Thread t = new Thread(() -> {
      for (String n : names) {
        switch (n) {
          case "loaded": TessalyOnRewardADLoaded(); break;
          case "failed": TessalyOnRewardAdFailedToLoad(); break;
          case "earned": TessalyOnUserEarnedReward(); break;
          default: throw new IllegalArgumentException(n);
        }
      }
    }, "ad-sdk");
    t.start();
    t.join();
  }
}
