/*
 * Checks how a rotary slider's look-and-feel lays out, colours and labels a knob. The
 * parameterised fixture compares pure geometry for several sizes, while the other fixture installs
 * the knob on a slider and examines both the recorded draw operations and the finished pixels.
 * Label tests put the slider into a host editor, because the label's font comes with that editor's
 * Omni look-and-feel. Two caches are checked by counting the work done: the pointer's shadow, kept
 * by the knob, and the label widths, kept in a store shared between editors.
 */
#include "LookAndFeelTestSupport.h"

namespace
{
    using varo::test::coloursNear;
    using varo::test::DrawOperation;
    using varo::test::paint;
    using varo::test::rectanglesNear;
    using Knob = zeltra::LookAndFeel::Graphics::Knob_V1;
    using Kind = DrawOperation::Kind;

    // One slider size and label setting with the layout expected for it. In the cases below,
    // position 0 puts the text strip above the knob, 1 puts it below, and 2 has no strip, hence
    // the empty text box.
    struct KnobCase
    {
        int width, height;
        int labelPosition;
        bool showLabel;
        juce::Rectangle<int> textBox, sliderBounds;
        juce::Rectangle<float> knobArea, extrusion;
    };

    class KnobGeometry : public ::testing::TestWithParam<KnobCase>
    {
    protected:
        Knob knob;
        juce::Slider slider { juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox };
    };

    TEST_P (KnobGeometry, LaysOutTheStripKnobAndExtrusion)
    {
        const auto& c = GetParam();
        knob.setLabelPosition (c.labelPosition);
        knob.setShowLabel (c.showLabel);
        slider.setSize (c.width, c.height);

        // For 124 by 174 with the label below, the strip takes the last 28 pixels, from 146, and a
        // gap of 10 leaves 136 for the slider. Hiding the label drops the gap but keeps the strip,
        // which leaves 146. At a height of only 20 the strip takes everything and the slider
        // bounds have no height.
        const auto layout = knob.getSliderLayout (slider);
        EXPECT_EQ (layout.textBoxBounds, c.textBox);
        EXPECT_EQ (layout.sliderBounds, c.sliderBounds);
        // The knob is a square 10 narrower than the slider and centred in the slider bounds: 124 -
        // 10 = 114, and (136 - 114) / 2 = 11 from the top. An odd remainder is rounded down, as in
        // (145 - 130) / 2 = 7. With no height left, the top comes out at -57.
        EXPECT_EQ (knob.getKnobArea (slider), c.knobArea);
        // The extrusion starts at the knob's middle, 11 + 57 = 68 in the first case. Its bounds
        // come from curves, so they are compared with a small tolerance and not exactly.
        EXPECT_TRUE (rectanglesNear (knob.getExtrusionPath (slider).getBounds(), c.extrusion, 0.05f));
    }

    // The extrusion's lower half-ellipse hangs D below the slider bounds' top, so with the strip above
    // the knob it still shows 9 pixels below the cap.
    INSTANTIATE_TEST_SUITE_P (ProductSizes, KnobGeometry, ::testing::Values (KnobCase { 124, 174, 1, true, { 0, 146, 124, 28 }, { 0, 0, 124, 136 }, { 5, 11, 114, 114 }, { 5, 68, 114, 66 } }, KnobCase { 140, 183, 1, true, { 0, 155, 140, 28 }, { 0, 0, 140, 145 }, { 5, 7, 130, 130 }, { 5, 72, 130, 78 } }, KnobCase { 288, 348, 1, true, { 0, 320, 288, 28 }, { 0, 0, 288, 310 }, { 5, 16, 278, 278 }, { 5, 155, 278, 157.75f } }, KnobCase { 124, 174, 0, true, { 0, 0, 124, 28 }, { 0, 38, 124, 136 }, { 5, 49, 114, 114 }, { 5, 106, 114, 66 } }, KnobCase { 124, 174, 1, false, { 0, 146, 124, 28 }, { 0, 0, 124, 146 }, { 5, 16, 114, 114 }, { 5, 73, 114, 61 } }, KnobCase { 124, 174, 2, true, {}, { 0, 0, 124, 174 }, { 5, 30, 114, 114 }, { 5, 77, 114, 57 } }, KnobCase { 124, 20, 1, true, { 0, 0, 124, 20 }, { 0, 0, 124, 0 }, { 5, -57, 114, 114 }, { 5, 0, 114, 134 } }));

