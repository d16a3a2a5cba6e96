/*
 * Compares shadows, glows and knob bodies that are kept as ready-made images with the same shapes
 * drawn directly, and counts how often they are made. Placement carries a scale and an origin
 * through all the helpers; drawShadow gives the actual picture, expectedShadow builds the
 * reference by hand, and largestDifference reduces the two to one number. The images live in a
 * store shared by all look-and-feels, so tests that check the store's counts clear it first and
 * then paint in a fixed order.
 */
#include "LookAndFeelTestSupport.h"

namespace
{
    // A shadow drawn as the editor's view draws it: into a software image under a scale and an offset
    // that put its corners between pixels.
    struct Placement
    {
        // Applied before the origin, which is therefore in device pixels and not scaled itself.
        float scale;
        juce::Point<float> origin;
    };

    // Where a picture made for its place on the device lands: JUCE blits it at its translation rounded
    // to the nearest pixel, so the origin counts as the nearest whole pixel; exactly half way, float
    // noise may send it either way.
    std::vector<Placement> onWholePixels (const Placement& placement)
    {
        // Returns one whole number, or both neighbours for an exact half: 7.61 gives 8, while 0.5
        // gives 0 and 1. The comparison can be exact because a half is representable in a float.
        const auto nearest = [] (float value) {
            const auto below = std::floor (value);
            if (juce::exactlyEqual (value - below, 0.5f))
                return std::vector<float> { below, below + 1.0f };
            return std::vector<float> { std::round (value) };
        };

        // Combines every x with every y, so there are one, two or four places: an origin of
        // (20.07, 0.5) yields (20, 0) and (20, 1). The list is never empty.
        std::vector<Placement> candidates;
        for (const auto x : nearest (placement.origin.x))
            for (const auto y : nearest (placement.origin.y))
                candidates.push_back ({ placement.scale, { x, y } });
        return candidates;
    }

    // At scale 0.443 and origin (3.3, 7.61), the point (40, 30) lands at (21.02, 20.9). Reversing
    // the two steps would shrink the origin as well and make rounding it to whole pixels
    // meaningless.
    juce::AffineTransform toDevice (const Placement& placement)
    {
        return juce::AffineTransform::scale (placement.scale).translated (placement.origin);
    }

    // Large enough for the test shapes with their blur and offset at the scales used: the circle
    // ends at 90, and an offset of 6 and a radius of 8 bring it to 104.
    constexpr int canvas = 120;

