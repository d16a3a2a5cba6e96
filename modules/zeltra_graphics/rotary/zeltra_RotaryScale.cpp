/*
 * Sets number labels around a rotary scale and exports the scale with them as SVG. getLabelText()
 * picks an entry's text or hides it, and getNumbersPath() sets that text beside the mark of the
 * same index. Base::drawNumbers() keeps the outlines and their extent in the object, where
 * getGuide() and getSVG() read them later. An export therefore has to follow draw() and
 * drawNumbers(), or it finds their paths empty.
 */
namespace zeltra::Graphics::Rotary
{
    namespace
    {
        constexpr float guideArmLength = 10.0f;

        // A lone quote character is both first and last, so the length check keeps it as text.
        juce::String withoutEnclosing (const juce::String& text, juce::juce_wchar quote)
        {
            if (text.length() >= 2 && text[0] == quote && text.getLastCharacter() == quote)
                return text.substring (1, text.length() - 1);

            return text;
        }

        juce::String withoutOuterPair (const juce::String& entry)
        {
            for (const auto quote : { juce::juce_wchar ('"'), juce::juce_wchar ('\'') })
            {
                // A changed length is the only sign that a pair came off.
                const auto inner = withoutEnclosing (entry, quote);

                // "x",1,0,"y" starts and ends with a quote but is not enclosed in one pair.
                if (inner.length() != entry.length() && ! inner.containsChar (quote))
                    return inner;
            }

            return entry;
        }

        void addTick (juce::Path& path, juce::Point<float> from, juce::Point<float> offset)
        {
            path.startNewSubPath (from);
            path.lineTo (from + offset);
        }
    } // namespace

    std::optional<juce::String> getLabelText (const juce::String& entry)
    {
        // The tokens keep their quotes, which field() takes off. An index past the last token
        // gives an empty string, so a short entry reads as 0 or as no text. The entry -12,1,0,Min
        // shows -12, and -12,1,1,Min shows Min.
        const auto fields = juce::StringArray::fromTokens (withoutOuterPair (entry), ",", "\"");
        const auto field = [&fields] (int index) { return withoutEnclosing (fields[index], '"'); };

        if (field (1).getIntValue() == 0)
            return std::nullopt;

        return field (2).getIntValue() != 0 ? field (3) : field (0);
    }

    juce::Path getNumbersPath (const juce::StringArray& labels, const juce::Font& font, float distance, float gap, float lift, bool inside, const juce::Rectangle<float>& area, int count, float range, float rotation)
    {
        const auto angles = getMarkAngles (count, range, rotation);
        const auto labelCount = juce::jmin (static_cast<size_t> (labels.size()), angles.size());
        const auto h = font.getHeight();
        const auto kerning = font.getExtraKerningFactor() * h;
        const auto centre = area.getCentre();

        juce::GlyphArrangement glyphs;

        for (size_t i = 0; i < labelCount; ++i)
        {
            const auto text = getLabelText (labels[static_cast<int> (i)]);

            // A hidden label still uses up its mark, so the labels after it stay at theirs.
            if (! text.has_value())
                continue;

            const auto w = juce::TextLayout::getStringBounds (font, *text).getWidth();
            const auto s = std::sin (angles[i]);
            const auto c = std::cos (angles[i]);

            // The offset puts the label's near edge, not its centre, on the circle; the kerning that
            // trails each glyph is made up for on the side where it would push the label outwards.
            const auto d = inside ? area.getWidth() * 0.5f - gap : distance + gap;
            // At the top (s = 0, c = 1) an outside label moves up by h / 2, so its bottom edge
            // meets the circle; at the right (s = 1, c = 0) it moves by w / 2, so its left edge
            // does. Inside, the signs are reversed.
            const auto offset = inside ? juce::Point<float> (-w * 0.5f * s, h * 0.5f * c) : juce::Point<float> (w * 0.5f * s, -h * 0.5f * c);
            // Outside, the whole kerning is added at the far left (s = -1), half at the top and
            // none at the far right; inside it is the other way round.
            const auto shift = kerning * (inside ? 1.0f + s : 1.0f - s) * 0.5f;
            const auto anchor = centre.getPointOnCircumference (d, angles[i]);

            // Anchor plus offset is the label's centre; half of w and h less gives the box's
            // corner. As y grows downwards, a positive lift raises the label.
            glyphs.addFittedText (font, *text, anchor.x + offset.x - w * 0.5f + shift, anchor.y + offset.y - h * 0.5f - h * lift, w, h, juce::Justification::left, 1, 0.0f);
        }

        juce::Path path;
        glyphs.createPath (path);
        return path;
    }

    //==============================================================================
    void Base::drawNumbers (juce::Graphics& g, const juce::StringArray& labels, int count, float gap, float lift, bool inside)
    {
        const auto font = g.getCurrentFont();
        // Half this square's width is radius, the distance from which inside labels are measured.
        const auto area = juce::Rectangle<float> (2.0f * radius, 2.0f * radius).withCentre (centre);

        numbers = getNumbersPath (labels, font, outerRadius, gap, lift, inside, area, count, range, rotation);
        numbersExtent = radius + gap + 2.0f * font.getHeight();
        g.fillPath (numbers);
    }

    std::pair<double, juce::Path> Base::getGuide() const
    {
        juce::Path path;

        for (const auto arm : { juce::Point<float> (1, 0), { -1, 0 }, { 0, 1 }, { 0, -1 } })
            addTick (path, centre, arm * guideArmLength);

        // Until drawNumbers() has run this is 0 and the corner ticks fall on the cross.
        const auto e = numbersExtent;
        const auto right = juce::Point<float> (guideArmLength, 0), down = juce::Point<float> (0, guideArmLength);

        addTick (path, centre + juce::Point<float> (-e, -e), right);
        addTick (path, centre + juce::Point<float> (-e, -e), down);
        addTick (path, centre + juce::Point<float> (e, -e), -right);
        addTick (path, centre + juce::Point<float> (e, -e), down);
        addTick (path, centre + juce::Point<float> (-e, e), right);
        addTick (path, centre + juce::Point<float> (-e, e), -down);
        addTick (path, centre + juce::Point<float> (e, e), -right);
        addTick (path, centre + juce::Point<float> (e, e), -down);

        return { guideStrokeWidth, path };
    }

    juce::String Base::getSVG (const juce::Colour& marksColour, const juce::Colour& numbersColour, float marksWidth, float subMarksWidth) const
    {
        const auto isStroked = stroked == 1;
        // A filled shape ignores the width, since its outline already carries its size.
        const auto element = [&] (const juce::Path& path, float width) {
            return isStroked ? SVG::createStrokedPathElement (path, marksColour, width, "marks")
                             : SVG::createFilledPathElement (path, marksColour, "marks");
        };

        const auto [guideWidth, guidePath] = getGuide();

        return SVG::createGroupElement (element (marks, marksWidth)
                                            + element (subMarks, subMarksWidth)
                                            + SVG::createFilledPathElement (numbers, numbersColour, "numbers")
                                            + SVG::createStrokedPathElement (guidePath, juce::Colours::magenta, static_cast<float> (guideWidth), "guide"),
                                        {});
    }
} // namespace zeltra::Graphics::Rotary
