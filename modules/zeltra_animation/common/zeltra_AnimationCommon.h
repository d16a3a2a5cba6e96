#pragma once

namespace zeltra::Animation
{
    /** A component driven by its own message-thread timer; it runs only between start() and stop().
        Every call, timer tick and paint happens on the message thread. */
    class Common : public juce::Component,
                   public juce::Timer
    {
    public:
        explicit Common (int intervalToUse = 24);
        ~Common() override;

        virtual void start() = 0;
        virtual void stop() = 0;

        /** Stores the interval; each animation gives it its own unit. */
        virtual void setInterval (int newInterval);

        void timerCallback() override = 0;

        int getInterval() const noexcept { return interval; }

    protected:
        /** Runs a tick or paint body so that nothing it throws reaches the message loop or the host. */
        template <typename Body>
        static void guarded (Body&& body) noexcept
        {
            try
            {
                body();
            }
            catch (...)
            {
                jassertfalse;
            }
        }

        int interval = 24;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Common)
    };
} // namespace zeltra::Animation
