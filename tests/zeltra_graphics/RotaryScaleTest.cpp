/*
 * Checks the labels, the guide and the SVG export of the rotary scales against geometry worked out
 * by hand. The label tests lay the same text into a box of known position and compare its bounds
 * with those of the path from getNumbersPath. The shape tests depend on an order of calls: draw
 * builds the marks, drawNumbers builds the numbers and sets numbersExtent, and getGuide and getSVG
 * then read what is stored in the shape. Angles run clockwise from straight up; the shapes take
 * them in degrees, getNumbersPath in radians.
 */
#include "PaintedImage.h"

#include <zeltra_font/zeltra_font.h>
#include <zeltra_graphics/zeltra_graphics.h>

namespace
{
    using namespace zeltra::Graphics::Rotary;

    // π / 180: multiplying by it turns degrees into radians.
    constexpr float degrees = 0.017453292f;

    // The kerning factor is a fraction of the font height, so 0.2 at this height of 12 adds 2.4
    // after each character.
    juce::Font labelFont (float kerning = 0.0f)
    {
        return juce::Font (juce::FontOptions (zeltra::Fonts::OpenSansSemiBold).withHeight (12.0f).withKerningFactor (kerning));
    }

    /** The outlines of a text laid into a box as the scale lays each label. */
    juce::Path textInBox (const juce::String& text, const juce::Font& font, juce::Rectangle<float> box)
    {
        // Callers pass a box of the text's measured width and the font's height, so the text fits
        // its single line and the bounds depend on where the box lies.
        juce::GlyphArrangement glyphs;
        glyphs.addFittedText (font, text, box.getX(), box.getY(), box.getWidth(), box.getHeight(), juce::Justification::left, 1, 0.0f);
        juce::Path path;
        glyphs.createPath (path);
        return path;
    }

    float widthOf (const juce::String& text, const juce::Font& font)
    {
        return juce::TextLayout::getStringBounds (font, text).getWidth();
    }

    //==============================================================================
    struct LabelCase
    {
        // In the expected value, nullopt means that the label is hidden. An empty string is a
        // different result: the label counts as visible but has no text.
        const char* entry;
        std::optional<juce::String> shows;
    };

    class ScaleLabelTable : public ::testing::TestWithParam<LabelCase>
    {
    };

    TEST_P (ScaleLabelTable, ShowsTheTextItsFieldsChoose)
    {
        EXPECT_EQ (getLabelText (GetParam().entry), GetParam().shows) << GetParam().entry;
    }

    // The second field decides whether a label shows, and a third field of 1 replaces the first
    // field by the fourth. That is why 10,1,1 gives an empty text and not 10: the fourth field is
    // missing. Quotes around a whole entry are not part of its text, whether single or double,
    // while quotes around one field protect its commas, so "a,b",1 has two fields and not three.
    INSTANTIATE_TEST_SUITE_P (Entries,
                              ScaleLabelTable,
                              ::testing::Values (LabelCase { "0,1", "0" },
                                                 LabelCase { "0,0", std::nullopt },
                                                 LabelCase { "0", std::nullopt }, // a missing visible field hides
                                                 LabelCase { "", std::nullopt },
                                                 LabelCase { "5,2", "5" }, // any non-zero shows
                                                 LabelCase { "10,1,1,MAX", "MAX" },
                                                 LabelCase { "10,1,0,MAX", "10" },
                                                 LabelCase { "10,1,1", "" },
                                                 LabelCase { "\"a,b\",1", "a,b" },
                                                 LabelCase { "\"10,1\"", "10" },
                                                 LabelCase { "'20,1,1,MIN'", "MIN" },
                                                 // Starts and ends with a quote, but the quotes are the fields'.
                                                 LabelCase { "\"x\",1,0,\"y\"", "x" },
                                                 LabelCase { "\"x\",1,1,\"y\"", "y" }));

    //==============================================================================
    // Labels around the centre (100, 100) of a 100-wide area, outside at distance 40 with gap 5.
    const juce::Rectangle<float> area = juce::Rectangle<float> (100.0f, 100.0f).withCentre ({ 100.0f, 100.0f });

    // A range of 0 makes the rotation alone the angle of the mark, so a test can place its label
    // anywhere on the circle. The added ",1" fills the visible field, without which the label
    // would be left out.
    juce::Path oneLabel (const juce::String& text, const juce::Font& font, float angleDegrees, bool inside, float lift = 0.0f)
    {
        // A single mark sits at the start of the sweep: −range + rotation.
        return getNumbersPath ({ text + ",1" }, font, 40.0f, 5.0f, lift, inside, area, 1, 0.0f, angleDegrees * degrees);
    }

