#pragma once

namespace zeltra::LookAndFeel::Graphics::Toggle
{
    /** A toggle drawn as a slide switch: a pill-shaped track with a groove that lights up while the
    switch is engaged, and a round cap at one end of the groove or the other. Horizontal when wider
    than high; engaged puts the cap at the right, or at the top of an upright switch. */
    class Slide : public juce::LookAndFeel_V4
    {
    public:
        Slide();
        ~Slide() override;

        void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;

        void drawToggleBackground (juce::Graphics&, juce::ToggleButton&);
        void drawToggleCap (juce::Graphics&, juce::ToggleButton&);

        juce::Colour getCapColour (const juce::ToggleButton&) const;
        juce::Colour getOnColour (const juce::ToggleButton&) const;
        bool isEngaged (const juce::ToggleButton&) const;

        juce::Rectangle<float> getTrackArea (const juce::ToggleButton&) const;
        juce::Rectangle<float> getGrooveArea (const juce::ToggleButton&) const;
        juce::Rectangle<float> getCapArea (const juce::ToggleButton&) const;
        float getTrackCornerSize (const juce::ToggleButton&) const;

        const zeltra::Graphics::SharedInnerShadow& getGrooveShadow() const noexcept { return grooveShadow; }
        const zeltra::Graphics::SharedDropShadow& getCapShadow() const noexcept { return capShadow; }

        /** True lights the switch while its toggle state is off, false while it is on. Shows at the
        next repaint. */
        void setInverted (bool shouldBeInverted) noexcept { inverted = shouldBeInverted; }

        bool inverted = true;

    private:
        juce::Colour shadowColour = juce::Colours::black;
        float trackMargin = 10.0f;
        float inset = 2.0f;
        int shadowRadius = 8;
        float shadowOpacity = 0.4f;
        juce::Point<int> shadowOffset { 0, 6 };
        zeltra::Graphics::SharedInnerShadow grooveShadow;
        zeltra::Graphics::SharedDropShadow capShadow;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Slide)
    };
} // namespace zeltra::LookAndFeel::Graphics::Toggle
