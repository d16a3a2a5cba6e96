// Paints the rotary marker shapes, their scale numbers and the polygon outlines in both appearances.
// With VARO_REFERENCE_IMAGES set to a folder the pictures are written there as PNGs for a person to
// look at; without it the test only checks that each picture shows something.
#include "PaintedImage.h"

#include <zeltra_font/zeltra_font.h>
#include <zeltra_graphics/zeltra_graphics.h>

#include <functional>
#include <memory>

namespace
{
    using namespace zeltra::Graphics::Rotary;

    // One colour scheme; its name goes into the picture names and the failure messages.
    struct Appearance
    {
        juce::String name;
        // Backgrounds are opaque, so untouched pixels read back exactly as the background and can
        // be compared without a tolerance.
        juce::Colour background, marks, numbers, knob;
    };

    const std::vector<Appearance> appearances {
        { "light", juce::Colour (0xffe6e6e6), juce::Colour (0xff262626), juce::Colour (0xff5424a1), juce::Colour (0xffcccccc) },
        { "dark", juce::Colour (0xff1a1a1a), juce::Colour (0xffe6e6e6), juce::Colour (0xffff7cbc), juce::Colour (0xff262626) },
    };

    using MakeShape = std::function<std::unique_ptr<Base> (juce::Rectangle<float> area, float proportion)>;

    // Pairs a name with a factory. A shape takes its area and proportion on construction, so each
    // cell needs a new one, and the factory hides the differing constructor arguments behind the
    // common base.
    struct Shape
    {
        const char* name;
        MakeShape make;
    };

    // Every shape in its rectangle form, eleven main marks over a sweep of up to ±135°.
    const std::vector<Shape> shapes {
        { "arc", [] (auto area, auto p) { return std::make_unique<Arc> (area, p, 8.0f, 135.0f); } },
        { "dash", [] (auto area, auto p) { return std::make_unique<Dash> (area, p, 8.0f, 7, 0.4f, 135.0f); } },
        { "line", [] (auto area, auto p) { return std::make_unique<Line> (area, p, 11, 10.0f, 2.0f, 1, false, 135.0f); } },
        { "line-sub", [] (auto area, auto p) { return std::make_unique<LineSub> (area, p, 11, 4, 10.0f, 2.0f, 0.5f, 0.5f, 1, true, 135.0f); } },
        { "dot", [] (auto area, auto p) { return std::make_unique<Dot> (area, p, 11, 6.0f, 6.0f, 135.0f); } },
        { "dot-sub", [] (auto area, auto p) { return std::make_unique<DotSub> (area, p, 11, 2, 6.0f, 6.0f, 0.5f, 135.0f); } },
        { "polygon", [] (auto area, auto p) { return std::make_unique<Polygon> (area, p, 11, 4.0f, 3, 6.0f, 0.0f, 135.0f); } },
        { "polygon-sub", [] (auto area, auto p) { return std::make_unique<PolygonSub> (area, p, 11, 2, 4.0f, 4, 6.0f, 0.5f, false, 0.0f, 135.0f); } },
    };

    // Side of a square cell in pixels; columns are proportions, rows are the variants with and
    // without numbers.
    constexpr int cell = 200;
    const std::vector<float> proportions { 0.25f, 0.6f, 1.0f };
    // Eleven entries, matching both the eleven main marks and the count passed to drawNumbers;
    // keep the three in step.
    const juce::StringArray labels { "0,1", "1,1", "2,1", "3,1", "4,1", "5,1", "6,1", "7,1", "8,1", "9,1", "10,1,1,MAX" };

