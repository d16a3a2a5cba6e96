/*
 * Places dots at equal angles along an arc and fills them as one path. Base turns either a
 * proportion of a sweep or explicit degrees into a range and a rotation in radians, and the free
 * functions spread the marks from rotation - range to rotation + range. Dot puts a circle at each
 * angle, and DotSub adds a second set between them on the same radius. The paths are members
 * rebuilt on each draw, so drawing changes the object.
 */
namespace zeltra::Graphics
{
    float getHalfSide (const juce::Rectangle<float>& area, float inset) noexcept
    {
        // The smaller side, whichever way round the area lies (a width to height ratio above 1 means
        // the height); an empty area gives 0 without dividing by its height.
        return juce::jmin (area.getWidth(), area.getHeight()) * 0.5f - inset;
    }
} // namespace zeltra::Graphics

namespace zeltra::Graphics::Rotary
{
    namespace
    {
        // Below this a count counts as exactly one mark (single-precision epsilon).
        constexpr float oneMarkTolerance = 1.1920929e-7f;

        void addDot (juce::Path& path, juce::Point<float> centre, float dotRadius)
        {
            path.addEllipse (centre.x - dotRadius, centre.y - dotRadius, 2.0f * dotRadius, 2.0f * dotRadius);
        }

        float angleAt (float t, int count, float range, float rotation) noexcept
        {
            const auto n = static_cast<float> (count);

            // A single mark has no spacing, as n - 1 would be a division by 0, so it goes to the
            // start of the arc.
            if (std::abs (n - 1.0f) < oneMarkTolerance)
                return -range + rotation;

            // A negative range runs the marks the other way, but jlimit still needs its limits in
            // ascending order.
            const auto low = juce::jmin (-range, range);
            const auto high = juce::jmax (-range, range);
            // Five marks with a range of 2 sit at -2, -1, 0, 1 and 2 before the rotation. A t
            // beyond the last mark is held at the end of the arc.
            return juce::jlimit (low, high, -range + (t / (n - 1.0f)) * 2.0f * range) + rotation;
        }
    } // namespace

    std::vector<float> getMarkAngles (int count, float range, float rotation)
    {
        std::vector<float> angles;

        // A count above the maximum gives no marks at all, not a shortened row.
        if (count <= 0 || count > maximumMarks)
            return angles;

        angles.reserve (static_cast<size_t> (count));

        for (int i = 0; i < count; ++i)
            angles.push_back (angleAt (static_cast<float> (i), count, range, rotation));

        return angles;
    }

    // The product of the two counts is formed in long long, so it cannot overflow int before it is
    // compared with the maximum.
    std::vector<float> getSubMarkAngles (int count, int subdivisions, float range, float rotation)
    {
        std::vector<float> angles;

        // Without a sub-mark between two marks the step would be 1/0 and the modulo by zero.
        if (count <= 0 || subdivisions < 1 || static_cast<long long> (count) * subdivisions > maximumMarks)
            return angles;

        const auto steps = subdivisions + 1;
        const auto step = 1.0f / static_cast<float> (steps);
        const auto n = static_cast<float> (count);

        // The single-precision counter stops growing for very large counts; the step count bounds the loop.
        const auto maximumSteps = static_cast<long long> (count) * steps + steps;
        long long k = 0;

        // k decides which steps are marks, because t collects rounding errors (a step of 1/3 is
        // inexact) while k stays exact.
        for (float t = 0.0f; t < n && k <= maximumSteps; t += step, ++k)
            if (k % steps != 0)
                angles.push_back (angleAt (t, count, range, rotation));

        // With three marks and one subdivision the loop visits t = 0.5, 1.5 and 2.5; the last lies
        // past the final mark and was clamped onto it, so it is dropped.
        if (! angles.empty())
            angles.pop_back();

        return angles;
    }

    //==============================================================================
    Base::Base (const juce::Rectangle<float>& area, float proportion, float maxDegrees, int strokedToUse)
    {
        // A proportion or sweep that is not a number would make every angle and path coordinate NaN;
        // an infinite proportion is clamped like any other beyond 0 … 1.
        const auto p = std::isnan (proportion) ? 0.0f : juce::jlimit (0.0f, 1.0f, proportion);
        const auto maximum = std::isfinite (maxDegrees) ? maxDegrees : 0.0f;

        centre = area.getCentre();
        range = juce::jlimit (juce::jmin (0.0f, maximum), juce::jmax (0.0f, maximum), p * maximum) * degreesToRadians;
        // Range and rotation move together so that the arc's start stays at -maximum: 140 degrees
        // at 0.75 gives range 105 and rotation -35, an arc from -140 to 70; at 1 it runs from -140
        // to 140.
        rotation = juce::jlimit (juce::jmin (-maximum, 0.0f), juce::jmax (-maximum, 0.0f), -maximum + p * maximum) * degreesToRadians;
        stroked = strokedToUse;
    }

