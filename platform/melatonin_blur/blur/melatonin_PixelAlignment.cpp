namespace melatonin
{
    namespace
    {
        // The software renderer does not say where its drawing lands on the device: its transform is
        // read from the renderer's state, which is protected, through a pointer to the member.
        struct SoftwareRendererTransform : juce::LowLevelGraphicsSoftwareRenderer
        {
            static std::optional<juce::AffineTransform> of (juce::LowLevelGraphicsContext& context)
            {
                auto* renderer = dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&context);

                if (renderer == nullptr)
                    return std::nullopt;

                constexpr auto stateStack = &SoftwareRendererTransform::stack;
                return (renderer->*stateStack)->transform.getTransform();
            }
        };

        constexpr float fractionSteps = 64.0f;
    } // namespace

    std::optional<juce::AffineTransform> getPixelAlignableTransform (juce::Graphics& g)
    {
        constexpr float tolerance = 1.0e-4f;
        const auto transform = SoftwareRendererTransform::of (g.getInternalContext());

        if (! transform.has_value() || transform->mat00 <= 0.0f || transform->mat11 <= 0.0f
            || std::abs (transform->mat01) > tolerance || std::abs (transform->mat10) > tolerance
            || std::abs (transform->mat00 - transform->mat11) > tolerance * transform->mat00)
            return std::nullopt;

        return transform;
    }

    juce::Point<float> getDevicePixelFraction (juce::Point<float> devicePosition)
    {
        const auto fraction = [] (float value) {
            const auto steps = std::round ((value - std::floor (value)) * fractionSteps);
            return steps >= fractionSteps ? 0.0f : steps / fractionSteps;
        };

        return { fraction (devicePosition.x), fraction (devicePosition.y) };
    }
} // namespace melatonin
