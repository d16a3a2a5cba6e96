#pragma once

namespace zeltra::Buttons
{
    /** The maker's logo as a button: outlines in the look-and-feel's off text colour at rest, the filled
        facets while hovered, the logo's own shades while pressed. */
    class Zeltra : public juce::Button
    {
    public:
        explicit Zeltra (const juce::String& name = {}, int inset = 2);
        ~Zeltra() override;

        void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

        /** Pixels kept free on each side of the drawing. */
        int inset = 2;

        /** The thickness of the outlines the button draws, in the logo's design units. */
        static constexpr float outlineThickness = 3.0f;

    private:
        void paintLogo (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) const;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Zeltra)
    };
} // namespace zeltra::Buttons
