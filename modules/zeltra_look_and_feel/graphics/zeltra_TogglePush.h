#pragma once

namespace zeltra::LookAndFeel::Graphics::Toggle
{
    /** A toggle drawn as a round push button seen from the front: the cap stands on a short extrusion
    while released, sinks while engaged or held down, carries a standby symbol and glows while
    engaged. The symbol's path and the blurred glow are kept between paints and made again only when
    the geometry, the colour, the display scale or the glow's fraction of a device pixel changes, so an
    unchanged button is neither re-parsed nor re-blurred. Drawn by JUCE's software renderer, the glow
    is made for its place on the device and a glow already blurred in the process for the same button
    and place is taken instead of blurring. */
    class Push : public juce::LookAndFeel_V4
    {
    public:
        Push();
        ~Push() override;

        void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;

        void drawCapExtrusion (juce::Graphics&, juce::ToggleButton&);
        void drawCap (juce::Graphics&, juce::ToggleButton&);
        void drawStandbySymbol (juce::Graphics&, juce::ToggleButton&);

        juce::Rectangle<float> getCapArea (const juce::ToggleButton&) const;
        juce::Colour getCapColour (const juce::ToggleButton&) const;
        juce::Colour getOnColour (const juce::ToggleButton&) const;
        juce::Colour getSymbolColour (const juce::ToggleButton&) const;
        bool isEngaged (const juce::ToggleButton&) const;
        static bool isHeldDown (const juce::ToggleButton&);

        /** The extrusion under a released cap, in the button's coordinates. */
        juce::Path getExtrusionPath (const juce::ToggleButton&) const;

        /** The standby symbol fitted into the middle half of the cap. */
        juce::Path getSymbolPath (const juce::ToggleButton&);

        float getExtrusionDepth() const noexcept { return extrusionDepth; }
        float getCapInset() const noexcept { return capInset; }

        const melatonin::InnerShadow& getCapShadow() const noexcept { return capShadow; }
        const melatonin::InnerShadow& getSymbolShadow() const noexcept { return symbolShadow; }
        const melatonin::CachedBlur& getGlowBlur() const noexcept { return glowBlur; }

        /** How often the glow has been made again (blurred, or taken from the process's shared blurs). */
        int getGlowCount() const noexcept { return glowCount; }

        /** The standby drawing fitted into bounds. */
        static juce::Path fitStandbySymbol (juce::Rectangle<float> bounds);

        /** How often the standby drawing has been fitted (parsed, or taken from the process's fits), for
            checking that paints reuse it. */
        int getSymbolParseCount() const noexcept { return symbolParseCount; }

        /** The standby symbol as an SVG document. */
        static const juce::String standbySymbol;

        /** The toggle state in which the cap is drawn raised on its extrusion; the other state engages
        the button. Shows at the next repaint. */
        void setRaisedState (bool toggleState) noexcept { inverted = toggleState; }

        bool inverted = true;

    private:
        struct GlowKey
        {
            juce::Rectangle<int> bounds;
            juce::Rectangle<float> cap;
            juce::Colour colour;
            float scale = 0.0f;
            juce::Point<float> fraction;

            bool operator== (const GlowKey&) const = default;
            juce::String describe() const;
        };

        static juce::Image makeGlowImage (const GlowKey&);
        const juce::Image& getGlow (const juce::ToggleButton&, float scale, juce::Point<float> fraction, bool shared);
        void drawGlow (juce::Graphics&, const juce::ToggleButton&);

        float extrusionDepth = 10.0f;
        float capInset = 2.0f;
        int capShadowRadius = 8;
        float capShadowOpacity = 0.4f;
        juce::Point<int> capShadowOffset { 0, 6 };
        float symbolShadowOpacity = 0.4f;
        int symbolShadowRadius = 3;
        juce::Point<int> symbolShadowOffset { 0, 2 };
        juce::Colour shadowColour = juce::Colours::black;
        melatonin::InnerShadow capShadow;
        melatonin::InnerShadow symbolShadow;
        melatonin::CachedBlur glowBlur { 16 };

        juce::Rectangle<float> symbolBounds;
        juce::Path symbolPath;
        int symbolParseCount = 0;

        GlowKey glowKey;
        juce::Image glow;
        int glowCount = 0;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Push)
    };
} // namespace zeltra::LookAndFeel::Graphics::Toggle
