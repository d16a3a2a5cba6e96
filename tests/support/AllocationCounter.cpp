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
    thread_local bool counting = false;
    thread_local std::size_t count = 0;

    [[maybe_unused]] void noteAllocation() noexcept
    {
        if (counting)
            ++count;
    }
} // namespace

namespace varo::test
{
    ScopedAllocationCounter::ScopedAllocationCounter()
        : startCount (count), wasCounting (counting)
    {
        counting = true;
    }

    ScopedAllocationCounter::~ScopedAllocationCounter() { counting = wasCounting; }

    std::size_t ScopedAllocationCounter::getCount() const noexcept { return count - startCount; }

    bool ScopedAllocationCounter::isAvailable() noexcept { return VARO_COUNT_ALLOCATIONS != 0; }
} // namespace varo::test

#if VARO_COUNT_ALLOCATIONS
// glibc's own entry points, so the replacements below can hand every request on.
extern "C" void* __libc_malloc (std::size_t);
extern "C" void* __libc_calloc (std::size_t, std::size_t);
extern "C" void* __libc_realloc (void*, std::size_t);
extern "C" void* __libc_memalign (std::size_t, std::size_t);
extern "C" void __libc_free (void*);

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
    void* allocate (std::size_t size)
    {
        noteAllocation();

        if (auto* pointer = __libc_malloc (size == 0 ? 1 : size))
            return pointer;

        throw std::bad_alloc();
    }

    void* allocateAligned (std::size_t size, std::align_val_t alignment)
    {
        noteAllocation();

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
void operator delete (void* pointer, std::align_val_t) noexcept { __libc_free (pointer); }
void operator delete[] (void* pointer, std::align_val_t) noexcept { __libc_free (pointer); }
void operator delete (void* pointer, std::size_t, std::align_val_t) noexcept { __libc_free (pointer); }
void operator delete[] (void* pointer, std::size_t, std::align_val_t) noexcept { __libc_free (pointer); }
#endif
