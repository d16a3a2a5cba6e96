/*
 * Builds a slanted three-bar figure from upright coordinates and paints it as stroked outlines or
 * filled facets. The constructor fills the point tables; each drawing method then puts a hidden
 * frame into a temporary DrawableComposite, adds its paths and lets drawWithin scale the whole
 * into the caller's area. The frame goes in with each picture because the composite takes its
 * scale and position from the bounds of its children, hidden ones included. The composite owns the
 * drawables released to it and deletes them when the paint ends.
 */
namespace zeltra::Graphics
{
    namespace
    {
        // The artwork is drawn upright and then slanted: each unit of height moves the point this far
        // to the right, measured from the bottom edge.
        constexpr float slant = 0.2f;

        // Room kept around the artwork in the placement frame: half the widest band the logo button draws
        // (thickness 3 plus the 1-unit segment quads).
        constexpr float frameMargin = 2.0f;

        // y grows downwards, so the bottom edge stays put and the top moves furthest: (84, 0)
        // becomes (104, 0), while (84, 100) keeps its x.
        juce::Point<float> slanted (float x, float y)
        {
            return { x + slant * (Logo::designHeight - y), y };
        }

        // Closed repeats the first point at the end, because outline edges are read off as pairs
        // of neighbouring points; it needs at least one point.
        std::vector<juce::Point<float>> shape (std::initializer_list<juce::Point<float>> upright, bool closed)
        {
            std::vector<juce::Point<float>> points;

            for (const auto& p : upright)
                points.push_back (slanted (p.x, p.y));

            if (closed)
                points.push_back (points.front());

            return points;
        }

        juce::Rectangle<float> boundsOf (const std::vector<std::vector<juce::Point<float>>>& shapes)
        {
            juce::Point<float> low { std::numeric_limits<float>::max(), std::numeric_limits<float>::max() };
            // Starting with the corners the wrong way round lets the first point replace both.
            // With no points at all high stays below low, and the result is an empty rectangle.
            auto high = -low;

            for (const auto& points : shapes)
                for (const auto& p : points)
                {
                    low = { juce::jmin (low.x, p.x), juce::jmin (low.y, p.y) };
                    high = { juce::jmax (high.x, p.x), juce::jmax (high.y, p.y) };
                }

            return high.x >= low.x ? juce::Rectangle<float> (low, high) : juce::Rectangle<float> {};
        }
    } // namespace

    Logo::Logo()
    {
        using P = juce::Point<float>;

        // Three bars of a "Z", 20 units thick, with a gap of 4 between them.
        outlines = { shape ({ P (0, 0), P (84, 0), P (84, 20), P (0, 20) }, true),
                     shape ({ P (52, 24), P (84, 24), P (32, 76), P (0, 76) }, true),
                     shape ({ P (0, 80), P (84, 80), P (84, 100), P (0, 100) }, true) };

        // Shards that tile the three bars, from the top left to the bottom right.
        facets = { shape ({ P (0, 0), P (26, 0), P (0, 20) }, false),
                   shape ({ P (26, 0), P (84, 0), P (84, 20), P (0, 20) }, false),
                   shape ({ P (52, 24), P (84, 24), P (68.4f, 39.6f) }, false),
                   shape ({ P (52, 24), P (68.4f, 39.6f), P (32, 76), P (18, 76), P (20.8f, 55.2f) }, false),
                   shape ({ P (20.8f, 55.2f), P (18, 76), P (0, 76) }, false),
                   shape ({ P (0, 80), P (30, 80), P (0, 100) }, false),
                   shape ({ P (30, 80), P (58, 80), P (84, 100), P (0, 100) }, false),
                   shape ({ P (58, 80), P (84, 80), P (84, 100) }, false) };

        // Matched to the facets by index, so a shard added or moved above needs its colour at the
        // same position.
        facetColours = { juce::Colour (0xffa82623), juce::Colour (0xffaf2824), juce::Colour (0xffd03d26), juce::Colour (0xffcf3c28), juce::Colour (0xffde482a), juce::Colour (0xffdf4828), juce::Colour (0xffef552b), juce::Colour (0xffef552b) };
    }

    void Logo::addPlacementFrame (juce::DrawableComposite& container) const
    {
        // After slanting the artwork reaches from (0, 0) to (104, 100), so the frame runs from
        // (-2, -2) to (106, 102).
        auto frame = boundsOf (outlines).getUnion (boundsOf (facets)).expanded (frameMargin);

        juce::Path outline;
        outline.addRectangle (frame);

        auto drawable = std::make_unique<juce::DrawablePath>();
        drawable->setPath (outline);
        drawable->setVisible (false);
        container.addChildComponent (drawable.release());
    }

    void Logo::drawStroke (juce::Graphics& g,
                           juce::Rectangle<float> area,
                           const std::vector<juce::Colour>& colours,
                           float thickness,
                           int n,
                           float proportion) const
    {
        juce::DrawableComposite container;
        addPlacementFrame (container);

        const auto numOutlines = (int) outlines.size();

        // With three outlines, n = 1 draws the middle bar alone, n = 3 or more draws all three,
        // and a negative n draws nothing because the loop ends at once.
        if (n >= 0 && n < numOutlines)
            addLinesPerimeter (container, colours, thickness, n, proportion, n != 1);
        else
            for (int i = 0; i < juce::jmin (n, numOutlines); ++i)
                addLinesPerimeter (container, colours, thickness, i, proportion, i != 1);

        container.drawWithin (g, area, juce::RectanglePlacement::centred, 1.0f);
    }

