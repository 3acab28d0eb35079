// On a phone the host loads the game as a shared library and the VM calls this first. Nothing
// refers to it, so a static link would drop it: the game's shared library (game/CMakeLists.txt)
// compiles it as a source of its own.
#include "engine/jni/jvm_backend.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  eng::jni::useJavaVM(vm);
  return JNI_VERSION_1_6;
}
