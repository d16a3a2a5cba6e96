/*
 * Checks that inner shadows share their blurred masks through one store, by rendering a fixed
 * circle and reading how many masks the store made. Masks are counted apart from their coloured
 * copies, so sharing across colours can be told from sharing of the finished picture. The fixture
 * empties the store first, because the counts are compared as absolute numbers.
 */
#include "HostWorkerThread.h"
#include "PaintedImage.h"

#include <zeltra_graphics/zeltra_graphics.h>

#include <gtest/gtest.h>

namespace
{
    using zeltra::Graphics::ColouredShadowMaskKey;
    using zeltra::Graphics::ShadowMaskKey;
    using zeltra::Graphics::SharedInnerShadow;
    using zeltra::Graphics::SharedStore;

    // Spans 20 to 80 on both axes, leaving a margin of 20 within the 100 × 100 canvas.
    juce::Path circle()
    {
        juce::Path path;
        path.addEllipse (20.0f, 20.0f, 60.0f, 60.0f);
        return path;
    }

    // Through JUCE's software renderer, as a component's cached image paints.
    juce::Image paintInSoftware (SharedInnerShadow& shadow, float scale = 1.0f)
    {
        juce::Image image (juce::Image::ARGB, juce::roundToInt (100.0f * scale), juce::roundToInt (100.0f * scale), true, juce::SoftwareImageType());
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        shadow.render (g, circle());
        return image;
    }

    // Walks the area of a only, so the bounds are compared as well: a larger b would otherwise
    // pass.
    bool samePixels (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return a.getBounds() == b.getBounds();
    }

    class SharedShadowTest : public ::testing::Test
    {
    protected:
        // The store is one instance shared by all its holders, including the shadows under test.
        SharedShadowTest() { store->clear(); }

        juce::SharedResourcePointer<SharedStore> store;
    };

    TEST_F (SharedShadowTest, ShadowsOfTwoEditorsBlurOneMaskPerShapeLayerAndScale)
    {
        // As two look-and-feel instances of two editors would: the second blurs nothing.
        SharedInnerShadow first ({ juce::Colours::black, 8, { 0, 6 }, 0, false });
        // Differs from the first only in colour, which is not part of the mask's key.
        SharedInnerShadow second ({ juce::Colours::red, 8, { 0, 6 }, 0, false });
        const auto a = paintInSoftware (first);
        const auto b = paintInSoftware (second);
        EXPECT_EQ (store->getMadeCount<ShadowMaskKey>(), 1);
        EXPECT_EQ (store->getMadeCount<ColouredShadowMaskKey>(), 2) << "one coloured copy per colour";
        // The instance's own count rises even for a mask the store already had; the store's count
        // shows the work that was shared.
        EXPECT_EQ (second.getBlurCount(), 1);
        // Three pixels below the circle's top edge, where the offset of 6 downwards puts the
        // shadow.
        EXPECT_EQ (a.getPixelAt (50, 23).getAlpha(), b.getPixelAt (50, 23).getAlpha());
        EXPECT_GT (b.getPixelAt (50, 23).getRed(), b.getPixelAt (50, 23).getGreen()) << "each in its own colour";

        // A context that resamples, at the same scale and on whole pixels, takes the same mask.
        varo::test::paint (100, 100, [&] (juce::Graphics& g) { SharedInnerShadow ({ juce::Colours::black, 8, { 0, 6 }, 0, false }).render (g, circle()); });
        EXPECT_EQ (store->getMadeCount<ShadowMaskKey>(), 1);

        // Another offset or scale is another mask.
        SharedInnerShadow lower ({ juce::Colours::black, 8, { 0, 3 }, 0, false });
        paintInSoftware (lower);
        paintInSoftware (first, 2.0f);
        // One mask for the original, one for the offset of 3 and one for scale 2.
        EXPECT_EQ (store->getMadeCount<ShadowMaskKey>(), 3);
        // The first shadow was rendered at scales 1 and 2.
        EXPECT_EQ (first.getBlurCount(), 2);
    }

    TEST_F (SharedShadowTest, OffTheMessageThreadDrawsTheSameAndKeepsNothing)
    {
        const melatonin::ShadowParameters layer { juce::Colours::black.withAlpha (0.4f), 8, { 0, 6 }, 0, false };
        juce::Image elsewhere;
        // The image is captured by reference and outlives the shadow, which is destroyed on the
        // worker thread.
        ASSERT_TRUE (varo::test::runOnHostWorkerThread ([&] {
            SharedInnerShadow shadow (layer);
            elsewhere = paintInSoftware (shadow, 1.5f);
        }));
        // Has to be checked before the rendering below, which fills the store from the message
        // thread.
        EXPECT_EQ (store->getHeldValueCount(), 0u);
        EXPECT_EQ (store->getMadeCount<ShadowMaskKey>(), 0);

        SharedInnerShadow shadow (layer);
        EXPECT_TRUE (samePixels (paintInSoftware (shadow, 1.5f), elsewhere));
        EXPECT_EQ (store->getMadeCount<ShadowMaskKey>(), 1) << "the message thread keeps what it makes";
    }
} // namespace