    void Logo::addLinesPerimeter (juce::DrawableComposite& container,
                                  const std::vector<juce::Colour>& colours,
                                  float thickness,
                                  int index,
                                  float proportion,
                                  bool reverse) const
    {
        if (! juce::isPositiveAndBelow (index, (int) outlines.size()))
            return;

        const auto& points = outlines[(size_t) index];

        Perimeter perimeter;
        perimeter.path.setUsingNonZeroWinding (true);
        // NaN or infinity shows nothing, since the visible length becomes 0.
        perimeter.proportion = std::isfinite (proportion) ? proportion : 0.0f;
        perimeter.thickness = thickness;

        for (size_t i = 1; i < points.size(); ++i)
        {
            const auto a = points[i - 1], b = points[i];
            perimeter.totalLength += a.getDistanceFrom (b);
            // Walking backwards takes two steps: each segment swaps its ends here, and the list is
            // reversed below. With only one of them the pieces would no longer join end to start.
            perimeter.segments.push_back (reverse ? juce::Line<float> (b, a) : juce::Line<float> (a, b));
        }

        if (reverse)
            std::reverse (perimeter.segments.begin(), perimeter.segments.end());

        const auto visibleLength = juce::jlimit (0.0f, perimeter.totalLength, perimeter.totalLength * perimeter.proportion);
        float walked = 0.0f;

        for (const auto& segment : perimeter.segments)
        {
            if (walked >= visibleLength)
                break;

            const auto length = segment.getLength();
            walked += length;

            // Trace for the top bar, reversed, at 0.25: the edges total about 208.8, so 52.2 is
            // visible. The first edge (20.4) fits whole; after the second (84) walked is 104.4,
            // beyond is 52.2, and the piece keeps 31.8.
            const auto beyond = juce::jlimit (0.0f, length, walked - visibleLength);
            const juce::Line<float> piece (segment.getStart(), segment.getPointAlongLine (length - beyond));

            perimeter.path.addLineSegment (piece, 1.0f);
            perimeter.lastEnd = piece.getEnd();
        }

        auto drawable = std::make_unique<juce::DrawablePath>();
        drawable->setPath (perimeter.path);
        drawable->setStrokeFill (juce::isPositiveAndBelow (index, (int) colours.size()) ? colours[(size_t) index]
                                                                                        : juce::Colours::black);
        drawable->setStrokeType (juce::PathStrokeType (perimeter.thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
        drawable->setVisible (true);
        container.addAndMakeVisible (drawable.release());
    }

    int Logo::getFacetIndex (int numFacets, float proportion, bool reverse)
    {
        const auto last = (float) juce::jmax (0, numFacets - 1);

        // Unlike the outlines, a proportion that is not finite counts as complete here: the last
        // facet, or the first when reversed.
        if (! std::isfinite (proportion))
            proportion = 1.0f;

        // For eight facets last is 7: a proportion of 0.2 gives 1.4 and facet 1, or reversed 5.6
        // and facet 6; 0.5 gives 3.5 and facet 4 either way.
        const auto k = juce::jlimit (0.0f, last, reverse ? last * (1.0f - proportion) : last * proportion);
        return (int) std::lrint (k); // halves to even, as the default rounding mode does
    }

    void Logo::drawFill (juce::Graphics& g, juce::Rectangle<float> area, float proportion, bool cumulative, bool reverse) const
    {
        juce::DrawableComposite container;
        addPlacementFrame (container);

        // Plain pointers for switching facets on later; the container owns the drawables and lives
        // to the end of the method.
        std::vector<juce::DrawablePath*> shown;

        for (size_t i = 0; i < facets.size(); ++i)
        {
            juce::Path path;
            const auto& points = facets[i];

            for (size_t p = 0; p < points.size(); ++p)
                if (p == 0)
                    path.startNewSubPath (points[p]);
                else
                    path.lineTo (points[p]);

            path.closeSubPath();

            auto drawable = std::make_unique<juce::DrawablePath>();
            drawable->setPath (path);
            drawable->setFill (i < facetColours.size() ? facetColours[i] : juce::Colours::black);
            drawable->setStrokeFill (juce::Colours::transparentBlack);
            drawable->setStrokeThickness (0.0f);
            shown.push_back (drawable.get());
            // addChildComponent leaves the facet invisible, so nothing shows until the loop below
            // picks it.
            container.addChildComponent (drawable.release());
        }

        // getFacetIndex returns 0 even for no facets, which would index an empty list.
        if (! shown.empty())
        {
            const auto k = getFacetIndex ((int) shown.size(), proportion, reverse);

            // Cumulative and reversed still counts from facet 0, so the set shrinks as the
            // proportion grows: all eight at 0, facet 0 alone at 1.
            for (int i = cumulative ? 0 : k; i <= k; ++i)
                shown[(size_t) i]->setVisible (true);
        }

        container.drawWithin (g, area, juce::RectanglePlacement::centred, 1.0f);
    }
} // namespace zeltra::Graphics
