#pragma once

namespace zeltra::SVG
{
    /** Source-code and SVG-markup pieces for drawings turned into C++ (the in-house tool Svgsmith) or
        into SVG files. Drawings come from outside, so everything taken from them reaches the code only as
        escaped or raw string literals that no text can close early, and names must be plain C++
        identifiers. Pure functions; any thread. */

    //==============================================================================
    /** Every "%%name%%" of the template whose name is a key of the table replaced by its value, in one
        pass: placeholders inside the values are left as they are. Unknown placeholders stay. */
    juce::String fillTemplate (const juce::String& text, const std::vector<std::pair<juce::String, juce::String>>& values);

    /** Whether the text is a C++ identifier that is not a keyword or alternative token. */
    bool isValidIdentifier (const juce::String& name);

    /** Whether every part between "::" is a valid identifier ("zeltra::icons"); false when empty. */
    bool isValidNamespace (const juce::String& name);

    /** The longest piece, in bytes, of one string literal; compilers limit single literals (one to
        about 16 KB), so longer texts become adjacent literals that the compiler joins. */
    inline constexpr int maximumLiteralPieceBytes = 4000;

    /** The most bytes one string literal may hold once the compiler has joined its adjacent pieces, the
        terminating NUL included: the Windows compiler refuses more (C1091). */
    inline constexpr int maximumJoinedLiteralBytes = 65535;

    /** How many pieces of maximumLiteralPieceBytes a longer text's literals join before a new one starts. */
    inline constexpr int literalPiecesPerGroup = 16;

    /** Whether the text, with the line breaks the literal templates put around it, fits one joined literal. */
    bool fitsOneLiteral (const juce::String& text);

    /** The text as one or more adjacent, escaped C++ string literals ("…" "…"), the pieces separated by
        the separator. Quotes, backslashes, control characters and non-ASCII bytes are escaped. The
        compiler joins them into one literal, so the text must fit one (fitsOneLiteral). Linear. */
    juce::String toStringLiteral (const juce::String& text, const juce::String& separator = "\n\t\t\t");

    /** A juce::String expression of the text: toStringLiteral when the text fits one literal, otherwise
        groups of literals, each below the joined limit, made strings and added at run time. */
    juce::String toStringExpression (const juce::String& text);

    /** A class member "static constexpr char name[] { ... };" holding the text, NUL-terminated, written
        as character literals, so that no compiler limit on string literals applies. Empty when the name
        is not a valid identifier. */
    juce::String toCharArray (const juce::String& name, const juce::String& text);

    /** The delimiter for a raw literal of the text: "ZeltraSVG", or "ZeltraSVG" and the smallest number
        whose closing sequence the text does not hold when it holds the one of "ZeltraSVG". One pass. */
    juce::String getRawLiteralDelimiter (const juce::String& text);

    /** The text as adjacent raw string literals R"d(…)d" with a delimiter it does not contain, each at
        most maximumLiteralPieceBytes long, written as Template::Ptr::literal lays them out. */
    juce::String toRawStringLiteral (const juce::String& text);

    //==============================================================================
    /** Template::Headers::drawableButton filled in: names the namespace and class (each must be valid, or
        the result is empty), the button style by index into juce::DrawableButton::ButtonStyle (empty for
        an index outside 0..5), and the code given for the setImages arguments and the private members. */
    juce::String createDrawableButtonHeader (const juce::String& namespaceName,
                                             const juce::String& className,
                                             const juce::String& setImages,
                                             const juce::String& pointers,
                                             int buttonStyle);

    /** The text put for a button style index; empty outside 0..5. */
    juce::String getButtonStyleText (int buttonStyle);

    /** The images array (Template::Ptr::chars) holding the given literals. */
    juce::String createImagesArray (const juce::String& pointers);

    /** The drawing's embeddable text as a raw literal (Template::Ptr::literal, split into pieces when
        long); empty when the text does not fit one joined literal (fitsOneLiteral), since no literal of it
        would build: createImageMember holds such a text. */
    juce::String createLiteral (const juce::XmlElement* svg);

    /** The drawing's embeddable text as a member array named name (toCharArray), for drawings whose text
        does not fit one literal; the images array then names the member. */
    juce::String createImageMember (const juce::String& name, const juce::XmlElement* svg);

    /** The expression that builds a drawable from the code given (such as "images[normal]"), null when
        the text does not parse. */
    juce::String createFromSVGCall (const juce::String& chars);

    /** One Template::parseSVGPath line per shape of the drawing with its groups removed, with the path
        data as a string expression (toStringExpression): every path's "d", then the ellipses, circles and rectangles (not those
        styled exactly "fill:none;", any case) as path data. Empty for a drawing that does not parse. */
    juce::StringArray createParsePathLines (const juce::XmlElement* svg);

    /** A member array of paths (Template::arrayPath) named varName (must be valid; empty otherwise). */
    juce::String createPathArray (const juce::String& varName, const juce::StringArray& parsePathLines);

    //==============================================================================
    /** The path as SVG path data: commands in upper case, numbers as juce::Path::toString writes them,
        two numbers in a row separated by ", " (M10, 20L30, 40Z). Every move-to has its own "M", and the
        winding rule is not written. Empty for an empty path. */
    juce::String toPathData (const juce::Path& path);

    /** "#rrggbb" in lower case; the alpha is not written. */
    juce::String toColourText (juce::Colour colour);

    /** The identifier as an XML attribute part: one enclosing pair of double quotes (of a text of at
        least two characters) is taken off, the rest XML-escaped and quoted. Empty text gives empty. */
    juce::String toQuotedID (const juce::String& identifier);

    /** A stroked path element ("fill:none", stroke colour and width); empty for an empty path. */
    juce::String createStrokedPathElement (const juce::Path& path, juce::Colour colour, float strokeWidth, const juce::String& identifier);

    /** A filled path element; empty for an empty path. */
    juce::String createFilledPathElement (const juce::Path& path, juce::Colour colour, const juce::String& identifier);

    /** A group element around the inner SVG text, with an id unless the identifier is empty. */
    juce::String createGroupElement (const juce::String& innerSVG, const juce::String& identifier);

    /** An unfilled rectangle element stroked in the colour, its id in identifier form. */
    juce::String createRectElement (juce::Rectangle<int> rectangle, const juce::String& identifier, juce::Colour colour);
} // namespace zeltra::SVG
