// Paints the seven-segment read-out box in its three modes in both appearances. With
// VARO_REFERENCE_IMAGES set to a folder, the images are written there as PNGs for a person to look at;
// without it the test only checks that every box paints something.
#include "LookAndFeelTestSupport.h"

#include <SevenSegmentDisplay.h>

namespace
{
    using SevenSegment = zeltra::LookAndFeel::SevenSegment;
    using Scheme = varo::test::SevenSegmentScheme;

    // Compares exactly and returns at the first pixel that differs, so only an image left entirely
    // in the background colour gives false.
    bool differsFrom (const juce::Image& image, juce::Colour background)
    {
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y) != background)
                    return true;

        return false;
    }

    // Gives each picture its own look-and-feel and slider, so no mode, digit count or strip
    // carries over from the shot before.
    TEST (ReferenceImagesOfSevenSegment, TheReadOutBoxInItsThreeModes)
    {
        struct Shot
        {
            const char* name;
            int mode, integerDigits, decimals;
            // Stays in hertz in the kilohertz shots too, as the look-and-feel does the scaling:
            // 1500 with two integer digits and two decimals reads 1.50.
            double hz;
            // Defaults to true, so only the disabled shot at the end of the table has to name it.
            bool enabled = true;
        };

        // The digits the frequency box gives each mode.
        const std::vector<Shot> shots { { "note-440", SevenSegment::noteMode, 5, 0, 440.0 },
                                        { "note-1000", SevenSegment::noteMode, 5, 0, 1000.0 },
                                        { "hz-440", SevenSegment::hertzMode, 5, 0, 440.0 },
                                        { "hz-12345", SevenSegment::hertzMode, 5, 0, 12345.0 },
                                        { "khz-1500", SevenSegment::kilohertzMode, 2, 2, 1500.0 },
                                        { "khz-20000", SevenSegment::kilohertzMode, 2, 2, 20000.0 },
                                        { "hz-440-disabled", SevenSegment::hertzMode, 5, 0, 440.0, false } };

        for (const auto& scheme : Scheme::both())
        {
            SCOPED_TRACE (scheme.name);

            for (const auto& shot : shots)
            {
                constexpr int width = 180, height = 80;
                // Declared before the slider that uses it, so it is destroyed after it.
                SevenSegment segment (scheme.segments, zeltra::Fonts::Segment);
                segment.setMode (shot.mode);
                segment.setIntegerDigits (shot.integerDigits);
                segment.setDecimals (shot.decimals);
                // The strip is made for the very size the box gets below. Both read the same two
                // constants, so they stay in step.
                segment.setBackgroundImage (scheme.makeDisplayStrip (width, height));

                juce::Slider box (juce::Slider::LinearHorizontal, juce::Slider::TextBoxBelow);
                box.setLookAndFeel (&segment);
                // Sliders clamp to their range, so the shots must lie within 5 and 20000 to show
                // the number in their name; khz-20000 sits on the upper limit.
                box.setRange (5.0, 20000.0, 0.1);
                box.setValue (shot.hz, juce::dontSendNotification);
                box.setEnabled (shot.enabled);
                box.setSize (width, height);

                juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
                {
                    // The block ends the Graphics before the image is compared and written.
                    juce::Graphics g (image);
                    g.fillAll (scheme.window);
                    box.paintEntireComponent (g, true);
                }

                EXPECT_TRUE (differsFrom (image, scheme.window)) << shot.name << " painted nothing";
                varo::test::writeReferenceImage (image, scheme.name + "-seven-segment-" + shot.name);
                box.setLookAndFeel (nullptr);
            }
        }
    }
} // namespace
