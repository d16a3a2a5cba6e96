/*
 * Checks how SVG text becomes paths, drawables, pixels and stripped-down text, and which drawings
 * are turned away before that. Most tests send text through parseDrawing() or createDrawable() and
 * look at the resulting tree, path or painted image. The parameterised suites pair a small drawing
 * with whether it, or a part of it, should survive. Several of them also parse the text with JUCE
 * directly and hand it to draw(), since such an element has not been through parseDrawing().
 */
#include <gtest/gtest.h>
#include <zeltra_core/zeltra_core.h>

#include "TemporaryHome.h"

namespace
{
    using varo::test::TemporaryHome;
    using zeltra::SVG::ElementType;

    // A 100 × 100 square with a 40 × 40 square inside it, both drawn the same way round, so only
    // even-odd winding leaves the inner one empty.
    const juce::String frame { "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100px\" height=\"100\" viewBox=\"0 0 100 100\">"
                               "<path d=\"M0 0 H100 V100 H0 Z M30 30 H70 V70 H30 Z\"/></svg>" };

    // The image starts fully transparent, so an alpha of 0 in a test means that nothing was
    // painted there.
    juce::Image paint (const std::function<void (juce::Graphics&)>& painter, int size = 100)
    {
        juce::Image image (juce::Image::ARGB, size, size, true);
        juce::Graphics g (image);
        painter (g);
        return image;
    }

    // One path style and what the drawable made with it should look like.
    struct StyleCase
    {
        // Passed on as a plain number, so values outside the known styles can be tried too.
        int style;
        // The last three only matter together with hasPath; a style without a path expects all of
        // them to be false.
        bool hasPath, filled, stroked, evenOdd;
    };

    class PathStyles : public ::testing::TestWithParam<StyleCase>
    {};

    TEST_P (PathStyles, PaintTheOutlineAsTheStyleSays)
    {
        const auto& c = GetParam();
        const auto drawable = zeltra::SVG::createDrawablePath (frame.toRawUTF8(), juce::Colours::red, ElementType::all, c.style, 3.0f);

        ASSERT_NE (drawable, nullptr);
        EXPECT_EQ (! drawable->getPath().isEmpty(), c.hasPath);
        // Red is the colour asked for, so finding it in the fill or in the stroke tells which of
        // the two the style uses.
        EXPECT_EQ (drawable->getFill().colour == juce::Colours::red, c.filled);
        EXPECT_EQ (drawable->getStrokeFill().colour == juce::Colours::red, c.stroked);

        if (c.stroked)
        {
            // A stroked style must leave the fill transparent, or the area between the squares
            // would be painted as well.
            EXPECT_TRUE (drawable->getFill().colour.isTransparent());
            EXPECT_FLOAT_EQ (drawable->getStrokeType().getStrokeThickness(), 3.0f);
            EXPECT_EQ (drawable->getStrokeType().getJointStyle(), juce::PathStrokeType::mitered);
            EXPECT_EQ (drawable->getStrokeType().getEndStyle(), juce::PathStrokeType::butt);
        }

        if (c.hasPath)
        {
            // JUCE keeps the winding rule in the path itself, so it can be asked for before
            // anything is drawn.
            EXPECT_EQ (drawable->getPath().isUsingNonZeroWinding(), ! c.evenOdd);

            const auto image = paint ([&] (juce::Graphics& g) { drawable->draw (g, 1.0f); });
            // Three sample points tell the styles apart. (15, 15) lies between the squares, and
            // (50, 50) lies in the inner one, which stays empty when even-odd winding or a stroke
            // is used. (29, 50) is just left of the inner edge at x = 30: a stroke 3 wide covers
            // 28.5 to 31.5, and either fill covers the point too, so something is painted there in
            // each style.
            EXPECT_EQ (image.getPixelAt (15, 15).getAlpha(), c.filled ? 255 : 0) << "between the two squares";
            EXPECT_EQ (image.getPixelAt (50, 50).getAlpha(), c.filled && ! c.evenOdd ? 255 : 0) << "inside the inner square";
            EXPECT_GT (image.getPixelAt (29, 50).getAlpha(), 0) << "on the inner outline";
        }
    }

