/*
 * Checks the seven-segment look-and-feel from the text it derives to the pixels it paints. A table
 * of cases drives makeReadOut directly, while the fixture attaches one look-and-feel to a label
 * and a button and inspects the recorded drawing operations. The look-and-feel holds the mode,
 * digit counts, colour and typeface, so each test sets these before it paints. Controls are
 * detached before the look-and-feel goes away.
 */
#include "LookAndFeelTestSupport.h"
#include "SyntheticMouse.h"

namespace
{
    using varo::test::coloursNear;
    using varo::test::DrawOperation;
    using varo::test::paint;
    using SevenSegment = zeltra::LookAndFeel::SevenSegment;
    using Kind = DrawOperation::Kind;

    // Fully opaque, so each alpha expected below is simply its fading factor times 255: a quarter
    // gives 63.75, which is 64.
    constexpr juce::uint32 segmentColour = 0xffff7cbc;

    // One row of settings, the label's raw text and the read-out it must give. In the rows with
    // decimals, the expected length is integerDigits plus one for the point plus decimals: 3 and 2
    // turn "3.1" into the six characters "  3.10".
    struct ReadOutCase
    {
        // Mode 1 names the note, 2 shows the number as it is and 3 divides it by 1000, so "1500"
        // becomes " 1.50" with two integer digits and two decimals. Modes 0 and 4 stand for values
        // that have no read-out and give an empty text.
        int mode, integerDigits, decimals;
        juce::juce_wchar pad;
        juce::String labelText, expected;
        // True where a natural note still carries a "#" as its second character: 440 is note 69,
        // written "A#4 " with the "#" to be hidden. Sharps, numbers and the "##" placeholder leave
        // it at the default.
        bool hidesSecondCharacter = false;
    };

    // Holds no state, so a fresh look-and-feel is built for every row and no setting leaks from
    // one row to the next.
    class SevenSegmentReadOut : public ::testing::TestWithParam<ReadOutCase>
    {
    };

    // Runs once per row. The integer digits are a minimum width rather than a limit: "12345" with
    // two digits stays whole instead of losing its leading figures.
    TEST_P (SevenSegmentReadOut, PadsDigitsAndDecimalsOrNamesTheNote)
    {
        // All four settings are given before makeReadOut is called, because the read-out is
        // computed from the state the look-and-feel has at that moment.
        const auto& c = GetParam();
        SevenSegment lookAndFeel (juce::Colour (segmentColour), zeltra::Fonts::Segment);
        lookAndFeel.setMode (c.mode);
        lookAndFeel.setIntegerDigits (c.integerDigits);
        lookAndFeel.setDecimals (c.decimals);
        lookAndFeel.setPadCharacter (c.pad);

        const auto readOut = lookAndFeel.makeReadOut (c.labelText);
        EXPECT_EQ (readOut.text, c.expected) << c.labelText;
        EXPECT_EQ (readOut.hidesSecondCharacter, c.hidesSecondCharacter) << c.labelText;
        // Follows from the mode and needs no column in the table. Note names start at the left so
        // that the letter keeps its place, while numbers end at the right; the empty read-outs of
        // modes 0 and 4 count as right-aligned too.
        EXPECT_EQ (readOut.justification, c.mode == SevenSegment::noteMode ? juce::Justification::left : juce::Justification::right);
    }

