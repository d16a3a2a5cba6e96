#pragma once

namespace zeltra::SVG
{
    /** The shape elements to collect from a drawing. */
    enum class ElementType
    {
        all = 0, // path, ellipse, circle and rect, in that order
        path,
        ellipse,
        circle,
        rect
    };

    /** The outline of the chosen shapes among the element's direct children, in its own coordinates.
        Only the geometry is read: transforms, styles and other elements are ignored. */
    juce::Path getAllFoundPath (const juce::XmlElement* element, ElementType type = ElementType::all);

    /** The outline of a drawing's shapes (its own and those of its direct groups), fitted into the
        target rectangle with the proportions kept and centred. The source box is the viewBox, or
        (0, 0, width, height) without one; a box with no area is not scaled. A null root gives an empty path. */
    juce::Path getPath (const juce::XmlElement* root, const juce::Rectangle<float>& target, ElementType type = ElementType::all);

    /** As above, for a drawing given as text; text that does not parse, or nests deeper than
        File::maximumElementDepth, gives an empty path. */
    juce::Path getPath (const juce::String& svgText, const juce::Rectangle<float>& target, ElementType type = ElementType::all);
} // namespace zeltra::SVG
