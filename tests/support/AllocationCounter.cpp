/*
 * Replaces the C allocation functions and operator new and delete on Linux builds without
 * sanitizers, so that tests can count a thread's allocations or make one of them throw. The scoped
 * objects only set thread-local flags and counters; the replaced functions read these on the
 * allocating thread and then pass the request to glibc. Elsewhere the replacements are compiled
 * out, the count stays at zero and no failure is armed.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    #define VARO_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
    #if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
        #define VARO_COUNT_ALLOCATIONS 0
    #endif
#endif

#if ! defined(VARO_COUNT_ALLOCATIONS)
    #if defined(__GLIBC__) || defined(__linux__)
        #define VARO_COUNT_ALLOCATIONS 1
    #else
        #define VARO_COUNT_ALLOCATIONS 0
    #endif
#endif

namespace
{
    // Thread-local, so allocations on other threads neither reach a test's count nor use up its
    // failure countdown.
    thread_local bool counting = false;
    thread_local std::size_t count = 0;

    thread_local bool failing = false, failed = false;
    thread_local std::size_t allocationsUntilFailure = 0;

    // True once, for the allocation that a ScopedAllocationFailure picked.
    [[maybe_unused]] bool shouldFail() noexcept
    {
        if (! failing)
            return false;

        // With allocationsUntilFailure at 2, two calls count it down to 0 and return false, and
        // the third returns true.
        if (allocationsUntilFailure > 0)
        {
            --allocationsUntilFailure;
            return false;
        }

        // Disarmed before the caller throws, so a later operator new succeeds again even while the
        // instance still lives.
        failing = false;
        failed = true;
        return true;
    }

    // Without the replacements nothing calls this, hence maybe_unused.
    [[maybe_unused]] void noteAllocation() noexcept
    {
        if (counting)
            ++count;
    }
} // namespace

namespace varo::test
{
    // The running count is never reset; each instance remembers where it began. If count is 5 here
    // and 8 later, getCount() gives 3. Saving the old flag lets an inner counter end without
    // stopping an outer one.
    ScopedAllocationCounter::ScopedAllocationCounter()
        : startCount (count), wasCounting (counting)
    {
        counting = true;
    }

    ScopedAllocationCounter::~ScopedAllocationCounter() { counting = wasCounting; }

    std::size_t ScopedAllocationCounter::getCount() const noexcept { return count - startCount; }

    bool ScopedAllocationCounter::isAvailable() noexcept { return VARO_COUNT_ALLOCATIONS != 0; }

    ScopedAllocationFailure::ScopedAllocationFailure (std::size_t allocationsBeforeFailure)
    {
        // Stays false where the replacements are compiled out, so hasFailed() then stays false
        // too.
        failing = VARO_COUNT_ALLOCATIONS != 0;
        failed = false;
        allocationsUntilFailure = allocationsBeforeFailure;
    }

    ScopedAllocationFailure::~ScopedAllocationFailure() { failing = false; }

    bool ScopedAllocationFailure::hasFailed() const noexcept { return failed; }
} // namespace varo::test

#if VARO_COUNT_ALLOCATIONS
// glibc's own entry points, so the replacements below can hand every request on.
extern "C" void* __libc_malloc (std::size_t);
extern "C" void* __libc_calloc (std::size_t, std::size_t);
extern "C" void* __libc_realloc (void*, std::size_t);
extern "C" void* __libc_memalign (std::size_t, std::size_t);
extern "C" void __libc_free (void*);

// The C functions are counted but don't ask shouldFail(), so an armed failure leaves them alone.
extern "C" void* malloc (std::size_t size)
{
    noteAllocation();
    return __libc_malloc (size);
}

extern "C" void* calloc (std::size_t number, std::size_t size)
{
    noteAllocation();
    return __libc_calloc (number, size);
}

extern "C" void* realloc (void* pointer, std::size_t size)
{
    noteAllocation();
    return __libc_realloc (pointer, size);
}

extern "C" void free (void* pointer) { __libc_free (pointer); }

namespace
{
    // Calls glibc directly rather than the malloc above, which would count the same request twice.
    // A size of 0 becomes 1, because operator new must return a non-null pointer.
    void* allocate (std::size_t size)
    {
        // Counted before the failure check, so an allocation that is made to throw is counted as
        // well.
        noteAllocation();

        if (shouldFail())
            throw std::bad_alloc();

        if (auto* pointer = __libc_malloc (size == 0 ? 1 : size))
            return pointer;

        throw std::bad_alloc();
    }

    void* allocateAligned (std::size_t size, std::align_val_t alignment)
    {
        noteAllocation();

        if (shouldFail())
            throw std::bad_alloc();

        if (auto* pointer = __libc_memalign (static_cast<std::size_t> (alignment), size == 0 ? 1 : size))
            return pointer;

        throw std::bad_alloc();
    }
} // namespace

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { return __libc_malloc (size == 0 ? 1 : size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { return __libc_malloc (size == 0 ? 1 : size); }
void* operator new (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }
void* operator new[] (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }
void operator delete (void* pointer) noexcept { __libc_free (pointer); }
void operator delete[] (void* pointer) noexcept { __libc_free (pointer); }
void operator delete (void* pointer, std::size_t) noexcept { __libc_free (pointer); }
void operator delete[] (void* pointer, std::size_t) noexcept { __libc_free (pointer); }
// glibc's free also takes blocks from memalign, so the aligned forms need no release function of
// their own.
void operator delete (void* pointer, std::align_val_t) noexcept { __libc_free (pointer); }
void operator delete[] (void* pointer, std::align_val_t) noexcept { __libc_free (pointer); }
void operator delete (void* pointer, std::size_t, std::align_val_t) noexcept { __libc_free (pointer); }
void operator delete[] (void* pointer, std::size_t, std::align_val_t) noexcept { __libc_free (pointer); }
#endif
