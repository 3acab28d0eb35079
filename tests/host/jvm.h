// One real JVM per test process, created in-process with -Xcheck:jni. Everything the JVM prints
// goes through a hook into a buffer, so a test can fail on any JNI warning.
#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <vector>

#include "engine/jni.h"

namespace hosttest {

// Creates the VM on first use (class path TC_TEST_CLASSPATH) and installs the real JNI backend.
JNIEnv* env();

// What the JVM printed since the last take.
std::string takeJvmOutput();

// The stand-ins' recorder: calls made since the last take, one a line.
std::string takeCalls();
void setAnswer(const std::string& method, const char* value);  // null value: answers null
void resetRecorder();

// Calls a static void method of a stand-in taking a String[] (or nothing when names is empty).
void callStaticVoid(const char* cls, const char* method, const std::vector<std::string>& names,
                    bool withNames);

// Starts each test with a quiet JVM, an empty recorder and an empty log of host calls; fails it
// on anything the JVM printed (with -Xcheck:jni every JNI misuse prints a warning).
class JvmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env();
    resetRecorder();
    takeJvmOutput();
    eng::jni::takeCallLog();
  }
  void TearDown() override {
    std::string out = takeJvmOutput();
    EXPECT_TRUE(out.empty()) << "the JVM printed:\n" << out.substr(0, 2000);
  }
};

}  // namespace hosttest
