/*
 * Turns SVG drawings into C++ source text, and juce paths into SVG markup, mostly by filling
 * "%%name%%" templates. A drawing's text becomes a raw literal when it fits one joined literal, or
 * a character array through createImageMember when it does not; either can feed createImagesArray
 * and createFromSVGCall, whose output createDrawableButtonHeader takes as finished code. Shapes go
 * another way: createParsePathLines turns them into path data inside escaped literals, and
 * createPathArray wraps those lines in a member. The shared state is constant tables and
 * templates, so calls do not affect each other. An invalid name or a path without elements gives
 * empty text, which a caller has to test for.
 */
namespace zeltra::SVG
{
    namespace
    {
        // The delimiter the generated headers have always used; a raw literal's delimiter may hold at
        // most 16 characters, which leaves room for a 7-digit number.
        const juce::String defaultDelimiter { "ZeltraSVG" };
        // getRawLiteralDelimiter has the same width written out as 7 in its digit scan, so the two
        // must change together: nine letters and seven digits make exactly sixteen.
        constexpr int maximumDelimiterNumber = 9999999;

        // Built once, on first use, and shared by reference afterwards. Words such as "final" and
        // "override" are absent because C++ lets them name things; the alternative tokens such as
        // "and" are present because they cannot.
        const juce::StringArray& getKeywords()
        {
            static const juce::StringArray keywords {
                "alignas",
                "alignof",
                "and",
                "and_eq",
                "asm",
                "auto",
                "bitand",
                "bitor",
                "bool",
                "break",
                "case",
                "catch",
                "char",
                "char8_t",
                "char16_t",
                "char32_t",
                "class",
                "compl",
                "concept",
                "const",
                "consteval",
                "constexpr",
                "constinit",
                "const_cast",
                "continue",
                "co_await",
                "co_return",
                "co_yield",
                "decltype",
                "default",
                "delete",
                "do",
                "double",
                "dynamic_cast",
                "else",
                "enum",
                "explicit",
                "export",
                "extern",
                "false",
                "float",
                "for",
                "friend",
                "goto",
                "if",
                "inline",
                "int",
                "long",
                "mutable",
                "namespace",
                "new",
                "noexcept",
                "not",
                "not_eq",
                "nullptr",
                "operator",
                "or",
                "or_eq",
                "private",
                "protected",
                "public",
                "register",
                "reinterpret_cast",
                "requires",
                "return",
                "short",
                "signed",
                "sizeof",
                "static",
                "static_assert",
                "static_cast",
                "struct",
                "switch",
                "template",
                "this",
                "thread_local",
                "throw",
                "true",
                "try",
                "typedef",
                "typeid",
                "typename",
                "union",
                "unsigned",
                "using",
                "virtual",
                "void",
                "volatile",
                "wchar_t",
                "while",
                "xor",
                "xor_eq"
            };
            return keywords;
        }

        juce::String escapeXml (const juce::String& text)
        {
            // The ampersand has to go first: the later replacements add ampersands of their own,
            // and "<" would otherwise end up as "&amp;lt;".
            return text.replace ("&", "&amp;")
                .replace ("<", "&lt;")
                .replace (">", "&gt;")
                .replace ("\"", "&quot;")
                .replace ("'", "&apos;");
        }

        // A coordinate as juce::Path::toString writes it: three decimals, trailing zeros dropped.
        juce::String toCoordinate (float value)
        {
            juce::String coordinate (value, 3);

            // The decimal point stops the loop, so zeros of the whole part survive: 100 is written
            // "100.000", is cut to "100." and then loses the point below, while 12.5 goes from
            // "12.500" to "12.5".
            while (coordinate.endsWithChar ('0') && coordinate != "0")
                coordinate = coordinate.dropLastCharacters (1);

            if (coordinate.endsWithChar ('.'))
                coordinate = coordinate.dropLastCharacters (1);

            return coordinate;
        }

