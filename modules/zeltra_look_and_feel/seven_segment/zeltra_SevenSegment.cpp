/*
 * Shows a slider's value as a segment-style read-out and gives buttons, menus and sliders a
 * matching look. Label text goes through makeReadOut, which pads it to a fixed layout for the
 * current mode, and drawLabel then scales the result to the label. One colour passed to setColours
 * feeds the text, caret and button colours. The typeface held in the font member serves buttons
 * and menus, while labels take theirs from Fonts::Segment.
 */
namespace zeltra::LookAndFeel
{
    namespace
    {
        // A button under the mouse multiplies its alpha by this; it only ever brightens, as the alpha is capped.
        constexpr float highlightAlphaGain = juce::MathConstants<float>::pi;
        constexpr float highlightBrightness = 1.0f;
        constexpr float buttonFontScale = 0.85f;
        constexpr float editorHighlightAlpha = 0.75f;

        // Where the octave starts in a note name ("A4", "C#-1").
        constexpr const char* octaveCharacters = "0123456789-";

        // The display keeps two places for the letter and its sharp, and two for the octave.
        constexpr int notePlaces = 2;

        // A null typeface gives default options, so fonts can be made before a typeface is at
        // hand.
        juce::FontOptions optionsOf (const juce::Typeface::Ptr& typeface)
        {
            return typeface != nullptr ? juce::FontOptions (typeface) : juce::FontOptions {};
        }

        // Only ever lengthens: "12" padded with '0' to 4 gives "0012", while "12345" comes back
        // whole. A length of zero or less changes nothing.
        juce::String paddedLeft (const juce::String& text, juce::juce_wchar pad, int length)
        {
            const auto missing = length - text.length();
            return missing > 0 ? juce::String::repeatedString (juce::String::charToString (pad), missing) + text : text;
        }

        juce::String paddedRight (const juce::String& text, juce::juce_wchar pad, int length)
        {
            const auto missing = length - text.length();
            return missing > 0 ? text + juce::String::repeatedString (juce::String::charToString (pad), missing) : text;
        }
    } // namespace

    SevenSegment::SliderLabelComp::SliderLabelComp() : juce::Label ({}, {})
    {
    }

    SevenSegment::SliderLabelComp::~SliderLabelComp() = default;

    // Keeps the text box out of the accessibility tree, so screen readers do not meet it as an
    // element of its own.
    std::unique_ptr<juce::AccessibilityHandler> SevenSegment::SliderLabelComp::createAccessibilityHandler()
    {
        return createIgnoredAccessibilityHandler (*this);
    }

    //==============================================================================
    SevenSegment::SevenSegment (juce::Colour colour, const juce::Typeface::Ptr& typeface)
        : font (optionsOf (typeface))
    {
        setColours (colour);
    }

    SevenSegment::~SevenSegment() = default;

    // Can be called again to recolour everything at once, but overwrites colours set separately
    // under these IDs.
    void SevenSegment::setColours (juce::Colour colour)
    {
        setColour (juce::Label::textColourId, colour);
        setColour (juce::Label::textWhenEditingColourId, colour);
        setColour (juce::TextEditor::textColourId, colour);
        setColour (juce::TextEditor::highlightColourId, colour.withAlpha (editorHighlightAlpha));
        // Reads back the highlight colour set just above, so the order of these two lines matters.
        setColour (juce::TextEditor::highlightedTextColourId, findColour (juce::TextEditor::highlightColourId).contrasting (1.0f));
        setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
        setColour (juce::CaretComponent::caretColourId, colour);
        setColour (juce::DrawableButton::backgroundOnColourId, colour);
        setColour (juce::DrawableButton::backgroundColourId, juce::Colours::transparentBlack);
        setColour (juce::TextButton::textColourOnId, colour);
        setColour (juce::TextButton::textColourOffId, colour.withMultipliedAlpha (disabledAlpha));
    }