    // Asks for a software image explicitly, since the platform's native image type could bring
    // another renderer with other rounding. The image starts transparent, so it holds nothing but
    // the shadow.
    juce::Image drawShadow (zeltra::Graphics::SharedShadowLayers& shadow, const juce::Path& path, const Placement& placement)
    {
        juce::Image image (juce::Image::ARGB, canvas, canvas, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        g.addTransform (toDevice (placement));
        shadow.render (g, path);
        return image;
    }

    // Rasterises a shape into one byte per pixel, 0 outside and 255 inside, with partial levels
    // where an edge crosses a pixel.
    juce::Image coverage (const juce::Path& path, const juce::AffineTransform& transform, int spread = 0)
    {
        juce::Image mask (juce::Image::SingleChannel, canvas, canvas, true, juce::SoftwareImageType());
        juce::Graphics g (mask);
        g.setColour (juce::Colours::white);
        g.fillPath (path, transform);

        // A stroke is centred on the outline, so half its width lies outside. A spread of 3
        // therefore needs a width of 6, and the inner half falls on pixels that are already
        // filled.
        if (spread > 0)
            g.strokePath (path, juce::PathStrokeType ((float) spread * 2.0f), transform);

        return mask;
    }

    // The colour at a fraction of its alpha, premultiplied and rounded to the nearest level.
    juce::PixelARGB premultiplied (juce::Colour colour, float level)
    {
        // Kept as a fraction until each channel is done, to avoid rounding twice. For 0x80ff7cbc
        // at level 0.5 the alpha is 64, and the channels become 64, 31 and 47.
        const auto alpha = (float) colour.getAlpha() * level;
        const auto channel = [alpha] (juce::uint8 value) { return (juce::uint8) juce::roundToInt ((float) value * alpha / 255.0f); };
        return { (juce::uint8) juce::roundToInt (alpha), channel (colour.getRed()), channel (colour.getGreen()), channel (colour.getBlue()) };
    }

    // What the layer should look like: its shape laid out directly on the device's pixels, blurred there
    // by the radius at the device's density, in the layer's colour (inside the path for an inner layer,
    // which clips it where the path itself lies).
    juce::Image expectedShadow (const melatonin::ShadowParameters& layer, const juce::Path& path, const Placement& placement, const Placement& clip)
    {
        // The two placements differ on purpose: this one is the whole-pixel place where the
        // finished picture is put, while clip is the unrounded place where the path is cut out.
        const auto transform = toDevice (placement);
        auto shape = path;
        // The offset is applied in layout units before the scale, so 6 becomes about 2.66 device
        // pixels at 0.443.
        shape.applyTransform (juce::AffineTransform::translation (layer.offset.toFloat()));
        auto mask = coverage (shape, transform, layer.spread);

        // An inner shadow is cast by what surrounds the shape. Inverting the mask puts full level
        // outside, and the blur then carries it inwards over the edge.
        if (layer.inner)
        {
            const juce::Image::BitmapData data (mask, juce::Image::BitmapData::readWrite);
            for (int y = 0; y < canvas; ++y)
                for (int x = 0; x < canvas; ++x)
                    *data.getPixelPointer (x, y) = (juce::uint8) (255 - *data.getPixelPointer (x, y));
        }

        // Blurs after scaling, with the radius scaled too: 8 at 0.443 is 3.544 device pixels.
        // Blurring at layout size and shrinking the result would add resampling differences to the
        // reference.
        melatonin::blur::boxBlur (mask, (float) layer.radius * placement.scale);
        const auto inside = coverage (path, toDevice (clip));

        // Left transparent for a moment and then written in full, which is why write-only access
        // is enough.
        juce::Image expected (juce::Image::ARGB, canvas, canvas, true, juce::SoftwareImageType());
        const juce::Image::BitmapData pixels (expected, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < canvas; ++y)
            for (int x = 0; x < canvas; ++x)
            {
                // The mask's byte serves as alpha here. For an inner layer it is multiplied by the
                // coverage of the unshifted path, so the edge fades with the path's own
                // antialiasing and nothing shows outside it.
                auto level = mask.getPixelAt (x, y).getAlpha() / 255.0f;
                if (layer.inner)
                    level *= inside.getPixelAt (x, y).getAlpha() / 255.0f;
                *reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (x, y)) = premultiplied (layer.colour, level);
            }

        return expected;
    }

    // Reads the stored bytes directly, because Image::getPixelAt returns a colour with the alpha
    // divided out, which magnifies rounding in faint pixels. The image must be ARGB for the cast
    // to hold; passing it by value copies a handle, not the pixels.
    juce::PixelARGB pixelAt (juce::Image image, int x, int y)
    {
        const juce::Image::BitmapData data (image, x, y, 1, 1, juce::Image::BitmapData::readOnly);
        return *reinterpret_cast<const juce::PixelARGB*> (data.getPixelPointer (0, 0));
    }

    // In premultiplied levels, so that a faint pixel's colour counts no more than its alpha.
    int largestDifference (const juce::Image& a, const juce::Image& b)
    {
        // The largest gap in any one channel of any pixel, from 0 for identical pictures to 255.
        // Only the area common to both images is compared.
        int worst = 0;
        for (int y = 0; y < juce::jmin (a.getHeight(), b.getHeight()); ++y)
            for (int x = 0; x < juce::jmin (a.getWidth(), b.getWidth()); ++x)
            {
                const auto p = pixelAt (a, x, y);
                const auto q = pixelAt (b, x, y);
                for (const auto& [one, other] : { std::pair { p.getAlpha(), q.getAlpha() },
                                                  std::pair { p.getRed(), q.getRed() },
                                                  std::pair { p.getGreen(), q.getGreen() },
                                                  std::pair { p.getBlue(), q.getBlue() } })
                    worst = juce::jmax (worst, std::abs ((int) one - (int) other));
            }
        return worst;
    }

    // The least difference from what is expected at any of the whole-pixel places the picture may land.
    template <typename Expected>
    int differenceOnWholePixels (const juce::Image& drawn, const Placement& placement, Expected&& expected)
    {
        // Starts above any possible difference, so the first candidate replaces it. The callable
        // draws a new reference for each candidate, and one good match is enough.
        auto least = std::numeric_limits<int>::max();
        for (const auto& candidate : onWholePixels (placement))
            least = juce::jmin (least, largestDifference (drawn, expected (candidate)));
        return least;
    }

