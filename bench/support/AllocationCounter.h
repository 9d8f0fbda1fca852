#pragma once

namespace rp::bench {

/// Heap allocations made so far by the program through the global operator new, and whatever
/// else reports itself through CountAllocation, so a benchmark can report what one operation
/// costs the heap.
long AllocationCount();
/// Counts one allocation made past operator new (a library's own allocator).
void CountAllocation();

}  // namespace rp::bench
