#pragma once

namespace zeltra::Graphics
{
    /** A picture trimmed to the pixels it draws, and where its first pixel lies in the device pixels
        of what it was cut from: transparent borders cost a blend per pixel at every blit. */
    struct Picture
    {
        juce::Image image;
        juce::Point<int> origin;

        /** The drawing pixels of an image, and one transparent pixel around them (a renderer that
            samples extends the edge pixels), sharing the image's pixels; nothing when none draws. */
        static Picture trimmed (const juce::Image& whole);

        /** The same with pixels of its own, so that the whole image can go. */
        static Picture trimmedCopy (const juce::Image& whole);
    };

    inline std::size_t getPictureBytes (const Picture& picture) noexcept { return getPictureBytes (picture.image); }

    /** A single-channel mask in a colour, premultiplied, to be blitted like any picture where drawing
        the mask through a brush would clip to its alpha run by run. */
    juce::Image colourMask (const juce::Image& mask, juce::Colour);
} // namespace zeltra::Graphics