    // A slider of the first product size that uses the knob as its look-and-feel. The numbers in
    // these tests follow from that size: the knob area is 114 wide at (5, 11), so its centre is
    // (62, 68).
    class KnobTest : public ::testing::Test
    {
    protected:
        KnobTest()
        {
            slider.setLookAndFeel (&knob);
            slider.setComponentID ("knob_EQUALISER_TILT");
            slider.setRange (0.0, 1.0);
            slider.setSize (124, 174);
            slider.setColour (juce::Slider::backgroundColourId, juce::Colour (0xffff7cbc));
            slider.setColour (juce::Slider::thumbColourId, juce::Colours::white);
            slider.setColour (juce::Label::textColourId, juce::Colour (0xff5424a1));
        }

        // JUCE asserts when a look-and-feel is deleted while a component still uses it, so the
        // slider lets go of the knob before the members are destroyed.
        ~KnobTest() override { slider.setLookAndFeel (nullptr); }

        Knob knob;
        juce::Slider slider { juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox };
    };

    TEST_F (KnobTest, PointerTurnsFromMinus140ToPlus140Degrees)
    {
        // Halfway, the pointer stands upright: 8 wide around x = 62, with its outer end 46 above
        // the centre at 68 - 46 = 22 and its inner end 11.5 above it at 56.5, which makes it 34.5
        // long.
        const auto up = knob.getPointerPath (slider, 0.5f).getBounds();
        EXPECT_TRUE (rectanglesNear (up, { 58.0f, 22.0f, 8.0f, 34.5f }));

        const auto left = knob.getPointerPath (slider, 0.0f).getBounds();
        const auto right = knob.getPointerPath (slider, 1.0f).getBounds();
        EXPECT_LT (left.getCentreX(), 62.0f);
        EXPECT_GT (left.getCentreY(), 68.0f) << "lower left";
        EXPECT_GT (right.getCentreX(), 62.0f);
        EXPECT_NEAR (left.getCentreY(), right.getCentreY(), 0.01f);

        // The outer end lies 46 pixels from the centre at -140 degrees.
        const auto angle = juce::degreesToRadians (-140.0f);
        // The middle of the pointer lies (46 + 11.5) / 2 = 28.75 from the centre. The sine of -140
        // degrees is about -0.643, so its x is about 62 - 18.5 = 43.5.
        EXPECT_NEAR (left.getCentreX(), 62.0f + std::sin (angle) * (46.0f + 11.5f) * 0.5f, 0.5f);

        EXPECT_EQ (knob.getPointerPath (slider, -0.5f).getBounds(), left) << "clamped to the nearer end";
        EXPECT_EQ (knob.getPointerPath (slider, 1.7f).getBounds(), right);
    }

    TEST_F (KnobTest, TooSmallAFaceHasNoPointer)
    {
        // With the usual margins a slider 20 wide leaves a knob only 10 across, which has no room
        // for a pointer. Painting still has to cope with the empty path.
        slider.setSize (20, 60);
        EXPECT_TRUE (knob.getPointerPath (slider, 0.5f).isEmpty());
        EXPECT_NO_THROW (paint (slider));
    }

    TEST_F (KnobTest, FaceColourShadesTowardsTheMiddle)
    {
        const auto faceOf = [this] (juce::Colour body) {
            slider.setColour (juce::Slider::backgroundColourId, body);
            return knob.getFaceColour (slider);
        };

        // The switch sits at HSL lightness 0.5, the mean of the largest and smallest channel. Pure
        // red has exactly (255 + 0) / 2 of 255 and is darkened; one level less red falls just
        // below and is brightened.
        EXPECT_EQ (faceOf (juce::Colour (0xffff0000)), juce::Colour (0xffff0000).darker (0.16f)) << "lightness 0.5 counts as light";
        EXPECT_EQ (faceOf (juce::Colour (0xfffe0000)), juce::Colour (0xfffe0000).brighter (0.16f));
        EXPECT_EQ (faceOf (juce::Colour (0xff1a1a1a)), juce::Colour (0xff1a1a1a).brighter (0.16f));
        EXPECT_EQ (faceOf (juce::Colour (0xffe6e6e6)), juce::Colour (0xffe6e6e6).darker (0.16f));
    }

