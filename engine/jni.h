// Calls into the Java host: "call the static method `name` with signature `sig` on class `cls`".
// A backend answers it: the real JNI backend (a JavaVM) or the in-process desktop host, a table
// of C++ handlers keyed by class, name and signature. A method the backend cannot find makes a
// skipped call: void calls do nothing, int calls answer 0, string calls answer "".
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

namespace eng::jni {

using Arg = std::variant<int32_t, std::string>;

// What a Java method handed back: nothing (void), an int, or a string (null arrives as "").
using Value = std::variant<std::monostate, int32_t, std::string>;

class Backend {
 public:
  virtual ~Backend() = default;
  // nullopt when the class or method cannot be found (the call is skipped).
  virtual std::optional<Value> callStatic(const std::string& cls, const std::string& name,
                                          const std::string& sig, const std::vector<Arg>& args) = 0;
};

// The desktop host and the tests' host: handlers registered per (class, name, signature).
class InProcessBackend : public Backend {
 public:
  using Handler = std::function<Value(const std::vector<Arg>&)>;
  void define(const std::string& cls, const std::string& name, const std::string& sig, Handler h);
  void undefine(const std::string& cls, const std::string& name, const std::string& sig);
  std::optional<Value> callStatic(const std::string& cls, const std::string& name,
                                  const std::string& sig, const std::vector<Arg>& args) override;

 private:
  std::map<std::tuple<std::string, std::string, std::string>, Handler> handlers_;
};

struct CallRecord {
  double time = 0;
  std::string cls, name, sig;
  std::vector<Arg> args;
  bool found = false;
  Value result;
};

void setBackend(std::unique_ptr<Backend> b);
Backend* backend();

void callStaticVoid(const std::string& cls, const std::string& name, const std::string& sig,
                    const std::vector<Arg>& args = {});
int32_t callStaticInt(const std::string& cls, const std::string& name, const std::string& sig,
                      const std::vector<Arg>& args = {});
std::string callStaticString(const std::string& cls, const std::string& name,
                             const std::string& sig, const std::vector<Arg>& args = {});

// Every call made since the last take, for the dump and tests.
std::vector<CallRecord> takeCallLog();
const std::vector<CallRecord>& callLog();

}  // namespace eng::jni
