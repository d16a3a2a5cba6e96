/*
 * Checks how the TwoTone look and feel turns a slider into a flat value box with a unit tab at its
 * right. The fixture hooks one 140 by 40 slider to a TwoTone object, and the tests ask that object
 * for its areas, fonts and text, or record the drawing operations and compare them with the same
 * areas. The areas depend on the label's size and on the suffix of the slider that holds it, so
 * tests change the slider first and measure afterwards. The last test repeats the basics with a
 * null typeface.
 */
#include "LookAndFeelTestSupport.h"

namespace
{
    using varo::test::DrawOperation;
    using varo::test::paint;
    using varo::test::rectanglesNear;
    using Kind = DrawOperation::Kind;

    class TwoToneTest : public ::testing::Test
    {
    protected:
        TwoToneTest()
        {
            // The background colour fills the box and the text colour fills the tab, so the two
            // fills can be told apart in a recording.
            twoTone.setColour (juce::Label::backgroundColourId, juce::Colour (0xffcccccc));
            twoTone.setColour (juce::Label::textColourId, juce::Colour (0xff262626));
            slider.setLookAndFeel (&twoTone);
            // With this fine step the slider's own text has four decimals, as in "1000.5000 Hz",
            // so the two decimals expected later must come from TwoTone.
            slider.setRange (0.0, 20000.0, 0.0001);
            slider.setSize (140, 40);
            slider.setTextValueSuffix (" Hz");
        }

        // Detaches the look and feel while both members are still alive.
        ~TwoToneTest() override { slider.setLookAndFeel (nullptr); }

        juce::Label& valueLabel()
        {
            // JUCE makes the text box as a child of the slider and offers no getter for it, so it
            // is found by type. Fetch it after the look and feel is set, because the slider
            // rebuilds the box at that point.
            for (auto* child : slider.getChildren())
                if (auto* label = dynamic_cast<juce::Label*> (child))
                    return *label;

            throw std::logic_error ("the slider has no text box");
        }

        // Declared before the slider, so it is destroyed after the slider that points to it.
        zeltra::LookAndFeel::TwoTone twoTone { varo::test::Typefaces::bold() };
        juce::Slider slider { juce::Slider::LinearHorizontal, juce::Slider::TextBoxLeft };
    };

    TEST_F (TwoToneTest, TheTextBoxTakesTheWholeSlider)
    {
        // An empty slider area leaves no track or thumb to draw or drag; the whole 140 by 40 goes
        // to the text box.
        const auto layout = twoTone.getSliderLayout (slider);
        EXPECT_EQ (layout.sliderBounds, juce::Rectangle<int>());
        EXPECT_EQ (layout.textBoxBounds, juce::Rectangle<int> (0, 0, 140, 40));
        EXPECT_EQ (valueLabel().getBounds(), juce::Rectangle<int> (0, 0, 140, 40));

        const auto painting = paint (100, 30, [&] (juce::Graphics& g) { twoTone.drawLinearSlider (g, 0, 0, 100, 30, 0.5f, 0.0f, 1.0f, juce::Slider::LinearHorizontal, slider); });
        EXPECT_TRUE (painting.operations.empty());
    }

    TEST_F (TwoToneTest, FontIsTheTypefaceSizedToTheBox)
    {
        auto& label = valueLabel();
        const auto font = twoTone.getLabelFont (label);
        // The box is inset by 4 pixels on each side, so a 40 pixel label leaves 32, and 32 × 0.8 =
        // 25.6.
        EXPECT_FLOAT_EQ (font.getHeight(), 25.6f);
        EXPECT_FLOAT_EQ (font.getExtraKerningFactor(), 0.01f);
        EXPECT_EQ (font.getTypefacePtr(), varo::test::Typefaces::bold());
        EXPECT_FLOAT_EQ (twoTone.getPopupMenuFont().getHeight(), 14.0f);
    }

    TEST_F (TwoToneTest, UnitTabSitsAtTheRightOfTheRoundedBox)
    {
        slider.setValue (1000.5);
        auto& label = valueLabel();
        const auto font = twoTone.getLabelFont (label);
        // The tab is the trimmed unit's rounded width plus 12. If "Hz" measured 28, the tab would
        // be 40 wide and start at 136 - 40 = 96, and the value area would be 132 - 40 = 92 wide,
        // ending at 4 + 92 = 96 where the tab starts.
        const auto tabWidth = juce::roundToInt (juce::TextLayout::getStringBounds (font, "Hz").getWidth()) + 12;

        EXPECT_EQ (twoTone.getSuffixArea (label), juce::Rectangle<int> (136 - tabWidth, 4, tabWidth, 32));
        EXPECT_EQ (twoTone.getValueArea (label), juce::Rectangle<int> (4, 4, 132 - tabWidth, 32));
        EXPECT_EQ (twoTone.getValueText (label), "1000.50");

        const auto painting = paint (label);
        const auto fills = painting.ofKind (Kind::fill);
        // Fill order matters: the box is painted over its full width first and the tab goes on top
        // of its right end.
        ASSERT_EQ (fills.size(), 2u);
        EXPECT_TRUE (rectanglesNear (fills[0].getBounds(), { 4.0f, 4.0f, 132.0f, 32.0f }));
        EXPECT_EQ (fills[0].getColour(), juce::Colour (0xffcccccc));
        EXPECT_EQ (fills[1].getColour(), juce::Colour (0xff262626));

        EXPECT_EQ (painting.pixel (4, 4).getAlpha(), juce::uint8 (0)) << "the corners are rounded away";
        // The box ends at x 136 and y 36, so this pixel is close to the bottom right corner and
        // must show the tab's colour; the next one is its counterpart at the left.
        EXPECT_EQ (painting.pixel (134, 34), juce::Colour (0xff262626));
        EXPECT_EQ (painting.pixel (6, 34), juce::Colour (0xffcccccc));

        const auto texts = painting.ofKind (Kind::text);
        ASSERT_EQ (texts.size(), 2u);
        EXPECT_EQ (texts[0].glyphCount, 2) << "the unit";
        EXPECT_EQ (texts[0].getColour(), juce::Colours::white) << "contrasting with the tab";
        EXPECT_EQ (texts[1].glyphCount, 7) << "the value, without its unit";
        // The value's glyphs must stay between the box's left edge and the start of the tab.
        EXPECT_GE (texts[1].getBounds().getX(), 4.0f);
        EXPECT_LE (texts[1].getBounds().getRight(), (float) (136 - tabWidth));
    }

