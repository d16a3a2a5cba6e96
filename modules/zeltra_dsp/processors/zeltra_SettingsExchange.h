#pragma once

namespace zeltra::dsp
{
    /** Hands complete settings records from one producer at a time to one consumer, wait-free.

        A triple buffer: the producer fills its own slot and swaps it into the middle in one atomic
        exchange; the consumer takes the middle slot whenever a newer record is there. Neither side
        ever waits for the other, nothing allocates, and the consumer only ever sees whole records.
        Producers must be serialised by the caller.
    */
    template <typename Settings>
    class SettingsExchange
    {
    public:
        static_assert (std::is_trivially_copyable_v<Settings>, "records are copied between threads as a whole");

        SettingsExchange() = default;

        explicit SettingsExchange (const Settings& initial)
        {
            slots.fill (initial);
        }

        /** Producer side: makes the record the newest one. */
        void publish (const Settings& settings) noexcept
        {
            slots[back] = settings;
            back = middle.exchange (back | freshBit, std::memory_order_acq_rel) & indexMask;
        }

        /** Consumer side: takes the newest record when one arrived since the last pull. */
        bool pull() noexcept
        {
            if ((middle.load (std::memory_order_relaxed) & freshBit) == 0)
                return false;

            front = middle.exchange (front, std::memory_order_acq_rel) & indexMask;
            return true;
        }

        /** Consumer side: the record taken by the last successful pull (the initial one before). */
        const Settings& current() const noexcept { return slots[front]; }

    private:
        static constexpr unsigned indexMask = 3;
        static constexpr unsigned freshBit = 4;

        std::array<Settings, 3> slots {};
        unsigned back = 0;
        std::atomic<unsigned> middle { 1 };
        unsigned front = 2;

        static_assert (std::atomic<unsigned>::is_always_lock_free);

        JUCE_DECLARE_NON_COPYABLE (SettingsExchange)
    };
} // namespace zeltra::dsp
