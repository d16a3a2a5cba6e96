#pragma once

#ifndef ZELTRA_WEBSITE
    #error "ZELTRA_WEBSITE (the maker's home page) must be defined by the build"
#endif

namespace zeltra::Animation
{
    /** Draws the maker's logo outline by outline, flashes its facets in and ends with the whole logo;
        a click opens the maker's home page. The interval counts milliseconds per tick. */
    class Logo : public Common
    {
    public:
        Logo();
        ~Logo() override;

        void mouseDown (const juce::MouseEvent&) override;
        void paint (juce::Graphics&) override;

        /** Runs the timeline from its first frame and segment. */
        void start() override;
        void stop() override;

        /** Milliseconds per tick; the timeline keeps its length in seconds. */
        void setInterval (int newInterval) override;

        /** Stretches the timeline to this many seconds; the keyframes keep their frames. */
        void setDuration (float seconds);

        void timerCallback() override;

        /** Called at the end of every tick; repaints by default. */
        std::function<void()> onFrame;

        float getDuration() const noexcept { return duration; }
        float getFrameCount() const noexcept { return frameCount; }
        float getFrame() const noexcept { return frame; }
        int getSegment() const noexcept { return segment; }
        const std::vector<float>& getKeyframes() const noexcept { return keyframes; }
        const std::vector<float>& getProgress() const noexcept { return progress; }

        /** The page a click opens. */
        static inline const juce::String homePage { juce::String::fromUTF8 (ZELTRA_WEBSITE) };

        /** The keyframe times in seconds, laid out over the default duration. */
        static inline const std::vector<float> keyframeSeconds { 0.0f, 1.0f, 2.0f, 2.3f, 3.8f, 4.0f, 4.2f, 4.3f, 4.35f, 4.6f, 4.65f, 4.8f, 4.9f };

        static constexpr int defaultInterval = 30;

    private:
        void findCurrentSegment();

        float duration = 5.0f;
        float frameCount = 120.0f;
        std::vector<float> progress;
        std::vector<float> keyframes;
        int segment = 0;
        float frame = 0.0f;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Logo)
    };
} // namespace zeltra::Animation