        // Splits at character boundaries so that no piece ends inside a UTF-8 sequence.
        juce::StringArray splitIntoPieces (const juce::String& text, int maximumBytes)
        {
            // Characters are gathered greedily: with a limit of 4 bytes, "abcé" gives "abc" and
            // "é", since the two-byte "é" would bring the first piece to 5.
            juce::StringArray pieces;
            auto start = text.getCharPointer();
            auto position = start;
            size_t bytes = 0;

            while (! position.isEmpty())
            {
                const auto next = position + 1;
                const auto size = static_cast<size_t> (next.getAddress() - position.getAddress());

                // The second condition lets a character that is larger than the whole limit form a
                // piece of its own; without it an empty piece would be added in front.
                if (bytes + size > static_cast<size_t> (maximumBytes) && bytes > 0)
                {
                    pieces.add (juce::String (start, position));
                    start = position;
                    bytes = 0;
                }

                bytes += size;
                position = next;
            }

            // The loop adds a piece only when the next character does not fit, so the last one is
            // still open here. Empty text gives one empty piece, which lets callers join the
            // pieces without a special case.
            if (bytes > 0 || pieces.isEmpty())
                pieces.add (juce::String (start, position));

            return pieces;
        }

        // Writes one byte as it must stand between double quotes. Non-ASCII text is handled byte
        // by byte, so the output is plain ASCII: "é", the bytes 0xC3 and 0xA9, becomes \303\251,
        // and the generated source does not depend on the encoding a compiler assumes.
        void appendEscaped (std::string& out, unsigned char byte)
        {
            switch (byte)
            {
                case '"':
                    out += "\\\"";
                    return;
                case '\\':
                    out += "\\\\";
                    return;
                case '?':
                    out += "\\?";
                    return; // never part of a trigraph
                case '\n':
                    out += "\\n";
                    return;
                case '\r':
                    out += "\\r";
                    return;
                case '\t':
                    out += "\\t";
                    return;
                default:
                    break;
            }

            if (byte >= 0x20 && byte < 0x7f)
            {
                out += static_cast<char> (byte);
                return;
            }

            // Always three octal digits, so that a digit after it can never join the escape.
            const char octal[] = { '\\', static_cast<char> ('0' + ((byte >> 6) & 7)), static_cast<char> ('0' + ((byte >> 3) & 7)), static_cast<char> ('0' + (byte & 7)), 0 };
            out += octal;
        }

        // The path templates have spaces around their id placeholder, so their callers pass
        // "id=..." without one. The group template has none, so its caller brings the leading
        // space. The rect template writes the quotes of the id itself.
        const juce::String strokedPathTemplate { "\n\t\t<path %%pathId%% d=\"%%path%%\" style=\"fill:none;stroke:%%colour%%;stroke-width:%%width%%px;\"/>\n" };
        const juce::String filledPathTemplate { "\n\t\t<path %%pathId%% d=\"%%path%%\" style=\"fill:%%colour%%;\"/>\n" };
        const juce::String groupTemplate { "\t<g%%groupId%%>\t%%svgString%%\t</g>" };
        const juce::String rectTemplate { "\t<rect id=\"%%id%%\" x=\"%%x%%\" y=\"%%y%%\" width=\"%%width%%\" height=\"%%height%%\" style=\"fill:none;stroke:%%colour%%;\"/>" };
    } // namespace

