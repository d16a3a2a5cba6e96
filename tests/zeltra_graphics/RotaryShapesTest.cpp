/*
 * Checks the geometry of the rotary shapes: their angles, radii, paths and painted pixels.
 * Constructing a shape fixes its radii and angles but leaves its paths empty; draw builds marks
 * and subMarks, so tests that inspect those paths call paintShape first. Path checks count
 * sub-paths or measure distances from the centre, and pixel checks probe single points of a 100 ×
 * 100 image. The tables cover the form built from a rectangle and a proportion, while many other
 * tests use the form built from a centre and a diameter.
 */
#include "PaintedImage.h"

#include <zeltra_graphics/zeltra_graphics.h>

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <memory>

namespace
{
    using namespace zeltra::Graphics::Rotary;
    using ::testing::ElementsAre;
    using ::testing::FloatNear;

    // π / 180: multiplying turns degrees into radians, dividing turns radians into degrees.
    constexpr float degrees = 0.017453292f;
    // The middle of the 100 × 100 image, so a shape of diameter 100 reaches its edges.
    const juce::Point<float> centre { 50.0f, 50.0f };

    // The shapes keep their angles in radians; expected values and failure messages are easier to
    // read in degrees.
    std::vector<float> inDegrees (const std::vector<float>& radians)
    {
        std::vector<float> result;
        for (const auto angle : radians)
            result.push_back (angle / degrees);
        return result;
    }

    // Each tick, dash segment, polygon or arc starts one sub-path, so this counts the pieces a
    // shape has drawn.
    int countSubPaths (const juce::Path& path)
    {
        int count = 0;
        for (juce::Path::Iterator it (path); it.next();)
            count += it.elementType == juce::Path::Iterator::startNewSubPath ? 1 : 0;
        return count;
    }

    /** The nearest and farthest distance from the centre of the path's points. */
    juce::Range<float> distancesFromCentre (const juce::Path& path)
    {
        // For a path without points the result stays at the largest float, which fails a
        // comparison with any expected distance.
        auto range = juce::Range<float>::emptyRange (std::numeric_limits<float>::max());
        bool first = true;

        for (juce::Path::Iterator it (path); it.next();)
        {
            // Looks at the ends of straight lines, not at curves. A straight edge can pass nearer
            // to the centre than both its ends, so the result speaks of corners and not of the
            // whole outline.
            if (it.elementType != juce::Path::Iterator::startNewSubPath && it.elementType != juce::Path::Iterator::lineTo)
                continue;

            const auto distance = centre.getDistanceFrom ({ it.x1, it.y1 });
            // The first point must replace the initial range. A union with it would keep the
            // largest float as the far end.
            range = first ? juce::Range<float>::emptyRange (distance) : range.getUnionWith (distance);
            first = false;
        }

        return range;
    }

    // Draws the shape on a 100 × 100 image in opaque red. Besides giving the pixels, this call
    // fills the shape's paths, which is why some tests ignore the returned image.
    varo::test::Painting paintShape (Base& shape)
    {
        return varo::test::paint (100, 100, [&] (juce::Graphics& g) {
            g.setColour (juce::Colours::red);
            shape.draw (g);
        });
    }

    bool isOpaque (const varo::test::Painting& painting, juce::Point<float> point)
    {
        // Pixel n covers n to n + 1 with its middle at n + 0.5, so the half is taken off before
        // rounding: 49.5 belongs to pixel 49. The limit of 200 accepts slight smoothing but
        // rejects a pixel that an edge covers only by half.
        return painting.pixel (juce::roundToInt (point.x - 0.5f), juce::roundToInt (point.y - 0.5f)).getAlpha() > 200;
    }

    //==============================================================================
    struct SweepCase
    {
        // Becomes part of the test's name, so it must be unique in the table and consist of
        // letters, digits and underscores.
        const char* name;
        float proportion;
        float maxDegrees;
        // Half of the covered sweep: the marks run from −range + rotation to range + rotation.
        float rangeDegrees;
        float rotationDegrees;
        std::vector<float> markDegrees; // of three main marks
    };