    // Without decimals a kilohertz value drops its fraction, as a hertz value does.
    // The note cases at exact halves: 269.29177952702406 Hz lies at note 60.5 and 427.47405410758643 Hz
    // at 68.5, so rounding halves to even gives C4 and G#4 where rounding them up would give C#4 and A4.
    INSTANTIATE_TEST_SUITE_P (Modes,
                              SevenSegmentReadOut,
                              ::testing::Values (ReadOutCase { 2, 5, 0, ' ', "440", "  440" },
                                                 ReadOutCase { 2, 5, 0, ' ', "1234.5", " 1234" },
                                                 ReadOutCase { 2, 3, 2, ' ', "3.1", "  3.10" },
                                                 ReadOutCase { 2, 3, 0, ' ', "", "   " },
                                                 ReadOutCase { 2, 2, 0, ' ', "12345", "12345" },
                                                 ReadOutCase { 2, 5, 0, '0', "440", "00440" },
                                                 ReadOutCase { 3, 2, 2, ' ', "1500", " 1.50" },
                                                 ReadOutCase { 3, 2, 2, ' ', "20000", "20.00" },
                                                 ReadOutCase { 3, 3, 0, ' ', "1500", "  1" },
                                                 ReadOutCase { 1, 3, 0, ' ', "440", "A#4 ", true },
                                                 ReadOutCase { 1, 3, 0, ' ', "466.16", "A#4 " },
                                                 ReadOutCase { 1, 3, 0, '_', "261.63", "C#4_", true },
                                                 ReadOutCase { 1, 3, 0, ' ', "8.176", "C#-1", true },
                                                 ReadOutCase { 1, 3, 0, ' ', "269.29177952702406", "C#4 ", true },
                                                 ReadOutCase { 1, 3, 0, ' ', "427.47405410758643", "G#4 " },
                                                 ReadOutCase { 1, 3, 0, ' ', "1", "##  " },
                                                 ReadOutCase { 1, 3, 0, ' ', "0", "##  " },
                                                 ReadOutCase { 1, 3, 0, ' ', "-440", "##  " },
                                                 ReadOutCase { 1, 3, 0, ' ', "1e30", "##  " },
                                                 ReadOutCase { 1, 3, 0, ' ', "nan", "##  " },
                                                 ReadOutCase { 1, 3, 0, ' ', "A4", "##  " },
                                                 ReadOutCase { 0, 3, 0, ' ', "440", "" },
                                                 ReadOutCase { 4, 3, 0, ' ', "440", "" }));

    // Compares doubles for exact equality on purpose. The formula is 69 plus twelve times the
    // base-two logarithm of the ratio to 440, and a result a single bit away from 60.5 would be
    // rounded normally, leaving the tie rule untested.
    TEST (SevenSegmentNoteHalves, AreTiesInTheNoteFormula)
    {
        // Guards the two tie cases above: they only discriminate while the text reads back exactly.
        for (const auto& [text, note] : { std::pair { "269.29177952702406", 60.5 }, std::pair { "427.47405410758643", 68.5 } })
            EXPECT_EQ (12.0 * std::log2 (juce::String (text).getDoubleValue() / 440.0) + 69.0, note) << text;
    }

    // Shares one look-and-feel between a label reading "440" and a button reading "Hz". Their
    // sizes are left to each test, since the expected text height and width depend on them.
    class SevenSegmentTest : public ::testing::Test
    {
    protected:
        SevenSegmentTest()
        {
            // Set on each control separately because neither is a child of the other, so nothing
            // would be inherited.
            label.setLookAndFeel (&lookAndFeel);
            button.setLookAndFeel (&lookAndFeel);
        }

        ~SevenSegmentTest() override
        {
            // JUCE expects no component to refer to a look-and-feel that is being destroyed, so
            // both references are dropped before the members go.
            label.setLookAndFeel (nullptr);
            button.setLookAndFeel (nullptr);
        }

        // Keeps the text operations a user could see. Fully transparent runs and runs without
        // glyphs are recorded as well, and counting those would spoil the tests that expect
        // exactly one piece of text.
        static std::vector<DrawOperation> visibleText (const varo::test::Painting& painting)
        {
            std::vector<DrawOperation> visible;

            for (const auto& op : painting.ofKind (Kind::text))
                if (op.getColour().getAlpha() > 0 && op.glyphCount > 0)
                    visible.push_back (op);

            return visible;
        }

        // Declared ahead of the controls, so it is built before them and destroyed after them.
        SevenSegment lookAndFeel { juce::Colour (segmentColour), zeltra::Fonts::Segment };
        juce::Label label { {}, "440" };
        juce::TextButton button { "Hz" };
    };