    TEST_F (KnobTest, DrawsExtrusionRimFaceAndPointerInOrder)
    {
        // The middle value keeps the pointer upright, so its bounds are the simple ones of the
        // geometry test.
        slider.setValue (0.5);
        const auto face = knob.getFaceColour (slider);
        const auto painting = paint (slider);
        const auto fills = painting.ofKind (Kind::fill);
        // Fills are recorded in painting order and later ones cover earlier ones, so the indices
        // below also fix what lies on top. More fills may follow these four.
        ASSERT_GE (fills.size(), 4u);

        EXPECT_EQ (fills[0].getColour(), face.darker (0.1f));
        EXPECT_TRUE (rectanglesNear (fills[0].getBounds(), { 5.0f, 68.0f, 114.0f, 66.0f }, 0.05f));

        EXPECT_TRUE (fills[1].isGradient());
        EXPECT_TRUE (rectanglesNear (fills[1].getBounds(), { 5.0f, 11.0f, 114.0f, 114.0f }));
        EXPECT_EQ (fills[1].getGradientStart(), juce::Point<float> (0.0f, 0.0f)) << "the rim's gradient spans the slider bounds";
        EXPECT_EQ (fills[1].getGradientEnd(), juce::Point<float> (0.0f, 136.0f));
        EXPECT_EQ (fills[1].fill.gradient->getColourAtPosition (0.0), face.withMultipliedLightness (1.5f));
        EXPECT_EQ (fills[1].fill.gradient->getColourAtPosition (1.0), face.withMultipliedLightness (0.72f));

        // The face is the rim's circle drawn in by 5 on each side: 5 + 5 = 10, 11 + 5 = 16 and 114
        // - 10 = 104.
        EXPECT_TRUE (rectanglesNear (fills[2].getBounds(), { 10.0f, 16.0f, 104.0f, 104.0f }));
        EXPECT_EQ (fills[2].getColour(), face);

        EXPECT_TRUE (rectanglesNear (fills[3].getBounds(), { 58.0f, 22.0f, 8.0f, 34.5f }));
        EXPECT_EQ (fills[3].getColour(), juce::Colours::white);

        EXPECT_TRUE (coloursNear (painting.pixel (30, 90), face));
        // This point lies under the cap, whose lower edge is at 125, and above the extrusion's end
        // at 134, so only the extrusion can colour it.
        EXPECT_TRUE (coloursNear (painting.pixel (62, 131), face.darker (0.1f)));
        EXPECT_TRUE (coloursNear (painting.pixel (62, 54), juce::Colours::white, 10)) << "the shadow sits at the pointer's upper edge";
        // One pixel inside the pointer's top edge at 22 the white is clearly darkened, although
        // the fill itself is plain white; near the lower end, at 54, it is still almost pure.
        EXPECT_LT (painting.pixel (62, 23).getBrightness(), 0.8f);
    }

    TEST_F (KnobTest, RepaintingAnUnmovedKnobDoesNotBlurAgain)
    {
        slider.setValue (0.25);
        const auto first = paint (slider);
        const auto again = paint (slider);
        // Two paints at the same value share one blurred shadow, and the equal pixel shows that
        // the kept shadow is drawn as the fresh one was.
        EXPECT_EQ (knob.getPointerShadow().getBlurCount(), 1);
        EXPECT_EQ (first.pixel (45, 40), again.pixel (45, 40));

        slider.setValue (0.75);
        paint (slider);
        // Turning the pointer changes the shadow's shape, so exactly one more blur is due; a count
        // still at 1 would mean an outdated shadow was drawn.
        EXPECT_EQ (knob.getPointerShadow().getBlurCount(), 2);
    }

    TEST (KnobLabelText, ComesFromTheComponentID)
    {
        // The cases show the rule: the knob_ and EQUALISER_ parts fall away, a single remaining
        // word is kept in capitals, and several words shrink to their initials, so
        // HIGH_PASS_FREQUENCY becomes HPF. A doubled underscore adds no empty initial, and an ID
        // without an underscore gives no text.
        for (const auto& [id, label] : { std::pair { "knob_EQUALISER_TILT", "TILT" },
                                         std::pair { "knob_EQUALISER_FREQUENCY", "FREQUENCY" },
                                         std::pair { "knob_EQUALISER_Q", "Q" },
                                         std::pair { "knob_HIGH_PASS_FREQUENCY", "HPF" },
                                         std::pair { "knob_LOW_PASS_FREQUENCY", "LPF" },
                                         std::pair { "knob_OUTPUT", "OUTPUT" },
                                         std::pair { "knob_output", "OUTPUT" },
                                         std::pair { "knob_LOW__PASS", "LP" },
                                         std::pair { "knob", "" } })
            EXPECT_EQ (Knob::makeLabelText (id), label) << id;
    }