    class RectangleSweepTable : public ::testing::TestWithParam<SweepCase>
    {
    };

    // The marks always start at −maxDegrees and run over the proportion of the full sweep.
    TEST_P (RectangleSweepTable, CoversTheProportionOfTheFullSweep)
    {
        // With the proportion p limited to 0 to 1, the expected range is p × maximum and the
        // rotation (p − 1) × maximum. For p = 0.5 and 135° that is 67.5° and −67.5°, so the marks
        // run from −67.5 − 67.5 = −135° to 0°.
        const auto& c = GetParam();
        const Line line ({ 0.0f, 0.0f, 100.0f, 100.0f }, c.proportion, 3, 10.0f, 2.0f, 0, false, c.maxDegrees);

        EXPECT_NEAR (line.range / degrees, c.rangeDegrees, 1.0e-3f);
        EXPECT_NEAR (line.rotation / degrees, c.rotationDegrees, 1.0e-3f);

        const auto marks = inDegrees (line.getMarkAngles (3));
        // Stops the test on a mismatch, because the loop below indexes both lists with one
        // counter.
        ASSERT_EQ (marks.size(), c.markDegrees.size());
        for (size_t i = 0; i < marks.size(); ++i)
            EXPECT_NEAR (marks[i], c.markDegrees[i], 1.0e-3f) << i;
    }

    // The signs follow from the same formula: a maximum of −135° at one half gives a range of
    // −67.5° and a rotation of +67.5°, so the marks start at 135° and end at 0°. Not-a-number and
    // infinity are listed because ordinary comparisons treat them differently: a comparison with
    // not-a-number is false, while infinity compares as above 1.
    INSTANTIATE_TEST_SUITE_P (Proportions,
                              RectangleSweepTable,
                              ::testing::Values (SweepCase { "whole", 1.0f, 135.0f, 135.0f, 0.0f, { -135.0f, 0.0f, 135.0f } },
                                                 SweepCase { "half_is_the_left_half", 0.5f, 135.0f, 67.5f, -67.5f, { -135.0f, -67.5f, 0.0f } },
                                                 SweepCase { "none_puts_every_mark_at_the_start", 0.0f, 135.0f, 0.0f, -135.0f, { -135.0f, -135.0f, -135.0f } },
                                                 SweepCase { "above_one_counts_as_one", 1.5f, 135.0f, 135.0f, 0.0f, { -135.0f, 0.0f, 135.0f } },
                                                 SweepCase { "below_zero_counts_as_zero", -0.5f, 135.0f, 0.0f, -135.0f, { -135.0f, -135.0f, -135.0f } },
                                                 SweepCase { "negative_maximum_runs_anticlockwise", 1.0f, -135.0f, -135.0f, 0.0f, { 135.0f, 0.0f, -135.0f } },
                                                 SweepCase { "negative_maximum_half", 0.5f, -135.0f, -67.5f, 67.5f, { 135.0f, 67.5f, 0.0f } },
                                                 SweepCase { "not_a_number_counts_as_zero", std::nanf (""), 135.0f, 0.0f, -135.0f, { -135.0f, -135.0f, -135.0f } },
                                                 SweepCase { "infinity_counts_as_one", std::numeric_limits<float>::infinity(), 135.0f, 135.0f, 0.0f, { -135.0f, 0.0f, 135.0f } }),
                              [] (const auto& info) { return std::string (info.param.name); });

    TEST (RectangleSweep, WholeProportionMatchesThePointFormWithTheSameRange)
    {
        // The rectangle has its centre at (50, 50) and a half side of 50, the same circle as the
        // second shape. Both must be painted before their marks can be compared.
        Line fitted ({ 0.0f, 0.0f, 100.0f, 100.0f }, 1.0f, 5, 10.0f, 2.0f, 1, false, 135.0f);
        Line placed (centre, 100.0f, 5, 10.0f, 2.0f, 1, false, 135.0f, 0.0f);

        paintShape (fitted);
        paintShape (placed);
        EXPECT_EQ (fitted.marks.toString(), placed.marks.toString());
    }

