/*
 * Turns an area and a side count into polygon vertices, edges and a fillable outline, each step
 * built on the one before. Except for four sides, the vertices come from the rotary mark angles,
 * so a count refused there gives no vertices and in turn an empty outline. Painting ends in
 * drawPath, which hands the path to a temporary DrawablePath.
 */
namespace zeltra::Graphics
{
    std::vector<juce::Point<float>> getPolygonVertices (const juce::Rectangle<float>& area, int sides, float rotationDegrees)
    {
        if (sides == 4)
            return { area.getBottomLeft(), area.getTopLeft(), area.getTopRight(), area.getBottomRight() };

        // Below one side the angle between vertices has no meaning (and 360 / 0 no value).
        if (sides < 1)
            return {};

        const auto centre = area.getCentre();
        const auto radius = getHalfSide (area);

        // The marks of a sweep of 360 − 360 / sides degrees fall on the vertices; in floating point,
        // since whole degrees put seven or more sides off.
        const auto rangeDegrees = 180.0f - (360.0f / static_cast<float> (sides)) * 0.5f;
        // Before the rotation, three sides have a range of 120 and give -120, 0 and 120 degrees;
        // six have 150 and give -150, -90 and so on to 150. Without the gap of 360 / sides left
        // open, the last vertex would land on the first.
        const auto angles = Rotary::getMarkAngles (sides, rangeDegrees * Rotary::Base::degreesToRadians, rotationDegrees * Rotary::Base::degreesToRadians);

        std::vector<juce::Point<float>> vertices;
        vertices.reserve (angles.size());

        for (const auto angle : angles)
            vertices.push_back (centre.getPointOnCircumference (radius, angle));

        return vertices;
    }

    std::vector<juce::Line<float>> getPolygonEdges (const juce::Rectangle<float>& area, int sides, bool closed, float rotationDegrees)
    {
        const auto vertices = getPolygonVertices (area, sides, rotationDegrees);
        std::vector<juce::Line<float>> edges;

        if (vertices.empty())
            return edges;

        edges.reserve (vertices.size());

        for (size_t i = 0; i + 1 < vertices.size(); ++i)
            edges.emplace_back (vertices[i], vertices[i + 1]);

        // Two vertices give the same line there and back, and one gives a line of zero length.
        if (closed)
            edges.emplace_back (vertices.back(), vertices.front());

        return edges;
    }

    juce::Path getPolygonOutline (const juce::Rectangle<float>& area, int sides, bool closed, float rotationDegrees, float thickness)
    {
        juce::Path outline;

        for (const auto& edge : getPolygonEdges (area, sides, closed, rotationDegrees))
            outline.addLineSegment (edge, thickness);

        return outline;
    }

    void fillPolygonOutline (juce::Graphics& g, juce::Colour colour, const juce::Rectangle<float>& area, int sides, bool closed, float rotationDegrees, float thickness, float opacity)
    {
        // The transparent stroke keeps drawPath from widening the strips, which already have their
        // thickness.
        drawPath (g, getPolygonOutline (area, sides, closed, rotationDegrees, thickness), colour, juce::Colours::transparentBlack, thickness, opacity);
    }

    void drawPath (juce::Graphics& g, const juce::Path& path, juce::Colour fill, juce::Colour stroke, float strokeThickness, float opacity)
    {
        juce::DrawablePath drawable;
        drawable.setPath (path);
        drawable.setFill (fill);
        drawable.setStrokeType ({ strokeThickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded });
        drawable.setStrokeFill (stroke);
        drawable.draw (g, opacity);
    }
} // namespace zeltra::Graphics
