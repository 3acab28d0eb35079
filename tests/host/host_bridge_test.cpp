// The bridges and the exported callbacks against a real JVM and complete Java stand-ins.
#include <atomic>
#include <functional>
#include <optional>
#include <thread>

#include "engine/director.h"
#include "game/app/globals.h"
#include "game/host/ad_sponsor.h"
#include "game/host/host_callbacks.h"
#include "game/host/tessaly.h"
#include "tests/host/jvm.h"

namespace {

using hosttest::JvmTest;
using hosttest::setAnswer;
using hosttest::takeCalls;

// Fixes the frame and design sizes, so every conversion from points to pixels in these tests has
// one exact answer.
class BridgeTest : public JvmTest {
 protected:
  void SetUp() override {
    JvmTest::SetUp();
    // A 1080 x 2400 phone: 1.40625 pixels a point across, 2.34375 up.
    eng::director().setFrameSize({1080, 2400});
    eng::director().setDesignResolution({768, 1024});
  }
};

TEST_F(BridgeTest, EveryOperationReachesItsJavaMethodWithItsArguments) {
  struct Row {
    const char* what;
    std::function<void()> call;
    const char* recorded;
  };
  // The icon's point is its centre with y counted upwards, while Java gets the top left corner
  // with y counted down. For (550, 945, 140, 140): x is (550 - 70) * 1.40625 = 675, y is (1024 -
  // 945 - 70) * 2.34375 = 21.09, cut to 21, and the size 196.875 by 328.125 is cut to 196 by 328.
  // Hiding the icon sends an empty rectangle at y 2400, the bottom edge of the frame.
  const Row rows[] = {
      {"showMoreApps", [] { Tessaly::showMoreApps(); }, "moreApps()"},
      {"showBannerAdsTop", [] { Tessaly::showBannerAdsTop(); }, "bannerAdTop()"},
      {"hideBannerAds", [] { Tessaly::hideBannerAds(); }, "hideBanner()"},
      {"showInterstitialAds", [] { Tessaly::showInterstitialAds(); }, "interstitialAd()"},
      {"showRectangleBanner", [] { Tessaly::showRectangleBanner(Tessaly::RECTANGLE_BOTTOM); },
       "showRectangleBanner(1)"},
      {"hideRectangleBanner", [] { Tessaly::hideRectangleBanner(); }, "rectangleBannerHide()"},
      {"showIconAd", [] { Tessaly::showIconAd(550, 945, 140, 140); }, "showIconAd(675,21,196,328)"},
      {"hideIconAd", [] { Tessaly::hideIconAd(); }, "showIconAd(0,2400,0,0)"},
      {"isIconADLoaded", [] { Tessaly::isIconADLoaded(); }, "isIconLoaded()"},
      {"isInterstitalADLoaded", [] { Tessaly::isInterstitalADLoaded(); }, "isLoadinterstitialAd()"},
      {"getBannerHeight", [] { Tessaly::getBannerHeight(); }, "bannerHeight()"},
      {"RateGame", [] { AdSponsor::RateGame(); }, "Review_Popup()"},
  };
  for (const Row& r : rows) {
    r.call();
    // Taking the calls also empties the recorder, so each row is compared with its own call alone,
    // and an extra call would show up too.
    EXPECT_EQ(takeCalls(), r.recorded) << r.what;
  }
}

TEST_F(BridgeTest, OnlyExactlyYesMeansLoaded) {
  struct Row {
    const char* answer;  // null: Java answers null
    bool loaded;
  };
  // The match covers the whole text and its case: a blank on either side, one more letter or lower
  // case all count as not loaded, and so does a null answer.
  const Row rows[] = {
      {"YES", true},   {"yes", false}, {"YES ", false}, {" YES", false},
      {"YESS", false}, {"NO", false},  {"", false},     {nullptr, false},
  };
  for (const Row& r : rows) {
    setAnswer("isIconLoaded", r.answer);
    setAnswer("isLoadinterstitialAd", r.answer);
    const char* shown = r.answer ? r.answer : "(null)";
    EXPECT_EQ(Tessaly::isIconADLoaded(), r.loaded) << shown;
    EXPECT_EQ(Tessaly::isInterstitalADLoaded(), r.loaded) << shown;
  }
}

TEST_F(BridgeTest, BannerHeightIsReadLikeAStreamReadsAnInt) {
  struct Row {
    const char* answer;
    int height;
  };
  // Leading blanks are skipped, one sign may follow, then digits are read up to the first other
  // character, so "4.5" gives 4. Without a digit right after the sign the result is 0, and a
  // number too large for an int stops at the nearest limit. The lowest int is written as a
  // subtraction because 2147483648 does not fit an int literal.
  const Row rows[] = {
      {"50", 50},
      {" 42abc", 42},
      {"\t\n 8", 8},
      {"+12", 12},
      {"-7", -7},
      {"007", 7},
      {"2147483647", 2147483647},
      {"99999999999999999999", 2147483647},
      {"-99999999999999999999", -2147483647 - 1},
      {"", 0},
      {"abc", 0},
      {"-", 0},
      {"+ 5", 0},
      {"4.5", 4},
      {nullptr, 0},
  };
  for (const Row& r : rows) {
    setAnswer("bannerHeight", r.answer);
    EXPECT_EQ(Tessaly::getBannerHeight(), r.height) << (r.answer ? r.answer : "(null)");
  }
}

TEST_F(BridgeTest, ANativeThreadIsAttachedForItsCallsAndLeavesNoReferencesBehind) {
  setAnswer("isIconLoaded", "YES");
  setAnswer("bannerHeight", "150");
  // The worker only counts its good answers, and the checks are made on the test's thread once it
  // has joined.
  std::atomic<int> loaded{0}, heights{0};
  // A native thread's local references are only freed when it detaches, so thousands of calls
  // on one thread would show a leak as a -Xcheck:jni warning or an exhausted local table.
  std::thread worker([&] {
    for (int i = 0; i < 3000; ++i) {
      loaded += Tessaly::isIconADLoaded() ? 1 : 0;
      heights += Tessaly::getBannerHeight() == 150 ? 1 : 0;
      Tessaly::showRectangleBanner(Tessaly::RECTANGLE_BOTTOM);
    }
  });
  worker.join();
  EXPECT_EQ(loaded, 3000);
  EXPECT_EQ(heights, 3000);
  // Throws away the 9000 calls the worker recorded, three in each of its 3000 rounds.
  takeCalls();
  // The test's own thread still works after the worker detached.
  EXPECT_TRUE(Tessaly::isIconADLoaded());
}

// Counts the listener calls and notes the thread they arrive on.
struct CountingListener : TessalyRewardListener {
  // Atomic because the callbacks arrive on a thread the host starts while the test's thread reads
  // the counts.
  std::atomic<int> loaded{0}, failed{0}, earned{0};
  std::atomic<bool> onOtherThread{false};
  // Taken when the listener is built, so it has to be built on the test's own thread.
  std::thread::id testThread = std::this_thread::get_id();
  void note() {
    if (std::this_thread::get_id() != testThread) onOtherThread = true;
  }
  void onRewardADLoaded() override {
    note();
    ++loaded;
  }
  void onRewardAdFailedToLoad() override {
    note();
    ++failed;
  }
  void onUserEarnedReward() override {
    note();
    ++earned;
  }
};

class CallbackTest : public JvmTest {
 protected:
  void SetUp() override {
    JvmTest::SetUp();
    JNIEnv* e = hosttest::env();
    // The static keeps the outcome, so the natives are registered once per process and later tests
    // only check the result. Registering by address means the JVM does not have to find the
    // functions in a library loaded from Java.
    static bool registered = [e] {
      jclass reward = e->FindClass("com/sdk/tessaly/TessalyRewardedAdmob");
      const JNINativeMethod rewardNatives[] = {
          {const_cast<char*>("TessalyOnRewardADLoaded"), const_cast<char*>("()V"),
           reinterpret_cast<void*>(
               &Java_com_sdk_tessaly_TessalyRewardedAdmob_TessalyOnRewardADLoaded)},
          {const_cast<char*>("TessalyOnRewardAdFailedToLoad"), const_cast<char*>("()V"),
           reinterpret_cast<void*>(
               &Java_com_sdk_tessaly_TessalyRewardedAdmob_TessalyOnRewardAdFailedToLoad)},
          {const_cast<char*>("TessalyOnUserEarnedReward"), const_cast<char*>("()V"),
           reinterpret_cast<void*>(
               &Java_com_sdk_tessaly_TessalyRewardedAdmob_TessalyOnUserEarnedReward)},
      };
      jclass lib = e->FindClass("com/velunar/adlibrary/AdMobManager");
      const JNINativeMethod libNatives[] = {
          {const_cast<char*>("rewardCompleted"), const_cast<char*>("()V"),
           reinterpret_cast<void*>(&Java_com_velunar_adlibrary_AdMobManager_rewardCompleted)},
          {const_cast<char*>("rewardClosed"), const_cast<char*>("()V"),
           reinterpret_cast<void*>(&Java_com_velunar_adlibrary_AdMobManager_rewardClosed)},
      };
      // The order matters: a class that was not found ends the chain before it reaches
      // RegisterNatives. The counts 3 and 2 must match the arrays above.
      bool ok = reward && lib && e->RegisterNatives(reward, rewardNatives, 3) == JNI_OK &&
                e->RegisterNatives(lib, libNatives, 2) == JNI_OK;
      e->DeleteLocalRef(reward);
      e->DeleteLocalRef(lib);
      return ok;
    }();
    ASSERT_TRUE(registered);
    // The flag and the listener are global and outlive a test, so both are put back before each
    // one.
    LockManage = false;
    Tessaly::removeTessalyRewardListener();
  }
  void TearDown() override {
    // Tests install the address of a listener on their own stack, so none may stay installed for
    // the next test.
    Tessaly::removeTessalyRewardListener();
    JvmTest::TearDown();
  }
  // Fires the named callbacks in the given order. The tests check the results right after this
  // call, so it has to return only once they have run.
  static void fire(std::vector<std::string> names) {
    hosttest::callStaticVoid("com/sdk/tessaly/TessalyRewardedAdmob", "fireOnThread", names, true);
  }
};

TEST_F(CallbackTest, WithoutAListenerOnlyTheLoadedCallbackDoesAnything) {
  // These two come first because the loaded callback sets the flag, after which their having no
  // effect on it could not be seen.
  fire({"failed", "earned"});
  EXPECT_FALSE(LockManage);
  fire({"loaded"});
  EXPECT_TRUE(LockManage);
}

TEST_F(CallbackTest, AnInstalledListenerHearsEachCallbackOnTheHostsThread) {
  CountingListener listener;
  Tessaly::setTessalyRewardListener(&listener);
  fire({"loaded", "failed", "earned", "earned"});
  EXPECT_TRUE(LockManage);
  EXPECT_EQ(listener.loaded, 1);
  EXPECT_EQ(listener.failed, 1);
  EXPECT_EQ(listener.earned, 2);
  EXPECT_TRUE(listener.onOtherThread);

  Tessaly::removeTessalyRewardListener();
  // The removed listener is still alive here, so a callback that reached it anyway would show as a
  // higher count.
  fire({"loaded", "failed", "earned"});
  EXPECT_EQ(listener.loaded, 1);
  EXPECT_EQ(listener.failed, 1);
  EXPECT_EQ(listener.earned, 2);
}

TEST_F(CallbackTest, TheAdLibraryCallbacksDoNothing) {
  CountingListener listener;
  Tessaly::setTessalyRewardListener(&listener);
  hosttest::callStaticVoid("com/velunar/adlibrary/AdMobManager", "fireOnThread", {}, false);
  EXPECT_FALSE(LockManage);
  EXPECT_EQ(listener.loaded + listener.failed + listener.earned, 0);
}

}  // namespace