    // Reaches text buttons and pop-up menus; getLabelFont does not use this font.
    void SevenSegment::setTypeface (const juce::Typeface::Ptr& typeface)
    {
        font = optionsOf (typeface);
    }

    // Gives text, alignment and whether the second character is to be hidden. Padding keeps the
    // number of characters steady as the value changes, so the figures do not jump about.
    SevenSegment::ReadOut SevenSegment::makeReadOut (const juce::String& labelText) const
    {
        if (mode == noteMode)
        {
            // A text that is no positive finite frequency, or lies outside the notes, shows the empty note.
            const auto note = Pitch::hzToName (labelText.getDoubleValue());
            // Splits the note at its first octave character: "C#-1" becomes "C#" and "-1". "A4"
            // becomes "A" and "4", and is padded to "A#" and the octave. That '#' only holds the
            // place, so an octave found at index 1 marks it for hiding.
            const auto octave = note.indexOfAnyOf (octaveCharacters);
            const auto name = octave < 0 ? note : note.substring (0, octave);
            const auto number = octave < 0 ? juce::String() : note.substring (octave);

            return { paddedRight (name, '#', notePlaces) + paddedRight (number, padCharacter, notePlaces),
                     juce::Justification::left,
                     octave == 1 };
        }

        if (mode != hertzMode && mode != kilohertzMode)
            return { {}, juce::Justification::right, false };

        const auto places = juce::jmax (0, decimals);
        // Kilohertz values are recalculated and rounded; hertz values keep the label's own digits.
        // With 2 decimals, 5 integer digits and '0' as padding, "440.5" in hertz mode gives
        // "00440.50", and "12500" in kilohertz mode gives "00012.50".
        const auto value = mode == kilohertzMode ? juce::String (labelText.getDoubleValue() * 0.001, places) : labelText;
        auto text = paddedLeft (value.upToFirstOccurrenceOf (".", false, false), padCharacter, integerDigits);

        // A value without a point has an empty fraction, which is filled with zeros. With no
        // decimals the point is dropped too.
        if (places != 0)
            text << "." << paddedRight (value.fromFirstOccurrenceOf (".", false, false), '0', places);

        return { text, juce::Justification::right, false };
    }

