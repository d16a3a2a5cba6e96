/*
 * Turns SVG markup into juce paths, drawables and rewritten text. Markup given as text or as a
 * file goes through parseDrawing, which takes out a plain document type, refuses what the parser
 * or the reference check rejects, and strips image links that are not embedded data. The path
 * functions collect the geometry of basic shapes and can fit it to a target, while the draw
 * functions leave rendering to JUCE's own SVG reader. An element handed in directly has not
 * necessarily passed parseDrawing, so drawing it repeats the checks. A null element gives an empty
 * path, size or text.
 */
namespace zeltra::SVG
{
    namespace
    {
        using Names = zeltra::Identifier<juce::StringRef>;
        using Attributes = zeltra::Identifier<juce::Identifier>;

        // Visits direct children only; callers that want deeper levels must descend themselves.
        // The tag is compared with its namespace prefix, so "svg:path" does not count as "path".
        template <typename Function>
        void forEachChildNamed (const juce::XmlElement& element, juce::StringRef name, Function&& function)
        {
            for (const auto* child : element.getChildIterator())
                if (! child->isTextElement() && child->getTagName().equalsIgnoreCase (name))
                    function (*child);
        }

        // A missing attribute reads as 0, and a unit after the number is ignored: "10px" gives 10.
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

        // SVG gives the centre and radii, while juce::Path wants the top left corner and the full
        // size: cx 10 with rx 4 becomes x 6 and width 8.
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

        // Only position and size are read, so the corners come out square whatever the element's
        // rx and ry say.
        void addRectangles (juce::Path& result, const juce::XmlElement& element)
        {
            forEachChildNamed (element, Names::rect, [&] (const juce::XmlElement& child) {
                result.addRectangle (readFloat (child, Attributes::x), readFloat (child, Attributes::y), readFloat (child, Attributes::width), readFloat (child, Attributes::height));
            });
        }

        // The area in drawing coordinates that is fitted to a target. A viewBox takes precedence;
        // without one, the drawing is taken to start at 0, 0 with the root's width and height.
        juce::Rectangle<float> getSourceBox (const juce::XmlElement& root)
        {
            if (! root.hasAttribute (Attributes::viewBox.toString()))
                return { 0.0f, 0.0f, readFloat (root, Attributes::width), readFloat (root, Attributes::height) };

            // Every separator ends an item, so a run of separators yields empty items that read as 0.
            juce::StringArray items;
            // Leading white space is trimmed because it would otherwise produce empty items and
            // shift the numbers. "0 0 24 24" gives x 0, y 0, width 24 and height 24.
            items.addTokens (root.getStringAttribute (Attributes::viewBox).trimStart(), ",; \t\r\n", "");

            const auto item = [&items] (int index) {
                return static_cast<float> (items[index].trimStart().getDoubleValue());
            };

            // An index past the end of a StringArray yields an empty string, so numbers missing
            // from a short viewBox read as 0. A missing width or height thus makes the box empty,
            // which getPath checks for.
            return { item (0), item (1), item (2), item (3) };
        }
    } // namespace

    // Collects geometry alone from the direct children: transforms, fills and strokes set on the
    // elements are not applied. With ElementType::all the shapes are added kind by kind, not in
    // document order.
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

    // Looks at the root's own children and those of its direct groups. Shapes in a group inside
    // another group are not collected.
    juce::Path getPath (const juce::XmlElement* root, ElementType type)
    {
        juce::Path result;

        if (root == nullptr)
            return result;

        forEachChildNamed (*root, Names::g, [&] (const juce::XmlElement& group) {
            result.addPath (getAllFoundPath (&group, type));
        });
        result.addPath (getAllFoundPath (root, type));
        return result;
    }

    juce::Path getPath (const juce::XmlElement* root, const juce::Rectangle<float>& target, ElementType type)
    {
        auto result = getPath (root, type);

        if (root == nullptr)
            return result;

        const auto source = getSourceBox (*root);

        // One scale serves both axes and the spare room is split evenly. A 24 x 24 box fitted to
        // 48 x 96 at the origin is scaled by 2 and moved down by 24, so the point 12, 12 lands on
        // 24, 48. With an empty box there is no scale to derive, and the path keeps the drawing's
        // own coordinates.
        if (! source.isEmpty())
            result.applyTransform (juce::RectanglePlacement (juce::RectanglePlacement::centred).getTransformToFit (source, target));

        return result;
    }