    // Copies the stretch before a placeholder and then its value, and goes on behind the
    // placeholder in the template. Values are not scanned again, so a drawing that happens to hold
    // "%%class%%" keeps it unchanged.
    juce::String fillTemplate (const juce::String& text, const std::vector<std::pair<juce::String, juce::String>>& values)
    {
        juce::String result;
        result.preallocateBytes (text.getNumBytesAsUTF8());
        auto position = 0;

        while (true)
        {
            const auto open = text.indexOf (position, "%%");
            if (open < 0)
                break;

            // A "%%" without a partner ends the search, and the rest of the text, that mark
            // included, is copied after the loop.
            const auto close = text.indexOf (open + 2, "%%");
            if (close < 0)
                break;

            const auto name = text.substring (open + 2, close);
            const auto found = std::find_if (values.begin(), values.end(), [&name] (const auto& entry) { return entry.first == name; });

            if (found == values.end())
            {
                // Not a placeholder: keep the first "%" and look again from the next character.
                result << text.substring (position, open + 1);
                // Moving on by one character rather than past the closing mark matters twice. In
                // "50%%%name%%" the first try reads "%name", and the second, one character on,
                // finds "name". The closing mark of an unknown name can also open the next
                // placeholder.
                position = open + 1;
                continue;
            }

            result << text.substring (position, open) << found->second;
            position = close + 2;
        }

        result << text.substring (position);
        return result;
    }

    bool isValidIdentifier (const juce::String& name)
    {
        // The comparison is case-sensitive, as C++ is: "class" is refused and "Class" passes.
        if (name.isEmpty() || getKeywords().contains (name))
            return false;

        for (auto p = name.getCharPointer(); ! p.isEmpty(); ++p)
        {
            // Just ASCII letters, digits and the underscore pass, so no quote, brace, space or
            // line break can reach generated code through a name. A digit is refused in first
            // place: "icon3" is valid, "3icon" is not.
            const auto c = *p;
            const auto isLetter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
            const auto isDigit = c >= '0' && c <= '9';

            if (! (isLetter || (isDigit && p != name.getCharPointer())))
                return false;
        }

        return true;
    }

    bool isValidNamespace (const juce::String& name)
    {
        if (name.isEmpty())
            return false;

        // Splitting keeps empty parts, so "a::", "::a" and "a::::b" fail, and a lone ":" stays in a part.
        juce::StringArray parts;
        // The line feed serves as a one-character separator because addTokens splits at single
        // characters and could not tell "::" from ":". The empty last argument turns off its
        // handling of quotes.
        parts.addTokens (name.replace ("::", "\n"), "\n", "");

        return std::all_of (parts.begin(), parts.end(), [] (const juce::String& part) { return isValidIdentifier (part); });
    }

    juce::String toStringLiteral (const juce::String& text, const juce::String& separator)
    {
        // Built as bytes: a juce::String would be measured and regrown once per byte.
        const std::string_view bytes (text.toRawUTF8());
        const std::string_view join (separator.toRawUTF8());
        std::string out ("\"");
        out.reserve (bytes.size() + bytes.size() / 8 + 16);
        // Counts the source bytes of the current literal, escapes at full length, starting at 1
        // for the opening quote. An accented letter of two bytes therefore counts as 8.
        size_t pieceBytes = 1;

        for (const auto byte : bytes)
        {
            // Tested between bytes of the text, so an escape is not divided between two literals.
            // A multi-byte character may be, which does no harm: its bytes are separate octal
            // escapes and the compiler puts the literals back together.
            if (pieceBytes >= (size_t) maximumLiteralPieceBytes)
            {
                out.append ("\"").append (join).append ("\"");
                pieceBytes = 1;
            }

            const auto before = out.size();
            // Where char is signed, bytes from 0x80 up are negative; without the cast the
            // printable range test and the octal digits would work on wrong values.
            appendEscaped (out, static_cast<unsigned char> (byte));
            pieceBytes += out.size() - before;
        }

        out.push_back ('"');
        return juce::String::fromUTF8 (out.data(), static_cast<int> (out.size()));
    }

    bool fitsOneLiteral (const juce::String& text)
    {
        // Room for the line breaks the literal templates add around the text and the terminating NUL.
        return text.getNumBytesAsUTF8() + 16 <= (size_t) maximumJoinedLiteralBytes;
    }

