#pragma once

namespace zeltra
{
    /** A vector of exclusively owned objects, destroyed with the Owner from the last to the first.

        Built either from a count and one set of constructor arguments (every element made alike,
        as the per-channel stages need) or from a list of owning pointers.
    */
    template <typename T>
    class Owner
    {
    public:
        Owner() = default;

        template <typename... Args>
        explicit Owner (std::size_t count, const Args&... args)
        {
            // A throwing constructor unwinds this one, and the vector takes the elements made so far with it.
            items.reserve (count);

            for (std::size_t i = 0; i < count; ++i)
                items.push_back (std::make_unique<T> (args...));
        }

        Owner (std::initializer_list<T*> pointers)
        {
            items.reserve (pointers.size());

            for (auto* pointer : pointers)
                items.emplace_back (pointer);
        }

        Owner (Owner&&) noexcept = default;
        Owner& operator= (Owner&&) noexcept = default;

        ~Owner()
        {
            while (! items.empty())
                items.pop_back();
        }

        std::size_t size() const noexcept { return items.size(); }
        bool empty() const noexcept { return items.empty(); }

        /** Unchecked in release builds: this is the form the audio thread uses. */
        T& operator[] (std::size_t index) noexcept
        {
            jassert (index < items.size());
            return *items[index];
        }

        const T& operator[] (std::size_t index) const noexcept
        {
            jassert (index < items.size());
            return *items[index];
        }

        /** Range-tested; throws std::out_of_range past the end. */
        T& at (std::size_t index) { return *items.at (index); }
        const T& at (std::size_t index) const { return *items.at (index); }

        void add (std::unique_ptr<T> item) { items.push_back (std::move (item)); }

        template <typename Function>
        void forEach (Function&& function)
        {
            for (auto& item : items)
                function (*item);
        }

        template <typename Function>
        void forEach (Function&& function) const
        {
            for (const auto& item : items)
                function (std::as_const (*item));
        }

    private:
        std::vector<std::unique_ptr<T>> items;

        JUCE_DECLARE_NON_COPYABLE (Owner)
    };
} // namespace zeltra