    // Text that parseDrawing refuses gives a null root and so an empty path; the caller cannot
    // tell this from a drawing without matching shapes.
    juce::Path getPath (const juce::String& svgText, const juce::Rectangle<float>& target, ElementType type)
    {
        const auto root = parseDrawing (svgText);
        return getPath (root.get(), target, type);
    }

    juce::Path getPath (const juce::String& svgText, ElementType type)
    {
        const auto root = parseDrawing (svgText);
        return getPath (root.get(), type);
    }

    //==============================================================================
    std::unique_ptr<juce::XmlElement> parseDrawing (const juce::String& svgText)
    {
        auto text = svgText;
        const auto declaration = text.indexOfIgnoreCase ("<!DOCTYPE");

        if (declaration >= 0)
        {
            // Only the plain form "<!DOCTYPE svg PUBLIC "…" "…">" may go: a subset or markup inside could
            // define entities. Anything left behind is refused by the capped parser.
            const auto end = text.indexOfChar (declaration, '>');
            // The 9 skips "<!DOCTYPE" itself, so the body is what stands between the keyword and
            // the first ">".
            const auto body = end < 0 ? juce::String() : text.substring (declaration + 9, end);

            // With an internal subset the first ">" may close an inner declaration instead of the
            // document type. In that case the body holds "[" or "<", and the whole drawing is
            // refused rather than cut in the wrong place.
            if (end < 0 || body.containsAnyOf ("[<"))
                return nullptr;

            // Only the first declaration is cut out; a second one would still be in the text given
            // to the parser.
            text = text.substring (0, declaration) + text.substring (end + 1);
        }

        auto root = File::parseXmlText (text);

        // The reference check needs the parsed tree, so it follows the parse. A failure discards
        // the whole drawing, not just the offending part.
        if (root == nullptr || ! hasBoundedReferences (*root))
            return nullptr;

        removeExternalImageLinks (*root);
        dropOversizedImages (*root);
        return root;
    }

    // Null means either that the file could not be read or that its text was refused; the two
    // cases are not told apart.
    std::unique_ptr<juce::XmlElement> readDrawing (const juce::File& file)
    {
        if (const auto text = File::readRegularFile (file))
            return parseDrawing (*text);

        return nullptr;
    }

    // Changes the tree in place. The image element stays and loses only the link attribute; links
    // that start with "data:" are kept.
    void removeExternalImageLinks (juce::XmlElement& element)
    {
        XML::applyFunctionRecursively (&element, [] (juce::XmlElement* candidate) {
            if (! candidate->getTagName().equalsIgnoreCase ("image"))
                return;

            // JUCE's parser reads the link as a sibling file unless it starts with exactly "data:".
            for (const auto* name : { "xlink:href", "href" })
                if (candidate->hasAttribute (name) && ! candidate->getStringAttribute (name).startsWith ("data:"))
                    candidate->removeAttribute (name);
        });
    }

    namespace
    {
        // Uses the same test as removeExternalImageLinks but changes nothing, so the two must be
        // kept in step. The const_cast is there because applyFunctionRecursively is given a
        // mutable pointer; the lambda only reads.
        bool hasExternalImageLink (const juce::XmlElement& element)
        {
            auto found = false;
            XML::applyFunctionRecursively (const_cast<juce::XmlElement*> (&element), [&found] (juce::XmlElement* candidate) {
                if (candidate->getTagName().equalsIgnoreCase ("image"))
                    for (const auto* name : { "xlink:href", "href" })
                        if (candidate->hasAttribute (name) && ! candidate->getStringAttribute (name).startsWith ("data:"))
                            found = true;
            });
            return found;
        }

        // Ignores a namespace prefix, so "svg:image" counts too. Once found is true, later
        // elements cannot reset it.
        bool hasImage (const juce::XmlElement& element)
        {
            auto found = false;
            XML::applyFunctionRecursively (const_cast<juce::XmlElement*> (&element), [&found] (juce::XmlElement* candidate) {
                found = found || candidate->getTagNameWithoutNamespace().equalsIgnoreCase ("image");
            });
            return found;
        }

