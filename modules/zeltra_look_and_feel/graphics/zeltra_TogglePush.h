#pragma once

namespace zeltra::LookAndFeel::Graphics::Toggle
{
    /** The standby drawing fitted into a cap's middle half. */
    struct StandbySymbolKey
    {
        using Value = juce::Path;

        juce::Rectangle<float> bounds;

        bool operator== (const StandbySymbolKey&) const = default;
    };

    /** An engaged push button's blurred glow, button-sized at the device's density. */
    struct PushGlowKey
    {
        using Value = juce::Image;

        juce::Rectangle<int> bounds;
        juce::Rectangle<float> cap;
        juce::Colour colour;
        float scale = 0.0f;

        bool operator== (const PushGlowKey&) const = default;
    };

    /** A toggle drawn as a round push button seen from the front: the cap stands on a short extrusion
    while released, sinks while engaged or held down, carries a standby symbol and glows while
    engaged. The symbol's path and the blurred glow are kept between paints and taken again only when
    the geometry, the colour or the display scale changes, so an unchanged button is neither re-parsed
    nor re-blurred; both are shared through the SharedStore, so the next editor's button finds them
    made. */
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

        const zeltra::Graphics::SharedInnerShadow& getCapShadow() const noexcept { return capShadow; }
        const zeltra::Graphics::SharedInnerShadow& getSymbolShadow() const noexcept { return symbolShadow; }
        const melatonin::CachedBlur& getGlowBlur() const noexcept { return glowBlur; }

        /** How often the glow has been taken again for another key (blurred, or found in the store). */
        int getGlowCount() const noexcept { return glowCount; }

        /** The standby drawing parsed and fitted into bounds. */
        static juce::Path fitStandbySymbol (juce::Rectangle<float> bounds);

        /** How often the standby drawing has been taken again for other bounds (fitted, or found in the
            store), for checking that paints reuse it. */
        int getSymbolParseCount() const noexcept { return symbolParseCount; }

        /** The standby symbol as an SVG document. */
        static const juce::String standbySymbol;

        /** The toggle state in which the cap is drawn raised on its extrusion; the other state engages
        the button. Shows at the next repaint. */
        void setRaisedState (bool toggleState) noexcept { inverted = toggleState; }

        bool inverted = true;

    private:
        static juce::Image makeGlowImage (const PushGlowKey&);
        const juce::Image& getGlow (const juce::ToggleButton&, float scale);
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
        juce::SharedResourcePointer<zeltra::Graphics::SharedStore> store;
        zeltra::Graphics::SharedInnerShadow capShadow;
        zeltra::Graphics::SharedInnerShadow symbolShadow;
        melatonin::CachedBlur glowBlur { 16 };

        juce::Rectangle<float> symbolBounds;
        juce::Path symbolPath;
        int symbolParseCount = 0;

        PushGlowKey glowKey;
        std::shared_ptr<const juce::Image> glow;
        int glowCount = 0;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Push)
    };
} // namespace zeltra::LookAndFeel::Graphics::Toggle

template <>
struct std::hash<zeltra::LookAndFeel::Graphics::Toggle::StandbySymbolKey>
{
    std::size_t operator() (const zeltra::LookAndFeel::Graphics::Toggle::StandbySymbolKey& key) const noexcept
    {
        return zeltra::Graphics::combineHashes (key.bounds.getX(), key.bounds.getY(), key.bounds.getWidth(), key.bounds.getHeight());
    }
};

template <>
struct std::hash<zeltra::LookAndFeel::Graphics::Toggle::PushGlowKey>
{
    std::size_t operator() (const zeltra::LookAndFeel::Graphics::Toggle::PushGlowKey& key) const noexcept
    {
        return zeltra::Graphics::combineHashes (key.bounds.getX(), key.bounds.getY(), key.bounds.getWidth(), key.bounds.getHeight(), key.cap.getX(), key.cap.getY(), key.cap.getWidth(), key.cap.getHeight(), key.colour.getARGB(), key.scale);
    }
};