    TEST (ScaleNumbers, ALabelAtTheTopSitsOnTheCircleWithItsBottomEdge)
    {
        // With a font height of 12 the box spans y = 43 to 55. The lift is counted in font
        // heights, so a lift of 1 moves it to 31 to 43.
        const auto font = labelFont();
        const auto w = widthOf ("100", font), h = font.getHeight();

        // Box bottom on the circle of 40 + 5, horizontally centred.
        const auto expected = textInBox ("100", font, { 100.0f - w * 0.5f, 100.0f - 45.0f - h, w, h });
        EXPECT_TRUE (varo::test::rectanglesNear (oneLabel ("100", font, 0.0f, false).getBounds(), expected.getBounds(), 0.01f));

        // One font height of lift raises it by that much.
        EXPECT_TRUE (varo::test::rectanglesNear (oneLabel ("100", font, 0.0f, false, 1.0f).getBounds(), expected.getBounds() - juce::Point<float> (0.0f, h), 0.01f));
    }

    TEST (ScaleNumbers, ALabelAtNinetyDegreesSitsOnTheCircleWithItsLeftEdge)
    {
        const auto font = labelFont();
        const auto w = widthOf ("100", font), h = font.getHeight();

        // 90° points right, so the left edge lies at x = 100 + 40 + 5 and the box is centred
        // vertically on y = 100: with a height of 12 it runs from 94 to 106.
        const auto expected = textInBox ("100", font, { 145.0f, 100.0f - h * 0.5f, w, h });
        EXPECT_TRUE (varo::test::rectanglesNear (oneLabel ("100", font, 90.0f, false).getBounds(), expected.getBounds(), 0.01f));
    }

    TEST (ScaleNumbers, KerningMovesATopLabelRightByHalfItsShift)
    {
        // Here k = 0.2 × 12 = 2.4, so the label moves right by 1.2. The width is measured with the
        // kerned font, so the shift comes on top of centring the widened text.
        const auto font = labelFont (0.2f);
        const auto w = widthOf ("100", font), h = font.getHeight(), k = 0.2f * h;

        const auto expected = textInBox ("100", font, { 100.0f - w * 0.5f + k * 0.5f, 100.0f - 45.0f - h, w, h });
        EXPECT_TRUE (varo::test::rectanglesNear (oneLabel ("100", font, 0.0f, false).getBounds(), expected.getBounds(), 0.01f));
    }

    TEST (ScaleNumbers, InsideALabelAtTheTopHangsFromTheInnerCircle)
    {
        // Half the width of the area is 50, and less the gap of 5 this gives a radius of 45, the
        // same as for the outside labels. The difference is the edge: here the box starts at y =
        // 55 and runs down, where an outside label ends there.
        const auto font = labelFont();
        const auto w = widthOf ("7", font), h = font.getHeight();

        // Its top edge on the circle of half the area's width less the gap.
        const auto expected = textInBox ("7", font, { 100.0f - w * 0.5f, 100.0f - 45.0f, w, h });
        EXPECT_TRUE (varo::test::rectanglesNear (oneLabel ("7", font, 0.0f, true).getBounds(), expected.getBounds(), 0.01f));
    }

    TEST (ScaleNumbers, LabelsWithoutAMarkOrHiddenAreLeftOut)
    {
        const auto font = labelFont();
        // Returns the path as text, so that two results can be compared whole and not just by
        // their bounds.
        const auto path = [&] (const juce::StringArray& labels, int count) {
            return getNumbersPath (labels, font, 40.0f, 5.0f, 0.0f, false, area, count, 90.0f * degrees, 0.0f).toString();
        };

        // Labels beyond the number of marks add nothing. The next check proves that the second
        // label does draw, so this equality does not come from both paths lacking it.
        EXPECT_EQ (path ({ "1,1", "2,1", "3,1", "4,1" }, 2), path ({ "1,1", "2,1" }, 2));
        EXPECT_NE (path ({ "1,1", "2,1" }, 2), path ({ "1,1" }, 2));
        // Three ways to be hidden: a visible field of 0, a missing one, and a 0 that also wins
        // over a custom text.
        EXPECT_TRUE (path ({ "1,0", "2", "3,0,1,X" }, 3).isEmpty());
        EXPECT_TRUE (path ({ "1,1" }, 0).isEmpty());
    }

    //==============================================================================
    TEST (ScaleGuide, BeforeAnyNumbersItsCornerTicksSitAtTheCentre)
    {
        // Without drawNumbers the extent is 0 and all four corners fall on the centre. Their ticks
        // are 10 long, like the cross in the middle, so the guide spans 50 ± 10 in both
        // directions.
        const Dot dot ({ 50.0f, 50.0f }, 100.0f, 3, 10.0f, 8.0f, 140.0f, 0.0f);
        const auto [width, guide] = dot.getGuide();

        EXPECT_DOUBLE_EQ (width, 0.3);
        EXPECT_TRUE (varo::test::rectanglesNear (guide.getBounds(), { 40.0f, 40.0f, 20.0f, 20.0f }, 1.0e-4f));
    }