        // The element may not have come through parseDrawing, so it is checked as a drawing from outside.
        std::unique_ptr<juce::Drawable> createSafeDrawable (const juce::XmlElement& svg)
        {
            if (! hasBoundedReferences (svg))
                return nullptr;

            // A drawing without images needs no clean-up, which spares a deep copy of the tree.
            if (! hasExternalImageLink (svg) && ! hasImage (svg))
                return juce::Drawable::createFromSVG (svg);

            // The caller's element is const and must stay as it is, so links and images are
            // removed from a copy. The copy only has to live until JUCE has built the drawable.
            juce::XmlElement copy (svg);
            removeExternalImageLinks (copy);
            dropOversizedImages (copy);
            return juce::Drawable::createFromSVG (copy);
        }

        // Centred both ways and fitted with the proportions kept.
        constexpr int centredAndFitted = juce::RectanglePlacement::centred;
        // In JUCE, centred is xMid (4) plus yMid (32). The build stops if that value ever differs.
        static_assert (centredAndFitted == 36);
    } // namespace

    // The flags hold no limit on the direction of scaling, so a small drawing is enlarged to fill
    // the area as well. The last argument is full opacity.
    void draw (juce::Graphics& g, const juce::Drawable& drawable, juce::Rectangle<int> area)
    {
        drawable.drawWithin (g, area.toFloat(), juce::RectanglePlacement (centredAndFitted), 1.0f);
    }

    // Builds a new drawable on every call and draws nothing when the element is refused. To paint
    // the same drawing repeatedly, a kept drawable passed to the overload above avoids this work.
    void draw (juce::Graphics& g, const juce::XmlElement& svg, juce::Rectangle<int> area)
    {
        if (const auto drawable = createSafeDrawable (svg))
            draw (g, *drawable, area);
    }

    // Reads and parses the file on every call, and draws nothing when that fails.
    void draw (juce::Graphics& g, const juce::File& file, juce::Rectangle<int> area)
    {
        if (const auto svg = readDrawing (file))
            draw (g, *svg, area);
    }