    juce::String toStringExpression (const juce::String& text)
    {
        // The short form is a bare literal and the long form a juce::String, so the result belongs
        // where either is accepted, such as the argument of parseSVGPath.
        if (fitsOneLiteral (text))
            return toStringLiteral (text);

        // Each group is joined by the compiler into one literal below the limit; the groups are joined
        // at run time.
        juce::StringArray groups;
        // A group holds at most 4000 * 16 = 64000 bytes, which stays below the joined limit.
        // 130000 bytes of ASCII give groups of 64000, 64000 and 2000. The cut has to fall between
        // characters here, because each group is decoded as UTF-8 on its own at run time.
        for (const auto& group : splitIntoPieces (text, maximumLiteralPieceBytes * literalPiecesPerGroup))
            groups.add ("juce::String::fromUTF8 (" + toStringLiteral (group) + ")");

        // The parentheses keep the sum a single operand wherever the expression is inserted.
        return "(" + groups.joinIntoString ("\n\t\t\t+ ") + ")";
    }

    juce::String getRawLiteralDelimiter (const juce::String& text)
    {
        const std::string_view bytes (text.toRawUTF8());
        // A raw literal ends at ")", its delimiter and a quote, so those sequences are the ones to
        // look for.
        const auto marker = ")" + std::string (defaultDelimiter.toRawUTF8());

        // Every number the text puts between ")ZeltraSVG" and a quote, found in one pass.
        std::vector<bool> taken;
        auto closesDefault = false;

        for (auto at = bytes.find (marker); at != std::string_view::npos; at = bytes.find (marker, at + 1))
        {
            auto end = at + marker.size();
            // Reads up to eight digits, one more than a delimiter can have, so that a longer
            // number shows up as too long and is not mistaken for its first seven digits.
            while (end < bytes.size() && end - (at + marker.size()) <= 7 && bytes[end] >= '0' && bytes[end] <= '9')
                ++end;

            // Without a quote directly behind the digits the sequence closes no literal, whatever
            // its number.
            if (end >= bytes.size() || bytes[end] != '"')
                continue;

            const auto digits = bytes.substr (at + marker.size(), end - at - marker.size());
            if (digits.empty())
            {
                closesDefault = true;
                continue;
            }
            if (digits.size() > 7)
                continue;

            // At most seven digits arrive here, so the conversion cannot overflow and the table
            // stays within ten million bits.
            const auto number = (size_t) std::stoi (std::string (digits));
            if (number >= taken.size())
                taken.resize (number + 1, false);
            taken[number] = true;
        }

        // Numbers found in the text do not matter while the plain delimiter is free.
        if (! closesDefault)
            return defaultDelimiter;

        // Picks the first gap: a text with both )ZeltraSVG" and )ZeltraSVG0" gets ZeltraSVG1.
        // Numbers beyond the end of the table did not occur in the text and are free.
        size_t number = 0;
        while (number < taken.size() && taken[number] && number < (size_t) maximumDelimiterNumber)
            ++number;

        return defaultDelimiter + juce::String ((int) number);
    }

    juce::String toRawStringLiteral (const juce::String& text)
    {
        // Chosen from the whole text before it is split, so one delimiter serves all pieces: a
        // closing sequence absent from the text is absent from each part of it.
        const auto delimiter = getRawLiteralDelimiter (text);
        const auto pieces = splitIntoPieces (text, maximumLiteralPieceBytes);
        // Closes one raw literal and opens the next. The line break and spaces lie between the two
        // literals and add nothing to the text.
        const auto join = ")" + delimiter + "\"\n        R\"" + delimiter + "(";

        // The delimiter is exchanged in the template before the text goes in. The other way round,
        // the word ZeltraSVG inside the drawing would be changed as well.
        return fillTemplate (Template::Ptr::literal.replace (defaultDelimiter, delimiter), { { "filtered", pieces.joinIntoString (join) } });
    }

