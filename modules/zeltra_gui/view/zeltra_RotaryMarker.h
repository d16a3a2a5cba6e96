#pragma once

namespace zeltra::Overlay::Graphics
{
    /** A ring of scale dots around a knob, changing to a finer ring while the mouse is over the knob.
        Takes no clicks. Message thread only. */
    class RotaryMarker : public juce::Component,
                         public zeltra::Mouse::EnterParent
    {
    public:
        /** One ring, kept as a picture at the display's pixel density until it repaints (its size or
            its look-and-feel's colours change), or is hidden. */
        class Dots : public juce::Component
        {
        public:
            Dots (int count, int subdivisions, float size);

            void paint (juce::Graphics&) override;

            int count;
            int subdivisions;
            float size;

            static constexpr float outerOffset = 10.0f;
            static constexpr float rangeDegrees = 140.0f;
            static constexpr float subDotRatio = 0.75f;
        };

        explicit RotaryMarker (juce::Component& knobToMark);
        ~RotaryMarker() override;

        void resized() override;
        void mouseEnterParent (const juce::MouseEvent&) override;
        void mouseExitParent (const juce::MouseEvent&) override;

        void updateBounds();

        Dots& getPlainRing() const noexcept { return *dots[0]; }
        Dots& getFineRing() const noexcept { return *dots[1]; }

        static constexpr int margin = 20;
        static constexpr int fadeOutMilliseconds = 300;
        static constexpr int fadeInMilliseconds = 150;

    private:
        juce::Component& knob;
        std::vector<std::unique_ptr<Dots>> dots;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RotaryMarker)
    };
} // namespace zeltra::Overlay::Graphics