    // Style 0 strokes, 1 fills with non-zero winding and 2 fills even-odd. 3 and -1 lie just
    // outside that range and give a drawable with an empty path.
    INSTANTIATE_TEST_SUITE_P (SVG, PathStyles, ::testing::Values (StyleCase { 0, true, false, true, false }, StyleCase { 1, true, true, false, false }, StyleCase { 2, true, true, false, true }, StyleCase { 3, false, false, false, false }, StyleCase { -1, false, false, false, false }));

    TEST (SVGDrawing, DrawablePathFromBadTextOrStrokeIsHarmless)
    {
        // A drawable comes back even for text that does not parse, so callers get an empty path in
        // the right colour and not a null pointer.
        const auto unparsable = zeltra::SVG::createDrawablePath ("<svg", juce::Colours::red, ElementType::all, 1, 1.0f);
        EXPECT_TRUE (unparsable->getPath().isEmpty());
        EXPECT_EQ (unparsable->getFill().colour, juce::Colours::red);

        // A thickness that is not a number becomes 0 before it gets into the stroke type.
        const auto nan = zeltra::SVG::createDrawablePath (frame.toRawUTF8(), juce::Colours::red, ElementType::all, 0, std::numeric_limits<float>::quiet_NaN());
        EXPECT_EQ (nan->getStrokeType().getStrokeThickness(), 0.0f);

        // The overload taking the enum must choose the same winding as style 2.
        const auto byEnum = zeltra::SVG::createDrawablePath (frame.toRawUTF8(), juce::Colours::red, ElementType::all, zeltra::SVG::PathStyle::fillEvenOdd, 1.0f);
        EXPECT_FALSE (byEnum->getPath().isUsingNonZeroWinding());

        // Unlike createDrawablePath(), this call answers null for text it cannot use and for a
        // null pointer.
        EXPECT_EQ (zeltra::SVG::createDrawable ("not a drawing"), nullptr);
        EXPECT_EQ (zeltra::SVG::createDrawable (nullptr), nullptr);
        EXPECT_NE (zeltra::SVG::createDrawable (frame.toRawUTF8()), nullptr);
    }

    TEST (SVGDrawing, PathsWithoutBoundsAreUntransformedGroupsFirst)
    {
        // The x positions serve as labels: 100 is at the top level, 200 in a group and 300 in a
        // group within that group.
        const juce::String text { "<svg viewBox=\"0 0 10 10\"><rect x=\"100\" y=\"0\" width=\"1\" height=\"1\"/>"
                                  "<g><rect x=\"200\" y=\"0\" width=\"1\" height=\"1\"/><g><rect x=\"300\" y=\"0\" width=\"1\" height=\"1\"/></g></g></svg>" };

        const auto path = zeltra::SVG::getPath (text, ElementType::rect);
        juce::Path expected;
        // The order matters, because the paths are compared as text. The group's rectangle at 200
        // comes before the top-level one at 100, although the document has them the other way
        // round. The positions also stay far outside the 10 × 10 viewBox, which shows that no
        // scaling took place.
        expected.addRectangle (200, 0, 1, 1);
        expected.addRectangle (100, 0, 1, 1);
        EXPECT_EQ (path.toString(), expected.toString()) << "a group's own groups are not read, and nothing is fitted";

        EXPECT_TRUE (zeltra::SVG::getPath (juce::String ("<svg"), ElementType::all).isEmpty());
        // The cast picks the overload for elements; a bare nullptr would not say which one is
        // meant.
        EXPECT_TRUE (zeltra::SVG::getPath (static_cast<const juce::XmlElement*> (nullptr), ElementType::all).isEmpty());

        // With bounds given the path is scaled, so the 100 × 100 frame shrinks to 10 × 10.
        // Whole-number bounds must give exactly the same path as float ones.
        const auto fittedInt = zeltra::SVG::getPath (frame, juce::Rectangle<int> (0, 0, 10, 10), ElementType::all);
        const auto fittedFloat = zeltra::SVG::getPath (frame, juce::Rectangle<float> (0, 0, 10, 10), ElementType::all);
        EXPECT_EQ (fittedInt.toString(), fittedFloat.toString());
        EXPECT_EQ (fittedInt.getBounds(), juce::Rectangle<float> (0, 0, 10, 10));
    }