    // Left empty so that text buttons show their text alone, without the inherited background.
    void SevenSegment::drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool)
    {
    }

    // A button 20 high gets text 17 high. At zero height the font keeps its own, since a font
    // height must be positive.
    juce::Font SevenSegment::getTextButtonFont (juce::TextButton&, int buttonHeight)
    {
        const auto height = (float) buttonHeight * buttonFontScale;
        return juce::Font (height > 0.0f ? font.withHeight (height) : font);
    }

    void SevenSegment::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool)
    {
        auto colour = findColour (button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
        // The off colour already carries disabledAlpha from setColours, so a disabled button that
        // is off is dimmed twice: 0.5 would leave 0.25.
        auto factor = button.isEnabled() ? 1.0f : disabledAlpha;

        if (highlighted)
        {
            // Brightening pulls the colour towards white; full saturation then brings the hue
            // back.
            colour = colour.brighter (highlightBrightness).withSaturation (1.0f);
            factor *= highlightAlphaGain;
        }

        const auto bounds = button.getLocalBounds();

        if (bounds.isEmpty())
            return;

        g.setColour (colour.withMultipliedAlpha (factor));
        g.setFont (getTextButtonFont (button, bounds.getHeight()));
        g.drawFittedText (button.getButtonText(), bounds, juce::Justification::right, 1, 1.0f);
    }

    juce::Font SevenSegment::getPopupMenuFont()
    {
        return juce::Font (font);
    }

    juce::Font SevenSegment::getLabelFont (juce::Label& label)
    {
        const auto options = optionsOf (Fonts::Segment);
        const auto height = (float) label.getHeight();
        return juce::Font (height > 0.0f ? options.withHeight (height) : options);
    }

    // Paints nothing while the label is being edited, leaving the space to the editor.
    void SevenSegment::drawLabel (juce::Graphics& g, juce::Label& label)
    {
        if (label.isBeingEdited())
            return;

        const auto factor = label.isEnabled() ? 1.0f : disabledAlpha;
        const auto readOut = makeReadOut (label.getText());

        // Replaces the alignment given in createSliderTextBox: notes sit at the left, figures at
        // the right. In other modes the label keeps its own.
        if (mode == noteMode || mode == hertzMode || mode == kilohertzMode)
            label.setJustificationType (readOut.justification);

        const auto width = (float) label.getWidth();
        const auto height = (float) label.getHeight();

        if (readOut.text.isEmpty() || width <= 0.0f || height <= 0.0f)
            return;

        auto labelFont = getLabelFont (label);
        const auto textWidth = juce::GlyphArrangement::getStringWidth (labelFont, readOut.text);

        // Nothing to fit: an empty or invisible read-out would divide by zero.
        if (! (textWidth > 0.0f) || ! std::isfinite (textWidth))
            return;

        // The text was measured at the label's full height and is scaled down in proportion if too
        // wide. In a label of 60 by 20, a text 80 wide gets height 15 and is drawn 2.5 from the
        // top; a narrower text stays at 20.
        const auto fontHeight = juce::jmin (width / textWidth * height, height);
        labelFont.setHeight (fontHeight);

        const auto colour = label.findColour (juce::Label::textColourId).withMultipliedAlpha (factor);
        juce::AttributedString text;
        text.setJustification (readOut.justification);
        text.setWordWrap (juce::AttributedString::none);

        // The hidden character is drawn in a transparent colour, not left out, so it still takes
        // up its width and the octave keeps its place.
        if (readOut.hidesSecondCharacter)
        {
            text.append (readOut.text.substring (0, 1), labelFont, colour);
            text.append (readOut.text.substring (1, 2), labelFont, juce::Colours::transparentBlack);
            text.append (readOut.text.substring (2), labelFont, colour);
        }
        else
        {
            text.append (readOut.text, labelFont, colour);
        }

        text.draw (g, { 0.0f, (height - fontHeight) * 0.5f, width, fontHeight });
    }

    // The position arguments are ignored: the picture depends on whether the slider is enabled,
    // not on its value.
    void SevenSegment::drawLinearSlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider::SliderStyle, juce::Slider& slider)
    {
        if (! backgroundImage.isValid())
            return;

        // The strip holds the disabled frame above the enabled one, each as high as the slider.
        const auto width = slider.getWidth();
        const auto height = slider.getHeight();
        const auto frame = slider.isEnabled() ? 1 : 0;
        // Copied without scaling. For a slider 20 high, the disabled frame starts at row 0 of the
        // image and the enabled one at row 20.
        g.drawImage (backgroundImage, 0, 0, width, height, 0, height * frame, width, height);
    }

    juce::Label* SevenSegment::createSliderTextBox (juce::Slider&)
    {
        // Returned as a raw pointer because the slider takes ownership of its text box.
        auto* label = new SliderLabelComp();
        label->setJustificationType (juce::Justification::right);
        label->setKeyboardType (juce::TextInputTarget::textKeyboard);
        label->setMinimumHorizontalScale (1.0f);
        return label;
    }

    // The text box is cut from the slider's bounds after their reduction and reduced once more, so
    // it lies inside them, twice the inset away from the component's sides.
    juce::Slider::SliderLayout SevenSegment::getSliderLayout (juce::Slider& slider)
    {
        juce::Slider::SliderLayout layout;
        layout.sliderBounds = slider.getLocalBounds().reduced (inset);
        layout.textBoxBounds = layout.sliderBounds.withTrimmedTop (textBoxTopMargin).reduced (inset);
        return layout;
    }
} // namespace zeltra::LookAndFeel