    juce::String toCharArray (const juce::String& name, const juce::String& text)
    {
        if (! isValidIdentifier (name))
            return {};

        // Character literals, which no compiler limits the way it limits string literals.
        std::string out ("\n    static constexpr char ");
        out.append (name.toRawUTF8()).append ("[]\n    {");
        size_t column = 0;

        for (const auto byte : std::string_view (text.toRawUTF8()))
        {
            // A new row starts before bytes 0, 16, 32 and so on.
            if (column++ % 16 == 0)
                out.append ("\n       ");

            const auto c = static_cast<unsigned char> (byte);
            out.append (" '");
            // Inside single quotes the single quote and the backslash need escaping, while a
            // double quote does not.
            if (c == '\'' || c == '\\')
                out.append ("\\").push_back (static_cast<char> (c));
            else if (c >= 0x20 && c < 0x7f)
                out.push_back (static_cast<char> (c));
            else
                out.append ("\\x").append (juce::String::toHexString ((int) c).paddedLeft ('0', 2).toRawUTF8());
            out.append ("',");
        }

        // The plain 0 terminates the array, so it can be read as a C string. Empty text gives an
        // array of just this element.
        out.append ("\n        0\n    };");
        return juce::String::fromUTF8 (out.data(), static_cast<int> (out.size()));
    }

    //==============================================================================
    juce::String getButtonStyleText (int buttonStyle)
    {
        // The order is that of juce::DrawableButton::ButtonStyle, as the index is used as the
        // enum's value: 3 gives ImageOnButtonBackground.
        static const juce::StringArray styles {
            "ImageFitted",
            "ImageRaw",
            "ImageAboveTextLabel",
            "ImageOnButtonBackground",
            "ImageOnButtonBackgroundOriginalSize",
            "ImageStretched"
        };

        if (buttonStyle < 0 || buttonStyle >= styles.size())
            return {};

        return "juce::DrawableButton::ButtonStyle::" + styles[buttonStyle];
    }

    juce::String createDrawableButtonHeader (const juce::String& namespaceName,
                                             const juce::String& className,
                                             const juce::String& setImages,
                                             const juce::String& pointers,
                                             int buttonStyle)
    {
        // Both names are written into the header as code, the class name in several places, so
        // they are checked before anything is filled in. The setImages and pointers texts are
        // inserted as given and must already be valid C++.
        if (! isValidNamespace (namespaceName) || ! isValidIdentifier (className))
            return {};

        return fillTemplate (Template::Headers::drawableButton,
                             { { "namespace", namespaceName },
                               { "class", className },
                               { "buttonStyle", getButtonStyleText (buttonStyle) },
                               { "setImages", setImages },
                               { "pointers", pointers } });
    }

    juce::String createImagesArray (const juce::String& pointers)
    {
        // The text lands between the braces of an array of const char*, so its entries need their
        // own commas. The order has to match the enum in the header template, which starts with
        // normal, over, down, if entries are picked as images[normal].
        return fillTemplate (Template::Ptr::chars, { { "pointers", pointers } });
    }

    juce::String createLiteral (const juce::XmlElement* svg)
    {
        const auto text = toEmbeddableText (svg);
        // The size is tested before the literal is made because splitting into pieces does not
        // help against the joined limit.
        return fitsOneLiteral (text) ? toRawStringLiteral (text) : juce::String();
    }

    juce::String createImageMember (const juce::String& name, const juce::XmlElement* svg)
    {
        return toCharArray (name, toEmbeddableText (svg));
    }

    juce::String createFromSVGCall (const juce::String& chars)
    {
        // The template is a lambda that is called on the spot with these chars as a const char*.
        // An element of the images array and a member from createImageMember both convert to that,
        // and both end in NUL as fromUTF8 needs.
        return fillTemplate (Template::Ptr::createFromSVG, { { "chars", chars } });
    }

