#include "tests/host/jvm.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "engine/jni/jvm_backend.h"

namespace hosttest {

namespace {

// Guards gOut, since the JVM may print from threads of its own.
std::mutex gOutMu;
std::string gOut;

jint JNICALL captureOutput(FILE*, const char* format, va_list args) {
  // A longer message is cut to 4095 characters, but the returned count is still that of the full
  // text, as vfprintf would give.
  char buf[4096];
  int n = std::vsnprintf(buf, sizeof buf, format, args);
  std::lock_guard lock(gOutMu);
  gOut += buf;
  return n;
}

JavaVM* createVm() {
  // The options point into this string, so it must live until the VM has been created.
  std::string classPath = std::string("-Djava.class.path=") + TC_TEST_CLASSPATH;
  JavaVMOption options[] = {
      {const_cast<char*>(classPath.c_str()), nullptr},
      {const_cast<char*>("-Xcheck:jni"), nullptr},
      {const_cast<char*>("-XX:-UsePerfData"), nullptr},
      {const_cast<char*>("-Xrs"), nullptr},
      {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureOutput)},
  };
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = sizeof options / sizeof options[0];
  args.options = options;
  // An option the JVM does not know makes the creation fail instead of being ignored.
  args.ignoreUnrecognized = JNI_FALSE;
  JavaVM* vm = nullptr;
  void* env = nullptr;
  if (JNI_CreateJavaVM(&vm, &env, &args) != JNI_OK) {
    std::fprintf(stderr, "could not create the JVM\n");
    std::abort();
  }
  eng::jni::useJavaVM(vm);
  return vm;
}

void check(JNIEnv* e, const char* what) {
  if (e->ExceptionCheck()) {
    e->ExceptionDescribe();
    std::fprintf(stderr, "test harness JNI failure: %s\n", what);
    std::abort();
  }
}

jclass recorder(JNIEnv* e) {
  jclass c = e->FindClass("org/tinyclinic/hosttest/Recorder");
  check(e, "Recorder class");
  return c;
}

}  // namespace

JNIEnv* env() {
  // Created once, even if threads race here, and never destroyed, as a process cannot start a
  // second VM afterwards.
  static JavaVM* vm = createVm();
  // Re-installed each time: a test may have swapped the backend.
  eng::jni::useJavaVM(vm);
  return eng::jni::currentEnv();
}

std::string takeJvmOutput() {
  std::lock_guard lock(gOutMu);
  return std::exchange(gOut, {});
}

std::string takeCalls() {
  JNIEnv* e = env();
  jclass c = recorder(e);
  jmethodID m = e->GetStaticMethodID(c, "take", "()Ljava/lang/String;");
  auto s = static_cast<jstring>(e->CallStaticObjectMethod(c, m));
  check(e, "Recorder.take");
  const char* chars = e->GetStringUTFChars(s, nullptr);
  std::string out(chars);
  e->ReleaseStringUTFChars(s, chars);
  // The test's thread never returns to Java, which would free its local references, so each helper
  // deletes its own.
  e->DeleteLocalRef(s);
  e->DeleteLocalRef(c);
  return out;
}

void setAnswer(const std::string& method, const char* value) {
  JNIEnv* e = env();
  jclass c = recorder(e);
  jmethodID m = e->GetStaticMethodID(c, "setAnswer", "(Ljava/lang/String;Ljava/lang/String;)V");
  jstring k = e->NewStringUTF(method.c_str());
  jstring v = value ? e->NewStringUTF(value) : nullptr;
  e->CallStaticVoidMethod(c, m, k, v);
  check(e, "Recorder.setAnswer");
  e->DeleteLocalRef(k);
  if (v) e->DeleteLocalRef(v);
  e->DeleteLocalRef(c);
}

void resetRecorder() {
  JNIEnv* e = env();
  jclass c = recorder(e);
  jmethodID m = e->GetStaticMethodID(c, "reset", "()V");
  e->CallStaticVoidMethod(c, m);
  check(e, "Recorder.reset");
  e->DeleteLocalRef(c);
}

void callStaticVoid(const char* cls, const char* method, const std::vector<std::string>& names,
                    bool withNames) {
  JNIEnv* e = env();
  jclass c = e->FindClass(cls);
  check(e, cls);
  // The flag picks the overload, not the list: an empty list with the flag set still passes an
  // array, of length 0.
  if (!withNames) {
    jmethodID m = e->GetStaticMethodID(c, method, "()V");
    check(e, method);
    e->CallStaticVoidMethod(c, m);
  } else {
    jmethodID m = e->GetStaticMethodID(c, method, "([Ljava/lang/String;)V");
    check(e, method);
    jclass str = e->FindClass("java/lang/String");
    auto arr = e->NewObjectArray(jsize(names.size()), str, nullptr);
    for (size_t i = 0; i < names.size(); ++i) {
      jstring s = e->NewStringUTF(names[i].c_str());
      e->SetObjectArrayElement(arr, jsize(i), s);
      // The array holds its own reference, so this one can go, and long lists do not fill the
      // local table.
      e->DeleteLocalRef(s);
    }
    e->CallStaticVoidMethod(c, m, arr);
    e->DeleteLocalRef(arr);
    e->DeleteLocalRef(str);
  }
  check(e, method);
  e->DeleteLocalRef(c);
}

}  // namespace hosttest
