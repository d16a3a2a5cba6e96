#include <ZeltraFontData.h>

namespace zeltra::Fonts
{
    namespace
    {
        juce::Typeface::Ptr makeTypeface (const char* data, int size)
        {
            if (data == nullptr || size <= 0)
                return {};

            return juce::Typeface::createSystemTypefaceFor (
                juce::Span<const std::byte> (reinterpret_cast<const std::byte*> (data), static_cast<size_t> (size)));
        }

        // Built lazily rather than at load time: on Windows, load-time code runs under the loader lock,
        // where the system's font services must not be called.
        const std::array<juce::Typeface::Ptr, 5>& getEmbeddedTypefaces()
        {
            static const std::array<juce::Typeface::Ptr, 5> typefaces {
                makeTypeface (ZeltraFontData::OpenSansMedium_ttf, ZeltraFontData::OpenSansMedium_ttfSize),
                makeTypeface (ZeltraFontData::OpenSansRegular_ttf, ZeltraFontData::OpenSansRegular_ttfSize),
                makeTypeface (ZeltraFontData::OpenSansSemiBold_ttf, ZeltraFontData::OpenSansSemiBold_ttfSize),
                makeTypeface (ZeltraFontData::OpenSansBold_ttf, ZeltraFontData::OpenSansBold_ttfSize),
                makeTypeface (ZeltraFontData::SegmentRegular_ttf, ZeltraFontData::SegmentRegular_ttfSize)
            };
            return typefaces;
        }
    } // namespace

    juce::Typeface::Ptr EmbeddedTypeface::get() const
    {
        return getEmbeddedTypefaces()[static_cast<size_t> (face)];
    }
} // namespace zeltra::Fonts