    //==============================================================================
    struct SizeCase
    {
        const char* name;
        // The shapes are different types behind Base, so the table stores how to make each one. A
        // fresh shape is built inside the test that uses it.
        std::function<std::unique_ptr<Base>()> make;
        float radius;
        float outerRadius;
        // 1 for shapes whose marks are lines to be stroked, 0 for those whose marks are filled.
        int stroked;
    };

    class ShapeSizeTable : public ::testing::TestWithParam<SizeCase>
    {
    };

    // The last check holds because nothing has been drawn yet: the constructor sets the sizes and
    // leaves the paths empty.
    TEST_P (ShapeSizeTable, FollowsTheConstructorArguments)
    {
        const auto shape = GetParam().make();
        EXPECT_FLOAT_EQ (shape->radius, GetParam().radius);
        EXPECT_FLOAT_EQ (shape->outerRadius, GetParam().outerRadius);
        EXPECT_EQ (shape->stroked, GetParam().stroked);
        EXPECT_TRUE (shape->marks.isEmpty() && shape->subMarks.isEmpty() && shape->numbers.isEmpty());
    }

    // A 200 × 100 area has a half side of 50 and its centre at (100, 50).
    const juce::Rectangle<float> wide { 0.0f, 0.0f, 200.0f, 100.0f };

    // All forms start from a half side of 50. Arcs and dashes lose their thickness (50 − 6 = 44)
    // and lines their length (50 − 8 = 42). Dots and polygons are placed by their middle and lose
    // half their size: 50 − 8 / 2 = 46 and 50 − 6 / 2 = 47. The rectangle form of the dots then
    // adds the whole dot size of 10 to get 56.
    INSTANTIATE_TEST_SUITE_P (Forms,
                              ShapeSizeTable,
                              ::testing::Values (SizeCase { "arc_point", [] { return std::make_unique<Arc> (centre, 100.0f, 10.0f, 135.0f, 0.0f); }, 40.0f, 50.0f, 0 },
                                                 SizeCase { "arc_rectangle", [] { return std::make_unique<Arc> (wide, 1.0f, 6.0f, 135.0f); }, 44.0f, 50.0f, 0 },
                                                 SizeCase { "dash_rectangle", [] { return std::make_unique<Dash> (wide, 1.0f, 6.0f, 3, 0.5f, 135.0f); }, 44.0f, 50.0f, 0 },
                                                 SizeCase { "line_point", [] { return std::make_unique<Line> (centre, 100.0f, 5, 10.0f, 2.0f, 1, false, 135.0f, 0.0f); }, 40.0f, 50.0f, 1 },
                                                 SizeCase { "line_rectangle", [] { return std::make_unique<Line> (wide, 1.0f, 5, 8.0f, 2.0f, 1, true, 135.0f); }, 42.0f, 50.0f, 1 },
                                                 SizeCase { "line_sub_rectangle", [] { return std::make_unique<LineSub> (wide, 1.0f, 5, 4, 8.0f, 2.0f, 0.5f, 0.5f, 1, true, 135.0f); }, 42.0f, 50.0f, 1 },
                                                 // Unlike the point form, the rectangle form's outer edge keeps the dot size.
                                                 SizeCase { "dot_rectangle", [] { return std::make_unique<Dot> (wide, 1.0f, 3, 10.0f, 8.0f, 135.0f); }, 46.0f, 56.0f, 0 },
                                                 SizeCase { "dot_sub_rectangle", [] { return std::make_unique<DotSub> (wide, 1.0f, 3, 4, 10.0f, 8.0f, 0.75f, 135.0f); }, 46.0f, 56.0f, 0 },
                                                 SizeCase { "polygon_point", [] { return std::make_unique<Polygon> (centre, 100.0f, 5, 3.0f, 3, 6.0f, 0.0f, 135.0f, 0.0f); }, 47.0f, 50.0f, 0 },
                                                 SizeCase { "polygon_rectangle", [] { return std::make_unique<Polygon> (wide, 1.0f, 5, 3.0f, 3, 6.0f, 0.0f, 135.0f); }, 47.0f, 50.0f, 0 },
                                                 SizeCase { "polygon_sub_rectangle", [] { return std::make_unique<PolygonSub> (wide, 1.0f, 5, 2, 3.0f, 3, 6.0f, 0.5f, true, 0.0f, 135.0f); }, 47.0f, 50.0f, 0 }),
                              [] (const auto& info) { return std::string (info.param.name); });

