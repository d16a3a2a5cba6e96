/*
 * Checks the text that zeltra::SVG generates: path data, SVG elements, filled templates, C++
 * button headers and C++ literals. Exact strings are compared where the output is short. Longer or
 * escaped output is decoded again by decodeLiterals or decodeCharArray, which play the compiler's
 * part, and compared with the text that went in. varo::test::CppLiterals measures how much text
 * adjacent literals join into, since that sum, not the size of the single pieces, is held against
 * SVG::maximumJoinedLiteralBytes.
 */
#include <CppLiterals.h>
#include <gtest/gtest.h>
#include <zeltra_core/zeltra_core.h>

namespace
{
    namespace SVG = zeltra::SVG;

    // Reads back what the compiler would make of adjacent string literals, raw or escaped.
    juce::String decodeLiterals (const juce::String& code)
    {
        // The work is done on UTF-8 bytes and turned into a String at the end, because one octal
        // escape may hold just part of a character.
        const std::string text (code.toRawUTF8());
        std::string bytes;
        size_t i = 0;

        // Whatever stands between literals is skipped, which joins adjacent ones as a compiler
        // would. A capital R outside a literal would be taken for the start of a raw one, so the
        // code passed in must not contain any.
        while ((i = text.find_first_of ("R\"", i)) != std::string::npos)
        {
            if (text[i] == 'R')
            {
                // For R"ZeltraSVG( the delimiter starts two characters after the R and ends before
                // the bracket. The text then runs to the first closing bracket that is followed by
                // the same delimiter and a quote, so shorter look-alikes stay part of it.
                const auto open = text.find ('(', i);
                const auto delimiter = text.substr (i + 2, open - i - 2);
                const auto close = text.find (")" + delimiter + "\"", open);
                bytes += text.substr (open + 1, close - open - 1);
                // Steps over the bracket, the delimiter and the quote: 11 characters for
                // ZeltraSVG.
                i = close + delimiter.size() + 2;
                continue;
            }

            // Starts behind the opening quote. Escaped quotes are consumed within the body, so the
            // quote that ends the loop is the closing one.
            for (++i; text[i] != '"'; ++i)
            {
                if (text[i] != '\\')
                {
                    bytes += text[i];
                    continue;
                }

                const auto c = text[++i];
                if (c >= '0' && c <= '7')
                {
                    // Octal escapes are read as exactly three digits: \303 gives 3 * 64 + 3 = 195,
                    // the byte 0xc3. Adding 2 leaves i on the last digit, and the loop's own
                    // increment moves past it.
                    bytes += static_cast<char> (std::stoi (text.substr (i, 3), nullptr, 8));
                    i += 2;
                }
                else
                {
                    // Apart from n, r and t, an escaped character stands for itself, as with \\,
                    // \" and \?.
                    bytes += c == 'n' ? '\n' : c == 'r' ? '\r'
                                           : c == 't'   ? '\t'
                                                        : c;
                }
            }
            ++i;
        }

        return juce::String::fromUTF8 (bytes.data(), static_cast<int> (bytes.size()));
    }

    TEST (GeneratorPathData, CommandsAndNumbersAsSVGWritesThem)
    {
        juce::Path line;
        line.startNewSubPath (10, 20);
        line.lineTo (30, 40);
        line.closeSubPath();
        EXPECT_EQ (SVG::toPathData (line), "M10, 20L30, 40Z");

        juce::Path moves;
        // Even-odd winding makes Path::toString begin with a marker, which the path data must not
        // carry over.
        moves.setUsingNonZeroWinding (false);
        moves.startNewSubPath (0, 0);
        moves.startNewSubPath (1.5f, -2.25f);
        moves.lineTo (3, 4);
        moves.lineTo (5, 6);
        moves.quadraticTo (1, 2, 3, 4);
        EXPECT_EQ (SVG::toPathData (moves), "M0, 0M1.5, -2.25L3, 4, 5, 6Q1, 2, 3, 4") << "no winding marker, and every move keeps its M";

        EXPECT_EQ (SVG::toPathData ({}), "");
        // Dropping two characters removes the "a " that toString writes for even-odd winding. The
        // path parsed back uses the default winding and has no such marker.
        EXPECT_EQ (juce::Drawable::parseSVGPath (SVG::toPathData (moves)).toString(), moves.toString().substring (2));
    }

