#pragma once

namespace zeltra::Fonts
{
    /** One of the typefaces embedded in the library.

        The typefaces are made from the embedded font data on first use, once for the whole library,
        and live until it is unloaded; a name stands wherever a juce::Typeface::Ptr is expected. */
    class EmbeddedTypeface
    {
    public:
        enum class Face
        {
            openSansMedium,
            openSansRegular,
            openSansSemiBold,
            openSansBold,
            segment
        };

        constexpr explicit EmbeddedTypeface (Face faceToUse) noexcept : face (faceToUse) {}

        /** The typeface; null only when the embedded data could not be read. */
        juce::Typeface::Ptr get() const;

        operator juce::Typeface::Ptr() const { return get(); }

        juce::Typeface* operator->() const { return get().get(); }

    private:
        Face face;
    };

    inline constexpr EmbeddedTypeface OpenSansMedium { EmbeddedTypeface::Face::openSansMedium };
    inline constexpr EmbeddedTypeface OpenSansRegular { EmbeddedTypeface::Face::openSansRegular };
    inline constexpr EmbeddedTypeface OpenSansSemiBold { EmbeddedTypeface::Face::openSansSemiBold };
    inline constexpr EmbeddedTypeface OpenSansBold { EmbeddedTypeface::Face::openSansBold };

    /** A seven-segment display face (family "Segment"). */
    inline constexpr EmbeddedTypeface Segment { EmbeddedTypeface::Face::segment };
} // namespace zeltra::Fonts