    TEST (ShapeSize, DerivedMembersOfTheSubShapesAndTheCentreOfTheArea)
    {
        // The sub-dot's radius is the main one's times the ratio: 8 / 2 × 0.75 = 3.
        const DotSub dotSub (wide, 1.0f, 3, 4, 10.0f, 8.0f, 0.75f, 135.0f);
        EXPECT_FLOAT_EQ (dotSub.dotRadius, 4.0f);
        EXPECT_FLOAT_EQ (dotSub.subDotRadius, 3.0f);
        EXPECT_EQ (dotSub.centre, juce::Point<float> (100.0f, 50.0f));

        // The two ratios differ so that a mix-up would show: the length is 10 × 0.5 = 5, the
        // thickness 2 × 0.25 = 0.5.
        const LineSub lineSub (centre, 100.0f, 5, 4, 10.0f, 2.0f, 0.5f, 0.25f, 1, true, 135.0f, 0.0f);
        EXPECT_FLOAT_EQ (lineSub.subLength, 5.0f);
        EXPECT_FLOAT_EQ (lineSub.subThickness, 0.5f);

        // The sub-polygon's size is 6 × 0.5 = 3. The rotation goes in as degrees and is kept in
        // radians.
        const PolygonSub polygonSub (centre, 100.0f, 5, 2, 3.0f, 3, 6.0f, 0.5f, true, 90.0f, 135.0f, 0.0f);
        EXPECT_FLOAT_EQ (polygonSub.subSize, 3.0f);
        EXPECT_NEAR (polygonSub.polygonRotation, 90.0f * degrees, 1.0e-6f);

        // The range of 135° is half the sweep, and the member holds half a gap, hence the two
        // halves in the product: the full gap is 22.5°.
        const Dash dash (wide, 1.0f, 6.0f, 3, 0.5f, 135.0f);
        EXPECT_NEAR (dash.gapHalfAngle / degrees, 11.25f, 1.0e-3f); // 135° / 3 × 0.5 × 0.5
    }

    //==============================================================================
    TEST (Arc, FillsTheRingBandOverTheSweep)
    {
        // The band lies between radius 40 and 50 and covers the upper half, −90° to 90°. The
        // second probe is 45 from the centre and just above the horizontal; the third is 30 from
        // it, inside the ring.
        Arc ring (centre, 100.0f, 10.0f, 90.0f, 0.0f);
        const auto painting = paintShape (ring);

        EXPECT_TRUE (isOpaque (painting, { 50.0f, 5.0f })); // in the band, straight up
        EXPECT_TRUE (isOpaque (painting, { 5.0f, 48.0f })); // at the start of the sweep
        EXPECT_FALSE (isOpaque (painting, { 50.0f, 20.0f })); // inside the inner edge
        EXPECT_FALSE (isOpaque (painting, { 50.0f, 95.0f })); // outside the sweep
    }

    TEST (Arc, WithThicknessOfHalfTheDiameterFillsAWholePieSlice)
    {
        // A thickness of 50 leaves an inner radius of 0, so the fill must reach the centre. The
        // probes at y = 45 and 55 lie on either side of it, and only the upper one is within the
        // 45° to each side.
        Arc slice (centre, 100.0f, 50.0f, 45.0f, 0.0f);
        EXPECT_FLOAT_EQ (slice.radius, 0.0f);

        const auto painting = paintShape (slice);
        EXPECT_TRUE (isOpaque (painting, { 50.0f, 45.0f }));
        EXPECT_TRUE (isOpaque (painting, { 50.0f, 5.0f }));
        EXPECT_FALSE (isOpaque (painting, { 50.0f, 55.0f }));
    }

