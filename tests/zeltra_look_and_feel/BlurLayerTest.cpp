/*
 * Checks the melatonin blur at three levels: boxBlur working in place on an image, CachedBlur
 * keeping the result for a source image, and drop and inner shadows rendered from a path. The
 * image tests build small software images and read their alpha back. The shadow tests draw through
 * paint() and probe single pixels, at positions worked out from the shape's edges, the shadow's
 * offset and the reach given by blur::extent. Blur counters tell a reused result from a new one.
 */
#include "LookAndFeelTestSupport.h"

namespace
{
    using varo::test::paint;

    // Adds up the alpha of the whole image, which a blur should spread but not change. A 20 by 20
    // opaque square gives 400 * 255 = 102000, so the 1 % tolerance in the mass test is 1020.
    juce::int64 alphaSum (const juce::Image& image)
    {
        juce::int64 sum = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                sum += image.getPixelAt (x, y).getAlpha();

        return sum;
    }

    // A transparent single-channel image with one opaque square. Filling with white writes 255
    // into the channel, which getPixelAt then reports as alpha.
    juce::Image squareMask (int size, juce::Rectangle<int> square)
    {
        juce::Image image (juce::Image::SingleChannel, size, size, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.fillRect (square);
        return image;
    }

    TEST (BoxBlur, RadiusZeroLeavesTheImageAsItIs)
    {
        auto image = squareMask (32, { 10, 10, 8, 8 });
        // A plain copy of a juce::Image shares its pixels, and the in-place blur would then change
        // both sides of the comparison.
        const auto before = image.createCopy();
        melatonin::blur::boxBlur (image, 0.0f);

        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                ASSERT_EQ (image.getPixelAt (x, y), before.getPixelAt (x, y));
    }

    TEST (BoxBlur, KeepsTheMassAndSpreadsNoFurtherThanItsExtent)
    {
        for (const auto radius : { 2.0f, 4.0f, 8.0f, 16.0f })
        {
            SCOPED_TRACE (radius);
            // The square covers 40 to 60 in an image of 100, leaving a margin of 40 on every side
            // so that the blur has room to spread without losing mass at the border.
            const juce::Rectangle<int> square (40, 40, 20, 20);
            auto image = squareMask (100, square);
            const auto before = alphaSum (image);
            melatonin::blur::boxBlur (image, radius);

            // Rounding per pass costs at most a few levels per pixel.
            EXPECT_NEAR ((double) alphaSum (image), (double) before, (double) before * 0.01);

            const auto reach = melatonin::blur::extent (radius);
            EXPECT_GT (image.getPixelAt (square.getX() - reach / 2, 50).getAlpha(), 0);
            EXPECT_EQ (image.getPixelAt (square.getX() - reach - 1, 50).getAlpha(), 0);
            // getBottom() is already the first row below the square, so adding reach lands reach +
            // 1 pixels outside, the same distance as getX() - reach - 1 on the left.
            EXPECT_EQ (image.getPixelAt (50, square.getBottom() + reach).getAlpha(), 0);
            // The edge pixel has to lose some alpha, or a blur that does nothing would pass the
            // mass check.
            EXPECT_LT (image.getPixelAt (square.getX(), 50).getAlpha(), 255);
        }
    }

    TEST (BoxBlur, KeepsPremultipliedColourValid)
    {
        juce::Image image (juce::Image::ARGB, 40, 40, true, juce::SoftwareImageType());
        {
            // The Graphics object gets its own scope so that drawing is finished before the blur
            // works on the pixels.
            juce::Graphics g (image);
            g.setColour (juce::Colour (0x80ff7cbc));
            g.fillEllipse (10.0f, 10.0f, 20.0f, 20.0f);
        }
        melatonin::blur::boxBlur (image, 8.0f);

        const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);

        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
            {
                // Reads the stored premultiplied values. getPixelAt would undo the
                // premultiplication and hide a colour that exceeds its alpha. Red is the tightest
                // case here: 0xff at alpha 0x80 is stored as 0x80, equal to the alpha, so uneven
                // rounding between channels would show.
                const auto* p = reinterpret_cast<const juce::PixelARGB*> (data.getPixelPointer (x, y));
                ASSERT_LE (p->getRed(), p->getAlpha());
                ASSERT_LE (p->getBlue(), p->getAlpha());
            }
    }