    TEST (GeneratorElements, PathGroupAndRectMarkup)
    {
        juce::Path line;
        line.startNewSubPath (10, 20);
        line.lineTo (30, 40);
        // The alpha is zero on purpose: colour text holds just red, green and blue, so the result
        // is still #112233.
        const auto colour = juce::Colour (0x00112233);

        EXPECT_EQ (SVG::toColourText (colour), "#112233");
        EXPECT_EQ (SVG::toColourText (juce::Colour (0xff00000f)), "#00000f");
        EXPECT_EQ (SVG::createStrokedPathElement (line, colour, 1.5f, "mark"),
                   "\n\t\t<path id=\"mark\" d=\"M10, 20L30, 40\" style=\"fill:none;stroke:#112233;stroke-width:1.5px;\"/>\n");
        // With an empty identifier the id attribute goes, but the blanks on both sides of it stay;
        // hence the two spaces.
        EXPECT_EQ (SVG::createFilledPathElement (line, colour, {}), "\n\t\t<path  d=\"M10, 20L30, 40\" style=\"fill:#112233;\"/>\n");
        // An empty path yields no element at all, not one with empty path data.
        EXPECT_EQ (SVG::createStrokedPathElement ({}, colour, 1.0f, "x"), "");
        EXPECT_EQ (SVG::createFilledPathElement ({}, colour, "x"), "");
        EXPECT_EQ (SVG::createGroupElement ("<rect/>", "marks"), "\t<g id=\"marks\">\t<rect/>\t</g>");
        EXPECT_EQ (SVG::createGroupElement ("<rect/>", {}), "\t<g>\t<rect/>\t</g>");
        // The blank in the identifier becomes an underscore.
        EXPECT_EQ (SVG::createRectElement ({ 1, 2, 30, 40 }, "bounds box", juce::Colours::magenta),
                   "\t<rect id=\"bounds_box\" x=\"1\" y=\"2\" width=\"30\" height=\"40\" style=\"fill:none;stroke:#ff00ff;\"/>");
    }

    TEST (GeneratorElements, IdentifiersCannotBreakOutOfTheirAttribute)
    {
        // One surrounding pair of quotes is taken as quoting already done and is not doubled. A
        // quote without a partner, even when it is the whole text, belongs to the identifier and
        // is escaped.
        const std::vector<std::pair<juce::String, juce::String>> cases {
            { "\"marks\"", "\"marks\"" },
            { "marks", "\"marks\"" },
            { "\"marks", "\"&quot;marks\"" },
            { "\"", "\"&quot;\"" },
            { "a\" onload=\"x", "\"a&quot; onload=&quot;x\"" },
            { "<&>", "\"&lt;&amp;&gt;\"" },
        };

        for (const auto& [identifier, quoted] : cases)
        {
            EXPECT_EQ (SVG::toQuotedID (identifier), quoted) << identifier;
            // Comparing the quoted text is not enough: the element built from the identifier must
            // also parse as XML.
            EXPECT_NE (SVG::parseDrawing ("<svg>" + SVG::createGroupElement ("", identifier) + "</svg>"), nullptr) << identifier;
        }
    }

    TEST (GeneratorTemplates, OnePassLeavesPlaceholdersInsideValues)
    {
        EXPECT_EQ (SVG::fillTemplate ("%%a%%-%%b%%-%%a%%", { { "a", "%%b%%" }, { "b", "2" } }), "%%b%%-2-%%b%%");
        // The markers cannot simply be taken two by two. That would pair the one after 100 with
        // the one before "unknown", then the next two, and leave the last without a partner, so
        // that a would never be filled in.
        EXPECT_EQ (SVG::fillTemplate ("100%% %%unknown%% %%a%%", { { "a", "1" } }), "100%% %%unknown%% 1");
        EXPECT_EQ (SVG::fillTemplate ("%%a", { { "a", "1" } }), "%%a");
    }