    TEST (Arc, WithNoOuterEdgeDrawsNothing)
    {
        // An outer radius of 0 or below leaves nothing to fill, so the path must stay empty as
        // well as the image.
        for (const auto diameter : { 0.0f, -20.0f })
        {
            Arc arc (centre, diameter, 0.0f, 90.0f, 0.0f);
            const auto painting = paintShape (arc);
            EXPECT_TRUE (arc.marks.isEmpty()) << diameter;
            EXPECT_EQ (painting.countOpaque ({ 0, 0, 100, 100 }), 0) << diameter;
        }
    }

    //==============================================================================
    TEST (Dash, GapsSplitTheSweepIntoCountSegments)
    {
        // The three segments share what the two inner gaps leave of 180°: (180 − 2 × 15) / 3 = 50°
        // each. They run from −90° to −40°, −25° to 25° and 40° to 90°. The gap centres are
        // therefore 50 + 15 = 65° apart, starting half a gap before the sweep at −97.5°.
        Dash dash (centre, 100.0f, 10.0f, 3, 0.5f, 90.0f, 0.0f);

        // Each gap is gapRatio × range / count = 15° wide; the outer gaps lie half outside the sweep.
        EXPECT_THAT (inDegrees (dash.gapAngles), ElementsAre (FloatNear (-97.5f, 1e-3f), FloatNear (-32.5f, 1e-3f), FloatNear (32.5f, 1e-3f), FloatNear (97.5f, 1e-3f)));

        // A distance of 45 is the middle of the band, so each probe depends on its angle alone.
        // The probe at −32.5° hits the centre of a gap; 88° and 93° lie on either side of the end
        // of the sweep.
        const auto painting = paintShape (dash);
        EXPECT_EQ (countSubPaths (dash.marks), 3);
        EXPECT_TRUE (isOpaque (painting, centre.getPointOnCircumference (45.0f, -88.0f * degrees))); // the first segment starts at −90°
        EXPECT_FALSE (isOpaque (painting, centre.getPointOnCircumference (45.0f, -32.5f * degrees)));
        EXPECT_TRUE (isOpaque (painting, centre.getPointOnCircumference (45.0f, 0.0f)));
        EXPECT_TRUE (isOpaque (painting, centre.getPointOnCircumference (45.0f, 88.0f * degrees)));
        EXPECT_FALSE (isOpaque (painting, centre.getPointOnCircumference (45.0f, 93.0f * degrees)));
    }

    TEST (Dash, WithoutGapsCoversTheSameRingAsTheArc)
    {
        // Four segments without gaps meet edge to edge. Smoothing may alter pixels along the
        // seams, so the counts may differ by one percent.
        Dash dash (centre, 100.0f, 10.0f, 4, 0.0f, 120.0f, 20.0f);
        Arc arc (centre, 100.0f, 10.0f, 120.0f, 20.0f);

        const auto dashes = paintShape (dash).countOpaque ({ 0, 0, 100, 100 }, 128);
        const auto ring = paintShape (arc).countOpaque ({ 0, 0, 100, 100 }, 128);
        // Makes sure that a ring was painted at all; two empty images would pass the comparison
        // below.
        EXPECT_GT (ring, 1000);
        EXPECT_NEAR (dashes, ring, ring / 100);
    }

