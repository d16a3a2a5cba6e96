// Paints the seven-segment read-out box in its three modes in both appearances. With
// VARO_REFERENCE_IMAGES set to a folder, the images are written there as PNGs for a person to look at;
// without it the test only checks that every box paints something.
#include "LookAndFeelTestSupport.h"

namespace
{
    using SevenSegment = zeltra::LookAndFeel::SevenSegment;

    struct Scheme
    {
        juce::String name;
        juce::Colour window, display, segments;

        static std::vector<Scheme> both()
        {
            return { { "light", juce::Colour (0xffe6e6e6), juce::Colour (0xffcccccc), juce::Colour (0xff5424a1) },
                     { "dark", juce::Colour (0xff1a1a1a), juce::Colour (0xff212121), juce::Colour (0xffff7cbc) } };
        }
    };

    /** The display's two frames, each as high as the box: the disabled one above the enabled one. */
    juce::Image makeDisplayStrip (const Scheme& scheme, int width, int height)
    {
        juce::Image strip (juce::Image::ARGB, width, 2 * height, true, juce::SoftwareImageType());
        juce::Graphics g (strip);

        for (const auto& [frame, colour] : { std::pair { 0, scheme.display.withMultipliedAlpha (0.5f) }, std::pair { 1, scheme.display } })
        {
            const auto area = juce::Rectangle<float> (0.0f, (float) (frame * height), (float) width, (float) height).reduced (2.0f);
            g.setColour (colour);
            g.fillRoundedRectangle (area, 6.0f);
            g.setColour (scheme.segments.withAlpha (0.3f));
            g.drawRoundedRectangle (area, 6.0f, 1.0f);
        }

        return strip;
    }

    bool differsFrom (const juce::Image& image, juce::Colour background)
    {
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y) != background)
                    return true;

        return false;
    }

    TEST (ReferenceImagesOfSevenSegment, TheReadOutBoxInItsThreeModes)
    {
        struct Shot
        {
            const char* name;
            int mode, integerDigits, decimals;
            double hz;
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
                SevenSegment segment (scheme.segments, zeltra::Fonts::Segment);
                segment.setMode (shot.mode);
                segment.setIntegerDigits (shot.integerDigits);
                segment.setDecimals (shot.decimals);
                segment.setBackgroundImage (makeDisplayStrip (scheme, width, height));

                juce::Slider box (juce::Slider::LinearHorizontal, juce::Slider::TextBoxBelow);
                box.setLookAndFeel (&segment);
                box.setRange (5.0, 20000.0, 0.1);
                box.setValue (shot.hz, juce::dontSendNotification);
                box.setEnabled (shot.enabled);
                box.setSize (width, height);

                juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
                {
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
