#include "engine/memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

void returnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
  // A fixed threshold also turns off the library's habit of raising it after each large free.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  // One heap a thread (the GL driver starts one thread a core) keeps freed space in each.
  mallopt(M_ARENA_MAX, 2);
#endif
}

void giveBackFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace eng
