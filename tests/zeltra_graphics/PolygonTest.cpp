/*
 * Checks how polygon vertices are placed, how they are joined into edges, and how those edges
 * become an outline that is filled with a colour. The tests follow that chain: vertices are
 * compared with points computed on a circle, edges with the vertices, and outlines by asking which
 * points they contain. Painted pixels then confirm colour and opacity, also for the general path
 * drawing function.
 */
#include "PaintedImage.h"

#include <zeltra_graphics/zeltra_graphics.h>

#include <cmath>

namespace
{
    using Points = std::vector<juce::Point<float>>;

    constexpr float degrees = 0.017453292f;

    // Wider than high, so that a half side of the height and one of the width differ.
    const juce::Rectangle<float> wideArea { 10.0f, 20.0f, 120.0f, 80.0f };

    /** The point on the circle of radius 40 around the wide area's centre, at an angle in degrees
        clockwise from straight up. */
    juce::Point<float> onCircle (float angleDegrees)
    {
        // The centre of the wide area is (70, 60), and the radius of 40 is half its smaller side.
        // Sine drives x and the negated cosine drives y, because y grows downwards: 0° gives (70,
        // 20) and 90° gives (110, 60).
        const auto a = static_cast<double> (angleDegrees) * juce::MathConstants<double>::pi / 180.0;
        return { 70.0f + 40.0f * static_cast<float> (std::sin (a)), 60.0f - 40.0f * static_cast<float> (std::cos (a)) };
    }

    struct VertexCase
    {
        const char* name;
        int sides;
        float rotationDegrees;
        std::vector<float> angles; // in degrees; the vertices sit on the circle at these
    };

    class PolygonVertexTable : public ::testing::TestWithParam<VertexCase>
    {
    };

    // Compares index by index, so the order of the vertices and the starting vertex count as well
    // as their places.
    TEST_P (PolygonVertexTable, LieOnTheInscribedCircleAtTheExpectedAngles)
    {
        const auto& c = GetParam();
        const auto vertices = zeltra::Graphics::getPolygonVertices (wideArea, c.sides, c.rotationDegrees);

        // Must come first, as the loop indexes the expected angles by vertex number.
        ASSERT_EQ (vertices.size(), c.angles.size());

        for (size_t i = 0; i < vertices.size(); ++i)
        {
            const auto expected = onCircle (c.angles[i]);
            EXPECT_NEAR (vertices[i].x, expected.x, 1.0e-3f) << "vertex " << i;
            EXPECT_NEAR (vertices[i].y, expected.y, 1.0e-3f) << "vertex " << i;
        }
    }

    // 360 / 7 is 51.43 degrees; a whole-degree step would put every vertex after the first off.
    const float seventh = 360.0f / 7.0f;

    // The angles start at -180° plus half a step of 360° / sides and go up by whole steps. For
    // five sides the step is 72°, so the first vertex is at -180 + 36 = -144°. This makes the
    // vertices symmetrical about the top: an odd count has one at 0°, an even count has a flat
    // top. The rotation is added to each angle, and zero or negative counts give no vertices.
    INSTANTIATE_TEST_SUITE_P (Sides,
                              PolygonVertexTable,
                              ::testing::Values (VertexCase { "triangle_points_up", 3, 0.0f, { -120.0f, 0.0f, 120.0f } },
                                                 VertexCase { "turned_triangle", 3, 30.0f, { -90.0f, 30.0f, 150.0f } },
                                                 VertexCase { "pentagon", 5, 0.0f, { -144.0f, -72.0f, 0.0f, 72.0f, 144.0f } },
                                                 VertexCase { "hexagon_has_a_flat_top", 6, 0.0f, { -150.0f, -90.0f, -30.0f, 30.0f, 90.0f, 150.0f } },
                                                 VertexCase { "heptagon", 7, 0.0f, { -3 * seventh, -2 * seventh, -seventh, 0.0f, seventh, 2 * seventh, 3 * seventh } },
                                                 VertexCase { "one_side_is_one_vertex_at_the_top", 1, 0.0f, { 0.0f } },
                                                 VertexCase { "two_sides", 2, 0.0f, { -90.0f, 90.0f } },
                                                 VertexCase { "no_sides", 0, 0.0f, {} },
                                                 VertexCase { "negative_sides", -1, 0.0f, {} }),
                              [] (const auto& info) { return std::string (info.param.name); });

