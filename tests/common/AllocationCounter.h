#pragma once
// Counts heap allocations made by the current thread while a scope is open.
// Every test program links the counting operator new/delete (and, outside sanitizer
// builds, malloc/calloc/realloc); counting is off unless a scope is open on the thread.
#include <cstdint>

namespace drevane::test
{
class AllocationScope
{
public:
    AllocationScope() noexcept;
    ~AllocationScope() noexcept;

    // Allocations this thread made since the scope opened.
    std::int64_t count() const noexcept;

private:
    std::int64_t start;
    bool wasCounting;
};

// Whether the malloc family is counted too (false under sanitizers, which own malloc).
bool countsMalloc() noexcept;
} // namespace drevane::test
