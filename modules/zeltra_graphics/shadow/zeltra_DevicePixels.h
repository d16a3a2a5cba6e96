#pragma once

namespace zeltra::Graphics
{
    /** How a context's drawing falls on its device, read through public API alone: its physical pixel
    scale, and whether a picture made for its place on the device can be blitted as it stands.

    JUCE's software renderer blits an image whose transform comes to a whole-pixel translation without
    resampling, and at low resampling quality it rounds any other translation to the nearest pixel. Its
    origin is taken to sit on a whole device pixel, as it does inside a picture made at the device's
    scale (a component's cached image); drawn straight onto a context whose origin falls between pixels,
    a blitted picture lands at most half a device pixel from its exact place. Other contexts resample
    what they are given, so pictures are made for logical places there. */
    struct DevicePixels
    {
        float scale = 1.0f;
        bool blitsWholePixels = false;

        static DevicePixels of (juce::Graphics&);

        /** The part of a device pixel past the whole pixels at which a logical position falls, in steps
            of 1/64 pixel so that float noise does not tell apart pictures that would look the same; none
            in a context that resamples. */
        juce::Point<float> getFraction (juce::Point<int> logicalPosition) const noexcept;

        /** The size in device pixels of a picture of the logical size, made with the fraction. */
        juce::Point<int> getPictureSize (juce::Point<int> logicalSize, juce::Point<float> fraction) const noexcept;

        /** The transform from logical coordinates into a picture made for the logical position with the
            fraction, and its inverse, from the picture back to logical coordinates. */
        juce::AffineTransform toPicture (juce::Point<int> logicalPosition, juce::Point<float> fraction) const noexcept;
        juce::AffineTransform fromPicture (juce::Point<int> logicalPosition, juce::Point<float> fraction) const noexcept;

        /** Draws a premultiplied picture made for the logical position with the fraction, whole, at full
            opacity: blitted where the context blits, resampled elsewhere. */
        void drawPicture (juce::Graphics&, const juce::Image&, juce::Point<int> logicalPosition, juce::Point<float> fraction) const;
    };
} // namespace zeltra::Graphics