    // Takes the angles as given: this form neither limits them nor replaces NaN.
    Base::Base (juce::Point<float> centreToUse, float rangeDegrees, float rotationDegrees, int strokedToUse)
    {
        centre = centreToUse;
        range = rangeDegrees * degreesToRadians;
        rotation = rotationDegrees * degreesToRadians;
        stroked = strokedToUse;
    }

    juce::Point<float> Base::pointAt (float angle, float distance) const noexcept
    {
        return centre.getPointOnCircumference (distance, angle);
    }

    std::vector<float> Base::getMarkAngles (int count) const
    {
        // The Rotary:: is needed, since the member's own name hides the free function.
        return Rotary::getMarkAngles (count, range, rotation);
    }

    std::vector<float> Base::getSubMarkAngles (int count, int subdivisions) const
    {
        return Rotary::getSubMarkAngles (count, subdivisions, range, rotation);
    }

    float Base::getHalfSide (const juce::Rectangle<float>& area, float inset) const noexcept
    {
        return Graphics::getHalfSide (area, inset);
    }

    //==============================================================================
    Dot::Dot (juce::Point<float> centreToUse, float diameter, int countToUse, float outerOffset, float dotSize, float rangeDegrees, float rotationDegrees)
        : Base (centreToUse, rangeDegrees, rotationDegrees, 0)
    {
        // The dots' outer edges touch the circle of the given diameter: 100 with dots of 10 gives
        // a radius of 45.
        radius = (diameter - dotSize) * 0.5f;
        outerRadius = outerOffset + radius - dotSize;
        count = countToUse;
        dotRadius = dotSize * 0.5f;
    }

    // Unlike the point form, the outer edge does not take the dot size off.
    Dot::Dot (const juce::Rectangle<float>& area, float proportion, int countToUse, float outerOffset, float dotSize, float maxDegrees)
        : Base (area, proportion, maxDegrees, 0),
          count (countToUse),
          dotRadius (dotSize * 0.5f)
    {
        // dotRadius is already set by the initialiser list. An area of 100 by 60 with dots of 10
        // gives 30 - 5 = 25.
        radius = Graphics::getHalfSide (area) - dotRadius;
        outerRadius = radius + outerOffset;
    }

    void Dot::draw (juce::Graphics& g)
    {
        // Emptied first, or each repaint would add another set of dots to the path.
        marks.clear();

        for (const auto angle : getMarkAngles (count))
            addDot (marks, pointAt (angle, radius), dotRadius);

        g.fillPath (marks);
    }

    //==============================================================================
    DotSub::DotSub (juce::Point<float> centreToUse, float diameter, int countToUse, int subdivisionsToUse, float outerOffset, float dotSize, float subDotRatio, float rangeDegrees, float rotationDegrees)
        : Dot (centreToUse, diameter, countToUse, outerOffset, dotSize, rangeDegrees, rotationDegrees),
          subdivisions (subdivisionsToUse),
          subDotRadius (subDotRatio * 0.5f * dotSize)
    {
    }

    DotSub::DotSub (const juce::Rectangle<float>& area, float proportion, int countToUse, int subdivisionsToUse, float outerOffset, float dotSize, float subDotRatio, float maxDegrees)
        : Dot (area, proportion, countToUse, outerOffset, dotSize, maxDegrees),
          subdivisions (subdivisionsToUse),
          subDotRadius (subDotRatio * 0.5f * dotSize)
    {
    }

    void DotSub::draw (juce::Graphics& g)
    {
        subMarks.clear();

        for (const auto angle : getSubMarkAngles (count, subdivisions))
            addDot (subMarks, pointAt (angle, radius), subDotRadius);

        // Named with Dot:: to run the base version instead of this one again; the sub-marks then
        // go on top.
        Dot::draw (g);
        g.fillPath (subMarks);
    }
} // namespace zeltra::Graphics::Rotary
