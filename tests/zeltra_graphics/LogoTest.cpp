/*
 * Checks the logo and the button that shows it by recording what they draw and comparing fill
 * colours, bounds and pixel counts, with no stored reference picture. A drawing call goes through
 * varo::test::paint, and fillColours or boundsOfFills reduce the recorded fills to a list of
 * colours or one rectangle. perimeterPath skips the painting and reads one outline's geometry
 * straight from the drawable. Comparisons of colour lists depend on the order of the fills, so a
 * changed drawing order fails them just as a changed colour does.
 */
#include "PaintedImage.h"

#include <zeltra_graphics/zeltra_graphics.h>

namespace
{
    using Kind = varo::test::DrawOperation::Kind;
    using Points = std::vector<juce::Point<float>>;

    // Shoelace formula: half the sum of the cross products of neighbouring corners. The sign
    // follows the walking direction, so callers that want a size take the absolute value. For the
    // square (0,0), (1,0), (1,1), (0,1) the terms are 0, 1, 1 and 0, which gives an area of 1. An
    // empty list gives 0.
    float signedArea (const Points& points)
    {
        float twice = 0.0f;

        for (size_t i = 0; i < points.size(); ++i)
        {
            // The modulo joins the last corner to the first, so the points need not repeat the
            // start.
            const auto a = points[i], b = points[(i + 1) % points.size()];
            twice += a.x * b.y - b.x * a.y;
        }

        return twice / 2.0f;
    }

    // Needs at least one point, since front() is read unconditionally.
    juce::Path closedPath (const Points& points)
    {
        juce::Path path;
        path.startNewSubPath (points.front());

        for (size_t i = 1; i < points.size(); ++i)
            path.lineTo (points[i]);

        path.closeSubPath();
        return path;
    }

    // One entry for each fill, repeats included, so comparing the result with a list also checks
    // how many fills there were.
    std::vector<juce::Colour> fillColours (const varo::test::Painting& painting)
    {
        std::vector<juce::Colour> colours;

        for (const auto& op : painting.ofKind (Kind::fill))
            colours.push_back (op.getColour());

        return colours;
    }

    // Stays an empty rectangle when nothing was filled, which lets a caller tell "drew nothing"
    // from a real area.
    juce::Rectangle<float> boundsOfFills (const varo::test::Painting& painting)
    {
        juce::Rectangle<float> bounds;

        for (const auto& op : painting.ofKind (Kind::fill))
            bounds = bounds.isEmpty() ? op.getBounds() : bounds.getUnion (op.getBounds());

        return bounds;
    }

    // The path of the single outline that addLinesPerimeter adds, in the logo's design units.
    juce::Path perimeterPath (int index, float proportion, bool reverse)
    {
        // The container lives only for this call; the path is returned by value and outlives it.
        const zeltra::Graphics::Logo logo;
        juce::DrawableComposite container;
        logo.addLinesPerimeter (container, zeltra::Graphics::Logo::default3, 1.0f, index, proportion, reverse);

        if (auto* drawable = dynamic_cast<juce::DrawablePath*> (container.getChildComponent (0)))
            return drawable->getPath();

        // An empty path is a valid result for a proportion of zero, so a missing outline is
        // reported as a failure here and not just returned as empty.
        ADD_FAILURE() << "no outline was added";
        return {};
    }

    TEST (Logo, ArtworkIsThreeClosedQuadrilateralsTiledByEightFacets)
    {
        const zeltra::Graphics::Logo logo;
        // Assertions, not expectations: the loops below index pointCounts and the facets by these
        // sizes.
        ASSERT_EQ (logo.outlines.size(), 3u);
        ASSERT_EQ (logo.facets.size(), 8u);
        ASSERT_EQ (logo.facetColours.size(), 8u);

        // top and bottom start far outside the artwork, so the first point replaces both.
        float outlineArea = 0.0f, facetArea = 0.0f, top = 1.0e6f, bottom = -1.0e6f;

        for (const auto& outline : logo.outlines)
        {
            // Five points with the last equal to the first make four corners.
            ASSERT_EQ (outline.size(), 5u);
            EXPECT_EQ (outline.front(), outline.back());
            // The repeated closing point is left off, so that the four corners alone enter the
            // area.
            outlineArea += std::abs (signedArea (Points (outline.begin(), outline.end() - 1)));

            for (const auto& p : outline)
            {
                top = juce::jmin (top, p.y);
                bottom = juce::jmax (bottom, p.y);
            }
        }

        EXPECT_FLOAT_EQ (bottom - top, 100.0f);

        const std::vector<size_t> pointCounts { 3, 4, 3, 5, 3, 3, 4, 3 };

        for (size_t i = 0; i < logo.facets.size(); ++i)
        {
            const auto& facet = logo.facets[i];
            EXPECT_EQ (facet.size(), pointCounts[i]) << "facet " << i;
            facetArea += std::abs (signedArea (facet));

            // Each facet lies inside one bar, so the facets cover the bars without spilling into the gaps.
            const auto centre = closedPath (facet).getBounds().getCentre();
            // The average of a facet's corners stands for the facet. Exactly one outline must
            // contain it: 0 would mean a place in a gap, 2 would mean outlines that overlap.
            const auto inside = std::count_if (logo.outlines.begin(), logo.outlines.end(), [&] (const Points& outline) {
                juce::Point<float> mean;
                for (const auto& p : facet)
                    mean += p / (float) facet.size();
                return closedPath (outline).contains (mean);
            });
            EXPECT_EQ (inside, 1) << "facet " << i << " near " << centre.toString();
        }

        // Equal areas with every facet inside a bar: the facets tile the bars without overlapping.
        EXPECT_NEAR (facetArea, outlineArea, 0.5f);
    }

