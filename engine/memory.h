// How the process hands memory back. Pictures decode into blocks of several megabytes that live
// for a fraction of a second; the C library would otherwise keep them in its heaps after they
// are freed (and raise its threshold for doing so as it sees them come and go), so resident
// memory would grow with every decode even though nothing holds the pixels any more.
#pragma once

namespace eng {

// Blocks of a few hundred kilobytes and more are mapped on their own and unmapped when freed,
// and the threads share a few heaps instead of one each. Call once at start, before threads.
void returnLargeBlocksWhenFreed();

// Hands the free pages inside the C library's heaps back to the system (every thread's heap):
// after a page upload, whose many small blocks (the decoder's, the driver's) leave holes that
// the heaps would otherwise keep. Costs a walk of the heaps; call it off the drawing thread.
void giveBackFreedMemory();

}  // namespace eng
