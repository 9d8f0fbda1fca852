#pragma once

namespace rp::bench {

/// Heap allocations made so far by the program: the global operator new and Bullet's allocator
/// both count, so a benchmark can report what one step costs the heap.
long AllocationCount();

}  // namespace rp::bench
