/*
 * Counts heap allocations per thread by hooking the allocator: where allowed, malloc, calloc and
 * realloc are replaced and forward to the C library's internal entry points; otherwise the
 * throwing and nothrow forms of operator new and new[] are replaced. Every hook calls
 * noteAllocation, which counts only while the thread's flag is on. AllocationScope turns the flag
 * on and records the count at opening, so count() is a difference, and restores the earlier flag
 * on closing, so scopes nest.
 */
#include "AllocationCounter.h"
#include <algorithm>
#include <cstdlib>
#include <new>

namespace
{
// Per thread, so allocations on other threads never reach a scope and no locking is needed.
thread_local bool counting = false;
thread_local std::int64_t allocations = 0;
thread_local std::size_t largestAllocation = 0;

inline void noteAllocation (std::size_t bytes) noexcept
{
    if (counting)
    {
        ++allocations;
        if (bytes > largestAllocation)
            largestAllocation = bytes;
    }
}
} // namespace

namespace drevane::test
{
AllocationScope::AllocationScope() noexcept : start (allocations), largestBefore (largestAllocation), wasCounting (counting)
{
    counting = true;
    // Reset so largest() reports only this scope; the destructor folds the enclosing scope's
    // maximum back in.
    largestAllocation = 0;
}

AllocationScope::~AllocationScope() noexcept
{
    counting = wasCounting;
    largestAllocation = std::max (largestAllocation, largestBefore);
}

std::int64_t AllocationScope::count() const noexcept { return allocations - start; }
std::size_t AllocationScope::largest() const noexcept { return largestAllocation; }

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(_WIN32)
// The sanitizers own malloc; Windows' C runtime has no entry points to forward to from a
// malloc of our own. Only operator new is counted then.
bool countsMalloc() noexcept { return false; }
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
bool countsMalloc() noexcept { return false; }
#else
#define DREVANE_COUNT_MALLOC 1
bool countsMalloc() noexcept { return true; }
#endif
#else
#define DREVANE_COUNT_MALLOC 1
bool countsMalloc() noexcept { return true; }
#endif
} // namespace drevane::test

#if DREVANE_COUNT_MALLOC
extern "C"
{
void* __libc_malloc (size_t);
void* __libc_calloc (size_t, size_t);
void* __libc_realloc (void*, size_t);

void* malloc (size_t size)
{
    noteAllocation (size);
    return __libc_malloc (size);
}

void* calloc (size_t n, size_t size)
{
    // The product is what is recorded; the library call still receives both factors.
    noteAllocation (n * size);
    return __libc_calloc (n, size);
}

void* realloc (void* p, size_t size)
{
    // A realloc counts as one allocation of the new size, whether or not the block moves.
    noteAllocation (size);
    return __libc_realloc (p, size);
}
}
// With malloc counted, operator new (which calls malloc) needs no hook of its own.
#else
void* operator new (std::size_t size)
{
    noteAllocation (size);
    // A zero-byte request takes one byte so each new returns a distinct pointer; a null result
    // becomes bad_alloc.
    if (void* p = std::malloc (size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void* operator new[] (std::size_t size)
{
    noteAllocation (size);
    if (void* p = std::malloc (size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    noteAllocation (size);
    return std::malloc (size ? size : 1);
}

void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    noteAllocation (size);
    return std::malloc (size ? size : 1);
}

// Each delete frees through the same malloc the replaced new used.
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
#endif
