#pragma once

namespace zeltra::LookAndFeel
{
    /** The product's value box: a slider shown only as its text box, a rounded box holding the value
    with a fixed number of decimals and, on its right, a tab in the text colour holding the unit.
    Colours come from this look-and-feel itself, which the text-box widget keeps up to date. */
    class TwoTone : public juce::LookAndFeel_V4
    {
    public:
        /** Draws in the typeface; a null typeface gives the default sans-serif face. */
        explicit TwoTone (const juce::Typeface::Ptr& typeface);
        ~TwoTone() override;

        juce::Font getPopupMenuFont() override;
        void drawLabel (juce::Graphics&, juce::Label&) override;
        juce::Font getLabelFont (juce::Label&) override;
        void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
        juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;

        /** The unit tab of a label, at the right end of its box; empty when the label shows no unit. */
        juce::Rectangle<int> getSuffixArea (juce::Label&);

        /** The part of the box left for the value (and for the editor while the value is typed). */
        juce::Rectangle<int> getValueArea (juce::Label&);

        /** The label's text as this box shows it: the number with decimalPlaces decimals. */
        juce::String getValueText (const juce::Label&) const;

        int decimalPlaces = 2;

    private:
        juce::Rectangle<int> getBox (const juce::Label&) const;
        static juce::String getSuffix (const juce::Label&);

        juce::FontOptions fontOptions;
        float boxInset = 4.0f;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TwoTone)
    };
} // namespace zeltra::LookAndFeel