    // The pathStyle values are 0 for an outline, 1 for a fill and 2 for an even-odd fill. The
    // result is never null: another style, or a null svg, gives a drawable with an empty path.
    std::unique_ptr<juce::DrawablePath> createDrawablePath (const juce::XmlElement* svg, juce::Colour colour, ElementType type, int pathStyle, float strokeThickness)
    {
        auto drawable = std::make_unique<juce::DrawablePath>();
        auto path = getPath (svg, type);

        switch (pathStyle)
        {
            case 0:
            {
                // A NaN, infinite or negative thickness becomes 0 before it reaches the stroke
                // type.
                const auto thickness = std::isfinite (strokeThickness) && strokeThickness > 0.0f ? strokeThickness : 0.0f;
                drawable->setPath (path);
                // A DrawablePath is filled with black by default, so an outline has to clear the
                // fill explicitly.
                drawable->setFill (juce::Colours::transparentBlack);
                drawable->setStrokeType (juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
                drawable->setStrokeFill (colour);
                break;
            }
            case 2:
                // The winding rule belongs to the path and setPath takes a copy, so it must be
                // changed first. With even-odd filling, a circle of radius 5 inside one of radius
                // 10 becomes a hole; with non-zero winding both are solid, as they are drawn in
                // the same direction.
                path.setUsingNonZeroWinding (false);
                [[fallthrough]];
            case 1:
                drawable->setPath (path);
                drawable->setFill (colour);
                break;
            default:
                break;
        }

        return drawable;
    }

    // Null or refused text is passed on as a null element, so the caller still gets a drawable,
    // with an empty path.
    std::unique_ptr<juce::DrawablePath> createDrawablePath (const char* svgText, juce::Colour colour, ElementType type, int pathStyle, float strokeThickness)
    {
        const auto svg = svgText == nullptr ? nullptr : parseDrawing (juce::String::fromUTF8 (svgText));
        return createDrawablePath (svg.get(), colour, type, pathStyle, strokeThickness);
    }

    // Unlike createDrawablePath, this returns null for null or refused text. parseDrawing has
    // already checked and cleaned the element, so it goes straight to JUCE.
    std::unique_ptr<juce::Drawable> createDrawable (const char* svgText)
    {
        if (svgText == nullptr)
            return nullptr;

        const auto svg = parseDrawing (juce::String::fromUTF8 (svgText));
        return svg == nullptr ? nullptr : juce::Drawable::createFromSVG (*svg);
    }

    // Takes the leading whole number: "24.5" and "24px" both give 24, and a missing attribute
    // gives 0. The viewBox is not consulted.
    int getWidth (const juce::XmlElement* svg)
    {
        return svg == nullptr ? 0 : svg->getStringAttribute (Attributes::width).getIntValue();
    }

    int getHeight (const juce::XmlElement* svg)
    {
        return svg == nullptr ? 0 : svg->getStringAttribute (Attributes::height).getIntValue();
    }

    std::pair<int, int> getSize (const juce::XmlElement* svg)
    {
        return { getWidth (svg), getHeight (svg) };
    }

    // Drops the group tags but keeps what they enclose: "<svg><g id="a"><path/></g></svg>" becomes
    // "<svg><path/></svg>". The closing tags go first, by a plain replace, and the loop then takes
    // out the opening ones.
    juce::String removeGroups (const juce::XmlElement* svg)
    {
        if (svg == nullptr)
            return {};

        const auto written = svg->toString().replace ("</g>", "");
        // This view points into written, which must therefore stay alive and unchanged until the
        // loop is done.
        const std::string_view in (written.toRawUTF8());

        // Each round of "remove the first piece from "<g" (any case) to the next ">"" while a
        // lower-case "<g" remains, done in one pass: the output never holds "<g" in any case, except
        // that a removal can join its last "<" to a following "g". Markup is ASCII, so bytes will do.
        std::vector<bool> lowerFrom (in.size() + 1, false);
        // Filled from the end: lowerFrom[i] tells whether a lower-case "<g" starts at i or later.
        // The extra last entry stays false, so the step for the last byte can read i + 1.
        for (auto i = in.size(); i-- > 0;)
            lowerFrom[i] = lowerFrom[i + 1] || (in[i] == '<' && i + 1 < in.size() && in[i + 1] == 'g');

        std::string out;
        out.reserve (in.size());
        size_t i = 0;

        while (i < in.size())
        {
            // The "<" may already be in the output when a removal brings it next to a "g". In
            // "<<g>g>", the inner "<g>" goes first, then the written "<" and "g>" form another
            // piece, and nothing is left.
            const auto joined = ! out.empty() && out.back() == '<' && (in[i] == 'g' || in[i] == 'G');
            const auto starts = in[i] == '<' && i + 1 < in.size() && (in[i + 1] == 'g' || in[i + 1] == 'G');
            // An upper-case "<G" is removed only while a lower-case one is still to come: "<G><g>"
            // loses both tags, but "<g><G>" keeps "<G>".
            const auto remains = lowerFrom[i] || (! out.empty() && out.back() == '<' && in[i] == 'g');

            if ((joined || starts) && remains)
            {
                // A joined piece began with the "<" already written, so that byte has to be taken
                // back.
                if (joined && ! starts)
                    out.pop_back();

                // A piece without a closing ">" extends to the end of the text.
                const auto close = in.find ('>', i);
                i = close == std::string_view::npos ? in.size() : close + 1;
                continue;
            }

            out.push_back (in[i++]);
        }

        return juce::String::fromUTF8 (out.data(), static_cast<int> (out.size()));
    }

    juce::String toEmbeddableText (const juce::XmlElement* svg)
    {
        if (svg == nullptr)
            return {};

        // The piece ends just before upTo, which is kept, and the search for upTo starts after the
        // match of from. Text without from comes back unchanged.
        const auto removeFirstPiece = [] (const juce::String& text, juce::StringRef from, juce::StringRef upTo) {
            const auto start = text.indexOfIgnoreCase (from);
            if (start < 0)
                return text;

            const auto end = text.indexOfIgnoreCase (start + juce::String (from).length(), upTo);
            return text.substring (0, start) + (end < 0 ? juce::String() : text.substring (end));
        };

        auto text = svg->toString();
        // The declaration has to go first, because it contains " version" itself and the next step
        // would otherwise match there. This turns "<?xml version="1.0"?><svg>" into "<svg>".
        text = removeFirstPiece (text, "<?xml", "<svg");
        text = removeFirstPiece (text, " version", " style");
        return text.trim();
    }
} // namespace zeltra::SVG
