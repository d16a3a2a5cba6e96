/*
 * Draws a slider as nothing but a rounded value box with an optional unit tab at its right end.
 * The slider layout gives the whole component to the text box, so all visible drawing happens in
 * drawLabel. Box, tab and value area are worked out afresh from the label's size at each call,
 * each built on the one before: the box is the label less an inset, the tab is cut from the box's
 * right, and the value gets what remains.
 */
namespace zeltra::LookAndFeel
{
    TwoTone::TwoTone (const juce::Typeface::Ptr& typeface)
        : fontOptions (typeface != nullptr ? juce::FontOptions (typeface)
                                           : juce::FontOptions().withName (juce::Font::getDefaultSansSerifFontName()))
    {
    }

    TwoTone::~TwoTone() = default;

    juce::Font TwoTone::getPopupMenuFont()
    {
        return juce::Font (fontOptions);
    }

    // The font is four fifths of the box height, not of the label's: a label 30 high with the
    // inset of 4 has a box of 22 and a font of 17.6. The height is held at zero for labels smaller
    // than their insets.
    juce::Font TwoTone::getLabelFont (juce::Label& label)
    {
        const auto inset = (int) boxInset;
        juce::Font font (fontOptions);
        font.setHeight ((float) juce::jmax (label.getHeight() - 2 * inset, 0) * 0.8f);
        font.setExtraKerningFactor (0.01f);
        return font;
    }

    void TwoTone::drawLinearSlider (juce::Graphics&, int, int, int, int, float, float, float, juce::Slider::SliderStyle, juce::Slider&)
    {
    }

    juce::Slider::SliderLayout TwoTone::getSliderLayout (juce::Slider& slider)
    {
        juce::Slider::SliderLayout layout;
        layout.textBoxBounds = slider.getLocalBounds();
        return layout;
    }

    juce::Rectangle<int> TwoTone::getBox (const juce::Label& label) const
    {
        const auto inset = (int) boxInset;
        return { inset, inset, juce::jmax (label.getWidth() - 2 * inset, 0), juce::jmax (label.getHeight() - 2 * inset, 0) };
    }

    // The unit is read from the parent slider, so a label outside a slider has none. Trimming
    // turns " Hz" into "Hz", and a suffix of spaces alone gives no tab.
    juce::String TwoTone::getSuffix (const juce::Label& label)
    {
        if (const auto* slider = dynamic_cast<const juce::Slider*> (label.getParentComponent()))
            return slider->getTextValueSuffix().trim();

        return {};
    }

    juce::Rectangle<int> TwoTone::getSuffixArea (juce::Label& label)
    {
        const auto suffix = getSuffix (label);
        const auto box = getBox (label);

        if (suffix.isEmpty())
            return {};

        const auto font = getLabelFont (label);
        const auto textWidth = juce::roundToInt (juce::TextLayout::getStringBounds (font, suffix).getWidth());
        const auto fontHeight = juce::roundToInt (font.getHeight());

        // The tab leaves as much room beside the text as the font leaves above and below it.
        const auto tabWidth = juce::jmin (box.getWidth(), textWidth + 2 * (box.getHeight() - fontHeight));
        // With a box 22 high and a font height rounded to 18, a unit 20 wide gets a tab of 20 + 2
        // * 4 = 28. The limit to the box's width keeps getValueArea from a negative width.
        return { box.getRight() - tabWidth, box.getY(), tabWidth, box.getHeight() };
    }

    juce::Rectangle<int> TwoTone::getValueArea (juce::Label& label)
    {
        auto box = getBox (label);
        box.setWidth (box.getWidth() - getSuffixArea (label).getWidth());
        return box;
    }

    // The text is parsed back to a number first, so "440 Hz" with two decimals shows as "440.00",
    // and text that does not start with a number shows as zero.
    juce::String TwoTone::getValueText (const juce::Label& label) const
    {
        return juce::String (label.getText().getDoubleValue(), decimalPlaces);
    }

    void TwoTone::drawLabel (juce::Graphics& g, juce::Label& label)
    {
        const auto box = getBox (label);

        juce::Path rounded;
        rounded.addRoundedRectangle (box.toFloat(), boxInset);
        g.reduceClipRegion (rounded);

        g.setColour (findColour (juce::Label::backgroundColourId));
        g.fillRect (box);

        const auto textColour = findColour (juce::Label::textColourId);
        g.setFont (getLabelFont (label));

        const auto suffixArea = getSuffixArea (label);

        if (! suffixArea.isEmpty())
        {
            g.setColour (textColour);
            g.fillRect (suffixArea);
            g.setColour (textColour.contrasting (1.0f));
            g.drawText (getSuffix (label), suffixArea.toFloat(), juce::Justification::centred, true);
        }

        const auto valueArea = getValueArea (label);

        if (auto* editor = label.getCurrentTextEditor())
        {
            // While the value is typed the editor covers only the value area, and the early return
            // keeps the old number from being painted beneath it.
            editor->setBounds (valueArea);
            return;
        }

        g.setColour (textColour);
        g.drawText (getValueText (label), valueArea.toFloat(), juce::Justification::centred, true);
    }
} // namespace zeltra::LookAndFeel
