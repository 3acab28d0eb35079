// The real JNI backend: every host call goes through the JavaVM to a static Java method, looked
// up afresh on the calling thread each time. A class or method that cannot be found, or a call
// that throws, clears the pending Java exception and makes a skipped call, so the next call
// works. Every local reference a call creates is released before it returns, which matters on
// native threads: their local references are only freed when the thread detaches.
#pragma once

#include <jni.h>

#include "engine/jni.h"

namespace eng::jni {

// The VM every call goes through: taken in JNI_OnLoad on a phone, or set by whoever created it.
void setJavaVM(JavaVM* vm);
JavaVM* javaVM();

// The calling thread's environment, attaching the thread when it is not attached yet (a thread
// attached here detaches when it ends). Null without a VM.
JNIEnv* currentEnv();

class JvmBackend : public Backend {
 public:
  // Supported signatures: arguments I, Z and Ljava/lang/String;, results V, I, Z and
  // Ljava/lang/String;. Arguments that do not match the signature skip the call.
  std::optional<Value> callStatic(const std::string& cls, const std::string& name,
                                  const std::string& sig, const std::vector<Arg>& args) override;
};

// Installs JvmBackend as the engine's backend, with `vm` as its VM.
void useJavaVM(JavaVM* vm);

}  // namespace eng::jni
