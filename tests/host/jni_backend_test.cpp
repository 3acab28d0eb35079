// The real JNI backend: conversions both ways, and failures that skip a call and leave the next
// one working.
#include <optional>

#include "engine/jni.h"
#include "engine/log.h"
#include "tests/host/jvm.h"

namespace {

using eng::jni::Arg;
using eng::jni::Value;

constexpr const char* kProbe = "org/tinyclinic/hosttest/Probe";

// Goes straight to the backend instead of through the typed wrappers, because those turn a skipped
// call into 0 or an empty string. Here a skipped call stays an empty optional.
std::optional<Value> call(const char* cls, const char* name, const char* sig,
                          std::vector<Arg> args = {}) {
  return eng::jni::backend()->callStatic(cls, name, sig, args);
}

class JniBackendTest : public hosttest::JvmTest {
 protected:
  void SetUp() override {
    JvmTest::SetUp();
    eng::setLogEcho(false);
    eng::takeLogLines();
  }
};

TEST_F(JniBackendTest, ConvertsArgumentsAndResults) {
  // The bytes c3 a9 are one accented letter in UTF-8, so this checks that text beyond ASCII
  // survives both directions. A hex escape takes every hex digit after it, so the letter following
  // a9 must not be one of a to f.
  auto echoed = call(kProbe, "echo", "(Ljava/lang/String;I)Ljava/lang/String;",
                     {std::string("h\xc3\xa9llo"), int32_t(-7)});
  ASSERT_TRUE(echoed);
  EXPECT_EQ(std::get<std::string>(*echoed), "h\xc3\xa9llo:-7");

  auto twice = call(kProbe, "twice", "(I)I", {int32_t(21)});
  ASSERT_TRUE(twice);
  EXPECT_EQ(std::get<int32_t>(*twice), 42);

  // A Java boolean travels as an int32_t both ways: 0 goes in as false and true comes back as 1.
  auto flipped = call(kProbe, "flip", "(Z)Z", {int32_t(0)});
  ASSERT_TRUE(flipped);
  EXPECT_EQ(std::get<int32_t>(*flipped), 1);

  // A null string is found and answered, as the empty string.
  auto nothing = call(kProbe, "nothing", "()Ljava/lang/String;");
  ASSERT_TRUE(nothing);
  EXPECT_EQ(std::get<std::string>(*nothing), "");
}

TEST_F(JniBackendTest, AFailedCallIsSkippedAndTheNextOneWorks) {
  struct Row {
    const char* what;
    const char* cls;
    const char* name;
    const char* sig;
    std::vector<Arg> args;
  };
  const Row rows[] = {
      {"missing class", "org/tinyclinic/hosttest/Nowhere", "twice", "(I)I", {int32_t(1)}},
      {"missing method", kProbe, "thrice", "(I)I", {int32_t(1)}},
      {"wrong signature", kProbe, "twice", "(Z)I", {int32_t(1)}},
      {"void method throws", kProbe, "boom", "()V", {}},
      {"string method throws", kProbe, "boomString", "()Ljava/lang/String;", {}},
      {"arguments do not fit",
       kProbe,
       "echo",
       "(Ljava/lang/String;I)Ljava/lang/String;",
       {int32_t(1), int32_t(2)}},
      {"too few arguments", kProbe, "twice", "(I)I", {}},
      {"unsupported type", kProbe, "twice", "(J)J", {int32_t(1)}},
      {"malformed signature", kProbe, "twice", "(I", {int32_t(1)}},
  };
  for (const Row& r : rows) {
    EXPECT_FALSE(call(r.cls, r.name, r.sig, r.args)) << r.what;
    // A Java exception left pending would spoil the next JNI call, so each failure is followed by
    // a call that must succeed and return 2 * 5 = 10.
    auto next = call(kProbe, "twice", "(I)I", {int32_t(5)});
    ASSERT_TRUE(next) << "after " << r.what;
    EXPECT_EQ(std::get<int32_t>(*next), 10) << "after " << r.what;
  }
}

TEST_F(JniBackendTest, SkippedCallsAnswerTheDefaults) {
  EXPECT_EQ(eng::jni::callStaticInt(kProbe, "missing", "()I"), 0);
  EXPECT_EQ(eng::jni::callStaticString(kProbe, "boomString", "()Ljava/lang/String;"), "");
  eng::jni::callStaticVoid(kProbe, "boom", "()V");
  // SetUp emptied this log, so it holds just the three calls above. A method that exists but
  // throws is logged as not found too, the same as a missing one.
  auto log = eng::jni::takeCallLog();
  ASSERT_EQ(log.size(), 3u);
  for (const auto& rec : log) EXPECT_FALSE(rec.found) << rec.name;
}

}  // namespace
