package org.tinyclinic.hosttest;

// Methods of every shape the JNI backend converts, plus ones that fail.
public final class Probe {
  private Probe() {}

  public static String echo(String text, int n) {
    return text + ":" + n;
  }

  public static int twice(int n) {
    return 2 * n;
  }

  public static boolean flip(boolean b) {
    return !b;
  }

  public static String nothing() {
    return null;
  }

  public static void boom() {
    throw new IllegalStateException("boom");
  }

  public static String boomString() {
    throw new IllegalStateException("boom");
  }
}