    // The corner radius of 9 is half the width of 18, so both ends are full semicircles. The bar
    // spans 40 to 58 across and 30 to 90 down.
    juce::Path roundedBar()
    {
        juce::Path path;
        path.addRoundedRectangle (40.0f, 30.0f, 18.0f, 60.0f, 9.0f);
        return path;
    }

    // Centred on (60, 60), the middle of the canvas, with a radius of 30.
    juce::Path circle()
    {
        juce::Path path;
        path.addEllipse (30.0f, 30.0f, 60.0f, 60.0f);
        return path;
    }

    // Renders each layer at each placement and accepts a gap of 2 levels out of 255, which leaves
    // room for rounding in the mask, the blur and the colouring but not for a picture shifted to a
    // wrong pixel.
    TEST (ShadowPlacement, LandsWhereItsShapeFallsOnTheDevicePixelsAtAnyScaleWithinHalfAPixel)
    {
        // Three kinds of layer: one with an offset alone, one grown by a spread of 3, and one cast
        // inwards. All are translucent, so errors in premultiplying show up as well.
        const melatonin::ShadowParameters drop { juce::Colour (0x80ff7cbc), 8, { 0, 6 }, 0, false };
        const melatonin::ShadowParameters spread { juce::Colours::black.withAlpha (0.5f), 4, { 2, 2 }, 3, false };
        const melatonin::ShadowParameters inner { juce::Colours::black.withAlpha (0.4f), 8, { 0, 6 }, 0, true };

        struct Case
        {
            melatonin::ShadowParameters layer;
            juce::Path path;
        };

        for (const auto& c : { Case { drop, roundedBar() }, Case { spread, roundedBar() }, Case { inner, circle() } })
        {
            // From an identity transform to fractional origins with and without scaling. The
            // origin with 0.5 in y is the case that has two acceptable results.
            for (const auto& placement : { Placement { 1.0f, {} },
                                           Placement { 1.0f, { 0.37f, 0.81f } },
                                           Placement { 0.443f, { 3.3f, 7.61f } },
                                           Placement { 0.443f, { 20.07f, 0.5f } },
                                           Placement { 0.75f, { 10.25f, 5.9f } } })
            {
                SCOPED_TRACE ((c.layer.inner ? juce::String ("inner") : "drop, spread " + juce::String (c.layer.spread)) + " at scale "
                              + juce::String (placement.scale) + " + (" + juce::String (placement.origin.x) + ", " + juce::String (placement.origin.y) + ")");
                melatonin::ShadowParameters layer = c.layer;
                // A new object per placement, so no state of the shadow object itself carries over
                // from the scale before.
                zeltra::Graphics::SharedShadowLayers shadow ({ layer });
                const auto drawn = drawShadow (shadow, c.path, placement);
                // The candidate moves the blurred shape, whereas the clip stays at the real
                // placement, because clipping to a path is not rounded to whole pixels.
                EXPECT_LE (differenceOnWholePixels (drawn, placement, [&] (const Placement& at) { return expectedShadow (layer, c.path, at, placement); }), 2);
            }
        }
    }