    TEST (SVGDrawing, SizesReadTheLeadingInteger)
    {
        // Reading stops at the first character that is not part of the integer, so "2240px" gives
        // 2240 and "1720.9" gives 1720, cut and not rounded. A missing attribute or a null element
        // gives 0.
        const auto sized = zeltra::SVG::parseDrawing ("<svg width=\"2240px\" height=\"1720.9\"/>");
        const auto bare = zeltra::SVG::parseDrawing ("<svg/>");

        EXPECT_EQ (zeltra::SVG::getSize (sized.get()), std::make_pair (2240, 1720));
        EXPECT_EQ (zeltra::SVG::getSize (bare.get()), std::make_pair (0, 0));
        EXPECT_EQ (zeltra::SVG::getWidth (nullptr), 0);
        EXPECT_EQ (zeltra::SVG::getHeight (nullptr), 0);
    }

    TEST (SVGText, RemovingGroupsKeepsTheirShapesInOrder)
    {
        // The ids mark the shapes: one lies in a group, two in a group within it, and three
        // outside both.
        const auto svg = zeltra::SVG::parseDrawing ("<svg><g id=\"a\"><rect id=\"one\"/><g id=\"b\"><circle id=\"two\"/></g></g><path id=\"three\"/></svg>");
        const auto text = zeltra::SVG::removeGroups (svg.get());

        EXPECT_FALSE (text.contains ("<g"));
        EXPECT_FALSE (text.contains ("</g>"));
        EXPECT_TRUE (text.startsWith ("<?xml"));
        // Later shapes paint over earlier ones, so flattening must keep the document order.
        EXPECT_LT (text.indexOf ("one"), text.indexOf ("two"));
        EXPECT_LT (text.indexOf ("two"), text.indexOf ("three"));

        // Parsing the result again proves that opening and closing tags were removed in pairs. The
        // three children are the shapes, now directly below the root.
        const auto flat = zeltra::SVG::parseDrawing (text);
        ASSERT_NE (flat, nullptr);
        EXPECT_EQ (flat->getNumChildElements(), 3);
        EXPECT_EQ (zeltra::SVG::removeGroups (nullptr), "");

        // A glyph loses its opening tag as a group does.
        juce::XmlElement glyphs ("svg");
        glyphs.createNewChildElement ("glyph");
        EXPECT_FALSE (zeltra::SVG::removeGroups (&glyphs).contains ("<glyph"));
    }

    TEST (SVGText, RemovingGroupsReachesEveryOneOfMany)
    {
        juce::String content;
        // The groups stand side by side and not inside each other, so this tests their number
        // without running into a limit on depth.
        for (int i = 0; i < 2000; ++i)
            content << "<g><rect/></g>";

        const auto svg = zeltra::SVG::parseDrawing ("<svg>" + content + "</svg>");
        const auto flat = zeltra::SVG::parseDrawing (zeltra::SVG::removeGroups (svg.get()));
        ASSERT_NE (flat, nullptr);
        EXPECT_EQ (flat->getNumChildElements(), 2000);
    }