    TEST (CachedBlur, AnswersTheSameImageFromItsCache)
    {
        melatonin::CachedBlur blur (16);
        const auto source = squareMask (64, { 20, 20, 24, 24 });

        const auto first = blur.render (source);
        const auto second = blur.render (source);

        EXPECT_EQ (blur.getBlurCount(), 1);
        // Comparing two juce::Image objects asks whether they share the same pixel data, not
        // whether their contents match.
        EXPECT_TRUE (first == second) << "the cached result is handed out again";
        EXPECT_EQ (source.getPixelAt (20, 20).getAlpha(), 255) << "the source is never blurred in place";
        EXPECT_LT (first.getPixelAt (20, 20).getAlpha(), 255);

        // The copy has equal pixels but its own pixel data, so the cache goes by the image's
        // identity. The blur runs again and gives the same values.
        const auto copy = source.createCopy();
        const auto third = blur.render (copy);
        EXPECT_EQ (blur.getBlurCount(), 2) << "another image is blurred anew";
        EXPECT_EQ (third.getPixelAt (32, 20), first.getPixelAt (32, 20));
    }

    TEST (CachedBlur, AnInvalidImageGivesAnInvalidResult)
    {
        melatonin::CachedBlur blur (12);
        EXPECT_FALSE (blur.render ({}).isValid());
        EXPECT_EQ (blur.getBlurCount(), 0);
    }

    juce::Path squarePath (float x, float y, float side)
    {
        juce::Path path;
        path.addRectangle (x, y, side, side);
        return path;
    }

    TEST (DropShadow, FallsInTheDirectionOfItsOffsetAndNoFurtherThanTheBlurReaches)
    {
        melatonin::DropShadow shadow ({ juce::Colours::black, 8, { 0, 6 }, 0, false });
        const auto square = squarePath (30.0f, 30.0f, 40.0f);
        const auto painting = paint (100, 100, [&] (juce::Graphics& g) { shadow.render (g, square); });
        // The square spans 30 to 70, and the offset of 6 moves the shadow to 36 to 76 vertically.
        // The limits below are measured from those shifted edges, one pixel past the reach;
        // horizontally the edge stays at 30.
        const auto reach = melatonin::blur::extent (8.0f);

        // Row 72 lies 4 pixels inside the shifted shadow's lower edge, row 28 lies 8 pixels above
        // its upper one.
        EXPECT_GT (painting.pixel (50, 72).getAlpha(), painting.pixel (50, 28).getAlpha()) << "more shadow below than above";
        EXPECT_GT (painting.pixel (50, 70 + 6 + reach / 2).getAlpha(), 0) << "it reaches beyond the shape";
        EXPECT_EQ (painting.pixel (50, 70 + 6 + reach + 1).getAlpha(), 0);
        EXPECT_EQ (painting.pixel (50, 30 + 6 - reach - 1).getAlpha(), 0);
        EXPECT_EQ (painting.pixel (30 - reach - 1, 56).getAlpha(), 0);
        EXPECT_EQ (painting.pixel (50, 56).getAlpha(), 255) << "fully dark well inside the shape";
    }

    TEST (DropShadow, SpreadGrowsTheShadow)
    {
        melatonin::DropShadow plain ({ juce::Colours::black, 4, {}, 0, false });
        // Only the spread differs from the plain shadow, so a larger count can come from nothing
        // else.
        melatonin::DropShadow spread ({ juce::Colours::black, 4, {}, 6, false });
        const auto square = squarePath (30.0f, 30.0f, 40.0f);
        const auto a = paint (100, 100, [&] (juce::Graphics& g) { plain.render (g, square); });
        const auto b = paint (100, 100, [&] (juce::Graphics& g) { spread.render (g, square); });

        EXPECT_GT (b.countOpaque ({ 0, 0, 100, 100 }, 128), a.countOpaque ({ 0, 0, 100, 100 }, 128));
    }

