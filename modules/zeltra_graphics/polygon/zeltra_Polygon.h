#pragma once

namespace zeltra::Graphics
{
    /** The vertices of a regular polygon inscribed in the circle of half the area's smaller side,
        clockwise from straight up (a triangle points up, a hexagon has a flat top), turned by the
        rotation. Four sides give the area's own corners instead: bottom-left, top-left, top-right,
        bottom-right, unturned. Fewer than one side give none. */
    std::vector<juce::Point<float>> getPolygonVertices (const juce::Rectangle<float>& area, int sides, float rotationDegrees);

    /** The lines between neighbouring vertices; closed adds the line from the last back to the first. */
    std::vector<juce::Line<float>> getPolygonEdges (const juce::Rectangle<float>& area, int sides, bool closed, float rotationDegrees);

    /** Every edge as a strip of the given thickness, to be filled. */
    juce::Path getPolygonOutline (const juce::Rectangle<float>& area, int sides, bool closed, float rotationDegrees, float thickness);

    /** Fills the outline's strips in the colour at the opacity. */
    void fillPolygonOutline (juce::Graphics&, juce::Colour colour, const juce::Rectangle<float>& area, int sides, bool closed, float rotationDegrees, float thickness, float opacity);

    /** Fills the path and strokes it with curved joints and rounded ends, at the opacity. */
    void drawPath (juce::Graphics&, const juce::Path& path, juce::Colour fill, juce::Colour stroke, float strokeThickness, float opacity);
} // namespace zeltra::Graphics
