// On a phone the host loads the game as a shared library and the VM calls this first. A static
// link only keeps this object when something refers to it, so the phone build links engine_jni
// whole.
#include "engine/jni/jvm_backend.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  eng::jni::useJavaVM(vm);
  return JNI_VERSION_1_6;
}