    TEST (Logo, StrokeDrawsOneOutlineBelowTheCountAndAllAtIt)
    {
        const zeltra::Graphics::Logo logo;
        const auto& shades = zeltra::Graphics::Logo::default3;

        // Below 3, n is the index of the one outline drawn, and that outline keeps its own shade;
        // 3 draws all of them in order.
        const std::vector<std::pair<int, std::vector<juce::Colour>>> cases {
            { 0, { shades[0] } },
            { 1, { shades[1] } },
            { 2, { shades[2] } },
            { 3, { shades[0], shades[1], shades[2] } },
        };

        for (const auto& [n, expected] : cases)
        {
            const auto painting = varo::test::paint (120, 120, [&] (juce::Graphics& g) {
                logo.drawStroke (g, { 10.0f, 10.0f, 100.0f, 100.0f }, shades, 1.0f, n, 1.0f);
            });

            // Each outline fills its thin segment quads in black, then its stroke in its own shade.
            std::vector<juce::Colour> strokes;
            // Filtering by colour works only while no shade is itself black; such a stroke would
            // be dropped along with the quads.
            for (const auto& colour : fillColours (painting))
                if (colour != juce::Colours::black)
                    strokes.push_back (colour);

            EXPECT_EQ (strokes, expected) << "n = " << n;
        }
    }

    TEST (Logo, ProportionCutsEachOutlineAlongItsWalkingDirection)
    {
        // Outline 0 starts at its top left corner; walked forwards a quarter of it lies on the top edge,
        // walked backwards it runs down the left edge and along the bottom.
        const auto forwards = perimeterPath (0, 0.25f, false).getBounds();
        // Two edges of 84 and two slanted ones of hypot(20, 4), about 20.4, make a perimeter of
        // 208.8, so a quarter is 52.2. Backwards, 20.4 of that goes down the slanted edge and the
        // remaining 31.8 along the bottom, which is why this piece already has the bar's full
        // height.
        const auto backwards = perimeterPath (0, 0.25f, true).getBounds();
        EXPECT_LT (forwards.getHeight(), 1.5f);
        EXPECT_NEAR (backwards.getHeight(), 21.0f, 0.5f);
        EXPECT_NEAR (forwards.getWidth(), 0.25f * (2.0f * 84.0f + 2.0f * std::hypot (20.0f, 4.0f)), 0.1f);
        EXPECT_NEAR (forwards.getX(), 20.0f, 0.6f); // the slanted top left corner

        // The whole outline and nothing of it.
        EXPECT_NEAR (perimeterPath (0, 1.0f, false).getBounds().getHeight(), 21.0f, 0.5f);
        // For zero, negative and NaN proportions the drawable is still added, with an empty path;
        // perimeterPath would report a failure otherwise.
        EXPECT_TRUE (perimeterPath (0, 0.0f, false).isEmpty());
        EXPECT_TRUE (perimeterPath (0, -1.0f, false).isEmpty());
        // NaN means nothing here, whereas getFacetIndex below turns it into the last facet.
        EXPECT_TRUE (perimeterPath (0, std::numeric_limits<float>::quiet_NaN(), false).isEmpty());

        const zeltra::Graphics::Logo logo;
        const auto nothing = varo::test::paint (60, 60, [&] (juce::Graphics& g) {
            logo.drawStroke (g, { 0.0f, 0.0f, 60.0f, 60.0f }, zeltra::Graphics::Logo::default3, 1.0f, 3, 0.0f);
        });
        // The black segment quads have to vanish together with the strokes, since an opaque pixel
        // of either would be counted.
        EXPECT_EQ (nothing.countOpaque (nothing.image.getBounds()), 0);
    }