    TEST (Dash, CountsOfZeroOrLessDrawNoSegment)
    {
        // The list holds one gap more than there are segments, so a count of 0 leaves a single gap
        // at the start of the sweep, −90 + 10 = −80°. One gap bounds no segment, and nothing is
        // painted.
        Dash none (centre, 100.0f, 10.0f, 0, 0.5f, 90.0f, 10.0f);
        EXPECT_EQ (none.gapHalfAngle, 0.0f); // not range / 0
        EXPECT_THAT (inDegrees (none.gapAngles), ElementsAre (FloatNear (-80.0f, 1e-3f)));
        EXPECT_EQ (paintShape (none).countOpaque ({ 0, 0, 100, 100 }), 0);

        // A count of −2 would ask for −1 gaps, and the list is empty.
        Dash negative (centre, 100.0f, 10.0f, -2, 0.5f, 90.0f, 0.0f);
        EXPECT_TRUE (negative.gapAngles.empty());
        EXPECT_EQ (paintShape (negative).countOpaque ({ 0, 0, 100, 100 }), 0);
    }

    TEST (Dash, ANegativeRangeMirrorsTheGaps)
    {
        // The sweep starts at +90° and runs anticlockwise, and the gap width changes its sign too.
        // The first gap therefore still lies half outside, at +97.5° and not +82.5°.
        Dash dash (centre, 100.0f, 10.0f, 3, 0.5f, -90.0f, 0.0f);
        EXPECT_THAT (inDegrees (dash.gapAngles), ElementsAre (FloatNear (97.5f, 1e-3f), FloatNear (32.5f, 1e-3f), FloatNear (-32.5f, 1e-3f), FloatNear (-97.5f, 1e-3f)));

        // Three segments must still be drawn although their angles fall; the middle one covers the
        // top.
        const auto painting = paintShape (dash);
        EXPECT_EQ (countSubPaths (dash.marks), 3);
        EXPECT_TRUE (isOpaque (painting, centre.getPointOnCircumference (45.0f, 0.0f)));
    }

    //==============================================================================
    TEST (Line, TicksRunFromTheRadiusToTheOuterEdge)
    {
        Line ticks (centre, 100.0f, 3, 10.0f, 2.0f, 0, false, 90.0f, 0.0f);
        const auto painting = paintShape (ticks);

        EXPECT_EQ (countSubPaths (ticks.marks), 3);
        // The marks hold ticks without width, at −90°, 0° and 90°. Their bounds thus end exactly
        // at the outer radius of 50 and, downwards, at the height of the centre.
        EXPECT_TRUE (varo::test::rectanglesNear (ticks.marks.getBounds(), { 0.0f, 0.0f, 100.0f, 50.0f }, 1.0e-3f));
        EXPECT_TRUE (isOpaque (painting, { 50.0f, 5.0f }));
        EXPECT_FALSE (isOpaque (painting, { 50.0f, 15.0f }));
    }

    TEST (Line, ArcModeOneAddsTheArcAtTheChosenEdge)
    {
        // 45° lies halfway between two ticks, so a painted pixel there can only come from the arc.
        const auto at45 = [] (float distance) { return centre.getPointOnCircumference (distance, 45.0f * degrees); };

        // Modes 0 and 2 leave the arc out of the marks, so the three ticks remain alone.
        for (const auto arcMode : { 0, 2 })
        {
            Line ticksOnly (centre, 100.0f, 3, 10.0f, 2.0f, arcMode, false, 90.0f, 0.0f);
            paintShape (ticksOnly);
            EXPECT_EQ (countSubPaths (ticksOnly.marks), 3) << arcMode;
        }

        // The flag after the arc mode picks the edge: true puts the arc on the radius of 40, false
        // on the outer edge of 50. The arc is the fourth sub-path beside the three ticks.
        Line inner (centre, 100.0f, 3, 10.0f, 2.0f, 1, true, 90.0f, 0.0f);
        const auto innerPainting = paintShape (inner);
        EXPECT_EQ (countSubPaths (inner.marks), 4);
        EXPECT_TRUE (isOpaque (innerPainting, at45 (40.0f)));
        EXPECT_FALSE (isOpaque (innerPainting, at45 (50.0f)));

        Line outer (centre, 100.0f, 3, 10.0f, 2.0f, 1, false, 90.0f, 0.0f);
        const auto outerPainting = paintShape (outer);
        EXPECT_FALSE (isOpaque (outerPainting, at45 (40.0f)));
        // The line is 2 wide around radius 50 and so covers 49 to 51; the probe at 49.5 is well
        // inside it.
        EXPECT_TRUE (isOpaque (outerPainting, at45 (49.5f)));
    }

