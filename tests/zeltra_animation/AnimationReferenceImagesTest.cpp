// Paints the logo, its button and the text animations in both appearances. With VARO_REFERENCE_IMAGES
// set to a folder the pictures are written there as PNGs for a person to look at; without it the test
// only checks that each picture shows something.
#include "PaintedImage.h"

#include <zeltra_animation/zeltra_animation.h>
#include <zeltra_font/zeltra_font.h>

namespace
{
    // One appearance to paint in. The name also goes into the picture's file name and the test's
    // name.
    struct Appearance
    {
        juce::String name;
        juce::Colour background, text, offText, labelText;
    };

    const std::vector<Appearance> appearances {
        { "light", juce::Colour (0xffe6e6e6), juce::Colour (0xff262626), juce::Colour (0xff434343), juce::Colour (0xff5424a1) },
        { "dark", juce::Colour (0xff1a1a1a), juce::Colour (0xffe6e6e6), juce::Colour (0xff999999), juce::Colour (0xffff7cbc) },
    };

    // Runs each test once per appearance. The tests tick the animations by calling timerCallback
    // themselves, so the pictures do not depend on real time.
    class ReferenceImages : public ::testing::TestWithParam<Appearance>
    {
    protected:
        // Paints the component over the appearance's background, checks whether anything shows,
        // and hands the picture on under a name that includes the appearance. The component needs
        // its bounds set first, as they give the image its size.
        void shoot (juce::Component& component, const juce::String& name, bool blankIsExpected = false)
        {
            const auto& appearance = GetParam();
            juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true, juce::SoftwareImageType());
            {
                // The inner scope destroys the graphics context, and so finishes the drawing,
                // before the pixels are read.
                juce::Graphics g (image);
                g.fillAll (appearance.background);
                component.paintEntireComponent (g, true);
            }

            // Passes when exactly one of the two is true: something is visible, or a blank picture
            // was expected.
            EXPECT_NE (showsSomething (image, appearance.background), blankIsExpected) << name;
            varo::test::writeReferenceImage (image, "animation-" + appearance.name + "-" + name);
        }

        // One pixel that differs from the background is enough. The comparison is exact, so even a
        // faint antialiased edge counts.
        static bool showsSomething (const juce::Image& image, juce::Colour background)
        {
            for (int y = 0; y < image.getHeight(); ++y)
                for (int x = 0; x < image.getWidth(); ++x)
                    if (image.getPixelAt (x, y) != background)
                        return true;

            return false;
        }

        void colour (juce::Component& component) const
        {
            const auto& appearance = GetParam();
            component.setColour (juce::TextButton::textColourOnId, appearance.text);
            component.setColour (juce::TextButton::textColourOffId, appearance.offText);
            component.setColour (juce::Label::textColourId, appearance.labelText);
        }
    };

    TEST_P (ReferenceImages, LogoAtChosenFrames)
    {
        zeltra::Animation::Logo logo;
        logo.setBounds (0, 0, 210, 210);

        // Counts on across the shots, so each shot adds just the missing ticks: going from frame
        // 30 to 60 takes 30 more. The shots must therefore be in ascending order.
        int frame = 0;

        for (const auto shot : { 0, 30, 60, 96, 110, 150 })
        {
            while (frame < shot)
            {
                logo.timerCallback();
                ++frame;
            }

            // Nothing is drawn before the first tick.
            shoot (logo, "logo-frame-" + juce::String (shot).paddedLeft ('0', 3), shot == 0);
        }
    }

    TEST_P (ReferenceImages, LogoButtonInItsThreeStates)
    {
        for (const auto size : { 20, 48, 170 })
        {
            // A new button for each size, so no state carries over from the size before.
            zeltra::Buttons::Zeltra button;
            colour (button);
            button.setBounds (0, 0, size, size);

            for (const auto& [state, name] : { std::pair { juce::Button::buttonNormal, "normal" },
                                               std::pair { juce::Button::buttonOver, "over" },
                                               std::pair { juce::Button::buttonDown, "down" } })
            {
                // Set directly, so no mouse event is needed to show the over and down looks.
                button.setState (state);
                shoot (button, "logo-button-" + juce::String (size) + "-" + name);
            }
        }
    }

    TEST_P (ReferenceImages, ScrollingCredits)
    {
        juce::StringArray names;
        for (int i = 1; i <= 15; ++i)
            names.add ("Developer " + juce::String (i));

        zeltra::Animation::ScrollingText credits (names);
        credits.font = juce::FontOptions (zeltra::Fonts::OpenSansRegular).withHeight (12.0f);
        credits.colour = GetParam().text;
        // Fifteen names at 12 pixels each make 180, more than the component's height of 100, so
        // the list cannot fit in view at once.
        credits.totalHeight = 15 * 12;
        credits.setBounds (0, 0, 200, 100);

        for (const auto ticks : { 0, 40, 200 })
        {
            // Each shot starts again from the top, so its tick count is absolute and not added to
            // the shot before, unlike in the logo test.
            credits.offset = 0;

            for (int i = 0; i < ticks; ++i)
                credits.timerCallback();

            shoot (credits, "scrolling-text-tick-" + juce::String (ticks));
        }
    }

    TEST_P (ReferenceImages, ScrambledText)
    {
        // A fixed seed, set before the text is made, keeps the random letters the same from run to
        // run.
        zeltra::Animation::Random::seed (12);
        zeltra::Animation::ScrambledText text (2.0f, 1.0f, 24);
        colour (text);
        text.setFont (juce::FontOptions (zeltra::Fonts::OpenSansSemiBold).withHeight (20.0f));
        text.setTexts ({ "tilt equaliser", "high pass", "low pass" }, true);
        text.setBounds (0, 0, 300, 40);

        // Runs on through the shots as in the logo test: the second shot, at tick 50, needs 49
        // more ticks.
        int tick = 0;

        for (const auto shot : { 1, 50, 60, 66, 72 })
        {
            while (tick < shot)
            {
                text.timerCallback();
                ++tick;
            }

            shoot (text, "scrambled-text-tick-" + juce::String (shot));
        }
    }

    // The appearance's name becomes the test's suffix, as in LogoAtChosenFrames/light. GoogleTest
    // accepts only letters, digits and underscores there, and each name must be unique.
    INSTANTIATE_TEST_SUITE_P (BothAppearances,
                              ReferenceImages,
                              ::testing::ValuesIn (appearances),
                              [] (const auto& info) { return info.param.name.toStdString(); });
} // namespace