    TEST (GeneratorHeader, FillsEveryPlaceholderOfTheButtonHeader)
    {
        // The fourth argument looks like a placeholder of the template itself, to show that
        // inserted values are not scanned again.
        const auto header = SVG::createDrawableButtonHeader ("zeltra::icons", "Play", "images[normal]", "%%class%%", 3);
        const auto lines = juce::StringArray::fromLines (header);

        // The checks below address lines by number, so a line added to the template shifts them
        // all.
        ASSERT_EQ (lines.size(), 43);
        EXPECT_EQ (lines[15], "namespace zeltra::icons");
        EXPECT_EQ (lines[19], "class Play : public juce::DrawableButton");
        EXPECT_EQ (lines[22], "    Play() : juce::DrawableButton (juce::String(), juce::DrawableButton::ButtonStyle::ImageOnButtonBackground)");
        EXPECT_EQ (lines[24], "        setImages (images[normal]);");
        EXPECT_EQ (lines[27], "    ~Play(){}");
        EXPECT_EQ (lines[32], "%%class%%") << "the pointers are code given, not filled in again";
        EXPECT_EQ (lines[35], "    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Play)");
        EXPECT_EQ (lines[40], "} /** namespace zeltra::icons */");
        EXPECT_FALSE (header.endsWithChar ('\n'));

        for (int style = 0; style < 6; ++style)
            EXPECT_TRUE (SVG::createDrawableButtonHeader ("n", "C", {}, {}, style).contains (SVG::getButtonStyleText (style)));
        EXPECT_EQ (SVG::getButtonStyleText (5), "juce::DrawableButton::ButtonStyle::ImageStretched");
        // Valid styles are 0 to 5. Beyond them the style text is empty and the header is still
        // produced, unlike with a bad name, which gives no header.
        EXPECT_TRUE (SVG::createDrawableButtonHeader ("n", "C", {}, {}, 6).contains ("(juce::String(), )"));
    }

    TEST (GeneratorHeader, NamesMustBeIdentifiers)
    {
        // Each name is tried as the namespace and as the class. Besides malformed identifiers the
        // list holds a keyword, a letter outside ASCII and text that would close the namespace
        // early.
        for (const auto* name : { "", "1st", "class", "a b", "a;b", "a::", "::a", "a:::b", "a:b", "x}namespace evil{", "näme" })
        {
            EXPECT_EQ (SVG::createDrawableButtonHeader (name, "C", {}, {}, 0), "") << name;
            EXPECT_EQ (SVG::createDrawableButtonHeader ("n", name, {}, {}, 0), "") << name;
        }

        // A namespace may be several identifiers joined by "::", each of them able to start with
        // an underscore.
        EXPECT_NE (SVG::createDrawableButtonHeader ("a::b_2::_c", "Button_1", {}, {}, 0), "");
        EXPECT_EQ (SVG::createDrawableButtonHeader ("n", "a::b", {}, {}, 0), "") << "a class name is one identifier";
        EXPECT_EQ (SVG::createPathArray ("not valid", {}), "");
    }

    TEST (GeneratorLiterals, HostileTextReadsBackUnchanged)
    {
        const auto hostile = juce::String::fromUTF8 ("\"); system(\"rm\"); //\\\n\r\t?\?=\x01 %%path%% )ZeltraSVG\" \xc3\xa4");
        EXPECT_EQ (decodeLiterals (SVG::toStringLiteral (hostile)), hostile);
        // The raw form puts a line break after the opening bracket and a line break with eight
        // blanks before the closing one. Both become part of the string's value.
        EXPECT_EQ (decodeLiterals (SVG::toRawStringLiteral (hostile)), "\n" + hostile + "\n        ");
        EXPECT_EQ (SVG::toStringLiteral (""), "\"\"");
    }

    TEST (GeneratorLiterals, RawDelimiterIsOneTheTextDoesNotClose)
    {
        // Without a quote behind it, the sequence closes nothing, so the plain delimiter stays
        // usable.
        EXPECT_EQ (SVG::getRawLiteralDelimiter ("plain )ZeltraSVG text"), "ZeltraSVG");
        EXPECT_EQ (SVG::getRawLiteralDelimiter ("x)ZeltraSVG\"y"), "ZeltraSVG0");
        // The lowest free number is chosen: the plain name, 0 and 2 are taken, which leaves 1.
        EXPECT_EQ (SVG::getRawLiteralDelimiter (")ZeltraSVG\" )ZeltraSVG0\" )ZeltraSVG2\""), "ZeltraSVG1");
        EXPECT_TRUE (SVG::toRawStringLiteral ("a)ZeltraSVG\"b").startsWith ("\n        R\"ZeltraSVG0(\n"));
    }