    TEST (PolygonVertices, FourSidesAreTheCornersOfTheAreaWhateverTheRotation)
    {
        // Clockwise from the bottom left; the far edges are 10 + 120 = 130 and 20 + 80 = 100.
        const Points corners { { 10.0f, 100.0f }, { 10.0f, 20.0f }, { 130.0f, 20.0f }, { 130.0f, 100.0f } };

        EXPECT_EQ (zeltra::Graphics::getPolygonVertices (wideArea, 4, 0.0f), corners);
        // Same corners as without rotation: a polygon of four sides ignores the angle and fills
        // the whole area instead of sitting on the circle.
        EXPECT_EQ (zeltra::Graphics::getPolygonVertices (wideArea, 4, 45.0f), corners);
    }

    TEST (PolygonVertices, ATallAreaUsesHalfItsWidth)
    {
        const auto vertices = zeltra::Graphics::getPolygonVertices ({ 0.0f, 0.0f, 60.0f, 200.0f }, 3, 0.0f);
        ASSERT_EQ (vertices.size(), 3u);
        // Vertex 1 is the middle one of three and so the top one. Half the width of 60 gives a
        // radius of 30 around (30, 100), which puts it at y = 70.
        EXPECT_NEAR (vertices[1].getDistanceFrom ({ 30.0f, 100.0f }), 30.0f, 1.0e-4f);
        EXPECT_NEAR (vertices[1].y, 70.0f, 1.0e-4f);
    }

    struct EdgeCase
    {
        int sides;
        bool closed;
        size_t edges;
    };

    class PolygonEdgeTable : public ::testing::TestWithParam<EdgeCase>
    {
    };

    // The vertices come from a separate call with the same arguments, so edge ends can be compared
    // exactly, without a tolerance.
    TEST_P (PolygonEdgeTable, JoinNeighbouringVerticesAndCloseOnRequest)
    {
        const auto& c = GetParam();
        const auto vertices = zeltra::Graphics::getPolygonVertices (wideArea, c.sides, 0.0f);
        const auto edges = zeltra::Graphics::getPolygonEdges (wideArea, c.sides, c.closed, 0.0f);

        ASSERT_EQ (edges.size(), c.edges);

        for (size_t i = 0; i < edges.size(); ++i)
        {
            EXPECT_EQ (edges[i].getStart(), vertices[i]);
            // The modulo matters only for the closing edge, whose end wraps round to vertex 0.
            // With no edges the loop never runs, so an empty vertex list causes no division by
            // zero.
            EXPECT_EQ (edges[i].getEnd(), vertices[(i + 1) % vertices.size()]);
        }
    }

    // An open polygon has one edge fewer than it has vertices, a closed one has as many. Zero and
    // negative counts have no vertices and so no edges, even when closed.
    INSTANTIATE_TEST_SUITE_P (Counts,
                              PolygonEdgeTable,
                              ::testing::Values (EdgeCase { 4, false, 3 },
                                                 EdgeCase { 4, true, 4 },
                                                 EdgeCase { 6, false, 5 },
                                                 EdgeCase { 6, true, 6 },
                                                 EdgeCase { 1, false, 0 },
                                                 EdgeCase { 1, true, 1 }, // from the single vertex to itself
                                                 EdgeCase { 0, true, 0 },
                                                 EdgeCase { -1, true, 0 }));

