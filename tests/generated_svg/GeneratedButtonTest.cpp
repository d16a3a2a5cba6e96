/*
 * Compares a generated button class with the drawing it was made from. One test renders both the
 * class's embedded image and the directly read drawing and counts differing pixels; the other
 * reads the generated header as text and checks where its names and literals stand.
 */
#include <gtest/gtest.h>
#include <zeltra_core/zeltra_core.h>

#include "FixtureButton.h"

namespace
{
    // The image starts out transparent, so a pixel that the drawing leaves alone keeps alpha 0.
    juce::Image render (const juce::Drawable& drawable)
    {
        juce::Image image (juce::Image::ARGB, 100, 100, true);
        juce::Graphics g (image);
        zeltra::SVG::draw (g, drawable, { 0, 0, 100, 100 });
        return image;
    }

    TEST (GeneratedButton, DrawsWhatTheDrawingItselfDraws)
    {
        varo::generated::FixtureButton button;
        const auto* generated = button.getNormalImage();
        ASSERT_NE (generated, nullptr) << "the embedded text parses back";

        const auto direct = zeltra::SVG::readDrawing (juce::File (VARO_SVG_FIXTURE));
        ASSERT_NE (direct, nullptr);
        const auto expected = juce::Drawable::createFromSVG (*direct);
        ASSERT_NE (expected, nullptr);

        const auto a = render (*generated), b = render (*expected);
        auto differing = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                differing += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;

        EXPECT_EQ (differing, 0);
        // Two blank images would also match each other, so these three pixels prove that something
        // was drawn and the hole stayed open.
        EXPECT_EQ (a.getPixelAt (20, 15).getAlpha(), 255) << "the frame";
        EXPECT_EQ (a.getPixelAt (50, 30).getAlpha(), 0) << "the even-odd hole";
        EXPECT_EQ (a.getPixelAt (80, 80).getAlpha(), 255) << "the circle";
    }

    TEST (GeneratedButton, HeaderFillsOnlyItsOwnPlaceholders)
    {
        const auto header = juce::File (VARO_SVG_GENERATED_HEADER).loadFileAsString();

        EXPECT_TRUE (header.startsWith ("/**\n"));
        // Equal positions mean that the first mention of the namespace is the one that opens it.
        // If the opening were missing, the left side would be -1.
        EXPECT_EQ (header.indexOf ("namespace varo::generated\n{"), header.indexOf ("namespace varo::generated"));
        EXPECT_TRUE (header.contains ("} /** namespace varo::generated */"));
        EXPECT_TRUE (header.contains ("JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FixtureButton)"));

        // The drawing's own "%%class%%" is text inside the literal, never a name in the code.
        EXPECT_EQ (header.indexOf ("%%"), header.indexOf ("%%class%%"));
        // First and last position agree, so the text occurs once.
        EXPECT_EQ (header.indexOf ("%%class%%"), header.lastIndexOf ("%%class%%"));
        EXPECT_GT (header.indexOf ("%%class%%"), header.indexOf ("R\"ZeltraSVG("));
        EXPECT_GT (header.indexOf ("\n        R\"ZeltraSVG("), 0) << "the long drawing is split into several literals";
    }
} // namespace