    TEST (LineSub, SubTicksHangFromTheArcsEdge)
    {
        // Sub-ticks are counted per space between main ticks: three main ticks leave two spaces
        // with one each. They are 10 × 0.5 = 5 long and start at the arc, so they run outwards
        // from 40 to 45.
        LineSub inner (centre, 100.0f, 3, 1, 10.0f, 2.0f, 0.5f, 0.5f, 1, true, 90.0f, 0.0f);
        paintShape (inner);
        EXPECT_EQ (countSubPaths (inner.subMarks), 2); // at −45° and +45°
        EXPECT_NEAR (distancesFromCentre (inner.subMarks).getStart(), 40.0f, 1.0e-3f);
        EXPECT_NEAR (distancesFromCentre (inner.subMarks).getEnd(), 45.0f, 1.0e-3f);

        // With the arc on the outer edge they run inwards from it, 50 to 45.
        LineSub outer (centre, 100.0f, 3, 1, 10.0f, 2.0f, 0.5f, 0.5f, 1, false, 90.0f, 0.0f);
        paintShape (outer);
        EXPECT_NEAR (distancesFromCentre (outer.subMarks).getStart(), 45.0f, 1.0e-3f);
        EXPECT_NEAR (distancesFromCentre (outer.subMarks).getEnd(), 50.0f, 1.0e-3f);

        // No sub-ticks must not affect the main path, which keeps its three ticks and the arc.
        LineSub none (centre, 100.0f, 3, 0, 10.0f, 2.0f, 0.5f, 0.5f, 1, true, 90.0f, 0.0f);
        paintShape (none);
        EXPECT_TRUE (none.subMarks.isEmpty());
        EXPECT_EQ (countSubPaths (none.marks), 4);
    }

    //==============================================================================
    TEST (Polygon, AVertexPointsAtTheCentreOfTheRing)
    {
        // One triangle straight up: its centre at (50, 3), circumradius 6.
        Polygon inward (centre, 100.0f, 1, 0.0f, 3, 6.0f, 0.0f, 0.0f, 0.0f);
        paintShape (inward);
        EXPECT_TRUE (varo::test::rectanglesNear (inward.marks.getBounds(), { 44.804f, 0.0f, 10.392f, 9.0f }, 1.0e-3f));

        // Turned by 180°, the corner lies at y = 3 − 6 = −3 and the flat side at y = 6. The bounds
        // keep their size and move up by 3.
        Polygon outward (centre, 100.0f, 1, 0.0f, 3, 6.0f, 180.0f, 0.0f, 0.0f);
        paintShape (outward);
        EXPECT_TRUE (varo::test::rectanglesNear (outward.marks.getBounds(), { 44.804f, -3.0f, 10.392f, 9.0f }, 1.0e-3f));
    }

    TEST (Polygon, FewerThanTwoSidesDrawNothing)
    {
        // Covers the sub-polygons too, as they share the number of sides with the main ones.
        for (const auto sides : { 1, 0, -3 })
        {
            PolygonSub polygons (centre, 100.0f, 3, 2, 0.0f, sides, 6.0f, 0.5f, true, 0.0f, 90.0f, 0.0f);
            EXPECT_EQ (paintShape (polygons).countOpaque ({ 0, 0, 100, 100 }), 0) << sides;
            EXPECT_TRUE (polygons.marks.isEmpty() && polygons.subMarks.isEmpty()) << sides;
        }
    }

