#pragma once

namespace zeltra::SVG
{
    /** How an outline is painted; the numbers are those of the integer style arguments. */
    enum class PathStyle
    {
        stroke = 0,
        fill = 1,
        fillEvenOdd = 2
    };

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

    /** The outlines of the direct "g" children (in document order) and then of the element itself, with no
        transform; a null element gives an empty path. */
    juce::Path getPath (const juce::XmlElement* root, ElementType type);

    /** As above, for a drawing given as text (read as parseDrawing reads it); unreadable text gives an
        empty path. Any thread. */
    juce::Path getPath (const juce::String& svgText, ElementType type);

    /** getPath fitted into integer bounds. A template only so that a braced rectangle keeps choosing the
        floating-point form. */
    template <typename Bounds>
    requires std::same_as<Bounds, juce::Rectangle<int>>
        juce::Path getPath (const juce::String& svgText, const Bounds& target, ElementType type = ElementType::all)
    {
        return getPath (svgText, target.toFloat(), type);
    }

    //==============================================================================
    /** Parses a drawing that may come from outside. The one plain public document type declaration that
        drawing programs write (no internal subset, no entity) is dropped; any other declaration, entity
        definition or nesting deeper than File::maximumElementDepth gives null, and so do references
        that hasBoundedReferences refuses. Image links other than "data:" URLs are removed, since the
        drawable parser would open the files they name, and so are images dropOversizedImages drops.
        Any thread. */
    std::unique_ptr<juce::XmlElement> parseDrawing (const juce::String& svgText);

    /** The longest chain of references (a "use" or "xlink:href" to "#id", a url(#id) in a style) that a
        drawing from outside may hold; the drawable parser follows each by recursion. */
    inline constexpr int maximumReferenceChain = 8;

    /** The most elements the drawable parser may meet in a drawing from outside, each reference counted
        with everything it brings in, so that references multiplying each other cannot stall it. */
    inline constexpr juce::uint64 maximumExpandedElements = 200000;

    /** The largest width or height in pixels of an image a drawing from outside may embed or scale an
        image to; the drawable parser allocates the whole image first. */
    inline constexpr int maximumImageSide = 4096;

    /** Whether the drawing's references form no cycle, no chain longer than maximumReferenceChain and
        no expansion beyond maximumExpandedElements, counted conservatively: a reference that the drawable
        parser might follow counts. Linear in the drawing's size. Any thread. */
    bool hasBoundedReferences (const juce::XmlElement& svg);

    /** Removes every "image" element whose width or height is not a number from 1 to maximumImageSide,
        or whose embedded picture does not declare a size within maximumImageSide both ways (read from its
        PNG, GIF or JPEG header). Any thread. */
    void dropOversizedImages (juce::XmlElement& svg);

    /** Reads a drawing file of at most File::maximumDocumentSize bytes as parseDrawing does; null when it
        cannot be read. Any thread. */
    std::unique_ptr<juce::XmlElement> readDrawing (const juce::File& file);

    /** Removes every image link that is not a "data:" URL from the element and its descendants. */
    void removeExternalImageLinks (juce::XmlElement& element);

    /** Draws the drawing of the file centred and fitted into the area, keeping its proportions;
        draws nothing when the file cannot be read or gives no drawable. Message thread. */
    void draw (juce::Graphics& g, const juce::File& file, juce::Rectangle<int> area);

    /** As above for a parsed drawing; its external image links are not followed. */
    void draw (juce::Graphics& g, const juce::XmlElement& svg, juce::Rectangle<int> area);

    void draw (juce::Graphics& g, const juce::Drawable& drawable, juce::Rectangle<int> area);

    /** A drawable path of the drawing's untransformed outline (getPath without bounds), painted by the
        style: 0 stroked (mitred joints, butt ends, transparent fill), 1 filled, 2 filled with even-odd
        winding; any other style leaves the drawable without a path. A stroke thickness that is not a
        finite, positive number strokes with 0. Message thread. */
    std::unique_ptr<juce::DrawablePath> createDrawablePath (const juce::XmlElement* svg, juce::Colour colour, ElementType type, int pathStyle, float strokeThickness);

    /** As above for the drawing's text; text that does not parse gives an empty path painted by the style. */
    std::unique_ptr<juce::DrawablePath> createDrawablePath (const char* svgText, juce::Colour colour, ElementType type, int pathStyle, float strokeThickness);

    /** The forms above with the style named. */
    template <typename Source>
    std::unique_ptr<juce::DrawablePath> createDrawablePath (Source svg, juce::Colour colour, ElementType type, PathStyle pathStyle, float strokeThickness)
    {
        return createDrawablePath (svg, colour, type, static_cast<int> (pathStyle), strokeThickness);
    }

    /** The full drawable of the drawing's text, read as parseDrawing reads it; null when it does not parse. */
    std::unique_ptr<juce::Drawable> createDrawable (const char* svgText);

    /** The leading integer of the root's "width" ("2240px" gives 2240); 0 when missing or for null. */
    int getWidth (const juce::XmlElement* svg);
    /** The same for "height". */
    int getHeight (const juce::XmlElement* svg);
    /** (getWidth, getHeight). */
    std::pair<int, int> getSize (const juce::XmlElement* svg);

    /** The element as XML text in JUCE's default format with every tag starting "<g" (a group, but also
        a glyph) and every "</g>" taken out, their content kept. Empty for null. */
    juce::String removeGroups (const juce::XmlElement* svg);

    /** The element as XML text without its declaration and without the root's attributes from " version"
        up to " style" (all the rest of the text when the root has no style), trimmed. Empty for null. */
    juce::String toEmbeddableText (const juce::XmlElement* svg);
} // namespace zeltra::SVG
