// Loaded by GameLibrary.java after the game's shared library, and linked against it: it reads
// the game's state and calls a bridge inside that library, where the test cannot reach alone.
#include <jni.h>

#include "game/app/globals.h"
#include "game/host/tessaly.h"

extern "C" {

JNIEXPORT jboolean JNICALL Java_org_tinyclinic_hosttest_GameLibrary_lockManage(JNIEnv*, jclass) {
  return LockManage.load() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_org_tinyclinic_hosttest_GameLibrary_showMoreApps(JNIEnv*, jclass) {
  Tessaly::showMoreApps();
}
}
