#pragma once

namespace zeltra::LookAndFeel
{
    /** A value read-out in the style of a seven-segment display. Labels show a number with a fixed count
    of integer digits and decimals, a frequency in kHz, or a note name, in the embedded "Segment" face
    scaled to fill the label; text buttons draw only their text; a linear slider shows one frame of a
    background strip. The mode and digits are set on the look-and-feel itself, so every component that
    shares it shows the same format. Message thread only. */
    class SevenSegment : public juce::LookAndFeel_V4
    {
    public:
        /** The read-out modes, as the frequency box's mode codes number them. */
        enum Mode
        {
            noteMode = 1,
            hertzMode = 2,
            kilohertzMode = 3
        };

        /** A slider's value box: wheel events neither act on it nor pass through it, and accessibility
        clients see through it to the slider. */
        class SliderLabelComp : public juce::Label
        {
        public:
            SliderLabelComp();
            ~SliderLabelComp() override;

            void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}
            std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

        private:
            JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderLabelComp)
        };

        /** What a label shows: the text, its justification, and whether its second character is kept
        transparent (the "#" place of a natural note, so letters keep their places on the display). */
        struct ReadOut
        {
            juce::String text;
            juce::Justification justification { juce::Justification::right };
            bool hidesSecondCharacter = false;
        };

        /** A null typeface leaves the buttons and menus in JUCE's default font. */
        SevenSegment (juce::Colour colour, const juce::Typeface::Ptr& typeface);
        ~SevenSegment() override;

        /** Gives the labels, text editors, caret, drawable buttons and text buttons this colour; the
        text buttons' off colour is faded by the disabled alpha. */
        void setColours (juce::Colour colour);

        void setIntegerDigits (int newIntegerDigits) noexcept { integerDigits = newIntegerDigits; }
        void setDecimals (int newDecimals) noexcept { decimals = newDecimals; }

        /** One of Mode's values; any other shows nothing. */
        void setMode (int newMode) noexcept { mode = newMode; }
        void setPadCharacter (juce::juce_wchar newPadCharacter) noexcept { padCharacter = newPadCharacter; }
        void setBackgroundImage (const juce::Image& newImage) { backgroundImage = newImage; }
        void setTypeface (const juce::Typeface::Ptr& typeface);

        const juce::Image& getBackgroundImage() const noexcept { return backgroundImage; }
        int getIntegerDigits() const noexcept { return integerDigits; }
        int getDecimals() const noexcept { return decimals; }
        int getMode() const noexcept { return mode; }
        juce::juce_wchar getPadCharacter() const noexcept { return padCharacter; }
        float getDisabledAlpha() const noexcept { return disabledAlpha; }

        /** The read-out of a label's text in the current mode. */
        ReadOut makeReadOut (const juce::String& labelText) const;

        void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool highlighted, bool down) override;
        juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
        void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;

        juce::Font getPopupMenuFont() override;

        void drawLabel (juce::Graphics&, juce::Label&) override;
        juce::Font getLabelFont (juce::Label&) override;

        void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
        juce::Label* createSliderTextBox (juce::Slider&) override;
        juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;

    private:
        juce::Image backgroundImage;
        int integerDigits = 3;
        int decimals = 0;
        int textBoxTopMargin = 30;
        float disabledAlpha = 0.25f;
        int inset = 4;
        int mode = hertzMode;
        juce::FontOptions font;
        juce::juce_wchar padCharacter = ' ';

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SevenSegment)
    };
} // namespace zeltra::LookAndFeel