    // Starts with a dark colour and ends with a light one, so both choices of the contrasting
    // highlighted text are reached.
    TEST_F (SevenSegmentTest, SetColoursGivesEveryTextItsColourInOrder)
    {
        const auto colour = juce::Colour (0xff5424a1);
        lookAndFeel.setColours (colour);

        // The list's type is spelled out because the ids come from different enums, from which the
        // compiler could not deduce a common element type.
        for (const int id : std::initializer_list<int> { juce::Label::textColourId, juce::Label::textWhenEditingColourId, juce::TextEditor::textColourId, juce::CaretComponent::caretColourId, juce::DrawableButton::backgroundOnColourId, juce::TextButton::textColourOnId })
            EXPECT_EQ (lookAndFeel.findColour (id), colour) << id;

        EXPECT_EQ (lookAndFeel.findColour (juce::TextEditor::highlightColourId), colour.withAlpha (0.75f));
        EXPECT_EQ (lookAndFeel.findColour (juce::TextEditor::highlightedTextColourId), juce::Colours::white) << "a dark highlight gets white text";
        EXPECT_EQ (lookAndFeel.findColour (juce::TextEditor::focusedOutlineColourId), juce::Colours::transparentBlack);
        EXPECT_EQ (lookAndFeel.findColour (juce::DrawableButton::backgroundColourId), juce::Colours::transparentBlack);
        // The off colour differs from the given one in its alpha alone, so it is first made opaque
        // for an exact comparison. The cast picks the overload taking a level from 0 to 255
        // instead of a fraction.
        const auto off = lookAndFeel.findColour (juce::TextButton::textColourOffId);
        EXPECT_EQ (off.withAlpha ((juce::uint8) 0xff), colour) << "the same colour";
        EXPECT_NEAR (off.getAlpha(), 64, 1) << "at a quarter of its alpha";

        // The same object is recoloured here, which also shows that a second call replaces the
        // contrast colour chosen by the first.
        lookAndFeel.setColours (juce::Colour (segmentColour));
        EXPECT_EQ (lookAndFeel.findColour (juce::TextEditor::highlightedTextColourId), juce::Colours::black) << "a light highlight gets black text";
    }

    // Covers both limits on the text size. At 1000 by 40 the height decides and the font stays 40
    // high; a label 60 wide may need a smaller font for the same five characters.
    TEST_F (SevenSegmentTest, LabelFillsItsWidthUpToItsHeightInTheSegmentFace)
    {
        // Five digits make the read-out "  440", and the two leading blanks count towards the
        // width that has to fit.
        lookAndFeel.setIntegerDigits (5);

        for (const auto& [width, height] : { std::pair { 1000, 40 }, std::pair { 60, 40 } })
        {
            SCOPED_TRACE (width);
            label.setSize (width, height);
            EXPECT_EQ (lookAndFeel.getLabelFont (label).getTypefacePtr(), zeltra::Fonts::Segment.get());
            // The label's own font is reported at full height even for the narrow label; any
            // shrinking happens while painting, which is why the drawn font is examined separately
            // below.
            EXPECT_FLOAT_EQ (lookAndFeel.getLabelFont (label).getHeight(), (float) height);

            const auto text = visibleText (paint (label));
            ASSERT_EQ (text.size(), 1u);
            const auto font = text.front().font;
            const auto drawnWidth = juce::GlyphArrangement::getStringWidth (font, "  440");
            EXPECT_EQ (font.getTypefacePtr(), zeltra::Fonts::Segment.get());
            EXPECT_LE (font.getHeight(), (float) height);
            // The height may be compared exactly since it is taken over unchanged, whereas a
            // fitted width comes from scaling and gets half a pixel of tolerance.
            EXPECT_TRUE (font.getHeight() == (float) height || std::abs (drawnWidth - (float) width) < 0.5f)
                << "either as high as the label or as wide: " << font.getHeight() << " " << drawnWidth;
            // A JUCE label starts out centred left, so this value must have come from the
            // look-and-feel.
            EXPECT_EQ (label.getJustificationType(), juce::Justification::right);
        }
    }

    // The label's 440 is A4. Its "#" is still laid out, so that the octave figure stands in the
    // same column for A4 as for A#4.
    TEST_F (SevenSegmentTest, NaturalNotesKeepTheSharpPlaceTransparent)
    {
        lookAndFeel.setMode (SevenSegment::noteMode);
        label.setSize (120, 40);

        const auto painting = paint (label);
        const auto text = painting.ofKind (Kind::text);
        // Glyphs are added up over all operations because the transparent character splits the
        // text into several runs. Both counts are checked from below, leaving room for the pad
        // character after the octave.
        int visibleGlyphs = 0, hiddenRuns = 0;

        for (const auto& op : text)
        {
            if (op.getColour().getAlpha() == 0)
                ++hiddenRuns;
            else
                visibleGlyphs += op.glyphCount;
        }

        EXPECT_GE (hiddenRuns, 1) << "the \"#\" of A4 is drawn transparent";
        EXPECT_GE (visibleGlyphs, 2) << "A and 4 show";
        EXPECT_EQ (label.getJustificationType(), juce::Justification::left);
    }

