#pragma once

namespace zeltra::Animation
{
    /** Scrolls a list of lines upwards one pixel per tick and starts again from below the bottom edge.
        The interval counts ticks per second. */
    class ScrollingText : public Common
    {
    public:
        ScrollingText();
        explicit ScrollingText (const juce::StringArray& linesToShow);
        ~ScrollingText() override;

        void paint (juce::Graphics&) override;
        void resized() override {}

        void start() override;
        void stop() override;
        void timerCallback() override;

        juce::StringArray lines;
        juce::FontOptions font { juce::FontOptions {}.withHeight (14.0f) };
        juce::Colour colour { juce::Colours::black };

        /** Where the first line's top sits, in pixels from the top edge. */
        int offset = 0;

        /** The height of all lines together, in pixels. */
        int totalHeight = 0;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScrollingText)
    };
} // namespace zeltra::Animation
