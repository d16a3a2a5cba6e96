/*
 * Checks where Push and Slide put the parts of a toggle button and what they paint there. Areas,
 * paths and colours are asked of the look-and-feel directly; then the button is painted and the
 * recorded operations are compared with them. Fills come in drawing order, so an index stands for
 * a part, and which part depends on the state: the size assertion ahead of the indices guards
 * that. The base fixture holds the button and the derived ones the look-and-feel. Tests of reuse
 * paint the same button repeatedly and read the counters.
 */
#include "LookAndFeelTestSupport.h"

namespace
{
    using varo::test::coloursNear;
    using varo::test::DrawOperation;
    using varo::test::paint;
    using varo::test::rectanglesNear;
    using Kind = DrawOperation::Kind;
    using Push = zeltra::LookAndFeel::Graphics::Toggle::Push;
    using Slide = zeltra::LookAndFeel::Graphics::Toggle::Slide;

    const juce::Colour body (0xffe6e6e6);
    const juce::Colour lit (0xffff7cbc);

    class ToggleTest : public ::testing::Test
    {
    protected:
        void prepare (juce::LookAndFeel& lookAndFeel, int width, int height)
        {
            button.setLookAndFeel (&lookAndFeel);
            button.setSize (width, height);
            button.setColour (juce::TextButton::buttonColourId, body);
            button.setColour (juce::TextButton::buttonOnColourId, lit);
        }

        // Runs before any destructor. The look-and-feel is a member of the derived fixtures and is
        // destroyed before this class's button, so a destructor here would let go of it too late.
        void TearDown() override { button.setLookAndFeel (nullptr); }

        // With the default inverted flag the button is engaged while its toggle state is off.
        void engage (bool shouldEngage) { button.setToggleState (! shouldEngage, juce::dontSendNotification); }

        juce::ToggleButton button;
    };

    class PushTest : public ToggleTest
    {
    protected:
        PushTest() { prepare (push, 70, 75); }

        Push push;
    };

    TEST_F (PushTest, ReleasedStandsOnItsExtrusion)
    {
        engage (false);
        EXPECT_EQ (push.getCapArea (button), juce::Rectangle<float> (2.0f, 2.0f, 66.0f, 66.0f));
        // The cap leaves 2 free at each side, 70 - 4 = 66. The extrusion starts at the cap's
        // middle, 2 + 33 = 35, and runs down to the button's edge, 35 + 40 = 75.
        EXPECT_TRUE (rectanglesNear (push.getExtrusionPath (button).getBounds(), { 2.0f, 35.0f, 66.0f, 40.0f }, 0.05f));

        // The drawing's 67 x 68 frame is fitted into (18.5, 18.5, 33, 33).
        const auto scale = 33.0f / 68.0f;
        // The height is the tighter side: at 33 / 68 = 0.485 the frame is 32.5 wide, and half of
        // the 0.49 left over puts it at about 18.74. The path is slightly smaller than its frame,
        // hence 66.448 and 67.987 below.
        const auto left = 18.5f + (33.0f - 67.0f * scale) * 0.5f;
        EXPECT_TRUE (rectanglesNear (push.getSymbolPath (button).getBounds(), { left, 18.5f, 66.448f * scale, 67.987f * scale }, 0.05f));

        const auto painting = paint (button);
        const auto fills = painting.ofKind (Kind::fill);
        ASSERT_EQ (fills.size(), 4u) << "extrusion, rim, face, symbol";
        const auto cap = push.getCapColour (button);
        EXPECT_EQ (fills[0].getColour(), cap.darker (0.1f));
        EXPECT_TRUE (fills[1].isGradient());
        // The rim's gradient runs over the whole cap, from 2 to 2 + 66 = 68, and the face is the
        // cap less 2 on each side.
        EXPECT_EQ (fills[1].getGradientStart().y, 2.0f);
        EXPECT_EQ (fills[1].getGradientEnd().y, 68.0f);
        EXPECT_TRUE (rectanglesNear (fills[2].getBounds(), { 4.0f, 4.0f, 62.0f, 62.0f }));
        EXPECT_EQ (fills[2].getColour(), cap.brighter (0.1f));
        EXPECT_EQ (fills[3].getColour(), cap.contrasting (0.5f).brighter (0.1414f));
        EXPECT_TRUE (painting.ofKind (Kind::image).size() >= 1u) << "the symbol's inner shadow";
        EXPECT_TRUE (coloursNear (painting.pixel (35, 73), cap.darker (0.1f))) << "the extrusion reaches the bottom edge";
    }

