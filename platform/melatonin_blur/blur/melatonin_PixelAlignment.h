#pragma once

namespace melatonin
{
    /** The transform from a context's coordinates to its device pixels, when the context is JUCE's
    software renderer and the transform is a plain scale, the same both ways, and a translation. An
    image made at that scale and moved by the device pixel fraction of its corner then lands on whole
    pixels and is blitted without resampling; any other context gives none. */
    std::optional<juce::AffineTransform> getPixelAlignableTransform (juce::Graphics&);

    /** The part of a pixel by which a device position lies past the whole pixels, in steps of 1/64 pixel,
    so that float noise in a placement does not tell apart images that would look the same. */
    juce::Point<float> getDevicePixelFraction (juce::Point<float> devicePosition);
} // namespace melatonin