    juce::StringArray createParsePathLines (const juce::XmlElement* svg)
    {
        // The groups have to go first, since the loop below looks at direct children only and
        // would pass over shapes nested in a group.
        const auto flat = parseDrawing (removeGroups (svg));
        if (flat == nullptr)
            return {};

        const auto line = [] (const juce::String& pathData) {
            return fillTemplate (Template::parseSVGPath, { { "path", toStringExpression (pathData) } });
        };
        const auto number = [] (const juce::XmlElement& element, juce::StringRef name) {
            // An attribute that is absent reads as 0, which is also the SVG default for positions
            // such as cx and x.
            return static_cast<float> (element.getDoubleAttribute (name));
        };

        // Kept apart by kind so that the result can be ordered by kind; within a kind the order of
        // the drawing is kept.
        juce::StringArray paths, ellipses, circles, rectangles;

        for (const auto* child : flat->getChildIterator())
        {
            if (child->hasTagName ("path"))
            {
                // Path data is taken over as written, not parsed and rewritten. A path without "d"
                // still gives a line, with an empty literal.
                paths.add (line (child->getStringAttribute ("d")));
            }
            else if (child->hasTagName ("ellipse"))
            {
                const auto rx = number (*child, "rx"), ry = number (*child, "ry");
                juce::Path shape;
                // addEllipse wants the top left corner and the full size, while SVG gives centre
                // and radii: cx 50 with rx 20 becomes x 30 and width 40.
                shape.addEllipse (number (*child, "cx") - rx, number (*child, "cy") - ry, 2.0f * rx, 2.0f * ry);
                ellipses.add (line (toPathData (shape)));
            }
            else if (child->hasTagName ("circle"))
            {
                const auto r = number (*child, "r");
                juce::Path shape;
                shape.addEllipse (number (*child, "cx") - r, number (*child, "cy") - r, 2.0f * r, 2.0f * r);
                circles.add (line (toPathData (shape)));
            }
            else if (child->hasTagName ("rect") && ! child->getStringAttribute ("style").equalsIgnoreCase ("fill:none;"))
            {
                juce::Path shape;
                shape.addRectangle (number (*child, "x"), number (*child, "y"), number (*child, "width"), number (*child, "height"));
                rectangles.add (line (toPathData (shape)));
            }
        }

        // Code that picks paths from the array by index depends on this order.
        paths.addArray (ellipses);
        paths.addArray (circles);
        paths.addArray (rectangles);
        return paths;
    }

    juce::String createPathArray (const juce::String& varName, const juce::StringArray& parsePathLines)
    {
        if (! isValidIdentifier (varName))
            return {};

        // Each line already ends in a comma from its template, the last one too, which C++ accepts
        // in a braced list.
        return fillTemplate (Template::arrayPath, { { "varName", varName }, { "paths", parsePathLines.joinIntoString ("\n") } });
    }

    //==============================================================================
    juce::String toPathData (const juce::Path& path)
    {
        juce::String data;
        juce::String lastCommand;
        auto lastWasNumber = false;

        // Writes the letter unless it would repeat the previous command, because SVG lets further
        // numbers continue the same one. Two lines in a row thus share an "L": M0, 0L10, 0, 10,
        // 10Z.
        const auto command = [&] (const char* letter, bool repeatable) {
            if (! repeatable || lastCommand != letter)
            {
                data << letter;
                lastCommand = letter;
                lastWasNumber = false;
            }
        };
        const auto numbers = [&] (std::initializer_list<float> values) {
            for (const auto value : values)
            {
                // The separator goes in front of a number that follows another; a new letter
                // clears the flag because the letter itself separates.
                if (lastWasNumber)
                    data << ", ";
                data << toCoordinate (value);
                lastWasNumber = true;
            }
        };

        // Walks the stored elements without flattening curves, as juce::Path::toString does.
        for (juce::Path::Iterator it (path); it.next();)
        {
            switch (it.elementType)
            {
                case juce::Path::Iterator::startNewSubPath:
                    // SVG reads numbers after a move-to as line-tos, so every move gets its own "M".
                    command ("M", false);
                    numbers ({ it.x1, it.y1 });
                    break;
                case juce::Path::Iterator::lineTo:
                    command ("L", true);
                    numbers ({ it.x1, it.y1 });
                    break;
                case juce::Path::Iterator::quadraticTo:
                    command ("Q", true);
                    numbers ({ it.x1, it.y1, it.x2, it.y2 });
                    break;
                case juce::Path::Iterator::cubicTo:
                    command ("C", true);
                    numbers ({ it.x1, it.y1, it.x2, it.y2, it.x3, it.y3 });
                    break;
                case juce::Path::Iterator::closePath:
                    command ("Z", true);
                    break;
                default:
                    break;
            }
        }

        return data;
    }

