/*
 * Passes static calls to the current backend and logs them. The three callStatic functions share
 * invoke, which asks the backend, records the call with its outcome and returns the raw answer for
 * them to convert. Backend and log live in one state object, created on first use with an
 * in-process backend in place.
 */
#include "engine/jni.h"

#include "engine/director.h"

namespace eng::jni {

namespace {
struct State {
  std::unique_ptr<Backend> backend = std::make_unique<InProcessBackend>();
  std::vector<CallRecord> log;
};
State& state() {
  // Never deleted, so it can still be used by destructors that run at exit.
  static State* s = new State;
  return *s;
}

std::optional<Value> invoke(const std::string& cls, const std::string& name, const std::string& sig,
                            const std::vector<Arg>& args) {
  auto& s = state();
  std::optional<Value> r;
  // Without a backend the call counts as not found but is still logged.
  if (s.backend) r = s.backend->callStatic(cls, name, sig, args);
  // Recorded after the answer, so a call made from inside a handler appears in the log before the
  // outer one.
  CallRecord rec{director().time(), cls, name, sig, args, r.has_value(), r ? *r : Value{}};
  s.log.push_back(std::move(rec));
  // Drops the oldest record, which keeps the log at 10000 calls at most.
  if (s.log.size() > 10000) s.log.erase(s.log.begin());
  return r;
}
}  // namespace

void InProcessBackend::define(const std::string& cls, const std::string& name,
                              const std::string& sig, Handler h) {
  // Defining the same key again replaces the earlier handler.
  handlers_[{cls, name, sig}] = std::move(h);
}

void InProcessBackend::undefine(const std::string& cls, const std::string& name,
                                const std::string& sig) {
  handlers_.erase({cls, name, sig});
}

std::optional<Value> InProcessBackend::callStatic(const std::string& cls, const std::string& name,
                                                  const std::string& sig,
                                                  const std::vector<Arg>& args) {
  auto it = handlers_.find({cls, name, sig});
  if (it == handlers_.end()) return std::nullopt;
  return it->second(args);
}

void setBackend(std::unique_ptr<Backend> b) {
  state().backend = std::move(b);
}
Backend* backend() {
  return state().backend.get();
}

void callStaticVoid(const std::string& cls, const std::string& name, const std::string& sig,
                    const std::vector<Arg>& args) {
  invoke(cls, name, sig, args);
}

int32_t callStaticInt(const std::string& cls, const std::string& name, const std::string& sig,
                      const std::vector<Arg>& args) {
  auto r = invoke(cls, name, sig, args);
  // A method that was found but answered with something other than an int gives 0 too.
  if (r)
    if (auto* i = std::get_if<int32_t>(&*r)) return *i;
  return 0;
}

std::string callStaticString(const std::string& cls, const std::string& name,
                             const std::string& sig, const std::vector<Arg>& args) {
  auto r = invoke(cls, name, sig, args);
  if (r)
    if (auto* s = std::get_if<std::string>(&*r)) return *s;
  return {};
}

std::vector<CallRecord> takeCallLog() {
  return std::exchange(state().log, {});
}
const std::vector<CallRecord>& callLog() {
  return state().log;
}

}  // namespace eng::jni
