#pragma once

namespace zeltra
{
    /** A vector of exclusively owned objects, destroyed with the Owner from the last to the first.

        Built either from a count and one set of constructor arguments (every element made alike,
        as the per-channel stages need) or from a list of owning pointers. Elements made from a
        count lie side by side in one allocation, each at its type's alignment, so the state of
        one stage's channels is contiguous.
    */
    template <typename T>
    class Owner
    {
    public:
        Owner() = default;

        template <typename... Args>
        explicit Owner (std::size_t count, const Args&... args)
        {
            if (count == 0)
                return;

            // A throwing constructor unwinds this one: the vector destroys the elements made so far,
            // then the block goes (it is declared first, so it is released last).
            block.reset (static_cast<std::byte*> (::operator new (count * sizeof (T), std::align_val_t { alignof (T) })));
            items.reserve (count);

            for (std::size_t i = 0; i < count; ++i)
                items.emplace_back (new (block.get() + i * sizeof (T)) T (args...), Release { false });
        }

        Owner (std::initializer_list<T*> pointers)
        {
            items.reserve (pointers.size());

            for (auto* pointer : pointers)
                items.emplace_back (pointer, Release { true });
        }

        Owner (Owner&&) noexcept = default;

        Owner& operator= (Owner&& other) noexcept
        {
            if (this != &other)
            {
                clear(); // before the block they may live in goes
                items = std::move (other.items);
                block = std::move (other.block);
            }

            return *this;
        }

        ~Owner() { clear(); }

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

        void add (std::unique_ptr<T> item)
        {
            items.reserve (items.size() + 1); // so the element is never left without an owner
            items.emplace_back (item.release(), Release { true });
        }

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
        /** Deletes an element it owns alone, or only destroys one that lives in the block. */
        struct Release
        {
            bool ownsAllocation = true;

            void operator() (T* element) const noexcept
            {
                if (ownsAllocation)
                    delete element;
                else
                    element->~T();
            }
        };

        struct FreeBlock
        {
            void operator() (std::byte* memory) const noexcept { ::operator delete (memory, std::align_val_t { alignof (T) }); }
        };

        void clear() noexcept
        {
            while (! items.empty())
                items.pop_back();
        }

        std::unique_ptr<std::byte, FreeBlock> block;
        std::vector<std::unique_ptr<T, Release>> items;

        JUCE_DECLARE_NON_COPYABLE (Owner)
    };
} // namespace zeltra