    TEST (PolygonSub, SubPolygonsTouchTheInnerOrOuterEdgeOfTheMainOnes)
    {
        // Main squares of circumradius 6 on the circle of radius 47 reach from 41 to 53.
        PolygonSub inside (centre, 100.0f, 3, 1, 0.0f, 4, 6.0f, 0.5f, true, 0.0f, 90.0f, 0.0f);
        paintShape (inside);
        EXPECT_EQ (countSubPaths (inside.marks), 3);
        EXPECT_EQ (countSubPaths (inside.subMarks), 2);
        EXPECT_NEAR (distancesFromCentre (inside.marks).getStart(), 41.0f, 1.0e-3f);
        EXPECT_NEAR (distancesFromCentre (inside.subMarks).getStart(), 41.0f, 1.0e-3f);
        EXPECT_NEAR (distancesFromCentre (inside.subMarks).getEnd(), 47.0f, 1.0e-3f);

        // Without the flag the sub-squares move to radius 50 and reach from 47 to 53, where the
        // main squares end.
        PolygonSub outside (centre, 100.0f, 3, 1, 0.0f, 4, 6.0f, 0.5f, false, 0.0f, 90.0f, 0.0f);
        paintShape (outside);
        EXPECT_NEAR (distancesFromCentre (outside.subMarks).getStart(), 47.0f, 1.0e-3f);
        EXPECT_NEAR (distancesFromCentre (outside.subMarks).getEnd(), 53.0f, 1.0e-3f);
    }

    TEST (RotaryShapes, DrawingAgainRebuildsTheSamePaths)
    {
        // One shape for each way of building paths: segments, ticks with an arc, and closed
        // polygons. draw must replace the old paths, since adding to them would double the
        // sub-paths on each repaint.
        std::vector<std::unique_ptr<Base>> shapes;
        shapes.push_back (std::make_unique<Dash> (centre, 100.0f, 10.0f, 5, 0.3f, 135.0f, 0.0f));
        shapes.push_back (std::make_unique<LineSub> (centre, 100.0f, 5, 3, 10.0f, 2.0f, 0.5f, 0.5f, 1, false, 135.0f, 0.0f));
        shapes.push_back (std::make_unique<PolygonSub> (centre, 100.0f, 5, 2, 0.0f, 3, 6.0f, 0.5f, false, 0.0f, 135.0f, 0.0f));

        for (auto& shape : shapes)
        {
            paintShape (*shape);
            const auto marks = shape->marks.toString(), subMarks = shape->subMarks.toString();
            paintShape (*shape);
            EXPECT_EQ (shape->marks.toString(), marks);
            EXPECT_EQ (shape->subMarks.toString(), subMarks);
            // Guards the comparisons above, which two empty paths would pass.
            EXPECT_FALSE (shape->marks.isEmpty());
        }
    }
} // namespace

namespace
{
    // A count near INT_MAX once reserved gigabytes inside paint.
    TEST (RotaryShapes, CountsBeyondTheLimitDrawNoMarks)
    {
        constexpr int huge = std::numeric_limits<int>::max();

        // A count above the limit gives no angles at all, not a list cut to the limit.
        EXPECT_TRUE (getMarkAngles (huge, 1.0f, 0.0f).empty());
        // Here the main count is within the limit, but two sub-marks in each space take the total
        // above it. The total is what counts for sub-marks.
        EXPECT_TRUE (getSubMarkAngles (static_cast<int> (maximumMarks), 2, 1.0f, 0.0f).empty());
        // The limit itself is still allowed and gives the full number of angles.
        EXPECT_EQ (getMarkAngles (static_cast<int> (maximumMarks), 1.0f, 0.0f).size(), static_cast<size_t> (maximumMarks));

        Line ticks (centre, 100.0f, huge, 10.0f, 2.0f, 0, false, 90.0f, 0.0f);
        EXPECT_EQ (paintShape (ticks).countOpaque ({ 0, 0, 100, 100 }), 0);

        // A dash needs one gap more than its segments, and the largest int has no successor in
        // that type. The expected result for this count is an empty list, and so no segments.
        Dash dashes (centre, 100.0f, 10.0f, huge, 0.5f, 90.0f, 0.0f);
        EXPECT_TRUE (dashes.gapAngles.empty());
        EXPECT_EQ (paintShape (dashes).countOpaque ({ 0, 0, 100, 100 }), 0);
    }
} // namespace