    // What the character literals of a member array hold, up to its terminating 0.
    juce::String decodeCharArray (const juce::String& code)
    {
        // Starts behind the opening brace, so the declaration in front of the elements is not
        // searched.
        const std::string text (code.fromFirstOccurrenceOf ("{", false, false).toRawUTF8());
        std::string bytes;
        // Each round goes from an opening quote to its closing one, and the next search starts
        // behind that. The terminating 0 has no quotes, so it is never found and adds no byte.
        for (size_t i = text.find ('\''); i != std::string::npos; i = text.find ('\'', i + 1))
        {
            char c = text[++i];
            if (c == '\\')
            {
                c = text[++i];
                if (c == 'x')
                {
                    // A hex escape is read as exactly two digits. Any other escape is read as the
                    // character itself, so a line break written as \n would come back as the
                    // letter n.
                    c = static_cast<char> (std::stoi (text.substr (i + 1, 2), nullptr, 16));
                    i += 2;
                }
            }
            bytes += c;
            ++i; // the closing quote
        }
        return juce::String::fromUTF8 (bytes.data(), static_cast<int> (bytes.size()));
    }

    TEST (GeneratorLiterals, TheDelimiterOfALongTextFullOfClosingSequencesIsFoundInOnePass)
    {
        // 2.4 MB holding 200 000 closing sequences: searched afresh for each, as before, it took hours.
        const auto text = juce::String::repeatedString (")ZeltraSVG\" )ZeltraSVG0\" ", 100000);
        EXPECT_EQ (SVG::getRawLiteralDelimiter (text), "ZeltraSVG1");
        EXPECT_EQ (SVG::getRawLiteralDelimiter (text + ")ZeltraSVG1\")ZeltraSVG00000001\""), "ZeltraSVG2");
        // C++ allows a raw delimiter at most 16 characters. ZeltraSVG uses 9 of them, so a
        // sequence with more than 7 digits can never close a generated literal and need not be
        // avoided.
        EXPECT_EQ (SVG::getRawLiteralDelimiter (")ZeltraSVG\" )ZeltraSVG123456789\""), "ZeltraSVG0") << "numbers too long for a delimiter take nothing";
    }

    TEST (GeneratorLiterals, ADrawingTooLongForOneLiteralIsHeldInAnArray)
    {
        // 16000 repeats of 5 bytes make 80000 bytes. The tail adds characters that need escaping
        // in a literal, and a two-byte one.
        const auto path = juce::String::repeatedString ("L1 2 ", 16000) + juce::String::fromUTF8 ("\" \\ ' \xc3\xa4");
        const auto svg = SVG::parseDrawing ("<svg width=\"4\" version=\"1.1\" style=\"x\"><path d=\"M0 0 " + path.replace ("\"", "&quot;") + "\"/></svg>");
        ASSERT_NE (svg, nullptr);
        const auto text = SVG::toEmbeddableText (svg.get());
        ASSERT_FALSE (SVG::fitsOneLiteral (text));

        // Splitting does not help by itself, since the compiler joins adjacent pieces into one
        // string again.
        EXPECT_GT (varo::test::CppLiterals (SVG::toRawStringLiteral (text)).longestJoined, (size_t) SVG::maximumJoinedLiteralBytes) << "the pieces alone would not build";
        // Text that is too long gives an empty result here, so a caller has to use
        // createImageMember instead.
        EXPECT_EQ (SVG::createLiteral (svg.get()), "");

        const auto member = SVG::createImageMember ("normalImage", svg.get());
        EXPECT_TRUE (member.startsWith ("\n    static constexpr char normalImage[]\n    {"));
        // No string literal may be left in the member: the text is held as single characters, to
        // which the joined length does not apply.
        EXPECT_EQ (varo::test::CppLiterals (member).runs, 0u);
        EXPECT_EQ (decodeCharArray (member), text);
        EXPECT_EQ (SVG::createImageMember ("not valid", svg.get()), "");

        const auto lines = SVG::createParsePathLines (svg.get());
        ASSERT_EQ (lines.size(), 1);
        const varo::test::CppLiterals literals (lines[0]);
        // The path data is split into several separate runs of literals, each within the limit,
        // while decodeLiterals reads them as one text.
        EXPECT_GT (literals.runs, 1u);
        EXPECT_LE (literals.longestJoined, (size_t) SVG::maximumJoinedLiteralBytes);
        // The path data is passed on as written, including the tail that is no valid path command.
        EXPECT_EQ (decodeLiterals (lines[0]), "M0 0 " + path);
    }

