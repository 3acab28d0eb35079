// Linked into every test program: a failed programmer-error check stops the test where it
// happens instead of logging a line nobody reads.
#include "engine/check.h"

namespace {
const bool kFatal = [] {
  eng::setChecksFatal(true);
  return true;
}();
}  // namespace
