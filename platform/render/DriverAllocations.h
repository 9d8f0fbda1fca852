#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace rp {

/// Marks a stretch of GL calls whose driver-side allocations the leak checker should not
/// report: Mesa's shader compiler keeps its caches for the life of the process, in code the
/// checker cannot unwind. Our own allocations outside these stretches are still checked.
class DriverAllocations {
public:
    // User-provided, so a guard without a sanitizer still reads as used.
    DriverAllocations() {}
    ~DriverAllocations() {}
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;

private:
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler disabler_;
#endif
};

}  // namespace rp