    TEST_F (KnobTest, LabelNeedsAnEditorWithTheOmniLookAndFeel)
    {
        varo::test::SilentProcessor processor;
        auto fonts = varo::test::productFonts();
        zeltra::LookAndFeel::Omni omni (fonts);

        EXPECT_FLOAT_EQ (knob.getLabelWidth (slider), 0.0f);
        paint (slider);
        EXPECT_EQ (knob.getLabelText(), "") << "no editor: no label, the text stays";

        {
            // An editor is enough for the text to be derived from the ID, but without Omni there
            // is no font to draw or measure it with, so the width stays 0.
            varo::test::HostEditor plain (processor);
            plain.addAndMakeVisible (slider);
            EXPECT_TRUE (paint (slider).ofKind (Kind::text).empty()) << "an editor without Omni draws no label";
            EXPECT_EQ (knob.getLabelText(), "TILT");
            EXPECT_FLOAT_EQ (knob.getLabelWidth (slider), 0.0f);
            // The slider belongs to the fixture and outlives this block's editor, so it is taken
            // out before that editor goes and can then join the next one.
            plain.removeChildComponent (&slider);
        }

        varo::test::HostEditor editor (processor, &omni);
        editor.addAndMakeVisible (slider);
        slider.setComponentID ("knob_HIGH_PASS_FREQUENCY");
        // Measured before anything is painted under the new ID, so the width has to follow the ID
        // and not the text kept from the last drawing. The comparison after painting confirms it.
        const auto widthBeforeDrawing = knob.getLabelWidth (slider); // "HPF", not the "TILT" drawn last

        const auto text = paint (slider).ofKind (Kind::text);
        ASSERT_EQ (text.size(), 1u);
        EXPECT_EQ (knob.getLabelText(), "HPF");
        EXPECT_EQ (text.front().glyphCount, 3);
        EXPECT_FLOAT_EQ (text.front().font.getHeight(), 28.0f);
        EXPECT_FLOAT_EQ (text.front().font.getExtraKerningFactor(), 0.025f);
        EXPECT_EQ (text.front().font.getTypefacePtr(), varo::test::Typefaces::semiBold());
        EXPECT_EQ (text.front().getColour(), juce::Colour (0xff5424a1));
        EXPECT_GT (text.front().getBounds().getBottom(), 146.0f) << "the baseline lies in the strip";
        EXPECT_LT (text.front().getBounds().getBottom(), 174.0f);
        EXPECT_GT (knob.getLabelWidth (slider), 40.0f);
        EXPECT_FLOAT_EQ (widthBeforeDrawing, knob.getLabelWidth (slider));

        knob.setShowLabel (false);
        EXPECT_TRUE (paint (slider).ofKind (Kind::text).empty());
        EXPECT_FLOAT_EQ (knob.getLabelWidth (slider), 0.0f) << "no label drawn";
        editor.removeChildComponent (&slider);
    }

    TEST_F (KnobTest, KnobsOfTwoEditorsMeasureTheirLabelOnce)
    {
        const juce::SharedResourcePointer<zeltra::Graphics::SharedStore> store;
        // The store is shared across the process, so widths left by other tests are dropped;
        // otherwise a lookup could be met without measuring and the counts below would be off.
        store->clear();
        varo::test::SilentProcessor processor;
        auto fonts = varo::test::productFonts();
        zeltra::LookAndFeel::Omni omni (fonts);
        varo::test::HostEditor first (processor, &omni), second (processor, &omni);
        // Declared before the slider that uses it, so it is destroyed after that slider.
        Knob otherKnob;
        juce::Slider other { juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox };
        other.setLookAndFeel (&otherKnob);
        other.setComponentID (slider.getComponentID());
        other.setSize (slider.getWidth(), slider.getHeight());
        first.addAndMakeVisible (slider);
        second.addAndMakeVisible (other);

        const auto width = knob.getLabelWidth (slider);
        EXPECT_GT (width, 40.0f);
        EXPECT_FLOAT_EQ (otherKnob.getLabelWidth (other), width);
        // Separate knob objects in separate editors ask for the same text at the same size, and
        // the second finds the first one's entry: one measurement serves both.
        EXPECT_EQ (store->getMadeCount<zeltra::LookAndFeel::Graphics::KnobLabelWidthKey>(), 1);

        // The text has to be part of what identifies an entry. Without it, OUTPUT would be given
        // the width of TILT and the count would stay at 1.
        other.setComponentID ("knob_OUTPUT");
        EXPECT_GT (otherKnob.getLabelWidth (other), width) << "another text is measured";
        EXPECT_EQ (store->getMadeCount<zeltra::LookAndFeel::Graphics::KnobLabelWidthKey>(), 2);

        first.removeChildComponent (&slider);
        second.removeChildComponent (&other);
        // This slider and its knob are locals that the fixture's destructor does not reach, so the
        // look-and-feel is detached by hand.
        other.setLookAndFeel (nullptr);
    }
} // namespace
