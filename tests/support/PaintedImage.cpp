/*
 * Records drawing calls as they pass on to a software renderer, so that tests can check geometry
 * and brushes as well as pixels. The context keeps its own stack of transform, brush, opacity and
 * mask flag, which has to move in step with the renderer's state; each drawing method adds one
 * operation from the top entry and then forwards the call. paint() sets up the image and the
 * context, runs the drawing code and returns both results as a Painting. The remaining functions
 * compare or save such results.
 */
#include "PaintedImage.h"

namespace varo::test
{
    juce::Point<float> DrawOperation::getGradientStart() const
    {
        // The brush's own transform applies first, then the one in force when the operation was
        // recorded. A brush without a gradient gives the point (0, 0).
        return fill.gradient != nullptr ? fill.gradient->point1.transformedBy (fill.transform.followedBy (transform))
                                        : juce::Point<float> {};
    }

    juce::Point<float> DrawOperation::getGradientEnd() const
    {
        return fill.gradient != nullptr ? fill.gradient->point2.transformedBy (fill.transform.followedBy (transform))
                                        : juce::Point<float> {};
    }

    RecordingContext::RecordingContext (const juce::Image& target)
        : renderer (target)
    {
    }

    void RecordingContext::setOrigin (juce::Point<int> origin)
    {
        // The new offset goes in front of the existing transform, because it is given in the
        // current coordinates: under a scale of 2, an origin of (10, 5) takes (1, 1) to (11, 6)
        // and then to (22, 12).
        states.back().transform = juce::AffineTransform::translation (origin.toFloat()).followedBy (states.back().transform);
        renderer.setOrigin (origin);
    }

    void RecordingContext::addTransform (const juce::AffineTransform& t)
    {
        states.back().transform = t.followedBy (states.back().transform);
        renderer.addTransform (t);
    }

    void RecordingContext::clipToImageAlpha (const juce::Image& image, const juce::AffineTransform& t)
    {
        // The flag lasts until the matching restoreState(), and makes record() report fills as
        // images meanwhile.
        states.back().maskedByImage = true;
        renderer.clipToImageAlpha (image, t);
    }

    void RecordingContext::saveState()
    {
        states.push_back (states.back());
        renderer.saveState();
    }

    void RecordingContext::restoreState()
    {
        // The bottom entry stays, since every other method reads states.back(), which needs at
        // least one.
        if (states.size() > 1)
            states.pop_back();

        renderer.restoreState();
    }

    void RecordingContext::setFill (const juce::FillType& f)
    {
        states.back().fill = f;
        renderer.setFill (f);
    }

    void RecordingContext::setOpacity (float o)
    {
        // Kept apart from the brush; DrawOperation::getColour() multiplies the two, so a brush
        // alpha of 0.5 at opacity 0.5 reads as 0.25.
        states.back().opacity = o;
        renderer.setOpacity (o);
    }

    // Takes the path by value because it transforms it in place, first by the call's own transform
    // and then by the context's. The clip region is not applied, so an operation may reach beyond
    // what was painted. The thickness is stored as passed: a stroke of 3 under a scale of 2 is
    // recorded as 3.
    void RecordingContext::record (DrawOperation::Kind kind, juce::Path path, const juce::AffineTransform& pathTransform, float thickness)
    {
        const auto& state = states.back();
        path.applyTransform (pathTransform.followedBy (state.transform));

        DrawOperation op;
        op.kind = state.maskedByImage && kind == DrawOperation::Kind::fill ? DrawOperation::Kind::image : kind;
        op.path = std::move (path);
        op.fill = state.fill;
        op.transform = state.transform;
        op.thickness = thickness;
        op.opacity = state.opacity;
        // The font is the one piece of state read from the renderer, which saves and restores it
        // itself.
        op.font = renderer.getFont();
        operations.push_back (std::move (op));
    }

    void RecordingContext::fillAll()
    {
        juce::Path p;
        // The clip bounds come in the current coordinates, so record() can map them to pixels like
        // any other rectangle.
        p.addRectangle (renderer.getClipBounds());
        record (DrawOperation::Kind::fill, p, {});
        renderer.fillAll();
    }

    // The operation does not tell whether the fill replaced or blended with what was there.
    void RecordingContext::fillRect (const juce::Rectangle<int>& r, bool replaceExistingContents)
    {
        juce::Path p;
        p.addRectangle (r);
        record (DrawOperation::Kind::fill, p, {});
        renderer.fillRect (r, replaceExistingContents);
    }

