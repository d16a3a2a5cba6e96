/*
 * Checks where a rotary marker's dots and the smaller sub-dots between them land, as angles, as
 * path geometry and as painted pixels. Small helpers build both kinds of marker on the same
 * 100-pixel square. Angles can be asked for directly, but the mark path starts empty and is filled
 * by draw, so the geometry tests paint first and then split the path into one rectangle per dot.
 * The markers work in radians and the tests compare in degrees, with zero at the top and positive
 * angles clockwise.
 */
#include <PaintedImage.h>
#include <zeltra_graphics/zeltra_graphics.h>

#include <gmock/gmock.h>

namespace
{
    using varo::test::DrawOperation;
    using zeltra::Graphics::Rotary::Dot;
    using zeltra::Graphics::Rotary::DotSub;

    constexpr float degrees = 0.017453292f;

    // The knob marker's three dots on a 100-pixel square: each dot's outer edge touches the inscribed circle.
    Dot makeDot (int count = 3, float rangeDegrees = 140.0f)
    {
        return { { 50.0f, 50.0f }, 100.0f, count, 10.0f, 8.0f, rangeDegrees, 0.0f };
    }

    DotSub makeDotSub (int count = 3, int subdivisions = 4)
    {
        return { { 50.0f, 50.0f }, 100.0f, count, subdivisions, 10.0f, 8.0f, 0.75f, 140.0f, 0.0f };
    }

    // Splits a path holding many dots into one bounding box per dot. Elements are copied into a
    // scratch path that is measured and cleared whenever a new sub-path starts. Close elements are
    // not copied, which leaves the bounds unchanged.
    std::vector<juce::Rectangle<float>> subPathBounds (const juce::Path& path)
    {
        std::vector<juce::Rectangle<float>> bounds;
        juce::Path current;

        for (juce::Path::Iterator it (path); it.next();)
        {
            if (it.elementType == juce::Path::Iterator::startNewSubPath && ! current.isEmpty())
            {
                bounds.push_back (current.getBounds());
                current.clear();
            }

            if (it.elementType == juce::Path::Iterator::startNewSubPath)
                current.startNewSubPath (it.x1, it.y1);
            else if (it.elementType == juce::Path::Iterator::lineTo)
                current.lineTo (it.x1, it.y1);
            else if (it.elementType == juce::Path::Iterator::quadraticTo)
                current.quadraticTo (it.x1, it.y1, it.x2, it.y2);
            else if (it.elementType == juce::Path::Iterator::cubicTo)
                current.cubicTo (it.x1, it.y1, it.x2, it.y2, it.x3, it.y3);
        }

        // No further start element follows the last dot, so it has to be collected after the loop.
        // An empty path skips this and yields an empty vector.
        if (! current.isEmpty())
            bounds.push_back (current.getBounds());

        return bounds;
    }

    std::vector<float> inDegrees (const std::vector<float>& radians)
    {
        std::vector<float> result;
        for (auto angle : radians)
            result.push_back (angle / degrees);
        return result;
    }

    TEST (RotaryDot, MembersFollowTheConstructorArguments)
    {
        const auto dot = makeDot();
        // Half of the 100-pixel square less the dot's own radius: 50 - 4 = 46, so a dot centred
        // there just reaches the circle.
        EXPECT_FLOAT_EQ (dot.radius, 46.0f);
        EXPECT_FLOAT_EQ (dot.outerRadius, 48.0f);
        EXPECT_FLOAT_EQ (dot.dotRadius, 4.0f);
        EXPECT_NEAR (dot.range, 140.0f * degrees, 1e-6f);
        EXPECT_EQ (dot.stroked, 0);
        EXPECT_TRUE (dot.marks.isEmpty());

        const auto sub = makeDotSub();
        EXPECT_FLOAT_EQ (sub.subDotRadius, 3.0f);
        EXPECT_EQ (sub.subdivisions, 4);
    }

    TEST (RotaryDot, ThreeDotsTouchTheInscribedCircle)
    {
        auto dot = makeDot();
        const auto painting = varo::test::paint (100, 100, [&] (juce::Graphics& g) {
            g.setColour (juce::Colours::red);
            dot.draw (g);
        });

        const auto centres = subPathBounds (dot.marks);
        ASSERT_EQ (centres.size(), 3u);

        // Each centre is 50 + 46 sin(a), 50 - 46 cos(a). For a = -140 degrees that is 50 - 29.57 =
        // 20.43 and 50 + 35.24 = 85.24.
        const std::vector<juce::Point<float>> expected { { 20.43f, 85.24f }, { 50.0f, 4.0f }, { 79.57f, 85.24f } };
        for (size_t i = 0; i < expected.size(); ++i)
        {
            EXPECT_NEAR (centres[i].getCentreX(), expected[i].x, 0.02f) << i;
            EXPECT_NEAR (centres[i].getCentreY(), expected[i].y, 0.02f) << i;
            EXPECT_NEAR (centres[i].getWidth(), 8.0f, 0.01f) << i;
        }

        // Filled in the context's colour.
        EXPECT_TRUE (varo::test::coloursNear (painting.pixel (50, 4), juce::Colours::red, 2));
        EXPECT_EQ (painting.pixel (50, 50).getAlpha(), 0);
    }

