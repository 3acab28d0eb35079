// Programmer errors: conditions only a bug in our own code can break (a null child, a null step
// in a sequence, an event the flow table does not know). TC_CHECK stops the program where checks
// are fatal, which is the sanitizer build and every test program, so the bug is seen where it
// happens; a release build logs one line naming the place and goes on, as it did before.
#pragma once

namespace eng {

// Reports a failed check: aborts when checks are fatal, else logs "check failed: ...".
void checkFailed(const char* what, const char* file, int line);
void setChecksFatal(bool fatal);
bool checksFatal();

}  // namespace eng

#define TC_CHECK(cond, what) ((cond) ? (void)0 : ::eng::checkFailed((what), __FILE__, __LINE__))
