#pragma once

namespace zeltra::Animation
{
    /** Plays a film strip (frames stacked from top to bottom): holds the last frame, then runs to the
        last frame and back along a half sine, and repeats. A click can open a web page.
        The interval counts ticks per second. */
    class Strip : public Common
    {
    public:
        Strip (int intervalToUse, int holdSecondsToUse);
        ~Strip() override;

        /** A frame height of 0 or less, or a strip shorter than one frame, leaves no frame to show. */
        void setImage (const juce::Image& strip, int heightOfOneFrame);
        void setHoldSeconds (int seconds);

        void setURL (juce::StringRef address);
        void setURL (const char* address);
        void setURL (const juce::String& address);

        void mouseDown (const juce::MouseEvent&) override;
        void paint (juce::Graphics&) override;

        /** Starts from frame 0; the position in the cycle is kept. */
        void start() override;
        void stop() override;
        void timerCallback() override;

        int getNumFrames() const noexcept { return numFrames; }
        int getCurrentFrame() const noexcept { return currentFrame; }
        int getHoldTicks() const noexcept { return holdTicks; }
        int getCycleLength() const noexcept { return cycleLength; }
        int getCounter() const noexcept { return counter; }
        const juce::String& getURL() const noexcept { return url; }

    private:
        void updateCycle();

        juce::Image image;
        int frameWidth = 0;
        int frameHeight = 0;
        int holdTicks = 0;
        int numFrames = 0;
        int currentFrame = 1;
        int cycleLength = 0;
        int counter = 0;
        int holdSeconds = 0;
        juce::String url;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Strip)
    };
} // namespace zeltra::Animation
