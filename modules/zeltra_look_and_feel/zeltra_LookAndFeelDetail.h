#pragma once

namespace zeltra::LookAndFeel::detail
{
/** The group name whose knobs are labelled by the parameter's own name. */
inline constexpr const char* equaliserGroup = "equaliser";

/** The outline of an SVG drawing's path elements, fitted into the bounds with kept proportions. */
inline juce::Path getSVGPath (const juce::XmlElement* root, juce::Rectangle<float> bounds)
{
    juce::Path path;

    if (root == nullptr)
        return path;

    const auto addPaths = [&path] (const juce::XmlElement& parent)
    {
        for (const auto* child : parent.getChildIterator())
            if (child->getTagName().equalsIgnoreCase ("path"))
                path.addPath (juce::Drawable::parseSVGPath (child->getStringAttribute ("d")));
    };

    for (const auto* child : root->getChildIterator())
        if (child->getTagName().equalsIgnoreCase ("g"))
            addPaths (*child);

    addPaths (*root);

    const juce::Rectangle<float> frame (0.0f, 0.0f,
                                        (float) root->getStringAttribute ("width").getDoubleValue(),
                                        (float) root->getStringAttribute ("height").getDoubleValue());

    if (! frame.isEmpty())
        path.applyTransform (juce::RectanglePlacement (juce::RectanglePlacement::centred).getTransformToFit (frame, bounds));

    return path;
}
} // namespace zeltra::LookAndFeel::detail