    TEST (SVGText, EmbeddableTextDropsTheDeclarationAndNamespaceAttributes)
    {
        // The order of the attributes matters here: version and xmlns stand between viewBox and
        // style, and the expected text goes straight from viewBox to style.
        const auto styled = zeltra::SVG::parseDrawing ("<svg width=\"24\" height=\"24\" viewBox=\"0 0 24 24\" version=\"1.1\" xmlns=\"http://www.w3.org/2000/svg\" "
                                                       "style=\"fill-rule:evenodd;\"><rect/></svg>");
        const auto text = zeltra::SVG::toEmbeddableText (styled.get());

        EXPECT_TRUE (text.startsWith ("<svg width=\"24\" height=\"24\" viewBox=\"0 0 24 24\" style=\"fill-rule:evenodd;\">")) << text;
        EXPECT_FALSE (text.containsIgnoreCase ("xmlns"));
        EXPECT_TRUE (text.endsWith ("</svg>"));

        const auto unstyled = zeltra::SVG::parseDrawing ("<svg width=\"24\" version=\"1.1\"><rect/></svg>");
        EXPECT_EQ (zeltra::SVG::toEmbeddableText (unstyled.get()), "<svg width=\"24\"") << "without a style everything after version goes";
    }

    // The cases below use this picture wherever the image data itself should pass, so that only
    // the width and height decide.
    const juce::String onePixelPNG { "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==" };

