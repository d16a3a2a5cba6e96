#pragma once

namespace melatonin
{
    /** A blurred copy of an image, kept while the same image is handed in again at the same scale.

    "The same image" is juce::Image's identity (shared pixel data), so a caller that keeps its image
    gets the cached result without another blur, and one that makes a new image gets a new blur. */
    class CachedBlur
    {
    public:
        explicit CachedBlur (int blurRadius);

        /** The blurred copy of the image; the image itself is never changed. An image drawn at scale
            pixels per logical pixel is blurred by the radius times the scale, so the blur looks the
            same at any display density. */
        juce::Image render (const juce::Image& source, float scale = 1.0f);

        int getRadius() const noexcept { return radius; }

        /** How often render has actually blurred, as opposed to returning the cached result. */
        int getBlurCount() const noexcept { return blurCount; }

    private:
        int radius;
        juce::Image lastSource, blurred;
        float lastScale = 0.0f;
        int blurCount = 0;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CachedBlur)
    };
} // namespace melatonin
