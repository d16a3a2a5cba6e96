#pragma once

namespace zeltra::Graphics
{
    /** The kind of image that a context draws back fastest: JUCE's own choice where the context
        states one, else a software image for JUCE's software renderer and the platform's native
        image (Direct2D, CoreGraphics) for any other context. */
    std::unique_ptr<juce::ImageType> getPreferredImageType (juce::LowLevelGraphicsContext&);

    /** A component's picture kept at the pixel density of the context that draws it, so that it goes
        back as a plain blit where JUCE's own buffer is resampled under a fractional scale. The picture
        lands on the whole device pixel nearest to the component's place, at most half a pixel from
        where painting it directly would put it. Invalidated like JUCE's buffer: by the component's own
        repaints, never by those of other components.

        The picture is made in the image type the context prefers, and made again whenever it is gone
        (released, or never made) or the context prefers another type than the one it was made in, as a
        renderer does whose device was lost. Under a context that stretches or turns, the picture goes
        back unsmoothed. Message thread only. */
    class PixelScaleCachedImage final : public juce::CachedComponentImage
    {
    public:
        explicit PixelScaleCachedImage (juce::Component& owner) noexcept;

        void paint (juce::Graphics&) override;
        bool invalidateAll() override;
        bool invalidate (const juce::Rectangle<int>& area) override;
        void releaseResources() override;

    private:
        void render (const juce::Rectangle<int>& bounds, bool imageIsClear);

        juce::Component& owner;
        juce::Image image;
        int imageTypeID = 0; // of the type the picture was made in, as the context preferred it
        juce::RectangleList<int> validArea;
        float scale = 0.0f;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PixelScaleCachedImage)
    };
} // namespace zeltra::Graphics
