#include <ZeltraFontData.h>

#if JUCE_LINUX || JUCE_BSD
    #include <sys/mman.h>
    #include <unistd.h>
#endif

namespace zeltra::Fonts
{
    namespace
    {
        // A typeface keeps a copy of its font file, so the bundle's pages of the file, read once for
        // that copy, would hold each font twice: they are given back to the system. They are read-only
        // pages of the bundle's file, so a later read finds the same bytes again.
        void releaseReadPages ([[maybe_unused]] const char* data, [[maybe_unused]] size_t size)
        {
#if JUCE_LINUX || JUCE_BSD
            const auto page = static_cast<std::uintptr_t> (::sysconf (_SC_PAGESIZE));
            const auto first = (reinterpret_cast<std::uintptr_t> (data) + page - 1) / page * page;
            const auto end = (reinterpret_cast<std::uintptr_t> (data) + size) / page * page;

            if (page > 0 && end > first)
                ::madvise (reinterpret_cast<void*> (first), end - first, MADV_DONTNEED);
#endif
        }

        juce::Typeface::Ptr makeTypeface (const char* data, int size)
        {
            if (data == nullptr || size <= 0)
                return {};

            auto typeface = juce::Typeface::createSystemTypefaceFor (
                juce::Span<const std::byte> (reinterpret_cast<const std::byte*> (data), static_cast<size_t> (size)));
            releaseReadPages (data, static_cast<size_t> (size));
            return typeface;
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