    // The CRC-32 that PNG uses, worked out bit by bit. Without a matching checksum a reader could
    // turn the header down as damaged, and the size it declares would never be tested.
    juce::uint32 crc32 (const juce::uint8* bytes, size_t size)
    {
        // The sum starts with all bits set and is inverted at the end, as the PNG format requires.
        juce::uint32 crc = 0xffffffffu;
        for (size_t i = 0; i < size; ++i)
        {
            crc ^= bytes[i];
            // Subtracting the lowest bit from 0 gives a mask of all ones or all zeros, so the
            // polynomial is mixed in only when the bit shifted out is 1.
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    }

    // The start of a PNG whose header chunk (checksum and all) declares the size; no pixels follow.
    juce::String pngClaiming (juce::uint32 width, juce::uint32 height)
    {
        juce::MemoryOutputStream png;
        png.write ("\x89PNG\r\n\x1a\n", 8);
        // The array holds the chunk's type as well as its data because the checksum covers both.
        // The sizes are written high byte first.
        const juce::uint8 chunk[] = { 'I', 'H', 'D', 'R', (juce::uint8) (width >> 24), (juce::uint8) (width >> 16), (juce::uint8) (width >> 8), (juce::uint8) width, (juce::uint8) (height >> 24), (juce::uint8) (height >> 16), (juce::uint8) (height >> 8), (juce::uint8) height, 8, 6, 0, 0, 0 };
        // The length counts the data alone: 4 bytes of width, 4 of height and 5 more make 13,
        // while the array is 17 bytes long with the type.
        png.writeIntBigEndian (13);
        png.write (chunk, sizeof (chunk));
        png.writeIntBigEndian ((int) crc32 (chunk, sizeof (chunk)));
        return "data:image/png;base64," + juce::Base64::toBase64 (png.getData(), png.getDataSize());
    }

    juce::String gifClaiming (int width, int height)
    {
        // GIF stores sizes low byte first, so 65535 becomes 0xff 0xff for each side. The link
        // calls this a PNG, so the declared type does not match the bytes.
        const juce::uint8 gif[] = { 'G', 'I', 'F', '8', '9', 'a', (juce::uint8) width, (juce::uint8) (width >> 8), (juce::uint8) height, (juce::uint8) (height >> 8), 0, 0, 0, ';' };
        return "data:image/png;base64," + juce::Base64::toBase64 (gif, sizeof (gif));
    }

    juce::String jpegClaiming (int width, int height)
    {
        // JPEG gives the height before the width, both high byte first: 60000 is 0xea60 and
        // becomes 0xea, 0x60. The size stands in the 0xc0 segment, behind a short 0xe0 segment
        // that has to be stepped over.
        const juce::uint8 jpeg[] = { 0xff, 0xd8, 0xff, 0xe0, 0, 4, 'J', 'F', 0xff, 0xc0, 0, 11, 8, (juce::uint8) (height >> 8), (juce::uint8) height, (juce::uint8) (width >> 8), (juce::uint8) width, 1, 1, 0x11, 0, 0xff, 0xd9 };
        return "data:image/jpeg;base64," + juce::Base64::toBase64 (jpeg, sizeof (jpeg));
    }

    // An image the drawable parser would allocate in full: what it claims, or what it is scaled to.
    struct ImageCase
    {
        // Also becomes the end of the test's name, so it must be unique and made up of letters,
        // digits and underscores.
        const char* name;
        // Pasted into the image element as it stands, so it holds the link and, if wanted, a width
        // and height.
        juce::String attributes;
        // Whether the image element should still be in the parsed tree. The drawing around it is
        // accepted in both cases.
        bool kept;
    };

    // GoogleTest finds this overload by the argument's type and prints the name in place of the
    // object's raw bytes.
    void PrintTo (const ImageCase& c, std::ostream* os) { *os << c.name; }

    class DrawingImages : public ::testing::TestWithParam<ImageCase>
    {};

    TEST_P (DrawingImages, AreKeptOnlyAtABoundedSize)
    {
        const auto& c = GetParam();
        const auto text = "<svg xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"10\" height=\"10\"><rect width=\"1\" height=\"1\"/><image " + c.attributes + "/></svg>";

        const auto svg = zeltra::SVG::parseDrawing (text);
        ASSERT_NE (svg, nullptr);
        // A refused image is taken out of the tree while the rest stays, so the drawable below
        // must exist in both cases.
        EXPECT_EQ (svg->getChildByName ("image") != nullptr, c.kept);

        const auto drawable = zeltra::SVG::createDrawable (text.toRawUTF8());
        ASSERT_NE (drawable, nullptr);
        // This copy comes from JUCE's own parser, so its images reach draw() as they were written.
        // Nothing is expected of the pixels; the call just has to come back without trying to
        // build the huge image.
        const auto own = juce::parseXML (text);
        paint ([&own] (juce::Graphics& g) { zeltra::SVG::draw (g, *own, { 0, 0, 100, 100 }); });
    }

    // The cases mark both ends of the range. A side of 4096 is kept, while 100000, a negative
    // width and 1e40, which is too large for a float, are not. The size a picture claims counts by
    // itself, so asking for it at 10 × 10 does not save one that claims 100000.
    INSTANTIATE_TEST_SUITE_P (SVG,
                              DrawingImages,
                              ::testing::Values (ImageCase { "SmallPicture", "width=\"10\" height=\"10\" xlink:href=\"" + onePixelPNG + "\"", true },
                                                 ImageCase { "PictureAtItsOwnSize", "xlink:href=\"" + onePixelPNG + "\"", true },
                                                 ImageCase { "LargestSide", "width=\"4096\" height=\"1\" xlink:href=\"" + onePixelPNG + "\"", true },
                                                 ImageCase { "ScaledTo100000", "width=\"100000\" height=\"100000\" xlink:href=\"" + onePixelPNG + "\"", false },
                                                 ImageCase { "ScaledToANumberTooLarge", "width=\"1e40\" height=\"1\" xlink:href=\"" + onePixelPNG + "\"", false },
                                                 ImageCase { "ScaledToNothing", "width=\"-5\" height=\"1\" xlink:href=\"" + onePixelPNG + "\"", false },
                                                 ImageCase { "PNGClaiming100000", "xlink:href=\"" + pngClaiming (100000, 100000) + "\"", false },
                                                 ImageCase { "PNGClaiming100000ScaledDown", "width=\"10\" height=\"10\" xlink:href=\"" + pngClaiming (100000, 100000) + "\"", false },
                                                 ImageCase { "GIFClaiming65535", "xlink:href=\"" + gifClaiming (65535, 65535) + "\"", false },
                                                 ImageCase { "JPEGClaiming60000", "xlink:href=\"" + jpegClaiming (60000, 60000) + "\"", false },
                                                 ImageCase { "UnknownPicture", "xlink:href=\"data:image/png;base64,AAAA\"", false }),
                              [] (const auto& info) { return std::string (info.param.name); });

    struct ReadCase
    {
        const char* name;
        juce::String text;
        // Whether parseDrawing() should return a tree, and not null, for the text.
        bool accepted;
    };

    class DrawingsFromOutside : public ::testing::TestWithParam<ReadCase>
    {};

    TEST_P (DrawingsFromOutside, AreReadOnlyWhenPlain)
    {
        const auto& c = GetParam();
        EXPECT_EQ (zeltra::SVG::parseDrawing (c.text) != nullptr, c.accepted);
    }

    // A document type that just names a public identifier is common in exported drawings and
    // passes. One that declares entities, comes twice or never ends is refused. The last case
    // nests 100000 groups, which code that walks the tree by recursion could not follow without
    // using up the stack.
    INSTANTIATE_TEST_SUITE_P (SVG, DrawingsFromOutside, ::testing::Values (ReadCase { "Plain", "<svg><rect/></svg>", true }, ReadCase { "PublicDocumentType", "<?xml version=\"1.0\"?>\n<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n<svg/>", true }, ReadCase { "InternalSubset", "<!DOCTYPE svg [<!ENTITY a \"aaaa\">]><svg>&a;</svg>", false }, ReadCase { "SystemEntity", "<!DOCTYPE svg SYSTEM \"file:///etc/passwd\"><!ENTITY x SYSTEM \"/etc/passwd\"><svg/>", false }, ReadCase { "TwoDocumentTypes", "<!DOCTYPE svg><!DOCTYPE svg><svg/>", false }, ReadCase { "Unterminated", "<!DOCTYPE svg", false }, ReadCase { "DeeplyNested", juce::String::repeatedString ("<g>", 100000) + juce::String::repeatedString ("</g>", 100000), false }), [] (const auto& info) { return std::string (info.param.name); });

    // References the drawable parser follows by recursion: a cycle never ends, a long chain or one that
    // multiplies would take the host's stack or time. Each accepted drawing must also build.
    struct ReferenceCase
    {
        const char* name;
        // Placed inside an svg element that already declares the xlink prefix, so the body can use
        // it freely.
        juce::String body;
        bool accepted;
    };

    void PrintTo (const ReferenceCase& c, std::ostream* os) { *os << c.name; }

    class DrawingReferences : public ::testing::TestWithParam<ReferenceCase>
    {};

    // Builds a rectangle u0 and then uses that each point to the one before. For length 3 the
    // drawing's own use leads to u3, u2, u1 and at last u0, so there is always one link more than
    // the length says.
    juce::String useChain (int length)
    {
        juce::String body ("<defs><rect id=\"u0\" width=\"5\" height=\"5\"/>");
        for (int i = 1; i <= length; ++i)
            body << "<use id=\"u" << i << "\" xlink:href=\"#u" << (i - 1) << "\"/>";
        return body + "</defs><use xlink:href=\"#u" + juce::String (length) + "\"/>";
    }

    // Every level uses the one below ten times: a million elements from a few hundred bytes.
    juce::String useFanOut (int levels)
    {
        // The chain is only as deep as the number of levels; the cost lies in the product. With 2
        // levels, g2 uses g1 ten times and g1 uses g0 ten times, which already makes 100
        // rectangles, and 6 levels make 10 to the power of 6.
        juce::String body ("<defs><rect id=\"g0\" width=\"1\" height=\"1\"/>");
        for (int level = 1; level <= levels; ++level)
        {
            body << "<g id=\"g" << level << "\">";
            for (int i = 0; i < 10; ++i)
                body << "<use xlink:href=\"#g" << (level - 1) << "\"/>";
            body << "</g>";
        }
        return body + "</defs><use xlink:href=\"#g" + juce::String (levels) + "\"/>";
    }

    TEST_P (DrawingReferences, FormNoCycleAndNoLongChain)
    {
        const auto& c = GetParam();
        const auto text = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"10\" height=\"10\">" + c.body + "</svg>";

        // Both ways in must agree, so a drawing cannot be refused as a tree and yet be built as a
        // drawable.
        EXPECT_EQ (zeltra::SVG::parseDrawing (text) != nullptr, c.accepted);
        EXPECT_EQ (zeltra::SVG::createDrawable (text.toRawUTF8()) != nullptr, c.accepted);

        // Parsed by other means and drawn: refused the same way, drawing nothing.
        const auto own = juce::parseXML (text);
        // The text is well-formed XML even in the refused cases, so the refusal must come from the
        // references and not from a syntax error.
        ASSERT_NE (own, nullptr);
        const auto image = paint ([&own] (juce::Graphics& g) { zeltra::SVG::draw (g, *own, { 0, 0, 100, 100 }); });
        // Only refused drawings are checked for an empty centre; an accepted one has merely to
        // finish drawing.
        if (! c.accepted)
        {
            EXPECT_EQ (image.getPixelAt (50, 50).getAlpha(), 0);
        }
    }

    // The cycles run through different routes: a use element, a clip-path attribute, a clip
    // inherited from a surrounding group, a style list with blanks inside url(), and a class rule.
    // A check that knew only some of these would miss the others. The long chain goes past the
    // limit by two, so it is refused whether or not the last use is counted.
    INSTANTIATE_TEST_SUITE_P (
        SVG,
        DrawingReferences,
        ::testing::Values (
            ReferenceCase { "Plain", "<rect width=\"10\" height=\"10\"/>", true },
            ReferenceCase { "ShortUseChain", useChain (3), true },
            ReferenceCase { "GradientFillAndClip",
                            "<defs><linearGradient id=\"f\" xlink:href=\"#s\"/><linearGradient id=\"s\"><stop offset=\"0\"/></linearGradient>"
                            "<clipPath id=\"c\"><rect width=\"5\" height=\"5\"/></clipPath></defs>"
                            "<rect width=\"10\" height=\"10\" fill=\"url(#f)\" style=\"clip-path: url(#c)\"/>",
                            true },
            ReferenceCase { "UseOfItself", "<use id=\"u\" xlink:href=\"#u\"/>", false },
            ReferenceCase { "UsesOfEachOther", "<use id=\"a\" xlink:href=\"#b\"/><use id=\"b\" xlink:href=\"#a\"/>", false },
            ReferenceCase { "ClipInsideItsOwnClipPath", "<clipPath id=\"c\"><g><rect width=\"1\" height=\"1\" clip-path=\"url(#c)\"/></g></clipPath><rect width=\"5\" height=\"5\" clip-path=\"url(#c)\"/>", false },
            ReferenceCase { "ClipInheritedByItsOwnClipPath", "<g clip-path=\"url(#c)\"><clipPath id=\"c\"><g><rect width=\"1\" height=\"1\"/></g></clipPath><rect width=\"5\" height=\"5\"/></g>", false },
            ReferenceCase { "ClipInAStyleList", "<clipPath id=\"c\"><g><rect width=\"1\" height=\"1\" style=\"fill:red; clip-path:url( #c )\"/></g></clipPath><rect width=\"5\" height=\"5\" clip-path=\"url(#c)\"/>", false },
            ReferenceCase { "ClipInAClassStyle", "<style>.k { clip-path: url(#c) }</style><clipPath id=\"c\"><g><rect class=\"k\" width=\"1\" height=\"1\"/></g></clipPath><rect class=\"k\" width=\"5\" height=\"5\"/>", false },
            ReferenceCase { "LongUseChain", useChain (zeltra::SVG::maximumReferenceChain + 2), false },
            ReferenceCase { "UsesThatMultiply", useFanOut (6), false }),
        [] (const auto& info) { return std::string (info.param.name); });

    TEST (SVGDrawing, ImageLinksToFilesAreDropped)
    {
        // The first image sits inside a group, so the search has to go below the top level, and it
        // carries both spellings of the link.
        const auto svg = zeltra::SVG::parseDrawing ("<svg xmlns:xlink=\"http://www.w3.org/1999/xlink\"><g><image xlink:href=\"/etc/passwd\" href=\"x.png\"/></g>"
                                                    "<image xlink:href=\""
                                                    + onePixelPNG + "\"/><use xlink:href=\"#a\"/></svg>");
        ASSERT_NE (svg, nullptr);

        // The image element itself stays in its place and loses just its links, so the positions
        // of the other children do not shift.
        const auto* linked = svg->getChildElement (0)->getChildElement (0);
        EXPECT_FALSE (linked->hasAttribute ("xlink:href"));
        EXPECT_FALSE (linked->hasAttribute ("href"));
        EXPECT_EQ (svg->getChildElement (1)->getStringAttribute ("xlink:href"), onePixelPNG);
        EXPECT_EQ (svg->getChildElement (2)->getStringAttribute ("xlink:href"), "#a") << "references inside the drawing stay";

        // The same for an element the caller parsed itself.
        juce::XmlElement own ("svg");
        // The prefix is in capitals here, so it is not the exact lower-case form and the link
        // goes.
        own.createNewChildElement ("image")->setAttribute ("xlink:href", "DATA:x");
        zeltra::SVG::removeExternalImageLinks (own);
        EXPECT_FALSE (own.getChildElement (0)->hasAttribute ("xlink:href")) << "only the exact prefix the parser trusts stays";
    }

    TEST_F (TemporaryHome, DrawingFilesDrawCentredOrNotAtAll)
    {
        const auto file = root.getChildFile ("frame.svg");
        ASSERT_TRUE (file.replaceWithText (frame));

        // Fitted and centred into a wide area: the 50 × 50 drawing sits between x 25 and 75.
        const auto image = paint ([&] (juce::Graphics& g) { zeltra::SVG::draw (g, file, { 0, 0, 100, 50 }); });
        // Scaled by 0.5, the drawing leaves 25 pixels free on each side. Pixel (30, 5) maps back
        // to about (10, 10), which lies between the two squares and is painted; x = 20 and x = 80
        // fall into the empty margins.
        EXPECT_EQ (image.getPixelAt (30, 5).getAlpha(), 255);
        EXPECT_EQ (image.getPixelAt (20, 5).getAlpha(), 0);
        EXPECT_EQ (image.getPixelAt (80, 5).getAlpha(), 0);

        // The parsed tree is a temporary that lives until draw() returns, so the reference passed
        // to it stays valid.
        const auto fromElement = paint ([&] (juce::Graphics& g) { zeltra::SVG::draw (g, *zeltra::SVG::parseDrawing (frame), { 0, 0, 100, 50 }); });
        EXPECT_EQ (fromElement.getPixelAt (30, 5).getAlpha(), 255);

        const auto huge = root.getChildFile ("huge.svg");
        // The blanks alone fill the maximum size, so the tags around them push the file over it.
        // Apart from its length the text is an ordinary drawing.
        ASSERT_TRUE (huge.replaceWithText ("<svg>" + juce::String::repeatedString (" ", (int) zeltra::File::maximumDocumentSize) + "<rect width=\"9\" height=\"9\"/></svg>"));
        const auto hostile = root.getChildFile ("entity.svg");
        // The entity is declared but never used; the declaration alone is enough for the refusal.
        ASSERT_TRUE (hostile.replaceWithText ("<!DOCTYPE svg [<!ENTITY a \"b\">]><svg width=\"9\" height=\"9\"><rect width=\"9\" height=\"9\"/></svg>"));

        // root is a folder and not a file, and it must be refused like the missing and the
        // oversized drawing.
        for (const auto& unreadable : { root.getChildFile ("missing.svg"), huge, hostile, root })
        {
            EXPECT_EQ (zeltra::SVG::readDrawing (unreadable), nullptr) << unreadable.getFileName();
            const auto blank = paint ([&] (juce::Graphics& g) { zeltra::SVG::draw (g, unreadable, { 0, 0, 100, 100 }); });
            // The reader's null must end in an untouched image. If the drawing with the entity
            // were accepted, its 9 × 9 rectangle, fitted to the whole area, would cover this
            // pixel.
            EXPECT_EQ (blank.getPixelAt (5, 5).getAlpha(), 0);
        }
    }
} // namespace