    juce::String toColourText (juce::Colour colour)
    {
        // The mask removes the alpha, which would otherwise add two digits in front. The padding
        // restores leading zeros that the hex text lacks: pure blue comes out as "ff" and becomes
        // #0000ff.
        return "#" + juce::String::toHexString (static_cast<int> (colour.getARGB() & 0x00ffffffu)).paddedLeft ('0', 6).toLowerCase();
    }

    juce::String toQuotedID (const juce::String& identifier)
    {
        if (identifier.isEmpty())
            return {};

        auto text = identifier;
        // A lone quote both starts and ends the text; the length test keeps it from being stripped
        // to nothing, and it is escaped instead.
        if (text.length() >= 2 && text.startsWithChar ('"') && text.endsWithChar ('"'))
            text = text.substring (1, text.length() - 1);

        return "\"" + escapeXml (text) + "\"";
    }

    juce::String createStrokedPathElement (const juce::Path& path, juce::Colour colour, float strokeWidth, const juce::String& identifier)
    {
        const auto data = toPathData (path);
        // The test is on the data, so a path without elements gives no element at all, not one
        // with an empty "d".
        if (data.isEmpty())
            return {};

        const auto id = identifier.isEmpty() ? juce::String() : "id=" + toQuotedID (identifier);
        return fillTemplate (strokedPathTemplate, { { "pathId", id }, { "path", data }, { "colour", toColourText (colour) }, { "width", juce::String (strokeWidth) } });
    }

    juce::String createFilledPathElement (const juce::Path& path, juce::Colour colour, const juce::String& identifier)
    {
        const auto data = toPathData (path);
        if (data.isEmpty())
            return {};

        // Left out entirely for an empty identifier, so no empty id attribute is written.
        const auto id = identifier.isEmpty() ? juce::String() : "id=" + toQuotedID (identifier);
        return fillTemplate (filledPathTemplate, { { "pathId", id }, { "path", data }, { "colour", toColourText (colour) } });
    }

    juce::String createGroupElement (const juce::String& innerSVG, const juce::String& identifier)
    {
        // The space separates the attribute from the tag name, as in <g id="a">; without an
        // identifier the tag is just <g>.
        const auto id = identifier.isEmpty() ? juce::String() : " id=" + toQuotedID (identifier);
        // The inner text is inserted as markup and not escaped, so it has to be well-formed
        // already, as the output of the element functions here is.
        return fillTemplate (groupTemplate, { { "groupId", id }, { "svgString", innerSVG } });
    }

    juce::String createRectElement (juce::Rectangle<int> rectangle, const juce::String& identifier, juce::Colour colour)
    {
        // The id is always written, and escapeXml is used directly because toQuotedID would add a
        // second pair of quotes to those in the template.
        return fillTemplate (rectTemplate,
                             { { "id", escapeXml (String::toValidID (identifier, false)) },
                               { "x", juce::String (rectangle.getX()) },
                               { "y", juce::String (rectangle.getY()) },
                               { "width", juce::String (rectangle.getWidth()) },
                               { "height", juce::String (rectangle.getHeight()) },
                               { "colour", toColourText (colour) } });
    }
} // namespace zeltra::SVG
