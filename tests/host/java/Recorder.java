package org.tinyclinic.hosttest;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

// What the stand-in host classes were asked, and what they answer. Tests drive it through JNI.
public final class Recorder {
  private static final List<String> calls = new ArrayList<>();
  private static final Map<String, String> answers = new HashMap<>();

  private Recorder() {}

  public static synchronized void record(String call) {
    calls.add(call);
  }

  public static synchronized String take() {
    String out = String.join("\n", calls);
    calls.clear();
    return out;
  }

  // A null value makes the method answer null.
  public static synchronized void setAnswer(String method, String value) {
    answers.put(method, value);
  }

  public static synchronized String answer(String method) {
    return answers.get(method);
  }

  public static synchronized void reset() {
    calls.clear();
    answers.clear();
  }
}