    TEST (RotaryDot, SubDotsFallBetweenTheMainDotsAndPileUpOnTheLastOne)
    {
        auto sub = makeDotSub();
        const auto angles = inDegrees (sub.getSubMarkAngles (sub.count, sub.subdivisions));

        // Main dots sit at -140, 0 and 140, and four sub-dots per gap give a step of 140 / 5 = 28
        // degrees. The two gaps use eight angles; the remaining three would pass the end of the
        // sweep and are held at 140.
        const std::vector<float> expected { -112, -84, -56, -28, 28, 56, 84, 112, 140, 140, 140 };
        ASSERT_EQ (angles.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR (angles[i], expected[i], 0.01f) << i;

        // The sub-mark path is read only after this paint, because drawing is what fills it.
        varo::test::paint (100, 100, [&] (juce::Graphics& g) { sub.draw (g); });
        EXPECT_EQ (subPathBounds (sub.subMarks).size(), 11u);
        EXPECT_EQ (subPathBounds (sub.marks).size(), 3u);
        EXPECT_NEAR (subPathBounds (sub.subMarks).front().getWidth(), 6.0f, 0.01f);
    }

    struct MarkCountCase
    {
        int count;
        int subdivisions;
        size_t mainMarks;
        size_t subMarks;
    };

    class RotaryMarkCounts : public ::testing::TestWithParam<MarkCountCase>
    {
    };

    // Counts and subdivisions that leave nothing to remove from the list or divide by, and large ones.
    TEST_P (RotaryMarkCounts, GiveTheExpectedNumberOfDots)
    {
        const auto& c = GetParam();
        auto sub = makeDotSub (c.count, c.subdivisions);
        varo::test::paint (100, 100, [&] (juce::Graphics& g) { sub.draw (g); });

        EXPECT_EQ (subPathBounds (sub.marks).size(), c.mainMarks);
        EXPECT_EQ (subPathBounds (sub.subMarks).size(), c.subMarks);
    }

    // Where both numbers are positive the sub-dot count is count * subdivisions - 1, for example
    // 11 * 4 - 1 = 43 and 1 * 4 - 1 = 3. Zero or negative subdivisions must still leave the main
    // dots in place.
    INSTANTIATE_TEST_SUITE_P (EdgeCases, RotaryMarkCounts, ::testing::Values (MarkCountCase { 0, 4, 0, 0 }, MarkCountCase { -2, 4, 0, 0 }, MarkCountCase { 3, 0, 3, 0 }, MarkCountCase { 3, -1, 3, 0 }, MarkCountCase { 3, -5, 3, 0 }, MarkCountCase { 1, 4, 1, 3 }, MarkCountCase { 2, 1, 2, 1 }, MarkCountCase { 11, 4, 11, 43 }));

    TEST (RotaryDot, OneDotSitsAtTheStartOfTheSweep)
    {
        // With a single dot there is no gap to divide the sweep by, so it takes the start angle
        // plus the offset: -140 + 30 = -110.
        auto dot = Dot ({ 50.0f, 50.0f }, 100.0f, 1, 10.0f, 8.0f, 140.0f, 30.0f);
        EXPECT_THAT (inDegrees (dot.getMarkAngles (1)), ::testing::ElementsAre (::testing::FloatNear (-110.0f, 0.01f)));
    }

    TEST (RotaryDot, ANegativeRangeSweepsTheOtherWay)
    {
        const auto dot = makeDot (3, -140.0f);
        EXPECT_THAT (inDegrees (dot.getMarkAngles (3)), ::testing::ElementsAre (::testing::FloatNear (140.0f, 0.01f), ::testing::FloatNear (0.0f, 0.01f), ::testing::FloatNear (-140.0f, 0.01f)));

        // The sub-marks past the last main mark are clamped onto it, not beyond.
        const auto subAngles = inDegrees (DotSub ({ 50.0f, 50.0f }, 100.0f, 3, 4, 10.0f, 8.0f, 0.75f, -140.0f, 0.0f).getSubMarkAngles (3, 4));
        EXPECT_NEAR (subAngles.back(), -140.0f, 0.01f);
    }

    TEST (RotaryDot, DrawingTwiceGivesTheSameMarks)
    {
        // The paths are members that outlive a draw. If the second draw added to them, the counts
        // would double to 6 and 22.
        auto sub = makeDotSub();
        varo::test::paint (100, 100, [&] (juce::Graphics& g) {
            sub.draw (g);
            sub.draw (g);
        });
        EXPECT_EQ (subPathBounds (sub.marks).size(), 3u);
        EXPECT_EQ (subPathBounds (sub.subMarks).size(), 11u);
    }
} // namespace