    TEST_F (PushTest, EngagedSinksAndGlows)
    {
        engage (true);
        EXPECT_EQ (push.getCapArea (button), juce::Rectangle<float> (2.0f, 7.0f, 66.0f, 66.0f));

        const auto painting = paint (button);
        const auto fills = painting.ofKind (Kind::fill);
        ASSERT_EQ (fills.size(), 3u) << "no extrusion";
        EXPECT_TRUE (fills[0].isGradient()) << "the rim";
        // With no extrusion the indices move down by one, so the symbol is fills[2] here and not
        // fills[3].
        EXPECT_EQ (fills[2].getColour(), lit.brighter (0.1414f));
        ASSERT_EQ (painting.operations.back().kind, Kind::image) << "the glow is drawn last";
        EXPECT_TRUE (rectanglesNear (painting.operations.back().getBounds(), { 0.0f, 0.0f, 70.0f, 75.0f }));
    }

    TEST_F (PushTest, HeldDownSinksFurtherWithoutRim)
    {
        for (const auto engaged : { false, true })
        {
            SCOPED_TRACE (engaged);
            engage (engaged);
            button.setState (juce::Button::buttonDown);
            // The engaged cap at (2, 7) less 2 on each side, whichever state the button was in.
            // With no rim to leave room for, the face fills this area entirely.
            EXPECT_EQ (push.getCapArea (button), juce::Rectangle<float> (4.0f, 9.0f, 62.0f, 62.0f));

            const auto painting = paint (button);
            const auto fills = painting.ofKind (Kind::fill);
            ASSERT_EQ (fills.size(), 2u) << "face and symbol: no extrusion, no rim";
            EXPECT_TRUE (rectanglesNear (fills[0].getBounds(), { 4.0f, 9.0f, 62.0f, 62.0f }));
            EXPECT_EQ (fills[0].getColour(), push.getCapColour (button).brighter (0.1f));
            // The symbol takes the lit colour even when the button is not engaged, so the glow is
            // what still tells the two states apart.
            EXPECT_EQ (fills[1].getColour(), lit.darker (0.1414f).withMultipliedSaturation (0.5656f));
            // The face's inner shadow, the symbol's, and the glow only when engaged.
            EXPECT_EQ (painting.ofKind (Kind::image).size(), engaged ? 3u : 2u);
            button.setState (juce::Button::buttonNormal);
        }
    }

    TEST_F (PushTest, InvertedDecidesWhichStateIsEngaged)
    {
        // Engaged means that the toggle state differs from inverted: off with the flag set is
        // engaged, off without it is not, and on without it is.
        button.setToggleState (false, juce::dontSendNotification);
        EXPECT_TRUE (push.isEngaged (button));
        push.inverted = false;
        EXPECT_FALSE (push.isEngaged (button));
        button.setToggleState (true, juce::dontSendNotification);
        EXPECT_TRUE (push.isEngaged (button));
    }