    // Follows two stages: a blurred mask without colour, and a coloured copy made from it.
    // Position belongs to neither, so moving the drawing reuses both.
    TEST (ShadowPlacement, IsMadeOncePerPathAndScaleWhereverTheContextPutsIt)
    {
        // Holding the pointer keeps the shared store alive for the whole test. It is emptied so
        // that masks left by other tests cannot lower the counts.
        const juce::SharedResourcePointer<zeltra::Graphics::SharedStore> store;
        store->clear();
        zeltra::Graphics::SharedDropShadow shadow ({ juce::Colours::black, 4, { 0, 2 }, 0, false });
        const auto path = roundedBar();

        // The four origins are a first one, the same again, one moved by two whole pixels each
        // way, and one moved by a further quarter pixel.
        drawShadow (shadow, path, { 0.443f, { 3.3f, 7.6f } });
        drawShadow (shadow, path, { 0.443f, { 3.3f, 7.6f } });
        drawShadow (shadow, path, { 0.443f, { 5.3f, 9.6f } });
        drawShadow (shadow, path, { 0.443f, { 5.55f, 9.6f } });
        EXPECT_EQ (shadow.getBlurCount(), 1) << "moved by whole pixels or by a fraction, the mask is the one for its picture";
        EXPECT_EQ (store->getMadeCount<zeltra::Graphics::ShadowMaskKey>(), 1);

        // Another look-and-feel's shadow in another colour blurs nothing.
        zeltra::Graphics::SharedDropShadow red ({ juce::Colours::red, 4, { 0, 2 }, 0, false });
        const auto painted = drawShadow (red, path, { 0.443f, { 5.55f, 9.6f } });
        // Still one mask, since black and red differ in the second stage alone; that stage now has
        // two entries, one per colour. The red object nevertheless counts one for itself, so its
        // counter also rises when the mask comes from the store.
        EXPECT_EQ (store->getMadeCount<zeltra::Graphics::ShadowMaskKey>(), 1);
        EXPECT_EQ (store->getMadeCount<zeltra::Graphics::ColouredShadowMaskKey>(), 2);
        EXPECT_EQ (red.getBlurCount(), 1);
        // At this placement the bar covers about 23 to 31 across and 23 to 49 down, so (25, 45)
        // lies within it. A black shadow would have equal red and green there.
        EXPECT_GT (painted.getPixelAt (25, 45).getRed(), painted.getPixelAt (25, 45).getGreen()) << "in its own colour";

        drawShadow (shadow, path, { 1.0f, {} });
        EXPECT_EQ (store->getMadeCount<zeltra::Graphics::ShadowMaskKey>(), 2) << "another scale is another mask";
    }
} // namespace

namespace
{
    using Push = zeltra::LookAndFeel::Graphics::Toggle::Push;

