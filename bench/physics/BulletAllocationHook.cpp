#include <cstdlib>

#include <LinearMath/btAlignedAllocator.h>

#include "bench/support/AllocationCounter.h"

namespace {

void* CountedAlloc(std::size_t size) {
    rp::bench::CountAllocation();
    return std::malloc(size ? size : 1);
}

void CountedFree(void* p) { std::free(p); }

// Bullet keeps its own allocator (aligned on top of this one); hooked before main, it counts
// every block a world asks for.
const bool g_bulletHooked = [] {
    btAlignedAllocSetCustom(CountedAlloc, CountedFree);
    return true;
}();

}  // namespace