    // Separates text that is drawn faintly from text that is not drawn at all: the first part
    // looks at a colour, the later ones require that not even a transparent operation was
    // recorded.
    TEST_F (SevenSegmentTest, DisabledLabelsFadeAndEditedOrEmptyOnesDrawNothing)
    {
        label.setSize (200, 40);
        label.setEnabled (false);
        auto text = visibleText (paint (label));
        ASSERT_EQ (text.size(), 1u);
        // Fading multiplies the alpha and leaves the hue alone, so 255 becomes about 64.
        EXPECT_TRUE (coloursNear (text.front().getColour(), juce::Colour (segmentColour).withMultipliedAlpha (0.25f)));

        // A mode without a read-out, and a label too narrow to hold any text, leave the label blank.
        lookAndFeel.setMode (0);
        EXPECT_TRUE (paint (label).ofKind (Kind::text).empty());
        // Back to a mode that does have a read-out, so the blank result that follows can be due to
        // the zero width alone.
        lookAndFeel.setMode (SevenSegment::hertzMode);
        label.setSize (0, 40);
        EXPECT_TRUE (paint (label).ofKind (Kind::text).empty());
    }

    // Being off and being disabled each multiply the alpha by 0.25, and both together give 0.0625
    // of 255, about 16. The mouse then multiplies by π, so an enabled button that is on would
    // exceed full alpha and stays at 255.
    TEST_F (SevenSegmentTest, ButtonTextFadesWhenOffOrDisabledAndGlowsUnderTheMouse)
    {
        struct Case
        {
            // The highlight is handed to the drawing calls as an argument, so no mouse has to be
            // simulated; the other two states are read from the button itself.
            bool on, enabled, highlighted;
            juce::uint8 alpha;
        };

        button.setClickingTogglesState (true);
        button.setSize (200, 30);

        // 0.25 × π = 0.785 of full alpha under the mouse; anything more is capped at full.
        for (const auto& c : { Case { true, true, false, 255 }, Case { true, false, false, 64 }, Case { false, true, false, 64 }, Case { false, false, false, 16 }, Case { true, true, true, 255 }, Case { false, true, true, 200 }, Case { true, false, true, 200 } })
        {
            SCOPED_TRACE (juce::String (c.on ? "on" : "off") + (c.enabled ? " enabled" : " disabled") + (c.highlighted ? " highlighted" : ""));
            button.setToggleState (c.on, juce::dontSendNotification);
            button.setEnabled (c.enabled);

            const auto painting = paint (200, 30, [&] (juce::Graphics& g) {
                // Passed a conspicuous red, which would show up as a fill operation if the
                // background were painted.
                lookAndFeel.drawButtonBackground (g, button, juce::Colours::red, c.highlighted, false);
                lookAndFeel.drawButtonText (g, button, c.highlighted, false);
            });
            const auto text = visibleText (painting);
            ASSERT_FALSE (text.empty());
            EXPECT_NEAR (text.front().getColour().getAlpha(), c.alpha, 1);
            EXPECT_TRUE (painting.ofKind (Kind::fill).empty()) << "no background";
            // The font takes 0.85 of the button's height, which is 25.5 for 30.
            EXPECT_FLOAT_EQ (text.front().font.getHeight(), 30.0f * 0.85f);
            // Half of the 200 pixel width, so centred text starting left of the middle would fail.
            EXPECT_GT (text.front().getBounds().getX(), 100.0f) << "the text sits at the right";
        }
    }

    // The background image is a vertical strip of two frames, each as large as the slider, and the
    // enabled state selects which one is copied.
    TEST_F (SevenSegmentTest, SliderShowsTheFrameOfItsStateAndLaysOutInsideItsInsets)
    {
        juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::TextBoxBelow);
        slider.setSize (100, 60);

        // Paints anew on each call, so it picks up the strip and the enabled state set since the
        // last one.
        const auto draw = [&] {
            return paint (100, 60, [&] (juce::Graphics& g) {
                lookAndFeel.drawLinearSlider (g, 0, 0, 100, 60, 0.0f, 0.0f, 0.0f, juce::Slider::LinearHorizontal, slider);
            });
        };

        EXPECT_EQ (draw().countOpaque ({ 0, 0, 100, 60 }), 0) << "no strip, nothing drawn";

