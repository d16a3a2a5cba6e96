#pragma once

#include <cstddef>

namespace varo::test
{
    /** Counts the heap allocations (operator new and the C allocation functions) that the calling thread
        makes while an instance lives. Counting is off in sanitizer builds, whose own allocators stay in
        charge; isAvailable() then says so. */
    class ScopedAllocationCounter
    {
    public:
        ScopedAllocationCounter();
        ~ScopedAllocationCounter();

        std::size_t getCount() const noexcept;

        static bool isAvailable() noexcept;

    private:
        std::size_t startCount;
        bool wasCounting;
    };

    /** Makes one operator new of the calling thread throw std::bad_alloc while an instance lives: the
        given number of allocations succeed, the next one fails, and the rest succeed again. Like the
        counting, it is off in sanitizer builds (isAvailable() says so). */
    class ScopedAllocationFailure
    {
    public:
        explicit ScopedAllocationFailure (std::size_t allocationsBeforeFailure);
        ~ScopedAllocationFailure();

        /** Whether the failing allocation came. */
        bool hasFailed() const noexcept;

        static bool isAvailable() noexcept { return ScopedAllocationCounter::isAvailable(); }

        ScopedAllocationFailure (const ScopedAllocationFailure&) = delete;
        ScopedAllocationFailure& operator= (const ScopedAllocationFailure&) = delete;
    };
} // namespace varo::test