    TEST (Logo, StrokeWalksEveryOutlineButTheSecondBackwards)
    {
        // A tenth of each outline: forwards it runs along the outline's first (horizontal) edge, backwards
        // it runs down the outline's last edge from the start point.
        const zeltra::Graphics::Logo logo;
        const auto& shades = zeltra::Graphics::Logo::default3;

        // Each pair holds the outline's index and whether it is walked backwards.
        for (const auto& [n, backwards] : { std::pair { 0, true }, std::pair { 1, false }, std::pair { 2, true } })
        {
            const auto painting = varo::test::paint (200, 200, [&] (juce::Graphics& g) {
                logo.drawStroke (g, { 0.0f, 0.0f, 200.0f, 200.0f }, shades, 1.0f, n, 0.1f);
            });

            juce::Rectangle<float> piece;
            // The shade picks out the stroke among the black quads of the same outline.
            for (const auto& op : painting.ofKind (Kind::fill))
                if (op.getColour() == shades[(size_t) n])
                    piece = op.getBounds();

            // Must come before the height check: an empty piece has height 0 and would pass as a
            // forward walk for outline 1.
            ASSERT_FALSE (piece.isEmpty()) << "outline " << n;
            // A horizontal band is about 4 px high here; a walk down an edge is several times that.
            EXPECT_EQ (piece.getHeight() > 10.0f, backwards) << "outline " << n << ": " << piece.toString();
        }
    }

    // With 8 facets the proportion is spread over the indices 0 to 7, so 0.5 gives 3.5, which
    // rounds to the even 4. Reversing flips the proportion before rounding: 0.5 stays 3.5 and
    // gives 4 again, where flipping the rounded index would give 3. Odd fourteenths land on the
    // other halves. Proportions outside 0 to 1 end at the nearest end of the range.
    TEST (Logo, FacetIndexRoundsHalvesToEven)
    {
        struct Case
        {
            float proportion;
            bool reverse;
            int expected;
        };

        const std::vector<Case> cases {
            { 0.0f, false, 0 },
            { 1.0f, false, 7 },
            { 0.5f, false, 4 }, // 3.5
            { 0.5f, true, 4 }, // 3.5
            { 1.0f / 14.0f, false, 0 }, // 0.5
            { 3.0f / 14.0f, false, 2 }, // 1.5
            { 5.0f / 14.0f, false, 2 }, // 2.5
            { 0.0f, true, 7 },
            { 1.0f, true, 0 },
            { -2.0f, false, 0 },
            { 3.0f, false, 7 },
            { std::numeric_limits<float>::quiet_NaN(), false, 7 },
        };

        for (const auto& c : cases)
            EXPECT_EQ (zeltra::Graphics::Logo::getFacetIndex (8, c.proportion, c.reverse), c.expected)
                << "proportion " << c.proportion << (c.reverse ? " reversed" : "");

        // A count of zero gives 0, not -1, though an empty list has no element at that index.
        EXPECT_EQ (zeltra::Graphics::Logo::getFacetIndex (0, 0.5f, false), 0);
    }

    TEST (Logo, FillShowsOneFacetOrAllUpToIt)
    {
        const zeltra::Graphics::Logo logo;
        const auto& colours = logo.facetColours;

        // The colours identify the facets drawn, because each facet is filled in the colour of the
        // same index.
        const auto fills = [&] (float proportion, bool cumulative, bool reverse) {
            return fillColours (varo::test::paint (120, 120, [&] (juce::Graphics& g) {
                logo.drawFill (g, { 0.0f, 0.0f, 120.0f, 120.0f }, proportion, cumulative, reverse);
            }));
        };

        const std::vector<juce::Colour> firstFive (colours.begin(), colours.begin() + 5);
        // Proportion 0.5 gives index 4, and cumulative drawing includes that facet, hence five
        // colours.
        EXPECT_EQ (fills (0.5f, true, false), firstFive);
        EXPECT_EQ (fills (0.5f, false, false), std::vector<juce::Colour> { colours[4] });
        // Reversing changes only the index, here 4 either way; cumulative drawing still starts at
        // facet 0.
        EXPECT_EQ (fills (0.5f, true, true), firstFive);
        EXPECT_EQ (fills (1.0f, true, false), colours);
        // Reversed, the full proportion ends at index 0, so a single facet remains.
        EXPECT_EQ (fills (1.0f, false, true), std::vector<juce::Colour> { colours[0] });
    }

