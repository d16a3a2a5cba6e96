#pragma once

namespace zeltra::BuildYear
{
    /** The year of a compiler date text ("Dec 26 2026"); 0 when the text has no year where the compiler
        puts it. */
    constexpr int fromCompilerDate (const char* date) noexcept
    {
        if (date == nullptr)
            return 0;

        for (int i = 0; i < 7; ++i)
            if (date[i] == '\0')
                return 0;

        int year = 0;
        for (int i = 7; i < 11; ++i)
        {
            if (date[i] < '0' || date[i] > '9')
                return 0;
            year = year * 10 + (date[i] - '0');
        }
        return year;
    }

    namespace detail
    {
        inline std::atomic<int>& overridden() noexcept
        {
            static std::atomic<int> year { 0 };
            return year;
        }
    } // namespace detail

    /** The year the library was built in, or the year a ScopedOverride sets. Any thread. */
    inline int get() noexcept
    {
        const auto year = detail::overridden().load();
        return year > 0 ? year : fromCompilerDate (__DATE__);
    }

    /** Makes get() answer a fixed year while it lives, so that tests need not depend on the build date. */
    class ScopedOverride
    {
    public:
        explicit ScopedOverride (int year) noexcept
            : previous (detail::overridden().exchange (year))
        {
        }

        ~ScopedOverride() { detail::overridden().store (previous); }

        ScopedOverride (const ScopedOverride&) = delete;
        ScopedOverride& operator= (const ScopedOverride&) = delete;

    private:
        int previous;
    };
} // namespace zeltra::BuildYear
