/*
 * Turns the host's reward events into calls on the installed TessalyRewardListener, if there is
 * one. The two AdMobManager entry points do nothing, but Java needs their symbols to bind its
 * native methods.
 */
#include "game/host/host_callbacks.h"

#include "game/app/globals.h"
#include "game/host/tessaly.h"

// The listener is called on the host's thread, as it arrives; the game never installs one, so
// in practice only LockManage changes.
extern "C" {

JNIEXPORT void JNICALL Java_com_sdk_tessaly_TessalyRewardedAdmob_TessalyOnRewardADLoaded(JNIEnv*,
                                                                                         jclass) {
  // Set before the listener runs, so a listener that reads LockManage already sees true.
  LockManage.store(true);
  // One load serves both the null test and the call, so the pointer cannot turn null between them.
  if (TessalyRewardListener* l = tessalyRewardListener.load()) l->onRewardADLoaded();
}

JNIEXPORT void JNICALL
Java_com_sdk_tessaly_TessalyRewardedAdmob_TessalyOnRewardAdFailedToLoad(JNIEnv*, jclass) {
  if (TessalyRewardListener* l = tessalyRewardListener.load()) l->onRewardAdFailedToLoad();
}

JNIEXPORT void JNICALL Java_com_sdk_tessaly_TessalyRewardedAdmob_TessalyOnUserEarnedReward(JNIEnv*,
                                                                                           jclass) {
  if (TessalyRewardListener* l = tessalyRewardListener.load()) l->onUserEarnedReward();
}

JNIEXPORT void JNICALL Java_com_velunar_adlibrary_AdMobManager_rewardCompleted(JNIEnv*, jclass) {}

JNIEXPORT void JNICALL Java_com_velunar_adlibrary_AdMobManager_rewardClosed(JNIEnv*, jclass) {}
}