    TEST (InnerShadow, StaysInsideThePathAndDarkensTheEdgeFacingAwayFromItsOffset)
    {
        melatonin::InnerShadow shadow ({ juce::Colours::black, 8, { 0, 6 }, 0, false });
        // The parameters were given with inner set to false; InnerShadow turns it on itself.
        ASSERT_TRUE (shadow.getParameters().front().inner);

        juce::Path circle;
        circle.addEllipse (20.0f, 20.0f, 60.0f, 60.0f);
        const auto painting = paint (100, 100, [&] (juce::Graphics& g) { shadow.render (g, circle); });

        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
            {
                // The bounds are grown by a pixel so that the antialiased rim of the circle does
                // not count as outside.
                if (! circle.getBounds().expanded (1.0f).contains ((float) x, (float) y))
                {
                    ASSERT_EQ (painting.pixel (x, y).getAlpha(), 0) << x << ", " << y;
                }
            }

        // The circle runs from 20 to 80, so these two probes lie 3 and 4 pixels inside its edges.
        // The offset moves the shadow down, over the upper edge and away from the lower one.
        EXPECT_GT (painting.pixel (50, 23).getAlpha(), 100) << "the upper inside edge is in shadow";
        EXPECT_LT (painting.pixel (50, 76).getAlpha(), 10) << "the lower inside edge barely is";
        EXPECT_EQ (painting.pixel (50, 50).getAlpha(), 0);
    }

    TEST (PathShadows, BlurAgainOnlyWhenThePathOrTheScaleChanges)
    {
        melatonin::InnerShadow inner ({ juce::Colours::black, 4, { 0, 2 }, 0, false });
        melatonin::DropShadow drop ({ juce::Colours::black, 8, { 0, 6 }, 0, false });
        // Draws both shadows in one painting, so each call gives either counter at most one new
        // path or scale to react to.
        const auto renderBoth = [&] (const juce::Path& path, float scale) {
            return paint (
                100,
                100,
                [&] (juce::Graphics& g) {
                    drop.render (g, path);
                    inner.render (g, path);
                },
                scale);
        };

        const auto square = squarePath (30.0f, 30.0f, 40.0f);
        const auto first = renderBoth (square, 1.0f);
        // A newly built path with the same coordinates: the shadows must recognise the shape, not
        // the Path object.
        const auto again = renderBoth (squarePath (30.0f, 30.0f, 40.0f), 1.0f);

        EXPECT_EQ (drop.getBlurCount(), 1);
        EXPECT_EQ (inner.getBlurCount(), 1);

        for (int y = 0; y < 100; y += 3)
            for (int x = 0; x < 100; x += 3)
                ASSERT_EQ (first.pixel (x, y), again.pixel (x, y));

        renderBoth (squarePath (31.0f, 30.0f, 40.0f), 1.0f);
        EXPECT_EQ (drop.getBlurCount(), 2);
        EXPECT_EQ (inner.getBlurCount(), 2);

        // The path is the one just drawn, so the third blur is due to the scale alone.
        const auto doubled = renderBoth (squarePath (31.0f, 30.0f, 40.0f), 2.0f);
        EXPECT_EQ (drop.getBlurCount(), 3);
        EXPECT_EQ (inner.getBlurCount(), 3);
        EXPECT_EQ (doubled.image.getWidth(), 200);
        // At scale 2 this pixel is (50, 73) in the path's coordinates, 3 pixels below the square's
        // bottom edge at 70.
        EXPECT_GT (doubled.pixel (100, 146).getAlpha(), 0) << "the shadow is drawn at the display's density";
    }
} // namespace