    // Hosts one toggle button in the engaged state, in which both its glow and its symbol's shadow
    // are painted. The counters belong to the look-and-feel object and start again for each test.
    class PushGlowTest : public ::testing::Test
    {
    protected:
        PushGlowTest()
        {
            // The colours and the size set here are the starting values from which the tests
            // change one at a time.
            button.setLookAndFeel (&push);
            button.setSize (70, 75);
            button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xffe6e6e6));
            button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffff7cbc));
            button.setToggleState (false, juce::dontSendNotification); // engaged, with the default inverted flag
        }

        ~PushGlowTest() override { button.setLookAndFeel (nullptr); }

        juce::Image paintButton (const Placement& placement)
        {
            // 160 holds the button at the largest scale used, where 70 by 75 becomes 140 by 150.
            juce::Image image (juce::Image::ARGB, 160, 160, true, juce::SoftwareImageType());
            juce::Graphics g (image);
            g.addTransform (toDevice (placement));
            // Paints the button without putting it on screen. Setting the transform first lets the
            // look-and-feel read the final scale from the context.
            button.paintEntireComponent (g, true);
            return image;
        }

        // Refers to the same store as the look-and-feel does, and keeps it alive even while
        // look-and-feels come and go.
        juce::SharedResourcePointer<zeltra::Graphics::SharedStore> store;
        Push push;
        juce::ToggleButton button;
    };

    // Changes one thing at a time and keeps running totals, so the order of the steps matters:
    // every expected count includes those before it.
    TEST_F (PushGlowTest, GlowAndSymbolShadowAreMadeAgainOnlyForAnotherSizeColourOrScale)
    {
        store->clear();
        const Placement view { 0.443f, { 3.3f, 7.6f } };

        const auto first = paintButton (view);
        const auto again = paintButton (view);
        paintButton ({ 0.443f, { 5.3f, 8.6f } });
        paintButton ({ 0.443f, { 5.55f, 8.6f } });
        // Four paints, one glow: the scale stayed at 0.443 and the origin does not matter.
        EXPECT_EQ (push.getGlowCount(), 1) << "repainted, or moved";
        EXPECT_EQ (push.getGlowBlur().getBlurCount(), 1);
        EXPECT_EQ (push.getSymbolShadow().getBlurCount(), 1);
        EXPECT_EQ (push.getSymbolParseCount(), 1);
        // Zero is required here, because a repaint at the same place copies the same image and
        // involves no new rounding.
        EXPECT_EQ (largestDifference (first, again), 0);

        paintButton ({ 1.0f, {} });
        EXPECT_EQ (push.getGlowCount(), 2) << "another scale";
        EXPECT_EQ (push.getSymbolShadow().getBlurCount(), 2);
        EXPECT_EQ (push.getSymbolParseCount(), 1) << "the symbol's path is in the button's coordinates";

        // The glow takes the button's on colour, so it is made a third time, while the symbol's
        // shadow stays at two.
        button.setColour (juce::TextButton::buttonOnColourId, juce::Colours::orange);
        paintButton ({ 1.0f, {} });
        EXPECT_EQ (push.getGlowCount(), 3) << "another colour";
        EXPECT_EQ (push.getSymbolShadow().getBlurCount(), 2) << "the shadow's colour is its own";

        // A new size changes the symbol's path as well, so for the first time all three counters
        // rise: glow 4, symbol shadow 3, parsed symbol 2.
        button.setSize (80, 75);
        paintButton ({ 1.0f, {} });
        EXPECT_EQ (push.getGlowCount(), 4) << "another size";
        EXPECT_EQ (push.getSymbolShadow().getBlurCount(), 3);
        EXPECT_EQ (push.getSymbolParseCount(), 2);
        EXPECT_EQ (push.getGlowBlur().getBlurCount(), 4);

        // The next editor's look-and-feel finds the same glow already blurred.
        Push next;
        button.setLookAndFeel (&next);
        paintButton ({ 1.0f, {} });
        // The new object does fetch a glow, hence one, but blurs nothing because the store has one
        // for this size, colour and scale.
        EXPECT_EQ (next.getGlowCount(), 1);
        EXPECT_EQ (next.getGlowBlur().getBlurCount(), 0);
        EXPECT_EQ (next.getSymbolShadow().getBlurCount(), 1);
        // The four glows are the first size at 0.443 and at 1, then orange, then the wider button.
        // The symbol has two entries because its path depends on neither scale nor colour.
        EXPECT_EQ (store->getMadeCount<zeltra::LookAndFeel::Graphics::Toggle::PushGlowKey>(), 4);
        EXPECT_EQ (store->getMadeCount<zeltra::LookAndFeel::Graphics::Toggle::StandbySymbolKey>(), 2);
        // The local look-and-feel is destroyed at the end of this test, before the button, so the
        // button must be pointed back at the fixture's own first.
        button.setLookAndFeel (&push);
    }

    // Paints the same button through a recording context and through the software renderer, and
    // requires both routes to look alike at scales below, at and above one.
    TEST_F (PushGlowTest, LooksAsWhenBlurredAtTheLayoutsSizeAndResampled)
    {
        for (const auto scale : { 1.0f, 0.443f, 2.0f })
        {
            SCOPED_TRACE (scale);
            const auto resampled = varo::test::paint (button, scale).image;
            // The origin is zero so that both pictures start on the same pixel and any remaining
            // difference comes from the scaling.
            const auto aligned = paintButton ({ scale, {} });

            // The recording context is no software renderer, so it still resamples the glow and the
            // symbol's shadow; that resampling itself strays up to 3 levels under a scale of 0.443.
            EXPECT_LE (largestDifference (resampled, aligned), juce::exactlyEqual (scale, 1.0f) ? 1 : 3);
        }
    }
} // namespace

namespace
{
    // Hosts a rotary slider without a text box, so the knob is all it paints, and offers a way to
    // call single drawing steps of the look-and-feel.
    class KnobBodyTest : public ::testing::Test
    {
    protected:
        KnobBodyTest()
        {
            slider.setLookAndFeel (&knob);
            slider.setSize (124, 174);
            slider.setColour (juce::Slider::backgroundColourId, juce::Colour (0xffff7cbc));
        }

        ~KnobBodyTest() override { slider.setLookAndFeel (nullptr); }

        // Runs any drawing under a placement, so the pre-drawn and the direct route get the same
        // image type and backdrop. The backdrop is opaque, which means that differences are
        // measured in the blended colours a user would see.
        template <typename Draw>
        juce::Image draw (const Placement& placement, Draw&& drawing)
        {
            juce::Image image (juce::Image::ARGB, canvas * 2, canvas * 2, true, juce::SoftwareImageType());
            juce::Graphics g (image);
            g.fillAll (juce::Colour (0xffe6e6e6));
            g.addTransform (toDevice (placement));
            drawing (g);
            return image;
        }

        // Takes the route under test, in which the body comes from an image made for the device's
        // scale.
        juce::Image drawBody (const Placement& placement)
        {
            return draw (placement, [this] (juce::Graphics& g) { knob.drawKnobBody (g, slider); });
        }