    TEST (ScaleGuide, DrawingNumbersSetsTheExtentOfTheCornerSquare)
    {
        // The radius is 100 / 2 − 10 = 40 and the outer edge lies at 50, so with the gap of 4 used
        // below the labels stand on a circle of radius 54.
        Line ticks ({ 60.0f, 60.0f }, 100.0f, 5, 10.0f, 2.0f, 1, false, 135.0f, 0.0f);
        // The font and colour must be set before drawNumbers, which takes both from the graphics
        // context.
        const auto painting = varo::test::paint (120, 120, [&] (juce::Graphics& g) {
            g.setFont (labelFont());
            g.setColour (juce::Colours::blue);
            ticks.draw (g);
            ticks.drawNumbers (g, { "0,1", "25,1", "50,1", "75,1", "100,1" }, 5, 4.0f, 0.0f, false);
        });

        // Radius 40, gap 4 and two font heights of 12.
        EXPECT_FLOAT_EQ (ticks.numbersExtent, 68.0f);
        // The extent is half a side, hence the square of 2 × 68 = 136. It is larger than the 120
        // pixel image, and the guide is not cut to it.
        EXPECT_TRUE (varo::test::rectanglesNear (ticks.getGuide().second.getBounds(), juce::Rectangle<float> (136.0f, 136.0f).withCentre ({ 60.0f, 60.0f }), 1.0e-3f));

        // The numbers lie outside the ticks' outer edge and are filled in the current colour.
        ASSERT_FALSE (ticks.numbers.isEmpty());
        // The middle label, 50, stands at the top with the bottom of its box at y = 60 − 54 = 6,
        // so its glyphs must reach above 7.
        const auto bounds = ticks.numbers.getBounds();
        EXPECT_LT (bounds.getY(), 60.0f - 54.0f + 1.0f);
        // Starts at the largest float so that the first point replaces it. Curve elements are
        // skipped, because x1 and y1 hold a control point there and not a point on the outline.
        auto nearest = std::numeric_limits<float>::max();
        for (juce::Path::Iterator it (ticks.numbers); it.next();)
            if (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo)
                nearest = juce::jmin (nearest, juce::Point<float> (60.0f, 60.0f).getDistanceFrom ({ it.x1, it.y1 }));
        EXPECT_GT (nearest, ticks.outerRadius);
        EXPECT_GT (painting.countOpaque (bounds.toNearestIntEdges()), 20);
    }

    TEST (ScaleHalfSide, IsHalfTheSmallerSideLessTheInset)
    {
        // The shape's own diameter of 10 plays no part in these results; they follow from the
        // given area and inset. For 60 × 100 with an inset of 5 this is 60 / 2 − 5 = 25.
        const Dot dot ({ 0.0f, 0.0f }, 10.0f, 1, 0.0f, 1.0f, 0.0f, 0.0f);
        EXPECT_FLOAT_EQ (dot.getHalfSide ({ 0.0f, 0.0f, 200.0f, 100.0f }, 0.0f), 50.0f);
        EXPECT_FLOAT_EQ (dot.getHalfSide ({ 0.0f, 0.0f, 60.0f, 100.0f }, 5.0f), 25.0f);
        EXPECT_FLOAT_EQ (dot.getHalfSide ({ 0.0f, 0.0f, 80.0f, 80.0f }, 0.0f), 40.0f);
        EXPECT_FLOAT_EQ (dot.getHalfSide ({ 0.0f, 0.0f, 80.0f, 0.0f }, 0.0f), 0.0f);
    }

