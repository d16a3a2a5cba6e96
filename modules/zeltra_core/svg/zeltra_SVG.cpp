namespace zeltra::SVG
{
    namespace
    {
        using Names = zeltra::Identifier<juce::StringRef>;
        using Attributes = zeltra::Identifier<juce::Identifier>;

        template <typename Function>
        void forEachChildNamed (const juce::XmlElement& element, juce::StringRef name, Function&& function)
        {
            for (const auto* child : element.getChildIterator())
                if (! child->isTextElement() && child->getTagName().equalsIgnoreCase (name))
                    function (*child);
        }

        float readFloat (const juce::XmlElement& element, const juce::Identifier& attribute)
        {
            return static_cast<float> (element.getDoubleAttribute (attribute.toString()));
        }

        void addPaths (juce::Path& result, const juce::XmlElement& element)
        {
            forEachChildNamed (element, Names::path, [&] (const juce::XmlElement& child) {
                result.addPath (juce::Drawable::parseSVGPath (child.getStringAttribute (Attributes::d)));
            });
        }

        void addEllipses (juce::Path& result, const juce::XmlElement& element)
        {
            forEachChildNamed (element, Names::ellipse, [&] (const juce::XmlElement& child) {
                const auto cx = readFloat (child, Attributes::cx), cy = readFloat (child, Attributes::cy);
                const auto rx = readFloat (child, Attributes::rx), ry = readFloat (child, Attributes::ry);
                result.addEllipse (cx - rx, cy - ry, 2.0f * rx, 2.0f * ry);
            });
        }

        void addCircles (juce::Path& result, const juce::XmlElement& element)
        {
            forEachChildNamed (element, Names::circle, [&] (const juce::XmlElement& child) {
                const auto cx = readFloat (child, Attributes::cx), cy = readFloat (child, Attributes::cy);
                const auto r = readFloat (child, Attributes::r);
                result.addEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r);
            });
        }

        void addRectangles (juce::Path& result, const juce::XmlElement& element)
        {
            forEachChildNamed (element, Names::rect, [&] (const juce::XmlElement& child) {
                result.addRectangle (readFloat (child, Attributes::x), readFloat (child, Attributes::y), readFloat (child, Attributes::width), readFloat (child, Attributes::height));
            });
        }

        juce::Rectangle<float> getSourceBox (const juce::XmlElement& root)
        {
            if (! root.hasAttribute (Attributes::viewBox.toString()))
                return { 0.0f, 0.0f, readFloat (root, Attributes::width), readFloat (root, Attributes::height) };

            // Every separator ends an item, so a run of separators yields empty items that read as 0.
            juce::StringArray items;
            items.addTokens (root.getStringAttribute (Attributes::viewBox).trimStart(), ",; \t\r\n", "");

            const auto item = [&items] (int index) {
                return static_cast<float> (items[index].trimStart().getDoubleValue());
            };

            return { item (0), item (1), item (2), item (3) };
        }
    } // namespace

    juce::Path getAllFoundPath (const juce::XmlElement* element, ElementType type)
    {
        juce::Path result;

        if (element == nullptr)
            return result;

        switch (type)
        {
            case ElementType::all:
                addPaths (result, *element);
                addEllipses (result, *element);
                addCircles (result, *element);
                addRectangles (result, *element);
                break;
            case ElementType::path:
                addPaths (result, *element);
                break;
            case ElementType::ellipse:
                addEllipses (result, *element);
                break;
            case ElementType::circle:
                addCircles (result, *element);
                break;
            case ElementType::rect:
                addRectangles (result, *element);
                break;
            default:
                break;
        }

        return result;
    }

    juce::Path getPath (const juce::XmlElement* root, const juce::Rectangle<float>& target, ElementType type)
    {
        juce::Path result;

        if (root == nullptr)
            return result;

        forEachChildNamed (*root, Names::g, [&] (const juce::XmlElement& group) {
            result.addPath (getAllFoundPath (&group, type));
        });
        result.addPath (getAllFoundPath (root, type));

        const auto source = getSourceBox (*root);

        if (! source.isEmpty())
            result.applyTransform (juce::RectanglePlacement (juce::RectanglePlacement::centred).getTransformToFit (source, target));

        return result;
    }

    juce::Path getPath (const juce::String& svgText, const juce::Rectangle<float>& target, ElementType type)
    {
        // Drawings may come from disk: deep nesting would overflow the stack inside JUCE's parser.
        if (! File::nestsNoDeeperThan (svgText))
            return {};

        const auto root = juce::XmlDocument::parse (svgText);
        return getPath (root.get(), target, type);
    }
} // namespace zeltra::SVG
