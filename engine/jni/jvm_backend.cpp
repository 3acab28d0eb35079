/*
 * Turns a host call, given as class name, method name, signature string and arguments, into a
 * static JNI call. callStatic checks the signature against the arguments before it touches the VM,
 * takes the thread's environment from currentEnv, resolves class and method, converts the
 * arguments and picks the JNI call by result type. The VM pointer is one process-wide atomic that
 * has to be set before a call can get through; until then callStatic returns nullopt.
 */
#include "engine/jni/jvm_backend.h"

#include <atomic>
#include <string_view>

#include "engine/log.h"

namespace eng::jni {

namespace {

std::atomic<JavaVM*> gVm{nullptr};

// Detaches, when the thread ends, a thread that currentEnv attached.
struct Attachment {
  JavaVM* vm = nullptr;
  ~Attachment() {
    if (vm) vm->DetachCurrentThread();
  }
};
// Keeps a null vm on threads that were already attached, so their end does not detach them here.
thread_local Attachment tAttachment;

enum class Kind { Void, Int, Bool, String };

constexpr std::string_view kStringType = "Ljava/lang/String;";

// Reads one type at `pos`; false for a type the bridge never passes.
bool readType(std::string_view sig, size_t& pos, Kind& out) {
  if (pos >= sig.size()) return false;
  switch (sig[pos]) {
    case 'V':
      out = Kind::Void;
      ++pos;
      return true;
    case 'I':
      out = Kind::Int;
      ++pos;
      return true;
    case 'Z':
      out = Kind::Bool;
      ++pos;
      return true;
    case 'L':
      // substr stops at the end of sig, so a truncated type compares unequal instead of being read
      // past its end.
      if (sig.substr(pos, kStringType.size()) != kStringType) return false;
      out = Kind::String;
      pos += kStringType.size();
      return true;
    default:
      return false;
  }
}

struct Signature {
  std::vector<Kind> params;
  Kind result = Kind::Void;
};

// Reads the parameters, then exactly one result type, and fails if anything is left over. For
// "(IZ)V" the loop pushes Int and Bool and stops at pos 3; the last readType sets Void and leaves
// pos at 5, the size of the string.
std::optional<Signature> parseSignature(std::string_view sig) {
  if (sig.empty() || sig[0] != '(') return std::nullopt;
  Signature s;
  size_t pos = 1;
  while (pos < sig.size() && sig[pos] != ')') {
    Kind k;
    if (!readType(sig, pos, k) || k == Kind::Void) return std::nullopt;
    s.params.push_back(k);
  }
  if (pos >= sig.size()) return std::nullopt;
  ++pos;  // ')'
  if (!readType(sig, pos, s.result) || pos != sig.size()) return std::nullopt;
  return s;
}

// Integers and booleans both arrive as int32_t, so each argument is only checked for being a
// string or not.
bool argsMatch(const Signature& s, const std::vector<Arg>& args) {
  if (s.params.size() != args.size()) return false;
  for (size_t i = 0; i < args.size(); ++i) {
    bool isString = std::holds_alternative<std::string>(args[i]);
    if (isString != (s.params[i] == Kind::String)) return false;
  }
  return true;
}

// True (after clearing it) when a Java exception is pending.
bool clearException(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

// Local references of one call, released together on every way out.
class LocalRefs {
 public:
  explicit LocalRefs(JNIEnv* env) : env_(env) {}
  LocalRefs(const LocalRefs&) = delete;
  LocalRefs& operator=(const LocalRefs&) = delete;
  ~LocalRefs() {
    for (jobject r : refs_) env_->DeleteLocalRef(r);
  }
  template <class T>
  T keep(T ref) {
    // A null from a failed lookup is passed through unrecorded, so the caller can still test for
    // it.
    if (ref) refs_.push_back(ref);
    return ref;
  }

 private:
  JNIEnv* env_;
  std::vector<jobject> refs_;
};

// Gives an empty string both for a null reference and for characters that cannot be fetched. In
// the second case the exception is cleared here, so callStatic finds none pending.
std::string toString(JNIEnv* env, jstring s) {
  if (!s) return {};
  const char* chars = env->GetStringUTFChars(s, nullptr);
  if (!chars) {
    clearException(env);
    return {};
  }
  std::string out(chars);
  env->ReleaseStringUTFChars(s, chars);
  return out;
}

}  // namespace

void setJavaVM(JavaVM* vm) {
  gVm.store(vm);
}
JavaVM* javaVM() {
  return gVm.load();
}

JNIEnv* currentEnv() {
  JavaVM* vm = gVm.load();
  if (!vm) return nullptr;
  void* env = nullptr;
  jint rc = vm->GetEnv(&env, JNI_VERSION_1_6);
  if (rc == JNI_OK) return static_cast<JNIEnv*>(env);
  // Only a detached thread can be helped by attaching; any other error gives null.
  if (rc != JNI_EDETACHED) return nullptr;
  if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
  // Set only after the attach succeeded, so the destructor detaches nothing that was not attached
  // here.
  tAttachment.vm = vm;
  return static_cast<JNIEnv*>(env);
}

std::optional<Value> JvmBackend::callStatic(const std::string& cls, const std::string& name,
                                            const std::string& sig, const std::vector<Arg>& args) {
  std::optional<Signature> s = parseSignature(sig);
  if (!s || !argsMatch(*s, args)) {
    logLine("host call skipped: " + cls + "." + name + sig + " does not fit its arguments");
    return std::nullopt;
  }
  JNIEnv* env = currentEnv();
  if (!env) return std::nullopt;

  LocalRefs refs(env);
  jclass c = refs.keep(env->FindClass(cls.c_str()));
  if (!c) {
    clearException(env);
    return std::nullopt;
  }
  jmethodID m = env->GetStaticMethodID(c, name.c_str(), sig.c_str());
  if (!m) {
    clearException(env);
    return std::nullopt;
  }

  // argsMatch has made sure that params and args are equally long, so s->params[i] stays in range
  // below.
  std::vector<jvalue> jargs(args.size());
  for (size_t i = 0; i < args.size(); ++i) {
    if (const auto* text = std::get_if<std::string>(&args[i])) {
      jstring js = refs.keep(env->NewStringUTF(text->c_str()));
      if (!js) {
        clearException(env);
        return std::nullopt;
      }
      jargs[i].l = js;
    } else if (s->params[i] == Kind::Bool) {
      // Tested against zero rather than cast: jboolean has 8 bits, so a cast would turn 256 into
      // false.
      jargs[i].z = std::get<int32_t>(args[i]) ? JNI_TRUE : JNI_FALSE;
    } else {
      jargs[i].i = std::get<int32_t>(args[i]);
    }
  }

  // Stays default-constructed for Void, so a void call that succeeded still returns a filled
  // optional, unlike a skipped one.
  Value result;
  switch (s->result) {
    case Kind::Void:
      env->CallStaticVoidMethodA(c, m, jargs.data());
      break;
    case Kind::Int:
      result = int32_t(env->CallStaticIntMethodA(c, m, jargs.data()));
      break;
    case Kind::Bool:
      result = int32_t(env->CallStaticBooleanMethodA(c, m, jargs.data()) ? 1 : 0);
      break;
    case Kind::String: {
      jobject o = refs.keep(env->CallStaticObjectMethodA(c, m, jargs.data()));
      if (env->ExceptionCheck()) break;  // cleared and reported below
      result = toString(env, static_cast<jstring>(o));
      break;
    }
  }
  // Checked after each kind of call, because the returned value means nothing once Java has
  // thrown.
  if (clearException(env)) {
    logLine("host call threw: " + cls + "." + name + sig);
    return std::nullopt;
  }
  return result;
}

void useJavaVM(JavaVM* vm) {
  // The VM is stored first, so a call through the new backend already finds it.
  setJavaVM(vm);
  setBackend(std::make_unique<JvmBackend>());
}

}  // namespace eng::jni