    //==============================================================================
    // Path::toString writes coordinates with at most three decimals, trailing zeros dropped, and a
    // marker only where the command changes; the SVG path data upper-cases the markers, separates
    // two numbers in a row by ", " and gives every move its own "M".
    TEST (ScaleSVG, AStrokedTickAndTheGuideAsOneGroup)
    {
        // The centre at x = 50.5 puts a decimal into the expected text, next to whole numbers that
        // must be written without one.
        Line tick ({ 50.5f, 50.0f }, 100.0f, 1, 10.0f, 2.0f, 0, false, 0.0f, 0.0f);
        // The image is not needed here, but draw must run because it fills the marks that getSVG
        // exports.
        varo::test::paint (110, 110, [&] (juce::Graphics& g) { tick.draw (g); });
        // Set by hand in place of a call to drawNumbers, so the numbers stay empty while the
        // corners of the guide get a known position.
        tick.numbersExtent = 30.0f;

        // The four points fall together in pairs, at y = 10 and y = 0: the tick has length but no
        // width. Its width comes from the stroke, whose 2.5 is the argument of getSVG and not the
        // tick's thickness of 2.
        const juce::String marks = "\n\t\t<path id=\"marks\" d=\"M50.5, 10L50.5, 10, 50.5, 0, 50.5, 0Z\" style=\"fill:none;stroke:#ff0000;stroke-width:2.5px;\"/>\n";
        // First the cross of four arms from the centre, then two ticks inward from each corner.
        // The corners lie 30 from (50.5, 50), at x = 20.5 and 80.5 and y = 20 and 80.
        const juce::String guide = "\n\t\t<path id=\"guide\" d=\""
                                   "M50.5, 50L60.5, 50M50.5, 50L40.5, 50M50.5, 50L50.5, 60M50.5, 50L50.5, 40"
                                   "M20.5, 20L30.5, 20M20.5, 20L20.5, 30M80.5, 20L70.5, 20M80.5, 20L80.5, 30"
                                   "M20.5, 80L30.5, 80M20.5, 80L20.5, 70M80.5, 80L70.5, 80M80.5, 80L80.5, 70"
                                   "\" style=\"fill:none;stroke:#ff00ff;stroke-width:0.3px;\"/>\n";

        // The empty sub-marks and numbers give empty elements.
        EXPECT_EQ (tick.getSVG (juce::Colours::red, juce::Colours::blue, 2.5f, 1.0f), "\t<g>\t" + marks + guide + "\t</g>");
    }

    TEST (ScaleSVG, AFilledShapeExportsItsMarksFilled)
    {
        // One square, turned to stand level, centred straight up at (50, 7.071) with half-diagonal 10√2.
        Polygon square ({ 50.0f, 50.0f }, 100.0f, 1, 0.0f, 4, 14.142136f, 45.0f, 0.0f, 0.0f);
        // The half-diagonal of 10√2 turned by 45° puts each corner 10 from the square's centre
        // along both axes: x = 40 and 60, y = 17.071 and −2.929. The negative value lies outside
        // the image but stays in the path.
        varo::test::paint (100, 100, [&] (juce::Graphics& g) { square.draw (g); });

        // The stroke width of 2 does not reach the marks of a filled shape. The guide is still
        // stroked, in its own colour, so the last check looks for the red stroke alone.
        const auto svg = square.getSVG (juce::Colours::red, juce::Colours::blue, 2.0f, 1.0f);
        EXPECT_TRUE (svg.startsWith ("\t<g>\t\n\t\t<path id=\"marks\" d=\"M40, 17.071L40, -2.929, 60, -2.929, 60, 17.071Z\" style=\"fill:#ff0000;\"/>\n")) << svg;
        EXPECT_FALSE (svg.contains ("stroke:#ff0000"));
    }

    TEST (ScaleSVG, ElementsComeAsMarksSubMarksNumbersGuide)
    {
        LineSub ticks ({ 60.0f, 60.0f }, 100.0f, 3, 1, 10.0f, 2.0f, 0.5f, 0.5f, 1, false, 90.0f, 0.0f);
        varo::test::paint (120, 120, [&] (juce::Graphics& g) {
            g.setFont (labelFont());
            ticks.draw (g);
            ticks.drawNumbers (g, { "0,1", "5,1", "10,1" }, 3, 4.0f, 0.0f, false);
        });

        const auto svg = ticks.getSVG (juce::Colours::red, juce::Colour (0xff123456), 2.0f, 1.0f);
        // The widths 2 and 1 passed to getSVG identify the two mark elements, and the guide's 0.3
        // matches neither. indexOf gives −1 for a missing text, so the chain of comparisons below
        // proves both the presence and the order of all four.
        const auto marks = svg.indexOf ("stroke-width:2px"), subMarks = svg.indexOf ("stroke-width:1px");
        const auto numbers = svg.indexOf ("<path id=\"numbers\""), guide = svg.indexOf ("<path id=\"guide\"");

        EXPECT_GT (marks, 0);
        EXPECT_GT (subMarks, marks);
        EXPECT_GT (numbers, subMarks);
        EXPECT_GT (guide, numbers);
        // Cutting the text from the numbers to the guide keeps the other elements out of the
        // search. The colour is written without its alpha, 0xff123456 as #123456.
        EXPECT_TRUE (svg.substring (numbers, guide).contains ("style=\"fill:#123456;\""));

        // The export parses as a drawing.
        EXPECT_NE (juce::Drawable::createFromSVG (*juce::parseXML ("<svg xmlns=\"http://www.w3.org/2000/svg\">" + svg + "</svg>")), nullptr);
    }
} // namespace