    TEST_F (PushTest, CapColourOfALightBodyIsDarker)
    {
        // Lightness is the mean of the largest and smallest channel, here (1 + 0) / 2 = 0.5, which
        // falls on the light side of the limit. The dark grey below has 26 / 255, about 0.1, and
        // is made brighter instead.
        button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff00ffff));
        EXPECT_EQ (push.getCapColour (button), juce::Colour (0xff00ffff).darker (0.15f)) << "lightness 0.5 counts as light";
        button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff1a1a1a));
        EXPECT_EQ (push.getCapColour (button), juce::Colour (0xff1a1a1a).brighter (0.15f));
    }

    TEST_F (PushTest, ExtrusionEndsAtTheBottomEdgeAtEverySize)
    {
        for (const auto& [width, height] : { std::pair { 5, 15 }, std::pair { 40, 20 }, std::pair { 70, 75 }, std::pair { 120, 200 } })
        {
            button.setSize (width, height);
            engage (false);
            EXPECT_NEAR (push.getExtrusionPath (button).getBounds().getBottom(), (float) height, 0.05f) << width << " x " << height;
        }

        // Too low for any cap: its height comes out as 0, and painting must still get through with
        // an empty area.
        button.setSize (70, 4);
        EXPECT_EQ (push.getCapArea (button).getHeight(), 0.0f) << "travel 4 leaves no cap";
        EXPECT_NO_THROW (paint (button));
    }

    // The fits are kept for the process: a kept fit is the drawing fitted afresh, for each bounds asked.
    TEST (PushSymbol, AKeptFitIsTheDrawingFittedAfresh)
    {
        using Push = zeltra::LookAndFeel::Graphics::Toggle::Push;
        const auto document = juce::parseXML (Push::standbySymbol);

        // The first bounds return at the end, so a kept fit is asked for again after a different
        // one was made. Asking twice in a row covers immediate reuse, and the paths are compared
        // as text, without a tolerance.
        for (const auto bounds : { juce::Rectangle<float> (10.0f, 12.0f, 20.0f, 20.0f), juce::Rectangle<float> (0.5f, 0.25f, 33.3f, 31.0f), juce::Rectangle<float> (10.0f, 12.0f, 20.0f, 20.0f) })
        {
            SCOPED_TRACE (bounds.toString());
            const auto fresh = zeltra::SVG::getPath (document.get(), bounds, zeltra::SVG::ElementType::all);
            EXPECT_EQ (Push::fitStandbySymbol (bounds).toString(), fresh.toString());
            EXPECT_EQ (Push::fitStandbySymbol (bounds).toString(), fresh.toString());
        }
    }

    TEST_F (PushTest, RepaintingReusesTheSymbolAndTheGlow)
    {
        engage (true);
        const auto first = paint (button);
        const auto again = paint (button);

        EXPECT_EQ (push.getSymbolParseCount(), 1);
        EXPECT_EQ (push.getGlowBlur().getBlurCount(), 1);
        EXPECT_EQ (push.getSymbolShadow().getBlurCount(), 1);

        for (int y = 0; y < 75; ++y)
            for (int x = 0; x < 70; ++x)
                ASSERT_EQ (first.pixel (x, y), again.pixel (x, y));

        // Releasing moves the cap's top from 7 to 2 and the symbol with it. The glow made before
        // is kept meanwhile, so engaging again needs no new blur.
        engage (false);
        paint (button);
        EXPECT_EQ (push.getSymbolParseCount(), 2) << "the cap moved, so the symbol is fitted again";
        engage (true);
        paint (button);
        EXPECT_EQ (push.getGlowBlur().getBlurCount(), 1) << "released buttons have no glow";
        button.setColour (juce::TextButton::buttonOnColourId, juce::Colours::orange);
        paint (button);
        EXPECT_EQ (push.getGlowBlur().getBlurCount(), 2) << "a new colour makes a new glow";
    }

    struct SlideCase
    {
        int width, height;
        bool engaged;
        juce::Rectangle<float> cap;
    };

    class SlideGeometry : public ToggleTest, public ::testing::WithParamInterface<SlideCase>
    {
    protected:
        Slide slide;
    };

    TEST_P (SlideGeometry, PutsTheCapAtTheRightEnd)
    {
        const auto& c = GetParam();
        // The size comes with each case, so the button is prepared here and not in the fixture's
        // constructor.
        prepare (slide, c.width, c.height);
        engage (c.engaged);
        EXPECT_EQ (slide.getCapArea (button), c.cap);

        const auto fills = paint (button).ofKind (Kind::fill);
        ASSERT_EQ (fills.size(), 4u) << "track, groove, cap, face";
        EXPECT_TRUE (rectanglesNear (fills[2].getBounds(), c.cap));
        EXPECT_TRUE (rectanglesNear (fills[3].getBounds(), c.cap.reduced (2.0f)));
        EXPECT_EQ (fills[1].getColour(), c.engaged ? lit : slide.getCapColour (button).darker (1.0f));
    }

    // The cap is 64 - 2 * 12 = 40 across and rests 13 from the button's edge: at 13 on one end, at
    // 104 - 13 - 40 = 51 on the other. Wide buttons are engaged at the right, tall ones at the
    // top. A square counts as tall, and since 64 - 13 - 40 = 11, its released cap sits 2 above the
    // engaged one.
    INSTANTIATE_TEST_SUITE_P (Sizes, SlideGeometry, ::testing::Values (SlideCase { 104, 64, false, { 13, 12, 40, 40 } }, SlideCase { 104, 64, true, { 51, 12, 40, 40 } }, SlideCase { 64, 104, false, { 12, 51, 40, 40 } }, SlideCase { 64, 104, true, { 12, 13, 40, 40 } }, SlideCase { 64, 64, false, { 12, 11, 40, 40 } }, SlideCase { 64, 64, true, { 12, 13, 40, 40 } }));

    class SlideTest : public ToggleTest
    {
    protected:
        SlideTest() { prepare (slide, 104, 64); }

        Slide slide;
    };

    TEST_F (SlideTest, TrackAndGroove)
    {
        // The track is the button less 10 on each side, its corner is half its height of 44, and
        // the groove lies 2 further in.
        EXPECT_EQ (slide.getTrackArea (button), juce::Rectangle<float> (10.0f, 10.0f, 84.0f, 44.0f));
        EXPECT_EQ (slide.getTrackCornerSize (button), 22.0f);
        EXPECT_EQ (slide.getGrooveArea (button), juce::Rectangle<float> (12.0f, 12.0f, 80.0f, 40.0f));

        const auto fills = paint (button).ofKind (Kind::fill);
        ASSERT_GE (fills.size(), 2u);
        EXPECT_TRUE (rectanglesNear (fills[0].getBounds(), { 10.0f, 10.0f, 84.0f, 44.0f }));
        EXPECT_EQ (fills[0].getGradientStart().y, 10.0f);
        // The gradient ends 5 above the track's bottom edge, which is at 10 + 44 = 54.
        EXPECT_EQ (fills[0].getGradientEnd().y, 49.0f);
        EXPECT_EQ (fills[0].fill.gradient->getColourAtPosition (0.0), slide.getCapColour (button).withMultipliedLightness (0.5f));
        EXPECT_TRUE (rectanglesNear (fills[1].getBounds(), { 12.0f, 12.0f, 80.0f, 40.0f }));
        // The left end is an arc of radius 20 around (32, 32). The first point is 19 from that
        // centre and inside; (12.5, 12.5) is about 27.6 away and outside, although within the
        // groove's bounds.
        EXPECT_TRUE (fills[1].path.contains (32.0f, 13.0f)) << "the groove's ends are round";
        EXPECT_FALSE (fills[1].path.contains (12.5f, 12.5f));
    }

    TEST_F (SlideTest, HoldingDownChangesNothing)
    {
        // One Slide paints both, so the blur counts of 1 below show that the second painting used
        // the shadows of the first.
        const auto released = paint (button);
        button.setState (juce::Button::buttonDown);
        const auto held = paint (button);

        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 104; ++x)
                ASSERT_EQ (released.pixel (x, y), held.pixel (x, y));

        EXPECT_EQ (slide.getCapShadow().getBlurCount(), 1) << "the cap did not move, so its shadow was kept";
        EXPECT_EQ (slide.getGrooveShadow().getBlurCount(), 1);
    }

    TEST_F (SlideTest, ASideOf20OrLessDrawsNothing)
    {
        // The track's margin of 10 on each side uses up the whole height, 20 - 2 * 10 = 0, however
        // wide the button is.
        button.setSize (104, 20);
        const auto painting = paint (button);
        EXPECT_EQ (painting.countOpaque (painting.image.getBounds()), 0);
    }

    TEST_F (SlideTest, InvertedDecidesWhichStateIsEngaged)
    {
        button.setToggleState (false, juce::dontSendNotification);
        EXPECT_TRUE (slide.isEngaged (button));
        // The flag belongs to the look-and-feel and not to the button, and the next call to
        // isEngaged already follows it without a repaint.
        slide.inverted = false;
        EXPECT_FALSE (slide.isEngaged (button));
    }
} // namespace