        // Two frames of 100 by 60 stacked to a height of 120, in plain colours so that one pixel
        // from the middle tells which was used.
        juce::Image strip (juce::Image::ARGB, 100, 120, true);
        strip.clear ({ 0, 0, 100, 60 }, juce::Colours::red);
        strip.clear ({ 0, 60, 100, 60 }, juce::Colours::green);
        lookAndFeel.setBackgroundImage (strip);
        // JUCE images compare equal when they share the same pixel data, so this shows that the
        // strip was kept and not redrawn into another image.
        EXPECT_EQ (lookAndFeel.getBackgroundImage(), strip);

        EXPECT_EQ (draw().pixel (50, 30), juce::Colours::green);
        slider.setEnabled (false);
        EXPECT_EQ (draw().pixel (50, 30), juce::Colours::red) << "the disabled frame lies above";

        const auto layout = lookAndFeel.getSliderLayout (slider);
        // An inset of 4 on every side leaves 92 by 52 of 100 by 60. The text box is inset by 8,
        // which leaves 84 in width, and its 14 pixels end at 52, again 8 above the bottom.
        EXPECT_EQ (layout.sliderBounds, juce::Rectangle<int> (4, 4, 92, 52));
        EXPECT_EQ (layout.textBoxBounds, juce::Rectangle<int> (8, 38, 84, 14));

        // Too small for the text box: the slider area still follows the inset, 20 less 8 being 12,
        // while the box must collapse to no height instead of turning negative.
        slider.setSize (20, 20);
        const auto small = lookAndFeel.getSliderLayout (slider);
        EXPECT_EQ (small.sliderBounds, juce::Rectangle<int> (4, 4, 12, 12));
        EXPECT_GE (small.textBoxBounds.getWidth(), 0);
        EXPECT_EQ (small.textBoxBounds.getHeight(), 0);
    }

    // The value box is there for display, so it must keep wheel events to itself and stay out of
    // the accessibility tree.
    TEST_F (SevenSegmentTest, SliderValueBoxIgnoresTheWheelAndAccessibility)
    {
        juce::Slider slider;
        // The factory returns a bare pointer that the caller owns, hence the immediate wrapping.
        std::unique_ptr<juce::Label> box (lookAndFeel.createSliderTextBox (slider));
        ASSERT_NE (dynamic_cast<SevenSegment::SliderLabelComp*> (box.get()), nullptr);
        EXPECT_EQ (box->getJustificationType(), juce::Justification::right);
        // A scale of 1 forbids JUCE to squeeze the glyphs horizontally, which would distort the
        // segments.
        EXPECT_FLOAT_EQ (box->getMinimumHorizontalScale(), 1.0f);
        EXPECT_TRUE (box->getText().isEmpty());

        const auto handler = box->createAccessibilityHandler();
        ASSERT_NE (handler, nullptr);
        EXPECT_EQ (handler->getRole(), juce::AccessibilityRole::ignored);

        // A component passes a wheel move it does not handle on to its parent, so a count of zero
        // here proves that the box swallowed it.
        struct WheelCounter : juce::Component
        {
            void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++wheels; }
            int wheels = 0;
        } parent;
        // Adds the box without taking ownership; the parent is declared later and so is destroyed
        // first, letting go of the box before it is deleted.
        parent.addAndMakeVisible (*box);
        box->mouseWheelMove (varo::test::mouseEventAt (*box, {}), {});
        EXPECT_EQ (parent.wheels, 0);
    }

    // Replacing the typeface must reach fonts requested afterwards, so nothing may hold on to the
    // first face.
    TEST_F (SevenSegmentTest, FontsFollowTheTypefaceGiven)
    {
        EXPECT_EQ (lookAndFeel.getPopupMenuFont().getTypefacePtr(), zeltra::Fonts::Segment.get());
        lookAndFeel.setTypeface (zeltra::Fonts::OpenSansBold);
        EXPECT_EQ (lookAndFeel.getPopupMenuFont().getTypefacePtr(), zeltra::Fonts::OpenSansBold.get());
        // The same 0.85 factor as in the painted button text: 20 gives 17.
        EXPECT_FLOAT_EQ (lookAndFeel.getTextButtonFont (button, 20).getHeight(), 17.0f);

        // Built without a typeface just to read the defaults that the other tests rely on, such as
        // three integer digits for a plain "440".
        const SevenSegment plain (juce::Colours::white, nullptr);
        EXPECT_EQ (plain.getMode(), SevenSegment::hertzMode);
        EXPECT_EQ (plain.getIntegerDigits(), 3);
        EXPECT_EQ (plain.getDecimals(), 0);
        EXPECT_EQ (plain.getPadCharacter(), (juce::juce_wchar) ' ');
    }
} // namespace
