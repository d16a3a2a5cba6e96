#pragma once

namespace zeltra::LookAndFeel::Graphics
{
    /** A knob's extrusion and cap, drawn for their place on the device. */
    struct KnobBodyKey
    {
        using Value = juce::Image;

        juce::Rectangle<int> area, sliderBounds;
        juce::Colour face;
        float scale = 0.0f;
        juce::Point<float> fraction;

        bool operator== (const KnobBodyKey&) const = default;
    };

    /** The width of a knob's label text in its font. */
    struct KnobLabelWidthKey
    {
        using Value = float;

        juce::Font font;
        juce::String text;

        bool operator== (const KnobLabelWidthKey&) const = default;
    };

    /** The product's rotary knob: an extrusion below the knob, a shaded rim, a flat face, a rounded
    pointer with a soft inner shadow, and a short name label in a strip under (or above) the knob.
    The slider's own value box is laid out but never drawn. */
    class Knob_V1 : public juce::LookAndFeel_V4
    {
    public:
        Knob_V1();
        ~Knob_V1() override;

        void drawLabel (juce::Graphics&, juce::Label&) override;
        void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
        juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;

        /** The extrusion and the cap. Where the context blits (zeltra::Graphics::DevicePixels) they are
            drawn once for their place on the device, shared through the SharedStore by size, face
            colour, scale and fraction of a pixel, and blitted; other contexts draw them directly. */
        void drawKnobBody (juce::Graphics&, juce::Slider&);
        void drawKnobExtrusion (juce::Graphics&, juce::Slider&);
        void drawKnobCap (juce::Graphics&, juce::Slider&);
        void drawKnobPointer (juce::Graphics&, juce::Slider&, float sliderPosProportional);
        void drawKnobLabel (juce::Graphics&, juce::Slider&);

        juce::Rectangle<float> getKnobArea (juce::Slider&) const;
        juce::Colour getFaceColour (const juce::Slider&) const;

        /** The pointer bar in the slider's coordinates; empty when the face is too small for a pointer. */
        juce::Path getPointerPath (juce::Slider&, float sliderPosProportional) const;

        /** The extrusion drawn below the knob, in the slider's coordinates. */
        juce::Path getExtrusionPath (juce::Slider&) const;

        /** The width of the label this slider shows, in the label font, known before its first
            drawing; 0 while the label is hidden, or without an editor drawn by Omni. Widths are shared
            through the SharedStore by font and text. */
        float getLabelWidth (juce::Slider&);

        /** The label that a knob with this component ID shows: "knob_HIGH_PASS_FREQUENCY" gives "HPF". */
        static juce::String makeLabelText (const juce::String& componentID);

        float getMinExtrusionDepth() const noexcept { return minExtrusionDepth; }
        const juce::String& getLabelText() const noexcept { return labelText; }
        int getLabelHeight() const noexcept { return labelHeight; }
        int getLabelPosition() const noexcept { return labelPosition; }
        bool isLabelShown() const noexcept { return showLabel; }

        /** Each setter only stores its value: knobs that use this look-and-feel show it at their next
        repaint (and the next layout of their slider, for the label area). */
        void setLabelHeight (int newHeight) { labelHeight = newHeight; }

        /** 0 puts the label area above the knob, 1 below it, any other value leaves no label area. */
        void setLabelPosition (int newPosition) { labelPosition = newPosition; }
        void setLabelShown (bool shouldShow) { showLabel = shouldShow; }
        void setShowLabel (bool shouldShow) { setLabelShown (shouldShow); }

        const zeltra::Graphics::SharedInnerShadow& getPointerShadow() const noexcept { return pointerShadow; }

        /** How often the pre-drawn body has been taken again for another key (drawn, or found in the
            store). */
        int getBodyCount() const noexcept { return bodyCount; }

    private:
        // What drawKnobLabel draws and getLabelWidth measures, from one place so that the two agree.
        struct Label
        {
            juce::String text;
            juce::Font font;
            juce::Rectangle<float> box;
        };

        std::optional<Label> getKnobLabel (juce::Slider&) const;
        juce::Slider::SliderLayout layoutFor (const juce::Slider&) const;

        int labelHeight = 28;
        int labelPosition = 1;
        bool showLabel = true;
        juce::String labelText;
        float capInset = 5.0f;
        float pointerWidth = 8.0f;
        float pointerCornerSize = 4.0f;
        float pointerLengthRatio = 0.75f;
        float pointerAngleLimit = 140.0f;
        float minExtrusionDepth = 20.0f;
        juce::Colour shadowColour = juce::Colours::black;
        float shadowOpacity = 0.5f;
        int shadowRadius = 4;
        juce::Point<int> shadowOffset { 0, 2 };
        juce::SharedResourcePointer<zeltra::Graphics::SharedStore> store;
        zeltra::Graphics::SharedInnerShadow pointerShadow;
        KnobBodyKey bodyKey;
        std::shared_ptr<const juce::Image> body;
        int bodyCount = 0;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Knob_V1)
    };
} // namespace zeltra::LookAndFeel::Graphics

template <>
struct std::hash<zeltra::LookAndFeel::Graphics::KnobBodyKey>
{
    std::size_t operator() (const zeltra::LookAndFeel::Graphics::KnobBodyKey& key) const noexcept
    {
        return zeltra::Graphics::combineHashes (key.area.getX(), key.area.getY(), key.area.getWidth(), key.area.getHeight(), key.sliderBounds.getX(), key.sliderBounds.getY(), key.sliderBounds.getWidth(), key.sliderBounds.getHeight(), key.face.getARGB(), key.scale, key.fraction.x, key.fraction.y);
    }
};

template <>
struct std::hash<zeltra::LookAndFeel::Graphics::KnobLabelWidthKey>
{
    std::size_t operator() (const zeltra::LookAndFeel::Graphics::KnobLabelWidthKey& key) const noexcept
    {
        return zeltra::Graphics::combineHashes ((std::size_t) key.text.hash(), (std::size_t) key.font.getTypefaceName().hash(), key.font.getHeight(), key.font.getExtraKerningFactor(), key.font.getStyleFlags());
    }
};