    TEST (Logo, KeepsItsProportionsAndPlaceWhateverIsDrawn)
    {
        const zeltra::Graphics::Logo logo;
        const juce::Rectangle<float> wide (0.0f, 0.0f, 300.0f, 100.0f);

        // The area is three times as wide as high, so the height limits the scale: the logo nearly
        // fills the 100 pixels of height, stays under 110 wide and is centred at (150, 50).
        const auto whole = boundsOfFills (varo::test::paint (300, 100, [&] (juce::Graphics& g) {
            logo.drawFill (g, wide, 1.0f, true, false);
        }));
        EXPECT_NEAR (whole.getCentreX(), 150.0f, 1.0f);
        EXPECT_NEAR (whole.getCentreY(), 50.0f, 1.0f);
        EXPECT_GT (whole.getHeight(), 90.0f);
        EXPECT_LT (whole.getWidth(), 110.0f);

        // The top bar drawn alone sits where it sits in the whole logo, and is not blown up to fill the area.
        const auto topBar = boundsOfFills (varo::test::paint (300, 100, [&] (juce::Graphics& g) {
            logo.drawStroke (g, wide, zeltra::Graphics::Logo::default3, 1.0f, 0, 1.0f);
        }));
        // The tolerance leaves room for the stroke, which reaches past the edge that the facets
        // end on.
        EXPECT_NEAR (topBar.getY(), whole.getY(), 1.5f);
        EXPECT_LT (topBar.getHeight(), 0.3f * whole.getHeight());
        EXPECT_TRUE (whole.expanded (1.5f).contains (topBar));

        // Outlines and facets share one placement.
        const auto outlined = boundsOfFills (varo::test::paint (300, 100, [&] (juce::Graphics& g) {
            logo.drawStroke (g, wide, zeltra::Graphics::Logo::default3, 1.0f, 3, 1.0f);
        }));
        EXPECT_TRUE (varo::test::rectanglesNear (outlined, whole, 1.5f));
    }

    // Each test gets a fresh fixture, so states and bounds set on the button do not carry over to
    // the next one.
    class LogoButton : public ::testing::Test
    {
    protected:
        LogoButton()
        {
            button.setColour (juce::TextButton::textColourOffId, offColour);
            button.setBounds (0, 0, 24, 24);
        }

        // The state stays set after painting, so every call names the state it needs.
        varo::test::Painting paintIn (juce::Button::ButtonState state)
        {
            button.setState (state);
            return varo::test::paint (button);
        }

        const juce::Colour offColour { 0xff6699cc };
        zeltra::Buttons::Zeltra button;
    };

    TEST_F (LogoButton, ShowsOutlinesAtRestFacetsOnHoverAndItsOwnShadesWhenDown)
    {
        EXPECT_EQ (button.inset, 2);

        std::vector<juce::Colour> rest;
        for (const auto& c : fillColours (paintIn (juce::Button::buttonNormal)))
            if (c != juce::Colours::black)
                rest.push_back (c);
        // darker (0.5f) leaves about two thirds of each channel and darker (1.0f) half, so red 102
        // becomes about 68 and 51. None of the three shades is black, so the filter above keeps
        // them all.
        EXPECT_EQ (rest, (std::vector<juce::Colour> { offColour, offColour.darker (0.5f), offColour.darker (1.0f) }));

        // The hover picture ignores the button's text colour and uses the logo's own facet
        // colours.
        EXPECT_EQ (fillColours (paintIn (juce::Button::buttonOver)), zeltra::Graphics::Logo().facetColours);

        std::vector<juce::Colour> down;
        for (const auto& c : fillColours (paintIn (juce::Button::buttonDown)))
            if (c != juce::Colours::black)
                down.push_back (c);
        // The text colour set in the fixture must not show here either.
        EXPECT_EQ (down, zeltra::Graphics::Logo::default3);
    }

    TEST_F (LogoButton, DrawsInsideItsInsetAndCentred)
    {
        const auto hovered = boundsOfFills (paintIn (juce::Button::buttonOver));
        // An inset of 2 on each side of 24 leaves the square from 2 to 22; the hundredth allows
        // for float rounding.
        EXPECT_TRUE (juce::Rectangle<float> (2.0f, 2.0f, 20.0f, 20.0f).expanded (0.01f).contains (hovered));
        EXPECT_NEAR (hovered.getCentreX(), 12.0f, 0.5f);
        EXPECT_NEAR (hovered.getCentreY(), 12.0f, 0.5f);

        // 3 minus 2 on each side is -1, so no area is left.
        button.setBounds (0, 0, 3, 3); // smaller than its insets: nothing to draw into, nothing breaks
        EXPECT_NO_THROW (paintIn (juce::Button::buttonOver));
    }
} // namespace