    // Stops at the first pixel that differs from the background. The comparison is exact, so even
    // a faint antialiased edge counts, and an empty area gives false.
    bool showsSomething (const juce::Image& image, juce::Rectangle<int> area, juce::Colour background)
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y) != background)
                    return true;

        return false;
    }

    // Both images are read at the same coordinates, so they must share one layout for the count to
    // mean anything.
    int countChanged (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
    {
        int count = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;

        return count;
    }

    /** One shape at a proportion in a cell, on a knob for scale, with or without its numbers. */
    void paintCell (juce::Graphics& g, const Appearance& appearance, const Shape& shape, juce::Rectangle<int> bounds, float proportion, bool withNumbers)
    {
        // Takes 40 pixels off each side of the cell, leaving 120 by 120 in the middle and room
        // around it for the numbers.
        const auto area = bounds.toFloat().reduced (40.0f);
        auto marks = shape.make (area, proportion);

        // The knob is painted first so that the marks lie on top of it. Its diameter is 0.6 × 120
        // = 72 pixels.
        g.setColour (appearance.knob);
        g.fillEllipse (juce::Rectangle<float> (area.getWidth() * 0.6f, area.getHeight() * 0.6f).withCentre (area.getCentre()));

        // The colour is set just before drawing because draw takes only the graphics context, not
        // a colour.
        g.setColour (appearance.marks);
        marks->draw (g);

        if (withNumbers)
        {
            // The colour changes only after the marks are drawn, so that it affects nothing but
            // the numbers.
            g.setColour (appearance.numbers);
            g.setFont (juce::FontOptions (zeltra::Fonts::OpenSansSemiBold).withHeight (11.0f));
            marks->drawNumbers (g, labels, 11, 4.0f, 0.0f, false);
        }
    }

    TEST (ReferenceImagesOfRotaryShapes, EveryShapeAtAFewValuesWithAndWithoutNumbers)
    {
        for (const auto& appearance : appearances)
        {
            // Three proportions of 200 pixels make 600.
            const auto width = cell * static_cast<int> (proportions.size());
            // Stacks the pictures of all eight shapes, 400 pixels each, into one of 3200. The
            // software image type keeps the pixels in ordinary memory.
            juce::Image sheet (juce::Image::ARGB, width, cell * 2 * static_cast<int> (shapes.size()), true, juce::SoftwareImageType());
            juce::Graphics sheetGraphics (sheet);
            sheetGraphics.fillAll (appearance.background);

            for (size_t row = 0; row < shapes.size(); ++row)
            {
                const auto& shape = shapes[row];
                juce::Image image (juce::Image::ARGB, width, cell * 2, true, juce::SoftwareImageType());
                // A second picture with the same layout whose lower row has no numbers, so a
                // comparison with the first isolates what the numbers add.
                juce::Image plainTwice (juce::Image::ARGB, width, cell * 2, true, juce::SoftwareImageType());
                {
                    // The contexts live in an inner block, so painting has ended before the pixels
                    // are read and the picture is copied.
                    juce::Graphics g (image), plain (plainTwice);
                    g.fillAll (appearance.background);
                    plain.fillAll (appearance.background);

                    for (size_t column = 0; column < proportions.size(); ++column)
                        for (const auto withNumbers : { false, true })
                        {
                            // Cells without numbers go into the upper row at y = 0, those with
                            // numbers into the lower at y = 200.
                            const auto bounds = juce::Rectangle<int> (static_cast<int> (column) * cell, withNumbers ? cell : 0, cell, cell);
                            paintCell (g, appearance, shape, bounds, proportions[column], withNumbers);
                            // Same bounds and proportion with numbers forced off; any other
                            // difference between the two calls would count as numbers below.
                            paintCell (plain, appearance, shape, bounds, proportions[column], false);
                        }
                }

                for (size_t column = 0; column < proportions.size(); ++column)
                {
                    // The upper cell is checked against the background. Moved down by 200, the
                    // same rectangle covers the numbered cell, where more than 50 of its 40000
                    // pixels have to differ from the plain picture.
                    const auto plainCell = juce::Rectangle<int> (static_cast<int> (column) * cell, 0, cell, cell);
                    EXPECT_TRUE (showsSomething (image, plainCell, appearance.background)) << appearance.name << " " << shape.name << " " << proportions[column];

                    // The numbers show beside the marks.
                    EXPECT_GT (countChanged (image, plainTwice, plainCell.translated (0, cell)), 50) << appearance.name << " " << shape.name << " " << proportions[column];
                }

                varo::test::writeReferenceImage (image, "rotary-" + appearance.name + "-" + shape.name);
                // Each picture is 400 pixels high, so row 2, for example, starts at y = 800.
                sheetGraphics.drawImageAt (image, 0, cell * 2 * static_cast<int> (row));
            }

            varo::test::writeReferenceImage (sheet, "rotary-" + appearance.name + "-all-shapes");
        }
    }

    TEST (ReferenceImagesOfRotaryShapes, PolygonOutlinesOpenAndClosed)
    {
        // Includes four, which follows the corners of its area, among counts that sit on a circle.
        const std::vector<int> sides { 3, 4, 5, 6, 7 };
        constexpr int side = 120;

        for (const auto& appearance : appearances)
        {
            // Five columns of 120 pixels by two rows gives 600 by 240.
            juce::Image image (juce::Image::ARGB, side * static_cast<int> (sides.size()), side * 2, true, juce::SoftwareImageType());
            {
                // Closed off in its own block so that drawing is finished before the checks read
                // the image.
                juce::Graphics g (image);
                g.fillAll (appearance.background);

                for (size_t i = 0; i < sides.size(); ++i)
                {
                    // The column's left edge: 0, 120, 240 and so on. The multiplication is done in
                    // integers before the conversion to float.
                    const auto x = static_cast<float> (static_cast<int> (i) * side);

                    // Closed in the marks' colour, and open, turned by 30° and half transparent, below.
                    zeltra::Graphics::fillPolygonOutline (g, appearance.marks, { x + 15.0f, 25.0f, 90.0f, 70.0f }, sides[i], true, 0.0f, 3.0f, 1.0f);
                    // Starts at y = 120 + 15 = 135, so the 90 pixel square keeps a margin of 15
                    // inside its lower cell.
                    zeltra::Graphics::fillPolygonOutline (g, appearance.numbers, { x + 15.0f, side + 15.0f, 90.0f, 90.0f }, sides[i], false, 30.0f, 4.0f, 0.5f);
                }
            }

            // Checks each cell separately, so one blank outline can't hide behind its neighbours;
            // the row values are the top edges 0 and 120.
            for (size_t i = 0; i < sides.size(); ++i)
                for (const auto row : { 0, side })
                    EXPECT_TRUE (showsSomething (image, { static_cast<int> (i) * side, row, side, side }, appearance.background)) << appearance.name << " " << sides[i];

            varo::test::writeReferenceImage (image, "polygon-" + appearance.name + "-outlines");
        }
    }
} // namespace
