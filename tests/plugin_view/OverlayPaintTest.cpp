// What the knob shadows paint. Their three blurred shadows are blitted as one composite image, which
// must paint what blitting the three one by one paints and be shared as the blurs are; the pill behind
// a knob's label is as wide as the label its knob draws, from the first paint on.
#include "ViewFixture.h"

using namespace zeltra::Overlay::Graphics;
using varo::test::ViewTest;

namespace
{
    struct Scene
    {
        Scene()
        {
            parent.setBounds (0, 0, 800, 600);
            for (auto* knob : { &knob, &twin })
                parent.addAndMakeVisible (knob);
            knob.setBounds (69, 205, 124, 174);
            twin.setBounds (400, 205, 124, 174);
        }

        juce::Component parent;
        juce::Slider knob, twin;
    };

    // How the shadows were drawn before they were composed: each blurred mask in its colour, blitted
    // one to one onto the pixels it was made for, in order.
    void blitEachShadow (juce::Graphics& g, const DrawShadow& overlay)
    {
        for (const auto& shadow : overlay.getShadows())
        {
            if (! shadow->blurred.isValid())
                continue;

            juce::Image coloured (juce::Image::ARGB, shadow->blurred.getWidth(), shadow->blurred.getHeight(), true, juce::SoftwareImageType());
            for (int y = 0; y < coloured.getHeight(); ++y)
                for (int x = 0; x < coloured.getWidth(); ++x)
                {
                    const auto level = (float) shadow->blurred.getPixelAt (x, y).getAlpha() / 255.0f;
                    coloured.setPixelAt (x, y, shadow->gradient.colour.withMultipliedAlpha (level));
                }

            const juce::Graphics::ScopedSaveState saved (g);
            g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
            g.drawImageTransformed (coloured, juce::AffineTransform::translation (shadow->imageOrigin.toFloat()).scaled (1.0f / shadow->imageScale));
        }
    }

    int largestChannelDifference (juce::Colour a, juce::Colour b)
    {
        return juce::jmax (std::abs ((int) a.getAlpha() - (int) b.getAlpha()),
                           std::abs ((int) a.getRed() - (int) b.getRed()),
                           std::abs ((int) a.getGreen() - (int) b.getGreen()),
                           std::abs ((int) a.getBlue() - (int) b.getBlue()));
    }
} // namespace

TEST (ShadowComposite, PaintsWhatTheShadowsBlittedOneByOnePainted)
{
    struct Case
    {
        float opacity, scale;
        juce::Point<float> offset; // a fractional offset, as the scaled view gives its children
        juce::uint32 background;
        juce::uint32 colour = 0xff000000;
    };

    // The two appearances' strengths, at the MEDIUM view scale, on the light and dark window colours
    // and on nothing; at whole scales too.
    for (const auto& c : { Case { 0.25f, 0.443f, { 0.3f, 0.62f }, 0xffe6e6e6 },
                           Case { 0.4f, 0.443f, { 0.71f, 0.1f }, 0xff202124 },
                           Case { 0.25f, 0.443f, { 0.5f, 0.5f }, 0x00000000 },
                           Case { 0.4f, 1.0f, {}, 0xffffffff },
                           Case { 0.25f, 2.0f, {}, 0xff7f7f7f },
                           Case { 0.4f, 0.443f, { 0.3f, 0.62f }, 0xffe6e6e6, 0xff1060c0 } })
    {
        SCOPED_TRACE (juce::String (c.opacity) + " at " + juce::String (c.scale) + " on " + juce::String::toHexString ((int) c.background) + " in " + juce::String::toHexString ((int) c.colour));
        Scene scene;
        DrawShadow overlay (scene.knob);
        overlay.setOpacity (c.opacity);
        for (const auto& shadow : overlay.getShadows())
            shadow->gradient.colour = juce::Colour (c.colour);

        const auto width = juce::roundToInt ((float) overlay.getWidth() * c.scale) + 2, height = juce::roundToInt ((float) overlay.getHeight() * c.scale) + 2;
        const auto paintWith = [&] (const std::function<void (juce::Graphics&)>& drawShadows) {
            return varo::test::paint (width, height, [&] (juce::Graphics& g) {
                g.fillAll (juce::Colour (c.background));
                g.addTransform (juce::AffineTransform::scale (c.scale).translated (c.offset));
                drawShadows (g);
            });
        };

        const auto composed = paintWith ([&] (juce::Graphics& g) { overlay.paintEntireComponent (g, true); });
        const auto separate = paintWith ([&] (juce::Graphics& g) { blitEachShadow (g, overlay); });
        ASSERT_EQ (composed.ofKind (varo::test::DrawOperation::Kind::image).size(), 1u);

        // Each blit rounds the destination down, so where all three shadows fade out the blits darken
        // by a level per shadow and the composite, blended exactly and rounded once, by one: two levels
        // apart at most, and only on a small share of the pixels of an opaque window.
        auto largest = 0, offByTwo = 0, darkened = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const auto difference = largestChannelDifference (composed.pixel (x, y), separate.pixel (x, y));
                largest = juce::jmax (largest, difference);
                offByTwo += difference > 1 ? 1 : 0;
                darkened += separate.pixel (x, y) != juce::Colour (c.background) ? 1 : 0;
            }

        EXPECT_GT (darkened, width * height / 4);
        EXPECT_LE (largest, 2);
        if (juce::Colour (c.background).isOpaque())
        {
            EXPECT_LE (offByTwo, darkened / 20) << "of " << darkened << " pixels the shadows darken";
        }

        // Trimmed to the pixels that have any alpha, and smaller than the masks' union.
        const auto& image = overlay.getComposite();
        ASSERT_TRUE (image.isValid());
        const auto alphaIn = [&image] (juce::Rectangle<int> strip) {
            for (int y = strip.getY(); y < strip.getBottom(); ++y)
                for (int x = strip.getX(); x < strip.getRight(); ++x)
                    if (image.getPixelAt (x, y).getAlpha() != 0)
                        return true;
            return false;
        };
        const auto bounds = image.getBounds();
        EXPECT_TRUE (alphaIn (bounds.withHeight (1)) && alphaIn (bounds.withTop (bounds.getBottom() - 1)));
        EXPECT_TRUE (alphaIn (bounds.withWidth (1)) && alphaIn (bounds.withLeft (bounds.getRight() - 1)));

        juce::Rectangle<int> masks;
        for (const auto& shadow : overlay.getShadows())
            masks = masks.getUnion (shadow->blurred.getBounds() + shadow->imageOrigin);
        EXPECT_TRUE (masks.contains (bounds + overlay.getCompositeOrigin()));
    }
}

