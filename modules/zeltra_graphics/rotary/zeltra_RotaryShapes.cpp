/*
 * Turns a scale's settings into filled bands, segments and polygons or stroked ticks. The
 * constructors fix radius and outerRadius, since the base class leaves both to the shape, and
 * draw() rebuilds the paths from them before painting. The paths stay in the object afterwards, so
 * getSVG() can export what was last painted. Shapes with sub-marks keep these in a path of their
 * own, with their own size or stroke width. Mark angles are worked out anew in each paint, except
 * in Dash, which stores its gap angles when it is built.
 */
namespace zeltra::Graphics::Rotary
{
    namespace
    {
        // Turns a polygon's first vertex from pointing away from the centre to pointing at it.
        constexpr float towardsCentre = juce::MathConstants<float>::pi;

        // Square caps carry an open line, such as the arc in Line::draw(), half the width beyond
        // each end.
        juce::PathStrokeType tickStroke (float width)
        {
            return { width, juce::PathStrokeType::mitered, juce::PathStrokeType::square };
        }

        void strokeTicks (juce::Graphics& g, const juce::Path& ticks, float width)
        {
            // A width that is not positive (or not a number) has nothing to show.
            if (width > 0.0f)
                g.strokePath (ticks, tickStroke (width));
        }
    } // namespace

    //==============================================================================
    Arc::Arc (juce::Point<float> centreToUse, float diameter, float thickness, float rangeDegrees, float rotationDegrees)
        : Base (centreToUse, rangeDegrees, rotationDegrees, 0)
    {
        // The band grows inwards from the diameter: diameter 100 and thickness 10 give radius 40
        // and outerRadius 50.
        radius = (diameter - 2.0f * thickness) * 0.5f;
        outerRadius = radius + thickness;
    }

    Arc::Arc (const juce::Rectangle<float>& area, float proportion, float thickness, float maxDegrees)
        : Base (area, proportion, maxDegrees, 0)
    {
        // The smaller side takes the place of the diameter: an area of 100 by 80 with thickness 10
        // gives radius 30 and outerRadius 40.
        radius = getHalfSide (area, thickness);
        outerRadius = radius + thickness;
    }

    void Arc::addBand (float fromAngle, float toAngle)
    {
        // The inner edge is a proportion of the outer one; with no outer edge there is no band.
        if (! (outerRadius > 0.0f))
            return;

        const auto square = juce::Rectangle<float> (2.0f * outerRadius, 2.0f * outerRadius).withCentre (centre);
        // The inner edge is passed as a fraction, 40 / 50 = 0.8 for example. At a radius of 0 the
        // band closes up into a solid wedge.
        marks.addPieSegment (square, fromAngle, toAngle, radius / outerRadius);
    }

    void Arc::draw (juce::Graphics& g)
    {
        // Without this, each repaint would add another band to the one before.
        marks.clear();
        addBand (rotation - range, rotation + range);
        g.fillPath (marks);
    }

    //==============================================================================
    Dash::Dash (juce::Point<float> centreToUse, float diameter, float thickness, int count, float gapRatio, float rangeDegrees, float rotationDegrees)
        : Arc (centreToUse, diameter, thickness, rangeDegrees, rotationDegrees)
    {
        // This needs the range and rotation that the base constructor has set. Changing either
        // member later does not move the stored gaps.
        setGaps (count, gapRatio);
    }

    Dash::Dash (const juce::Rectangle<float>& area, float proportion, float thickness, int count, float gapRatio, float maxDegrees)
        : Arc (area, proportion, thickness, maxDegrees)
    {
        setGaps (count, gapRatio);
    }

    void Dash::setGaps (int count, float gapRatio)
    {
        // Without a segment there is no width to share out between gaps.
        gapHalfAngle = count > 0 ? range / static_cast<float> (count) * 0.5f * gapRatio : 0.0f;

        // gapAngles stays empty here, so draw() adds no segment.
        if (count < 0 || count > maximumMarks)
            return;

        // The outer gaps are centred half a gap beyond the sweep, so that the first and last
        // segments begin and end exactly on its limits. In degrees, range 120, count 4 and
        // gapRatio 0.2 give a half gap of 3 and a half sweep of 123. The gap centres are then
        // -123, -61.5, 0, 61.5 and 123 before rotation, and the first segment runs from -120 to
        // -64.5.
        const auto halfSweep = range + gapHalfAngle;

        // Leaving here keeps the division by n below from dividing by zero. One gap has no
        // neighbour, so nothing is drawn.
        if (count == 0)
        {
            gapAngles.push_back (-halfSweep + rotation);
            return;
        }

        // The limits in order, so that a sweep running anticlockwise is clamped as well.
        const auto low = juce::jmin (-halfSweep, halfSweep);
        const auto high = juce::jmax (-halfSweep, halfSweep);
        const auto n = static_cast<float> (count);

        gapAngles.reserve (static_cast<size_t> (count) + 1);

        // A wide counter, so that the step past the last gap cannot overflow for the largest count.
        for (long long i = 0; i <= count; ++i)
            gapAngles.push_back (juce::jlimit (low, high, -halfSweep + (static_cast<float> (i) / n) * 2.0f * halfSweep) + rotation);
    }