    TEST_F (TwoToneTest, ValueTextHasAFixedNumberOfDecimals)
    {
        // This label has no slider around it, so the result depends on its text and decimalPlaces
        // alone. A trailing unit is dropped, and text with no number reads as zero: "abc" gives
        // "0.00".
        juce::Label label;

        for (const auto& [text, places, shown] : { std::tuple { "1000.5 Hz", 2, "1000.50" },
                                                   std::tuple { "0.7071", 3, "0.707" },
                                                   std::tuple { "-3.14159 dB", 2, "-3.14" },
                                                   std::tuple { "abc", 2, "0.00" } })
        {
            label.setText (text, juce::dontSendNotification);
            twoTone.decimalPlaces = places;
            EXPECT_EQ (twoTone.getValueText (label), shown) << text;
        }
    }

    TEST_F (TwoToneTest, NoTabForAMissingOrBlankUnit)
    {
        // A suffix of blanks counts as no unit, so the value area gets the full 132 pixels and the
        // box is the single fill.
        slider.setTextValueSuffix ("   ");
        EXPECT_TRUE (twoTone.getSuffixArea (valueLabel()).isEmpty());
        EXPECT_EQ (twoTone.getValueArea (valueLabel()), juce::Rectangle<int> (4, 4, 132, 32));
        EXPECT_EQ (paint (valueLabel()).ofKind (Kind::fill).size(), 1u);

        // A label outside a slider has no suffix to look up and must be handled like one without a
        // unit.
        juce::Label alone;
        alone.setSize (140, 40);
        EXPECT_EQ (twoTone.getValueArea (alone), juce::Rectangle<int> (4, 4, 132, 32));
    }

    TEST_F (TwoToneTest, AUnitWiderThanTheBoxTakesAllOfIt)
    {
        // The tab's width is capped at the 132 pixels of the box, which leaves the value a width
        // of zero and not a negative one.
        slider.setTextValueSuffix (" decibels relative to full scale");
        EXPECT_EQ (twoTone.getSuffixArea (valueLabel()), juce::Rectangle<int> (4, 4, 132, 32));
        EXPECT_EQ (twoTone.getValueArea (valueLabel()).getWidth(), 0);
    }

    TEST_F (TwoToneTest, WhileEditingTheEditorTakesTheValueArea)
    {
        auto& label = valueLabel();
        label.setEditable (true);
        label.showEditor();
        ASSERT_NE (label.getCurrentTextEditor(), nullptr);

        // Calls drawLabel directly, so the recording holds what TwoTone draws and not what the
        // editor paints as a child component. The value is left out here because the editor shows
        // it.
        const auto painting = paint (140, 40, [&] (juce::Graphics& g) { twoTone.drawLabel (g, label); });
        EXPECT_EQ (label.getCurrentTextEditor()->getBounds(), twoTone.getValueArea (label));
        EXPECT_EQ (painting.ofKind (Kind::fill).size(), 2u) << "the tab is still drawn";
        EXPECT_EQ (painting.ofKind (Kind::text).size(), 1u) << "only the unit";
        // Passing true discards whatever the editor holds, so the slider's value is not touched.
        label.hideEditor (true);
    }

    TEST_F (TwoToneTest, ABoxWithNoRoomDrawsNothing)
    {
        // Insets of 4 on both sides use up all 8 pixels of width, so not one opaque pixel may
        // appear.
        slider.setSize (8, 40);
        const auto painting = paint (slider);
        EXPECT_EQ (painting.countOpaque (painting.image.getBounds()), 0);
    }
} // namespace

namespace
{
    // A null typeface must fall back to JUCE's default sans serif face while the size still
    // follows the box. It builds its own objects because the fixture's TwoTone is given a bold
    // typeface.
    TEST (TwoToneWithoutItsTypeface, DrawsInTheDefaultSansSerifFace)
    {
        zeltra::LookAndFeel::TwoTone twoTone { nullptr };
        twoTone.setColour (juce::Label::textColourId, juce::Colour (0xff262626));
        juce::Slider slider { juce::Slider::LinearHorizontal, juce::Slider::TextBoxLeft };
        slider.setLookAndFeel (&twoTone);
        slider.setRange (0.0, 100.0, 0.01);
        slider.setValue (12.5);
        slider.setSize (140, 40);

        juce::Label label;
        label.setSize (140, 40);
        const auto font = twoTone.getLabelFont (label);
        EXPECT_EQ (font.getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
        EXPECT_EQ (font.getTypefacePtr(), juce::Font (juce::FontOptions {}).getTypefacePtr());
        EXPECT_FLOAT_EQ (font.getHeight(), 25.6f);

        const auto painting = varo::test::paint (slider);
        EXPECT_FALSE (painting.ofKind (varo::test::DrawOperation::Kind::text).empty());
        // Detached by hand, as there is no fixture destructor here to do it.
        slider.setLookAndFeel (nullptr);
    }
} // namespace