TEST (ShadowComposite, IsSharedByOverlaysOfOneSizeAndMadeAgainForAnotherOpacityOrScale)
{
    DrawShadow::clearSharedShadows();
    Scene scene;
    DrawShadow first (scene.knob), second (scene.twin);

    const auto before = DrawShadow::getSharedCompositeCount();
    varo::test::paint (first, 0.5f);
    varo::test::paint (second, 0.5f);
    EXPECT_EQ (DrawShadow::getSharedCompositeCount(), before + 1) << "the twin knob's shadows are the same";
    EXPECT_TRUE (first.getComposite() == second.getComposite()); // the same pixels, not a copy
    EXPECT_EQ (second.getBlurCount(), 3) << "its three shadows were made, from the shared ones";

    varo::test::paint (first, 0.5f);
    EXPECT_EQ (DrawShadow::getSharedCompositeCount(), before + 1) << "a repaint makes nothing";

    varo::test::paint (first, 1.0f);
    EXPECT_EQ (DrawShadow::getSharedCompositeCount(), before + 2) << "another display scale";
    EXPECT_FALSE (first.getComposite() == second.getComposite());

    second.setOpacity (0.4f);
    EXPECT_FALSE (second.getComposite().isValid()) << "a reset forgets the old composite";
    varo::test::paint (second, 0.5f);
    EXPECT_EQ (DrawShadow::getSharedCompositeCount(), before + 3) << "another strength";

    scene.twin.setBounds (400, 205, 140, 183);
    second.updateBounds();
    varo::test::paint (second, 0.5f);
    EXPECT_EQ (DrawShadow::getSharedCompositeCount(), before + 4) << "another knob size";
}

TEST_F (ViewTest, LabelBackingFitsTheKnobsLabelBeforeTheKnobHasDrawnIt)
{
    build();
    auto* shadow = dynamic_cast<DrawShadow*> (editorView->findChild ("overlay_knobShadow_knob_OUTPUT"));
    auto* knob = dynamic_cast<juce::Slider*> (editorView->findChild ("knob_OUTPUT"));
    ASSERT_TRUE (shadow != nullptr && knob != nullptr && shadow->labelBacking);
    auto& look = dynamic_cast<zeltra::LookAndFeel::Graphics::Knob_V1&> (knob->getLookAndFeel());
    const auto textBox = shadow->getLocalArea (knob, look.getSliderLayout (*knob).textBoxBounds).toFloat();

    const auto pillWidth = [&] {
        const auto fills = varo::test::paint (*shadow).ofKind (varo::test::DrawOperation::Kind::fill);
        EXPECT_EQ (fills.size(), 1u);
        return fills.empty() ? 0.0f : fills.front().getBounds().getWidth();
    };

    // The overlay paints before its knob: at the view's first paint no label has been drawn yet.
    ASSERT_TRUE (look.getLabelText().isEmpty());
    const auto labelWidth = look.getLabelWidth (*knob);
    EXPECT_GT (labelWidth, 40.0f);
    EXPECT_NEAR (pillWidth(), textBox.getHeight() / 2.0f + labelWidth, 0.01f);

    paintView(); // the knob draws "OUTPUT"
    ASSERT_EQ (look.getLabelText(), "OUTPUT");
    EXPECT_FLOAT_EQ (look.getLabelWidth (*knob), labelWidth);
    EXPECT_NEAR (pillWidth(), textBox.getHeight() / 2.0f + labelWidth, 0.01f);

    // A hidden label leaves the round end alone.
    look.setLabelShown (false);
    EXPECT_NEAR (pillWidth(), textBox.getHeight() / 2.0f, 0.01f);
    look.setLabelShown (true);
}