    void RecordingContext::fillRect (const juce::Rectangle<float>& r)
    {
        juce::Path p;
        p.addRectangle (r);
        record (DrawOperation::Kind::fill, p, {});
        renderer.fillRect (r);
    }

    // The whole list becomes one operation whose bounds span all its rectangles; an empty list
    // still records one, with an empty path.
    void RecordingContext::fillRectList (const juce::RectangleList<float>& list)
    {
        juce::Path p;

        for (const auto& r : list)
            p.addRectangle (r);

        record (DrawOperation::Kind::fill, p, {});
        renderer.fillRectList (list);
    }

    void RecordingContext::fillPath (const juce::Path& path, const juce::AffineTransform& t)
    {
        record (DrawOperation::Kind::fill, path, t);
        renderer.fillPath (path, t);
    }

    void RecordingContext::drawRect (const juce::Rectangle<float>& r, float lineThickness)
    {
        juce::Path p;
        p.addRectangle (r);
        record (DrawOperation::Kind::stroke, p, {}, lineThickness);
        renderer.drawRect (r, lineThickness);
    }

    void RecordingContext::strokePath (const juce::Path& path, const juce::PathStrokeType& type, const juce::AffineTransform& t)
    {
        // Of the stroke type only the thickness is kept, not the joints or end caps.
        record (DrawOperation::Kind::stroke, path, t, type.getStrokeThickness());
        renderer.strokePath (path, type, t);
    }

    void RecordingContext::drawImage (const juce::Image& image, const juce::AffineTransform& t)
    {
        juce::Path p;
        // The image's area starts at (0, 0) and t places it. The recorded brush is whatever was
        // set before, not the image.
        p.addRectangle (image.getBounds());
        record (DrawOperation::Kind::image, p, t);
        renderer.drawImage (image, t);
    }

    void RecordingContext::drawLine (const juce::Line<float>& line)
    {
        juce::Path p;
        p.startNewSubPath (line.getStart());
        p.lineTo (line.getEnd());
        record (DrawOperation::Kind::stroke, p, {}, 1.0f);
        renderer.drawLine (line);
    }

    void RecordingContext::drawLineWithThickness (const juce::Line<float>& line, float lineThickness)
    {
        juce::Path p;
        p.startNewSubPath (line.getStart());
        p.lineTo (line.getEnd());
        record (DrawOperation::Kind::stroke, p, {}, lineThickness);
        renderer.drawLineWithThickness (line, lineThickness);
    }

    // Each glyph is recorded as a box 1 wide that stands on its baseline: at height 12, position
    // (3, 20) gives y from 8 to 20. The bounds thus show where glyphs start, not how far their ink
    // reaches.
    void RecordingContext::drawGlyphs (juce::Span<const uint16_t> glyphs, juce::Span<const juce::Point<float>> positions, const juce::AffineTransform& t)
    {
        juce::Path p;
        const auto height = renderer.getFont().getHeight();

        for (const auto& position : positions)
            p.addRectangle (position.x, position.y - height, 1.0f, height);

        record (DrawOperation::Kind::text, p, t);
        // Needs the operation that record() has just appended.
        operations.back().glyphCount = (int) glyphs.size();
        renderer.drawGlyphs (glyphs, positions, t);
    }

    void RecordingContext::drawRoundedRectangle (const juce::Rectangle<float>& r, float cornerSize, float lineThickness)
    {
        juce::Path p;
        p.addRoundedRectangle (r, cornerSize);
        record (DrawOperation::Kind::stroke, p, {}, lineThickness);
        // The renderer is a separate object, so whatever it calls on itself to draw this does not
        // come back here and is not recorded twice.
        renderer.drawRoundedRectangle (r, cornerSize, lineThickness);
    }

    void RecordingContext::fillRoundedRectangle (const juce::Rectangle<float>& r, float cornerSize)
    {
        juce::Path p;
        p.addRoundedRectangle (r, cornerSize);
        record (DrawOperation::Kind::fill, p, {});
        renderer.fillRoundedRectangle (r, cornerSize);
    }

    void RecordingContext::drawEllipse (const juce::Rectangle<float>& r, float lineThickness)
    {
        juce::Path p;
        p.addEllipse (r);
        record (DrawOperation::Kind::stroke, p, {}, lineThickness);
        renderer.drawEllipse (r, lineThickness);
    }

