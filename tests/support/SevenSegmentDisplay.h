#pragma once

#include <juce_graphics/juce_graphics.h>

namespace varo::test
{
    /** The colours the seven-segment pictures are painted in, as the product's light and dark
        appearances give them. */
    struct SevenSegmentScheme
    {
        juce::String name;
        juce::Colour window, display, segments;

        static std::vector<SevenSegmentScheme> both()
        {
            return { { "light", juce::Colour (0xffe6e6e6), juce::Colour (0xffcccccc), juce::Colour (0xff5424a1) },
                     { "dark", juce::Colour (0xff1a1a1a), juce::Colour (0xff212121), juce::Colour (0xffff7cbc) } };
        }

        /** The display's two frames, each as high as the box: the disabled one above the enabled one. */
        juce::Image makeDisplayStrip (int width, int height) const
        {
            juce::Image strip (juce::Image::ARGB, width, 2 * height, true, juce::SoftwareImageType());
            juce::Graphics g (strip);

            for (const auto& [frame, colour] : { std::pair { 0, display.withMultipliedAlpha (0.5f) }, std::pair { 1, display } })
            {
                const auto area = juce::Rectangle<float> (0.0f, (float) (frame * height), (float) width, (float) height).reduced (2.0f);
                g.setColour (colour);
                g.fillRoundedRectangle (area, 6.0f);
                g.setColour (segments.withAlpha (0.3f));
                g.drawRoundedRectangle (area, 6.0f, 1.0f);
            }

            return strip;
        }
    };
} // namespace varo::test
