// What the knob shadows paint. An overlay is kept as a picture and blitted; the picture must paint
// what painting the overlay directly paints, and the pill behind a knob's label is as wide as the label
// its knob draws, from the first paint on.
#include "ViewFixture.h"

using namespace zeltra::Overlay::Graphics;
using varo::test::ViewTest;

namespace
{
    int largestChannelDifference (juce::Colour a, juce::Colour b)
    {
        return juce::jmax (std::abs ((int) a.getAlpha() - (int) b.getAlpha()),
                           std::abs ((int) a.getRed() - (int) b.getRed()),
                           std::abs ((int) a.getGreen() - (int) b.getGreen()),
                           std::abs ((int) a.getBlue() - (int) b.getBlue()));
    }
} // namespace

TEST (ShadowPicture, PaintsWhatTheOverlayPaintsDirectly)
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
        juce::Component parent;
        juce::Slider knob;
        parent.setBounds (0, 0, 400, 560);
        parent.addAndMakeVisible (knob);
        knob.setBounds (69, 205, 124, 174);
        DrawShadow overlay (knob);
        parent.addAndMakeVisible (overlay, 0);
        overlay.setOpacity (c.opacity);
        for (const auto& shadow : overlay.getShadows())
            shadow->gradient.colour = juce::Colour (c.colour);
        knob.setVisible (false);

        const auto width = juce::roundToInt ((float) parent.getWidth() * c.scale) + 2, height = juce::roundToInt ((float) parent.getHeight() * c.scale) + 2;
        const auto paintWith = [&] (const std::function<void (juce::Graphics&)>& draw) {
            return varo::test::paint (width, height, [&] (juce::Graphics& g) {
                g.fillAll (juce::Colour (c.background));
                g.addTransform (juce::AffineTransform::scale (c.scale).translated (c.offset));
                draw (g);
            });
        };

        const auto throughPicture = paintWith ([&] (juce::Graphics& g) { parent.paintEntireComponent (g, true); });
        const auto direct = paintWith ([&] (juce::Graphics& g) {
            g.setOrigin (overlay.getPosition());
            overlay.paintEntireComponent (g, true);
        });
        ASSERT_EQ (throughPicture.ofKind (varo::test::DrawOperation::Kind::image).size(), 1u);
        ASSERT_EQ (direct.ofKind (varo::test::DrawOperation::Kind::image).size(), 3u);

        auto largest = 0, offByMore = 0, darkened = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const auto difference = largestChannelDifference (throughPicture.pixel (x, y), direct.pixel (x, y));
                largest = juce::jmax (largest, difference);
                offByMore += difference > 2 ? 1 : 0;
                darkened += direct.pixel (x, y) != juce::Colour (c.background) ? 1 : 0;
            }

        EXPECT_GT (darkened, (int) (0.25f * (float) overlay.getWidth() * (float) overlay.getHeight() * c.scale * c.scale));
        // Through the picture the masks are blended into it and it onto the window once; painted
        // directly, each mask is blended onto the window. Every blend rounds down, the picture's alpha
        // and the window's colour in opposite directions: three levels apart at most, and more than
        // two on a small share of the pixels the shadows darken.
        EXPECT_LE (largest, 3);
        EXPECT_LE (offByMore, darkened / 20) << "of " << darkened << " pixels the shadows darken";
    }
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