    TEST (GeneratorLiterals, LongTextsBecomeSeveralLiterals)
    {
        // Multi-byte characters throughout, so a piece boundary would show if it cut one in half.
        const auto text = juce::String::repeatedString (juce::String::fromUTF8 ("d\"\xc3\xa4"), 20000);

        for (const auto& literal : { SVG::toStringLiteral (text), SVG::toRawStringLiteral (text) })
        {
            // Trimming removes the line breaks and blanks the raw form adds. The text has none at
            // its ends, so nothing else can be hidden by it.
            EXPECT_EQ (decodeLiterals (literal).trim(), text);

            juce::StringArray pieces;
            pieces.addLines (literal);
            EXPECT_GT (pieces.size(), 10);
            // The 32 bytes leave room for indentation, quotes, prefix and delimiter around a
            // piece.
            for (const auto& piece : pieces)
                EXPECT_LE ((int) piece.getNumBytesAsUTF8(), SVG::maximumLiteralPieceBytes + 32);
        }
    }

    TEST (GeneratorCode, ParsePathLinesInShapeOrderAsLiterals)
    {
        // The shapes stand in reverse of the expected order, and the circle sits in a group. The
        // second rectangle has neither fill nor stroke and must be left out, with its style
        // recognised in capitals too; the first has a stroke and stays.
        const auto svg = SVG::parseDrawing ("<svg><rect x=\"1\" y=\"2\" width=\"3\" height=\"4\" style=\"fill:none;stroke:#000000;\"/>"
                                            "<rect width=\"9\" height=\"9\" style=\"FILL:NONE;\"/><g><circle cx=\"5\" cy=\"5\" r=\"5\"/></g>"
                                            "<ellipse cx=\"5\" cy=\"5\" rx=\"5\" ry=\"2\"/><path d=\"M0 0 L1 1&quot;); evil(&quot;\"/></svg>");
        const auto lines = SVG::createParsePathLines (svg.get());

        ASSERT_EQ (lines.size(), 4) << lines.joinIntoString ("\n");
        EXPECT_EQ (lines[0], "\t\tjuce::DrawableImage::parseSVGPath (\"M0 0 L1 1\\\"); evil(\\\"\"),");
        // The order is by kind: path, ellipse, circle, rectangle. Centre and radii become bounds,
        // here x = 5 - 5 = 0, y = 5 - 2 = 3, width 10 and height 4.
        EXPECT_EQ (decodeLiterals (lines[1].fromFirstOccurrenceOf ("(", false, false)), SVG::toPathData ([] { juce::Path p; p.addEllipse (0, 3, 10, 4); return p; }()));
        EXPECT_EQ (decodeLiterals (lines[2].fromFirstOccurrenceOf ("(", false, false)), SVG::toPathData ([] { juce::Path p; p.addEllipse (0, 0, 10, 10); return p; }()));
        EXPECT_EQ (lines[3], "\t\tjuce::DrawableImage::parseSVGPath (\"M1, 6L1, 2, 4, 2, 4, 6Z\"),");

        EXPECT_TRUE (SVG::createParsePathLines (nullptr).isEmpty());
    }

    TEST (GeneratorCode, ImagesAndDrawableCalls)
    {
        EXPECT_EQ (SVG::createImagesArray ("A,\nB"), "\n    constexpr static const char* const images[]\n    {\nA,\nB\n    };");
        EXPECT_TRUE (SVG::createFromSVGCall ("images[0]").endsWith ("(images[0])"));
        EXPECT_TRUE (SVG::createFromSVGCall ("images[0]").contains ("svg != nullptr"));

        const auto svg = SVG::parseDrawing ("<svg width=\"4\" version=\"1.1\" style=\"x\"><rect/></svg>");
        // The version attribute is dropped and the others kept. The drawing is written out afresh,
        // with \r\n between its lines.
        EXPECT_EQ (SVG::createLiteral (svg.get()), "\n        R\"ZeltraSVG(\n<svg width=\"4\" style=\"x\">\r\n  <rect/>\r\n</svg>\n        )ZeltraSVG\"");
    }
} // namespace
