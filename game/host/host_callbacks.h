// Native methods the Java host calls. The symbol names are fixed by the Java classes that declare
// them. The reward callbacks run on whichever thread the host calls them from.
#pragma once

#include <jni.h>

extern "C" {
JNIEXPORT void JNICALL Java_com_sdk_tessaly_TessalyRewardedAdmob_TessalyOnRewardADLoaded(JNIEnv*,
                                                                                         jclass);
JNIEXPORT void JNICALL
Java_com_sdk_tessaly_TessalyRewardedAdmob_TessalyOnRewardAdFailedToLoad(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_sdk_tessaly_TessalyRewardedAdmob_TessalyOnUserEarnedReward(JNIEnv*,
                                                                                           jclass);
JNIEXPORT void JNICALL Java_com_velunar_adlibrary_AdMobManager_rewardCompleted(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_velunar_adlibrary_AdMobManager_rewardClosed(JNIEnv*, jclass);
}
