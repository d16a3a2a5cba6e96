#pragma once

namespace zeltra::Graphics
{
    /** The maker's logo. */
    class Logo
    {
    public:
        /** The logo's own shades for its three outlines. */
        static inline const std::vector<juce::Colour> default3 { juce::Colour (0xfff0552b),
                                                                 juce::Colour (0xffce3c28),
                                                                 juce::Colour (0xffae2924) };
    };
} // namespace zeltra::Graphics
