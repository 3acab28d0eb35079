package org.tinyclinic.hosttest;

// A promotion bridge that lacks most methods and has two with the wrong signature, for the
// build whose class path points here.
public final class PartialBridge {
  private PartialBridge() {}

  public static void moreApps() {
    Recorder.record("moreApps()");
  }

  public static String isLoadinterstitialAd() {
    Recorder.record("isLoadinterstitialAd()");
    return Recorder.answer("isLoadinterstitialAd");
  }

  // The bridge asks for ()Ljava/lang/String;
  public static int isIconLoaded() {
    Recorder.record("isIconLoaded()I");
    return 1;
  }

  // The bridge asks for (IIII)V
  public static void showIconAd(int left, int top) {
    Recorder.record("showIconAd(II)");
  }
}