    void RecordingContext::fillEllipse (const juce::Rectangle<float>& r)
    {
        juce::Path p;
        p.addEllipse (r);
        record (DrawOperation::Kind::fill, p, {});
        renderer.fillEllipse (r);
    }

    std::vector<DrawOperation> Painting::ofKind (DrawOperation::Kind kind) const
    {
        std::vector<DrawOperation> found;

        for (const auto& op : operations)
            if (op.kind == kind)
                found.push_back (op);

        return found;
    }

    // The threshold is exclusive: 0 counts every pixel that is not fully transparent, 254 only
    // fully opaque ones. An area outside the image gives 0.
    int Painting::countOpaque (juce::Rectangle<int> area, int alphaAbove) const
    {
        int count = 0;
        area = area.getIntersection (image.getBounds());

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y).getAlpha() > alphaAbove)
                    ++count;

        return count;
    }

    Painting paint (int width, int height, const std::function<void (juce::Graphics&)>& draw, float scale)
    {
        Painting painting;
        // At least one pixel each way, so that an empty size still gives a valid image; 25 at a
        // scale of 1.25 becomes 31.
        painting.image = juce::Image (juce::Image::ARGB,
                                      juce::jmax (1, juce::roundToInt ((float) width * scale)),
                                      juce::jmax (1, juce::roundToInt ((float) height * scale)),
                                      true,
                                      juce::SoftwareImageType());
        {
            RecordingContext context (painting.image);
            juce::Graphics g (context);

            // Goes through the recording context, so recorded geometry is scaled too: at 2, the
            // rectangle (1, 2, 3, 4) is recorded as (2, 4, 6, 8).
            if (scale != 1.0f)
                g.addTransform (juce::AffineTransform::scale (scale));

            draw (g);
            // Must come after the drawing and before the context goes out of scope.
            painting.operations = std::move (context.operations);
        }
        return painting;
    }

    Painting paint (juce::Component& component, float scale)
    {
        // The true makes the component's own alpha level be ignored.
        return paint (
            component.getWidth(),
            component.getHeight(),
            [&component] (juce::Graphics& g) { component.paintEntireComponent (g, true); },
            scale);
    }

    ::testing::AssertionResult coloursNear (juce::Colour actual, juce::Colour expected, int tolerance)
    {
        const auto near = [tolerance] (juce::uint8 a, juce::uint8 b) { return std::abs ((int) a - (int) b) <= tolerance; };

        if (near (actual.getAlpha(), expected.getAlpha()) && near (actual.getRed(), expected.getRed())
            && near (actual.getGreen(), expected.getGreen()) && near (actual.getBlue(), expected.getBlue()))
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << "colour " << actual.toDisplayString (true) << " is not within "
                                             << tolerance << " of " << expected.toDisplayString (true);
    }

    ::testing::AssertionResult rectanglesNear (juce::Rectangle<float> actual, juce::Rectangle<float> expected, float tolerance)
    {
        const auto near = [tolerance] (float a, float b) { return std::abs (a - b) <= tolerance; };

        // Compares edges, not sizes, so with a tolerance of 0.01 the widths may differ by up to
        // 0.02.
        if (near (actual.getX(), expected.getX()) && near (actual.getY(), expected.getY())
            && near (actual.getRight(), expected.getRight()) && near (actual.getBottom(), expected.getBottom()))
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << "rectangle (" << actual.toString() << ") is not within " << tolerance
                                             << " of (" << expected.toString() << ")";
    }

    juce::File writeReferenceImage (const juce::Image& image, const juce::String& name)
    {
        const auto folder = juce::SystemStats::getEnvironmentVariable ("VARO_REFERENCE_IMAGES", {});

        if (folder.isEmpty())
            return {};

        // A relative folder is taken from the working directory, an absolute one as it is.
        const auto directory = juce::File::getCurrentWorkingDirectory().getChildFile (folder);
        directory.createDirectory();

        const auto file = directory.getChildFile (name + ".png");
        // FileOutputStream appends to an existing file, so an old image has to go first.
        file.deleteFile();

        juce::FileOutputStream stream (file);
        juce::PNGImageFormat png;

        if (! stream.openedOk() || ! png.writeImageToStream (image, stream))
            return {};

        return file;
    }
    int countDifferingPixels (const juce::Image& a, const juce::Image& b)
    {
        // Both images must have the same size, as the loops follow the first one's.
        auto differing = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                differing += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
        return differing;
    }
} // namespace varo::test
