#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace varo::test
{
    /** One drawing operation as it reached the graphics context, in the image's pixels. */
    struct DrawOperation
    {
        enum class Kind
        {
            fill,
            stroke,
            image, // an image, or a brush painted through an image's alpha (a shadow)
            text
        };

        Kind kind = Kind::fill;
        juce::Path path; // the filled or stroked outline, or the image's or glyphs' area
        juce::FillType fill; // the brush, in the drawing's own coordinates
        juce::AffineTransform transform; // from the drawing's coordinates to the image's
        float thickness = 0.0f; // of a stroke
        float opacity = 1.0f;
        juce::Font font { juce::FontOptions {} };
        int glyphCount = 0;

        juce::Rectangle<float> getBounds() const { return path.getBounds(); }
        juce::Colour getColour() const { return fill.colour.withMultipliedAlpha (opacity); }
        bool isGradient() const { return fill.isGradient(); }

        /** The gradient's end points in the image's pixels. */
        juce::Point<float> getGradientStart() const;
        juce::Point<float> getGradientEnd() const;
    };

    /** A graphics context that paints into a software image and records every fill, stroke, image and
    run of glyphs with its geometry after the context's transform, its brush and its font. */
    class RecordingContext : public juce::LowLevelGraphicsContext
    {
    public:
        explicit RecordingContext (const juce::Image& target);

        std::vector<DrawOperation> operations;

        bool isVectorDevice() const override { return false; }
        void setOrigin (juce::Point<int>) override;
        void addTransform (const juce::AffineTransform&) override;
        float getPhysicalPixelScaleFactor() const override { return renderer.getPhysicalPixelScaleFactor(); }
        bool clipToRectangle (const juce::Rectangle<int>& r) override { return renderer.clipToRectangle (r); }
        bool clipToRectangleList (const juce::RectangleList<int>& r) override { return renderer.clipToRectangleList (r); }
        void excludeClipRectangle (const juce::Rectangle<int>& r) override { renderer.excludeClipRectangle (r); }
        void clipToPath (const juce::Path& p, const juce::AffineTransform& t) override { renderer.clipToPath (p, t); }
        void clipToImageAlpha (const juce::Image& i, const juce::AffineTransform& t) override;
        bool clipRegionIntersects (const juce::Rectangle<int>& r) override { return renderer.clipRegionIntersects (r); }
        juce::Rectangle<int> getClipBounds() const override { return renderer.getClipBounds(); }
        bool isClipEmpty() const override { return renderer.isClipEmpty(); }
        void saveState() override;
        void restoreState() override;
        void beginTransparencyLayer (float opacity) override { renderer.beginTransparencyLayer (opacity); }
        void endTransparencyLayer() override { renderer.endTransparencyLayer(); }
        void setFill (const juce::FillType&) override;
        void setOpacity (float) override;
        void setInterpolationQuality (juce::Graphics::ResamplingQuality q) override { renderer.setInterpolationQuality (q); }
        void fillAll() override;
        void fillRect (const juce::Rectangle<int>&, bool replaceExistingContents) override;
        void fillRect (const juce::Rectangle<float>&) override;
        void fillRectList (const juce::RectangleList<float>&) override;
        void fillPath (const juce::Path&, const juce::AffineTransform&) override;
        void drawRect (const juce::Rectangle<float>&, float lineThickness) override;
        void strokePath (const juce::Path&, const juce::PathStrokeType&, const juce::AffineTransform&) override;
        void drawImage (const juce::Image&, const juce::AffineTransform&) override;
        void drawLine (const juce::Line<float>&) override;
        void drawLineWithThickness (const juce::Line<float>&, float lineThickness) override;
        void setFont (const juce::Font& f) override { renderer.setFont (f); }
        const juce::Font& getFont() override { return renderer.getFont(); }
        void drawGlyphs (juce::Span<const uint16_t>, juce::Span<const juce::Point<float>>, const juce::AffineTransform&) override;
        void drawRoundedRectangle (const juce::Rectangle<float>&, float cornerSize, float lineThickness) override;
        void fillRoundedRectangle (const juce::Rectangle<float>&, float cornerSize) override;
        void drawEllipse (const juce::Rectangle<float>&, float lineThickness) override;
        void fillEllipse (const juce::Rectangle<float>&) override;
        uint64_t getFrameId() const override { return renderer.getFrameId(); }

    private:
        struct State
        {
            juce::AffineTransform transform;
            juce::FillType fill;
            float opacity = 1.0f;
            bool maskedByImage = false; // fills then paint an image's alpha with the brush
        };

        void record (DrawOperation::Kind, juce::Path, const juce::AffineTransform& pathTransform, float thickness = 0.0f);

        juce::LowLevelGraphicsSoftwareRenderer renderer;
        std::vector<State> states { State {} };
    };

    /** What painting produced: the pixels and the operations that made them. */
    struct Painting
    {
        juce::Image image;
        std::vector<DrawOperation> operations;

        juce::Colour pixel (int x, int y) const { return image.getPixelAt (x, y); }

        std::vector<DrawOperation> ofKind (DrawOperation::Kind) const;

        /** The number of pixels, in the area, whose alpha is above the threshold. */
        int countOpaque (juce::Rectangle<int> area, int alphaAbove = 0) const;
    };

    /** Paints through a recording context into a cleared software ARGB image of the given logical size,
    scaled by scale to simulate a high-density display. */
    Painting paint (int width, int height, const std::function<void (juce::Graphics&)>& draw, float scale = 1.0f);

    /** Paints a component, with its children and its look-and-feel, as a window would. */
    Painting paint (juce::Component&, float scale = 1.0f);

    /** How many pixels of two images of one size differ at all. */
    int countDifferingPixels (const juce::Image&, const juce::Image&);

    /** Whether two colours differ by at most tolerance in each channel. */
    ::testing::AssertionResult coloursNear (juce::Colour actual, juce::Colour expected, int tolerance = 1);

    /** Whether two rectangles agree to within tolerance on every edge. */
    ::testing::AssertionResult rectanglesNear (juce::Rectangle<float> actual, juce::Rectangle<float> expected, float tolerance = 0.01f);

    /** Writes an image as PNG into the folder named by the environment variable VARO_REFERENCE_IMAGES,
    when it is set; returns the file written, or none. */
    juce::File writeReferenceImage (const juce::Image&, const juce::String& name);
} // namespace varo::test
