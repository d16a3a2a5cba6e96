/*
 * Asks Omni, the rotary knob and the two toggle looks for fonts, layouts and states and compares
 * the answers, without painting anything. The knob and toggle tests keep one control and change
 * the look between queries, so later expectations depend on the setters called before them. The
 * font tests cover a registered font as well as two ways in which it can be missing.
 */
#include "LookAndFeelTestSupport.h"

namespace
{
    using Knob = zeltra::LookAndFeel::Graphics::Knob_V1;
    using Push = zeltra::LookAndFeel::Graphics::Toggle::Push;
    using Slide = zeltra::LookAndFeel::Graphics::Toggle::Slide;

    TEST (OmniCommonFontOptions, AreTheRegisteredFontAtHeight15WithKerning)
    {
        const auto fonts = varo::test::productFonts();
        const zeltra::LookAndFeel::Omni omni (fonts);

        const auto options = omni.getCommonFontOptions();
        EXPECT_EQ (options.getTypeface(), varo::test::Typefaces::semiBold());
        EXPECT_FLOAT_EQ (options.getHeight(), 15.0f);
        // -1 marks the point height as unset: the size is given by the height of 15 alone.
        EXPECT_FLOAT_EQ (options.getPointHeight(), -1.0f);
        EXPECT_FLOAT_EQ (options.getKerningFactor(), 0.05f);
        EXPECT_EQ (omni.getCommonFont(), juce::Font (options));
    }

    TEST (OmniCommonFontOptions, ThrowWhereTheFontIsMissingWhileTheFontStaysPlain)
    {
        const zeltra::Font::Manager empty;
        const zeltra::LookAndFeel::Omni unregistered ("Missing", &empty);
        const zeltra::LookAndFeel::Omni withoutRegistry ("Missing", nullptr);

        for (const auto* omni : { &unregistered, &withoutRegistry })
        {
            try
            {
                (void) omni->getCommonFontOptions();
                // Reached only when nothing was thrown; without it a call that returned normally
                // would pass unnoticed.
                ADD_FAILURE() << "no exception";
            }
            catch (const std::runtime_error& e)
            {
                EXPECT_STREQ (e.what(), "Font not found: Missing");
            }

            EXPECT_FLOAT_EQ (omni->getCommonFont().getHeight(), 15.0f);
        }
    }

    TEST (KnobSetters, MoveResizeAndHideTheLabelArea)
    {
        Knob knob;
        juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
        slider.setSize (124, 174);

        knob.setLabelHeight (40);
        knob.setLabelPosition (0);
        auto layout = knob.getSliderLayout (slider);
        EXPECT_EQ (layout.textBoxBounds, juce::Rectangle<int> (0, 0, 124, 40));
        EXPECT_EQ (layout.sliderBounds, juce::Rectangle<int> (0, 50, 124, 124)) << "with the gap of 10";

        // The 40 pixels stay reserved while the label is hidden and just the gap of 10 goes, so
        // the slider grows from 174 - 50 = 124 to 174 - 40 = 134 high.
        knob.setLabelShown (false);
        EXPECT_FALSE (knob.isLabelShown());
        layout = knob.getSliderLayout (slider);
        EXPECT_EQ (layout.sliderBounds, juce::Rectangle<int> (0, 40, 124, 134)) << "no gap without the label";

        knob.setLabelPosition (2);
        layout = knob.getSliderLayout (slider);
        EXPECT_TRUE (layout.textBoxBounds.isEmpty());
        EXPECT_EQ (layout.sliderBounds, slider.getLocalBounds());
    }

    TEST (ToggleSetters, ChooseTheStateThatLooksReleasedOrLit)
    {
        juce::ToggleButton button;
        button.setSize (70, 75);

        Push push;
        button.setToggleState (true, juce::dontSendNotification);
        // Push is engaged when the toggle state differs from the raised state: on against
        // raised-while-on gives false, on against raised-while-off gives true.
        EXPECT_FALSE (push.isEngaged (button)) << "raised while on by default";
        push.setRaisedState (false);
        EXPECT_TRUE (push.isEngaged (button));
        button.setToggleState (false, juce::dontSendNotification);
        EXPECT_FALSE (push.isEngaged (button));

        Slide slide;
        EXPECT_TRUE (slide.isEngaged (button)) << "lit while off by default";
        // Slide compares with its inverted flag in the same way. The button is still off from the
        // steps above, so clearing the flag turns the result from true to false.
        slide.setInverted (false);
        EXPECT_FALSE (slide.isEngaged (button));
        button.setToggleState (true, juce::dontSendNotification);
        EXPECT_TRUE (slide.isEngaged (button));
    }
} // namespace