        juce::SharedResourcePointer<zeltra::Graphics::SharedStore> store;
        zeltra::LookAndFeel::Graphics::Knob_V1 knob;
        juce::Slider slider { juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox };
    };

    // The reference is drawn at each whole-pixel candidate, because the pre-drawn body lands at a
    // rounded origin: (3.3, 7.61) is compared at (3, 8), and (0.5, 0.25) at both (0, 0) and (1,
    // 0).
    TEST_F (KnobBodyTest, PreDrawnLooksAsDrawnDirectly)
    {
        for (const auto& placement : { Placement { 1.0f, {} }, Placement { 0.443f, { 3.3f, 7.61f } }, Placement { 1.5f, { 0.5f, 0.25f } } })
        {
            SCOPED_TRACE (placement.scale);
            const auto direct = [this] (const Placement& at) {
                return draw (at, [this] (juce::Graphics& g) {
                    // The extrusion goes first and the cap on top of it; the other order would let
                    // the extrusion cover the cap's edge.
                    knob.drawKnobExtrusion (g, slider);
                    knob.drawKnobCap (g, slider);
                });
            };
            // JUCE steps through the rim's gradient from the drawing's origin, which the pre-drawn image
            // moves: under a scale of 0.443 the steep gradient then lands up to 3 levels apart.
            EXPECT_LE (differenceOnWholePixels (drawBody (placement), placement, direct), 3);
        }
    }

    // Reads the knob's own counter, which starts at zero with each fixture, so the store need not
    // be cleared here.
    TEST_F (KnobBodyTest, IsDrawnAgainOnlyForAnotherSizeColourOrScale)
    {
        drawBody ({ 0.443f, { 3.3f, 7.6f } });
        drawBody ({ 0.443f, { 3.3f, 7.6f } });
        drawBody ({ 0.443f, { 5.3f, 8.6f } });
        // An x of exactly 5.5 could round to either neighbour, but that affects where the body is
        // put and not which body is used.
        drawBody ({ 0.443f, { 5.5f, 8.6f } });
        EXPECT_EQ (knob.getBodyCount(), 1) << "repainted, or moved";

        drawBody ({ 1.0f, {} });
        EXPECT_EQ (knob.getBodyCount(), 2) << "another scale";

        slider.setColour (juce::Slider::backgroundColourId, juce::Colours::orange);
        drawBody ({ 1.0f, {} });
        EXPECT_EQ (knob.getBodyCount(), 3) << "another colour";

        // The last change that calls for another body; it brings the total to four, one for each
        // distinct combination of size, colour and scale painted so far.
        slider.setSize (140, 183);
        drawBody ({ 1.0f, {} });
        EXPECT_EQ (knob.getBodyCount(), 4) << "another size";

        // A recording or vector context gets the body drawn directly.
        varo::test::paint (slider);
        // Unchanged, which shows that the recorded paint above made no image.
        EXPECT_EQ (knob.getBodyCount(), 4);
    }

    // Paints the whole slider and not just its body, so that the pointer and its shadow take part
    // as well.
    TEST_F (KnobBodyTest, TheNextEditorsKnobFindsItsBodyAndPointerShadowMade)
    {
        store->clear();
        const Placement view { 0.443f, { 3.3f, 7.6f } };
        // Uses whichever look-and-feel the slider has when it is called, so the same lambda serves
        // both knobs.
        const auto paintKnob = [&] { return draw (view, [this] (juce::Graphics& g) { slider.paintEntireComponent (g, true); }); };
        const auto first = paintKnob();

        zeltra::LookAndFeel::Graphics::Knob_V1 next;
        slider.setLookAndFeel (&next);
        const auto second = paintKnob();
        // Hands the slider back before the local knob is destroyed at the end of the test.
        slider.setLookAndFeel (&knob);

        // The second knob counts one body and one shadow of its own, although the store made each
        // of them once for both knobs together.
        EXPECT_EQ (next.getBodyCount(), 1);
        EXPECT_EQ (next.getPointerShadow().getBlurCount(), 1);
        EXPECT_EQ (store->getMadeCount<zeltra::LookAndFeel::Graphics::KnobBodyKey>(), 1);
        EXPECT_EQ (store->getMadeCount<zeltra::Graphics::ShadowMaskKey>(), 1);
        // Both knobs draw from the same stored images at the same place, so not a single level may
        // differ.
        EXPECT_EQ (largestDifference (first, second), 0);
    }
} // namespace