    void Dash::draw (juce::Graphics& g)
    {
        // Segments that overlap, as in a sweep of more than a full turn, stay filled instead of
        // cancelling each other out.
        marks.setUsingNonZeroWinding (true);
        marks.clear();

        // Each segment lies between two neighbouring gap centres, less half a gap at either end.
        // Comparing i + 1 with the size also holds for an empty vector, where size() - 1 would
        // wrap round.
        for (size_t i = 0; i + 1 < gapAngles.size(); ++i)
            addBand (gapAngles[i] + gapHalfAngle, gapAngles[i + 1] - gapHalfAngle);

        g.fillPath (marks);
    }

    //==============================================================================
    Line::Line (juce::Point<float> centreToUse, float diameter, int countToUse, float length, float thicknessToUse, int arcModeToUse, bool arcAtRadiusToUse, float rangeDegrees, float rotationDegrees)
        : Base (centreToUse, rangeDegrees, rotationDegrees, 1),
          count (countToUse),
          arcMode (arcModeToUse),
          arcAtRadius (arcAtRadiusToUse),
          thickness (thicknessToUse)
    {
        radius = (diameter - 2.0f * length) * 0.5f;
        outerRadius = radius + length;
    }

    Line::Line (const juce::Rectangle<float>& area, float proportion, int countToUse, float length, float thicknessToUse, int arcModeToUse, bool arcAtRadiusToUse, float maxDegrees)
        : Base (area, proportion, maxDegrees, 1),
          count (countToUse),
          arcMode (arcModeToUse),
          arcAtRadius (arcAtRadiusToUse),
          thickness (thicknessToUse)
    {
        radius = getHalfSide (area, length);
        outerRadius = radius + length;
    }

    void Line::draw (juce::Graphics& g)
    {
        marks.clear();

        if (arcMode == 1)
        {
            const auto arcRadius = arcAtRadius ? radius : outerRadius;
            // The arc takes rotation as a separate argument, so its limits are relative to it,
            // whereas the angles from getMarkAngles() already include it.
            marks.addCentredArc (centre.x, centre.y, arcRadius, arcRadius, rotation, -range, range, true);
        }

        // The segments have no width of their own; the stroke below gives them and the arc their
        // thickness.
        for (const auto angle : getMarkAngles (count))
            marks.addLineSegment ({ pointAt (angle, radius), pointAt (angle, outerRadius) }, 0.0f);

        strokeTicks (g, marks, thickness);
    }

    //==============================================================================
    LineSub::LineSub (juce::Point<float> centreToUse, float diameter, int countToUse, int subdivisionsToUse, float length, float thicknessToUse, float subLengthRatio, float subThicknessRatio, int arcModeToUse, bool arcAtRadiusToUse, float rangeDegrees, float rotationDegrees)
        : Line (centreToUse, diameter, countToUse, length, thicknessToUse, arcModeToUse, arcAtRadiusToUse, rangeDegrees, rotationDegrees),
          subdivisions (subdivisionsToUse),
          subLength (length * subLengthRatio),
          subThickness (thicknessToUse * subThicknessRatio)
    {
    }

    LineSub::LineSub (const juce::Rectangle<float>& area, float proportion, int countToUse, int subdivisionsToUse, float length, float thicknessToUse, float subLengthRatio, float subThicknessRatio, int arcModeToUse, bool arcAtRadiusToUse, float maxDegrees)
        : Line (area, proportion, countToUse, length, thicknessToUse, arcModeToUse, arcAtRadiusToUse, maxDegrees),
          subdivisions (subdivisionsToUse),
          subLength (length * subLengthRatio),
          subThickness (thicknessToUse * subThicknessRatio)
    {
    }

