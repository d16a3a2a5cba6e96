// Pictures in pages of their own: drawn, read and copied as software images are, and their pages go
// back to the system with the last image that shows them.
#include <PaintedImage.h>
#include <zeltra_graphics/zeltra_graphics.h>

#include <gtest/gtest.h>

namespace
{
    using zeltra::Graphics::MappedImageType;

    // Covers blended gradient colours, partly covered edge pixels and a translucent line, all
    // placed relative to the image's size, so two images of one size get the same drawing. The
    // graphics context ends with the function, before a caller reads pixels. At 1 × 1 the reduced
    // ellipse has no area left.
    void drawSomething (juce::Image& image)
    {
        juce::Graphics g (image);
        g.setGradientFill (juce::ColourGradient (juce::Colours::orange, 0.0f, 0.0f, juce::Colours::transparentBlack, (float) image.getWidth(), (float) image.getHeight(), false));
        g.fillEllipse (image.getBounds().toFloat().reduced (2.5f, 1.5f));
        g.setColour (juce::Colours::white.withAlpha (0.7f));
        g.drawLine (0.0f, 0.0f, (float) image.getWidth(), (float) image.getHeight(), 1.5f);
    }

    TEST (MappedImage, DrawsReadsAndCopiesAsASoftwareImageDoes)
    {
        // Padding shows in the row lengths: 257 RGB pixels take 771 bytes and are padded to 772,
        // 511 single-channel pixels are padded to 512. Code that took width times pixel size as
        // the row length would read shifted rows.
        struct Case
        {
            juce::Image::PixelFormat format;
            int width, height;
        };

        // Below and above the size that is mapped, odd widths (rows padded to four bytes), every format.
        for (const auto& c : { Case { juce::Image::ARGB, 13, 9 },
                               Case { juce::Image::ARGB, 301, 77 },
                               Case { juce::Image::RGB, 257, 65 },
                               Case { juce::Image::SingleChannel, 511, 63 },
                               Case { juce::Image::SingleChannel, 1, 1 } })
        {
            SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height) + " format " + juce::String ((int) c.format));
            juce::Image software (c.format, c.width, c.height, true, juce::SoftwareImageType());
            juce::Image mapped (c.format, c.width, c.height, true, MappedImageType());
            // The type must be reported for small images too, since copies are made through it.
            EXPECT_EQ (mapped.getPixelData()->createType()->getTypeID(), MappedImageType().getTypeID());
            EXPECT_EQ (varo::test::countDifferingPixels (mapped, software), 0) << "made clear";

            drawSomething (software);
            drawSomething (mapped);
            EXPECT_EQ (varo::test::countDifferingPixels (mapped, software), 0);

            // Copies, parts and conversions stay in pages of their own and keep the pixels.
            const auto copy = mapped.createCopy();
            // The second drawing changes the original's pixels, as its line is translucent. The
            // copy has to be taken before it, and from here on the copy, not the original, is what
            // matches the software image.
            drawSomething (mapped);
            EXPECT_EQ (copy.getPixelData()->createType()->getTypeID(), MappedImageType().getTypeID());
            EXPECT_EQ (varo::test::countDifferingPixels (copy, software), 0) << "a copy is not drawn into with the original";

            // The lower limit of 1 keeps the part from being empty in the 1 × 1 case, where half
            // the width is 0. For 13 × 9 the part starts at (4, 2) and measures 6 × 4.
            const auto part = juce::Rectangle<int> (c.width / 3, c.height / 4, juce::jmax (1, c.width / 2), juce::jmax (1, c.height / 2));
            EXPECT_EQ (varo::test::countDifferingPixels (copy.getClippedImage (part).createCopy(), software.getClippedImage (part).createCopy()), 0);
            EXPECT_EQ (varo::test::countDifferingPixels (copy.convertedToFormat (juce::Image::ARGB), software.convertedToFormat (juce::Image::ARGB)), 0);
        }
    }

    TEST (MappedImage, ThePagesGoWithTheLastImageThatShowsThem)
    {
#if ! (JUCE_LINUX || JUCE_BSD)
        GTEST_SKIP() << "mapped only where the heap is glibc's";
#endif
        // The count covers every mapped image alive, so the test compares differences from this
        // starting value.
        const auto before = zeltra::Graphics::getMappedPixelBytes();
        {
            juce::Image large (juce::Image::ARGB, 200, 100, false, MappedImageType());
            const auto held = zeltra::Graphics::getMappedPixelBytes() - before;
            // The count is of pixel bytes, 80,000 here, not rounded up to whole pages.
            EXPECT_EQ (held, 200u * 100u * 4u);
            EXPECT_EQ (large.getPixelAt (120, 60).getARGB(), 0u) << "pages come cleared even when not asked";

            const auto part = large.getClippedImage ({ 10, 10, 20, 20 });
            // Drops the original handle only; the clipped part still refers to the same pixel
            // data.
            large = {};
            EXPECT_EQ (zeltra::Graphics::getMappedPixelBytes() - before, held) << "a part still shows them";

            juce::Image small (juce::Image::ARGB, 16, 16, true, MappedImageType());
            EXPECT_EQ (zeltra::Graphics::getMappedPixelBytes() - before, held) << "a small image lies on the heap";

            // A component's own picture is mapped only from a larger size on, and so are its copies.
            const MappedImageType own (MappedImageType::ownPictureMinimum);
            juce::Image medium (juce::Image::ARGB, 100, 100, true, own);
            EXPECT_EQ (zeltra::Graphics::getMappedPixelBytes() - before, held);
            juce::Image largeOwn (juce::Image::ARGB, 200, 200, true, own);
            EXPECT_EQ (zeltra::Graphics::getMappedPixelBytes() - before, held + 200u * 200u * 4u);
            // Copying goes through the type of the pixel data, which therefore has to carry the
            // minimum along.
            const auto copy = medium.createCopy();
            EXPECT_EQ (zeltra::Graphics::getMappedPixelBytes() - before, held + 200u * 200u * 4u) << "a copy keeps its original's minimum";
        }
        // Read after the inner block, whose end destroys the remaining images.
        EXPECT_EQ (zeltra::Graphics::getMappedPixelBytes(), before);
    }
} // namespace