    TEST (PolygonOutline, FollowsTheCornersOfANonSquareArea)
    {
        const auto outline = zeltra::Graphics::getPolygonOutline (wideArea, 4, true, 0.0f, 4.0f);
        // The thickness of 4 is centred on the edges, so the outline reaches 2 beyond the area on
        // every side.
        EXPECT_TRUE (varo::test::rectanglesNear (outline.getBounds(), wideArea.expanded (2.0f)));

        // The strips lie along the edges and leave the middle open.
        EXPECT_TRUE (outline.contains (10.0f, 60.0f));
        // The top edge runs at y = 20 and its strip covers 18 to 22, so 21 is inside.
        EXPECT_TRUE (outline.contains (70.0f, 21.0f));
        EXPECT_FALSE (outline.contains (70.0f, 60.0f));

        // Open, the left edge from the last corner back to the first is missing.
        const auto open = zeltra::Graphics::getPolygonOutline (wideArea, 4, false, 0.0f, 4.0f);
        // The omitted edge joins the last corner (130, 100) to the first (10, 100), along the
        // bottom. A point at y = 99 is therefore outside, while the left edge at x = 10 remains.
        EXPECT_FALSE (open.contains (70.0f, 99.0f));
        EXPECT_TRUE (open.contains (10.0f, 60.0f));

        EXPECT_TRUE (zeltra::Graphics::getPolygonOutline (wideArea, 0, true, 0.0f, 4.0f).isEmpty());
    }

    TEST (PolygonOutline, IsFilledInTheColourAtTheOpacity)
    {
        const juce::Rectangle<float> area { 0.0f, 0.0f, 100.0f, 100.0f };
        const auto painting = varo::test::paint (100, 100, [&] (juce::Graphics& g) {
            zeltra::Graphics::fillPolygonOutline (g, juce::Colours::red, area, 3, true, 0.0f, 6.0f, 0.5f);
        });

        // The triangle's base runs at y = 50 + 50 × cos 60°; its middle is open.
        EXPECT_TRUE (varo::test::coloursNear (painting.pixel (50, 75), juce::Colours::red.withAlpha (0.5f), 3));
        // Inside the triangle, between the strips.
        EXPECT_EQ (painting.pixel (50, 55).getAlpha(), 0);
        // Outside the triangle, near a corner of the area.
        EXPECT_EQ (painting.pixel (95, 5).getAlpha(), 0);
    }

    TEST (DrawPath, FillsAndStrokesWithRoundedEnds)
    {
        juce::Path square;
        square.addRectangle (30.0f, 30.0f, 40.0f, 40.0f);

        const auto painting = varo::test::paint (100, 100, [&] (juce::Graphics& g) {
            zeltra::Graphics::drawPath (g, square, juce::Colours::blue, juce::Colours::lime, 10.0f, 1.0f);
        });

        // The stroke of 10 is centred on the square's edge at 30, so it covers 25 to 35 and leaves
        // the middle to the fill.
        EXPECT_TRUE (varo::test::coloursNear (painting.pixel (50, 50), juce::Colours::blue, 2));
        EXPECT_TRUE (varo::test::coloursNear (painting.pixel (50, 27), juce::Colours::lime, 2));
        // Curved joints round the corners off: the corner of the stroke's square is left clear.
        EXPECT_EQ (painting.pixel (25, 25).getAlpha(), 0);
        // About 3.5 pixels from the square's corner at (30, 30), within the rounded joint's radius
        // of 5; the pixel tested above is about 6.4 away.
        EXPECT_TRUE (varo::test::coloursNear (painting.pixel (27, 27), juce::Colours::lime, 2));

        const auto faint = varo::test::paint (100, 100, [&] (juce::Graphics& g) {
            zeltra::Graphics::drawPath (g, square, juce::Colours::blue, juce::Colours::transparentBlack, 0.0f, 0.25f);
        });
        // A quarter of the full alpha of 255 is 63.75, which rounds to 64.
        EXPECT_NEAR (faint.pixel (50, 50).getAlpha(), 64, 2);
    }
} // namespace
