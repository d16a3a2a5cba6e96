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
} // namespace varo::test