    void LineSub::draw (juce::Graphics& g)
    {
        subMarks.clear();

        // The sub-ticks hang from the edge that the arc runs along.
        const auto from = arcAtRadius ? radius : outerRadius - subLength;
        // With radius 40, outerRadius 50 and subLength 5, the sub-ticks run from 40 to 45 if
        // arcAtRadius is set and from 45 to 50 if not. This holds even when arcMode draws no arc.
        const auto to = arcAtRadius ? radius + subLength : outerRadius;

        for (const auto angle : getSubMarkAngles (count, subdivisions))
            subMarks.addLineSegment ({ pointAt (angle, from), pointAt (angle, to) }, 0.0f);

        // The main ticks and the arc are stroked first and the sub-ticks over them. A stroke has
        // one width for its whole path, which is why the two sets are kept apart.
        Line::draw (g);
        strokeTicks (g, subMarks, subThickness);
    }

    //==============================================================================
    Polygon::Polygon (juce::Point<float> centreToUse, float diameter, int countToUse, float outerOffset, int sidesToUse, float sizeToUse, float polygonRotationDegrees, float rangeDegrees, float rotationDegrees)
        : Base (centreToUse, rangeDegrees, rotationDegrees, 0),
          count (countToUse),
          sides (sidesToUse),
          size (sizeToUse),
          polygonRotation (polygonRotationDegrees * degreesToRadians)
    {
        // The polygons' centres lie on this circle: diameter 100 and size 10 give radius 45.
        // outerOffset does not move the polygons; it changes outerRadius, from which drawNumbers()
        // measures outside labels.
        radius = (diameter - size) * 0.5f;
        outerRadius = radius + outerOffset;
    }

    Polygon::Polygon (const juce::Rectangle<float>& area, float proportion, int countToUse, float outerOffset, int sidesToUse, float sizeToUse, float polygonRotationDegrees, float maxDegrees)
        : Base (area, proportion, maxDegrees, 0),
          count (countToUse),
          sides (sidesToUse),
          size (sizeToUse),
          polygonRotation (polygonRotationDegrees * degreesToRadians)
    {
        radius = getHalfSide (area, size * 0.5f);
        outerRadius = radius + outerOffset;
    }

    // Adding the mark's angle turns each polygon with its place on the circle, so all of them face
    // the centre alike. polygonRotation then turns each by the same further amount about its own
    // centre.
    void Polygon::addMarkPolygon (juce::Path& path, float angle, float distance, float circumradius) const
    {
        // Fewer than two sides make no polygon (juce::Path would assert and add nothing).
        if (sides > 1)
            path.addPolygon (pointAt (angle, distance), sides, circumradius, angle + polygonRotation + towardsCentre);
    }

    void Polygon::draw (juce::Graphics& g)
    {
        marks.clear();

        for (const auto angle : getMarkAngles (count))
            addMarkPolygon (marks, angle, radius, size);

        g.fillPath (marks);
    }

    //==============================================================================
    PolygonSub::PolygonSub (juce::Point<float> centreToUse, float diameter, int countToUse, int subdivisionsToUse, float outerOffset, int sidesToUse, float sizeToUse, float subSizeRatio, bool subInsideToUse, float polygonRotationDegrees, float rangeDegrees, float rotationDegrees)
        : Polygon (centreToUse, diameter, countToUse, outerOffset, sidesToUse, sizeToUse, polygonRotationDegrees, rangeDegrees, rotationDegrees),
          subdivisions (subdivisionsToUse),
          subSize (sizeToUse * subSizeRatio),
          subInside (subInsideToUse)
    {
    }

    PolygonSub::PolygonSub (const juce::Rectangle<float>& area, float proportion, int countToUse, int subdivisionsToUse, float outerOffset, int sidesToUse, float sizeToUse, float subSizeRatio, bool subInsideToUse, float polygonRotationDegrees, float maxDegrees)
        : Polygon (area, proportion, countToUse, outerOffset, sidesToUse, sizeToUse, polygonRotationDegrees, maxDegrees),
          subdivisions (subdivisionsToUse),
          subSize (sizeToUse * subSizeRatio),
          subInside (subInsideToUse)
    {
    }

    void PolygonSub::draw (juce::Graphics& g)
    {
        subMarks.clear();

        // The sub-polygons touch the main polygons' inner or outer edge.
        const auto distance = subInside ? radius - size + subSize : radius + size - subSize;

        // With radius 45, size 10 and subSize 4 the centres lie at 39 inside, where both
        // circumcircles reach in to 35, or at 51 outside, where both reach out to 55.
        for (const auto angle : getSubMarkAngles (count, subdivisions))
            addMarkPolygon (subMarks, angle, distance, subSize);

        marks.clear();

        for (const auto angle : getMarkAngles (count))
            addMarkPolygon (marks, angle, radius, size);

        // With a translucent colour, places where a sub-polygon overlaps a main one are painted
        // twice and show darker.
        g.fillPath (marks);
        g.fillPath (subMarks);
    }
} // namespace zeltra::Graphics::Rotary
