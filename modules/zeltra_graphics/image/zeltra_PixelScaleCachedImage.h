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

        /** Where a whole picture comes from when one is wanted, for a component whose pixels follow
            from a few values alone (an overlay): it gets the pixel scale, the type ID of the image the
            context prefers and a function that paints the component into a new picture, and returns a
            picture, typically from the shared store under a key of those values. Pictures from it are
            never drawn into: a stale part of one brings a whole one. */
        using PictureSource = std::function<std::shared_ptr<const Picture> (float scale, int imageTypeID, const std::function<Picture()>& paintPicture)>;
        void setPictureSource (PictureSource);

    private:
        void render (const juce::Rectangle<int>& bounds, bool imageIsClear);
        Picture paintWholePicture (juce::Rectangle<int> pixelBounds, juce::Image::PixelFormat, const juce::ImageType&);

        juce::Component& owner;
        juce::Image image; // the whole component, unless the picture came from the source
        Picture drawn; // what the blit draws: the image's drawing pixels, or the source's picture
        int imageTypeID = 0; // of the type the picture was made in, as the context preferred it
        juce::RectangleList<int> validArea;
        float scale = 0.0f;
        PictureSource source;
        bool sourced = false; // drawn came from the source, for sourcedBounds in sourcedFormat
        juce::Rectangle<int> sourcedBounds;
        juce::Image::PixelFormat sourcedFormat = juce::Image::ARGB;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PixelScaleCachedImage)
    };
} // namespace zeltra::Graphics
