package com.velunar.adlibrary;

// Stands in for the host's ad-library class and its two native callbacks.
public final class AdMobManager {
  private AdMobManager() {}

  public static native void rewardCompleted();

  public static native void rewardClosed();

  public static void fireOnThread() throws InterruptedException {
    Thread t = new Thread(() -> {
      rewardCompleted();
      rewardClosed();
    }, "ad-library");
    t.start();
    t.join();
  }
}
