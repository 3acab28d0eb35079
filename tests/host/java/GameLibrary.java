package org.tinyclinic.hosttest;

import com.sdk.tessaly.TessalyRewardedAdmob;
import com.velunar.adlibrary.AdMobManager;

// Loads the game's shared library as the phone's host does (System.load, which runs its
// JNI_OnLoad) and calls its five native callbacks by their exported names from Java threads.
// A small probe library loaded after it reads the game's state and calls one of its bridges, so
// the checks see the very library a phone loads. Prints one line on success; exits 1 otherwise.
public final class GameLibrary {
  private GameLibrary() {}

  static native boolean lockManage();

  static native void showMoreApps();

  public static void main(String[] args) throws InterruptedException {
    System.load(args[0]);
    System.load(args[1]);
    check(!lockManage(), "LockManage starts false");
    TessalyRewardedAdmob.fireOnThread(new String[] {"failed", "earned"});
    check(!lockManage(), "only the loaded callback sets LockManage");
    TessalyRewardedAdmob.fireOnThread(new String[] {"loaded"});
    check(lockManage(), "the loaded callback sets LockManage");
    AdMobManager.fireOnThread();
    showMoreApps();
    check(Recorder.take().equals("moreApps()"), "the game reaches the host through its own VM");
    System.out.println("game library: the five callbacks and a bridge answered");
  }

  private static void check(boolean ok, String what) {
    if (!ok) {
      System.out.println("FAILED: " + what);
      System.exit(1);
    }
  }
}
