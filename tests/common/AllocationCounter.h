#pragma once
// Counts heap allocations made by the current thread while a scope is open.
// Every test program links the counting operator new/delete (and, outside sanitizer
// builds, malloc/calloc/realloc); counting is off unless a scope is open on the thread.
#include <cstddef>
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

    // The largest of them, in bytes.
    std::size_t largest() const noexcept;

private:
    std::int64_t start;
    std::size_t largestBefore;
    bool wasCounting;
};

// Whether the malloc family is counted too (false under sanitizers, which own malloc).
bool countsMalloc() noexcept;
} // namespace drevane::test
