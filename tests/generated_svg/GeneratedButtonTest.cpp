/*
 * Compiles two generated button headers and checks that their buttons draw the same pixels as the
 * SVG drawings they were made from. The drawing tests render the button's image and the directly
 * read drawing at the same size and count the pixels that differ. The other tests read the headers
 * as text, for the length of their literals and for placeholders left in the code.
 */
#include <gtest/gtest.h>
#include <zeltra_core/zeltra_core.h>

#include "FixtureButton.h"
#include "LargeFixtureButton.h"

#include <CppLiterals.h>

namespace
{
    // The image starts out transparent, so a pixel the drawing doesn't touch keeps alpha 0; the
    // check of the even-odd hole relies on that.
    juce::Image render (const juce::Drawable& drawable)
    {
        juce::Image image (juce::Image::ARGB, 100, 100, true);
        juce::Graphics g (image);
        zeltra::SVG::draw (g, drawable, { 0, 0, 100, 100 });
        return image;
    }

    // How many pixels the button's image and the drawing read directly differ in.
    int differingPixels (const juce::Drawable& generated, const char* fixture)
    {
        // A fixture that can't be read or parsed gives -1, which no count of pixels can be, so the
        // callers' comparison with 0 fails instead of passing on nothing.
        const auto direct = zeltra::SVG::readDrawing (juce::File (fixture));
        if (direct == nullptr)
            return -1;
        const auto expected = juce::Drawable::createFromSVG (*direct);
        if (expected == nullptr)
            return -1;

        // Both sides go through the same render call, so scaling and antialiasing are alike and
        // the comparison can be exact.
        const auto a = render (generated), b = render (*expected);
        auto differing = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                differing += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
        return differing;
    }

    TEST (GeneratedButton, DrawsWhatTheDrawingItselfDraws)
    {
        varo::generated::FixtureButton button;
        const auto* generated = button.getNormalImage();
        ASSERT_NE (generated, nullptr) << "the embedded text parses back";
        EXPECT_EQ (differingPixels (*generated, VARO_SVG_FIXTURE), 0);

        const auto a = render (*generated);
        EXPECT_EQ (a.getPixelAt (20, 15).getAlpha(), 255) << "the frame";
        EXPECT_EQ (a.getPixelAt (50, 30).getAlpha(), 0) << "the even-odd hole";
        EXPECT_EQ (a.getPixelAt (80, 80).getAlpha(), 255) << "the circle";
    }

    TEST (GeneratedButton, ADrawingAbove64KBDrawsTheSame)
    {
        // A smaller fixture would pass without testing a long drawing, so its size is checked
        // first.
        ASSERT_GT (juce::File (VARO_SVG_LARGE_FIXTURE).getSize(), 65536);
        varo::generated::LargeFixtureButton button;
        const auto* generated = button.getNormalImage();
        ASSERT_NE (generated, nullptr);
        EXPECT_EQ (differingPixels (*generated, VARO_SVG_LARGE_FIXTURE), 0);
        EXPECT_EQ (render (*generated).getPixelAt (80, 85).getAlpha(), 255) << "the circle after the long path";
    }

    // The Windows compiler refuses a literal token above 16 380 bytes (C2026) and a joined literal above
    // 65 535 (C1091); these headers are built for it too.
    TEST (GeneratedButton, NoLiteralReachesTheWindowsCompilersLimits)
    {
        for (const auto* path : { VARO_SVG_GENERATED_HEADER, VARO_SVG_LARGE_GENERATED_HEADER })
        {
            SCOPED_TRACE (path);
            const auto header = juce::File (path).loadFileAsString();
            const varo::test::CppLiterals literals (header);
            // With no literal found, both limits below would hold trivially.
            EXPECT_GT (literals.runs, 0u);
            EXPECT_LE (literals.longestToken, 16380u);
            EXPECT_LE (literals.longestJoined, (size_t) zeltra::SVG::maximumJoinedLiteralBytes);
        }

        EXPECT_GT (juce::File (VARO_SVG_LARGE_GENERATED_HEADER).loadFileAsString().indexOf ("juce::String::fromUTF8 ("), 0) << "the long path is joined at run time";
    }

    TEST (GeneratedButton, HeaderFillsOnlyItsOwnPlaceholders)
    {
        const auto header = juce::File (VARO_SVG_GENERATED_HEADER).loadFileAsString();

        EXPECT_TRUE (header.startsWith ("/**\n"));
        // Both searches give the same position only if the first mention of the namespace is
        // directly followed by a line break and its opening brace.
        EXPECT_EQ (header.indexOf ("namespace varo::generated\n{"), header.indexOf ("namespace varo::generated"));
        EXPECT_TRUE (header.contains ("} /** namespace varo::generated */"));
        EXPECT_TRUE (header.contains ("JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FixtureButton)"));

        // The drawing's own "%%class%%" is text inside the literal, never a name in the code.
        EXPECT_EQ (header.indexOf ("%%"), header.indexOf ("%%class%%"));
        EXPECT_EQ (header.indexOf ("%%class%%"), header.lastIndexOf ("%%class%%"));
        // This also covers a missing placeholder: the searches above would then agree on -1, but
        // -1 is never greater than the position of the literal's opening.
        EXPECT_GT (header.indexOf ("%%class%%"), header.indexOf ("R\"ZeltraSVG("));
        EXPECT_GT (header.indexOf ("\n        R\"ZeltraSVG("), 0) << "the long drawing is split into several literals";
    }
} // namespace
