/*
 * Lines pictures up with the device pixels they land on. The scale and kind of renderer are read
 * from the context, and a logical position then yields a sub-pixel fraction. That same position
 * and fraction must go into the size, the transform that makes the picture and the final draw, or
 * the picture lands shifted.
 */
namespace zeltra::Graphics
{
    DevicePixels DevicePixels::of (juce::Graphics& g)
    {
        auto& context = g.getInternalContext();
        // The floor of 0.01 keeps the division by scale in fromPicture finite.
        return { juce::jmax (0.01f, context.getPhysicalPixelScaleFactor()), dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&context) != nullptr };
    }

    juce::Point<float> DevicePixels::getFraction (juce::Point<int> logicalPosition) const noexcept
    {
        if (! blitsWholePixels)
            return {};

        constexpr auto steps = 64.0f;
        const auto fraction = [this] (int position) {
            const auto device = (float) position * scale;
            const auto inSteps = std::round ((device - std::floor (device)) * steps);
            // A remainder that rounds up to 64 steps wraps to 0, so the result stays below 1. At
            // scale 1.5, position 3 falls at 4.5, which gives 32 steps, or 0.5.
            return inSteps >= steps ? 0.0f : inSteps / steps;
        };

        return { fraction (logicalPosition.x), fraction (logicalPosition.y) };
    }

    juce::Point<int> DevicePixels::getPictureSize (juce::Point<int> logicalSize, juce::Point<float> fraction) const noexcept
    {
        // The fraction is added before rounding up to leave room for the shifted content: a width
        // of 10 at scale 1.5 with fraction 0.5 needs 16 pixels, not 15.
        return { juce::jmax (1, (int) std::ceil ((float) logicalSize.x * scale + fraction.x)),
                 juce::jmax (1, (int) std::ceil ((float) logicalSize.y * scale + fraction.y)) };
    }

    juce::AffineTransform DevicePixels::toPicture (juce::Point<int> logicalPosition, juce::Point<float> fraction) const noexcept
    {
        return juce::AffineTransform::translation (-logicalPosition.toFloat()).scaled (scale).translated (fraction);
    }

    juce::AffineTransform DevicePixels::fromPicture (juce::Point<int> logicalPosition, juce::Point<float> fraction) const noexcept
    {
        return juce::AffineTransform::scale (1.0f / scale).translated (logicalPosition.toFloat() - fraction / scale);
    }

    void DevicePixels::drawPicture (juce::Graphics& g, const juce::Image& picture, juce::Point<int> logicalPosition, juce::Point<float> fraction) const
    {
        const juce::Graphics::ScopedSaveState saved (g);
        g.setColour (juce::Colours::black);

        if (blitsWholePixels)
            g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);

        g.drawImageTransformed (picture, fromPicture (logicalPosition, fraction));
    }
} // namespace zeltra::Graphics
