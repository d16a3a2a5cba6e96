#pragma once

namespace zeltra::Graphics
{
    /** Software images whose larger pixel buffers lie in memory mapped for them alone.

        Editors keep their shared pictures for a while, and the process goes on making small blocks
        meanwhile. In malloc's heap a picture that goes leaves free space between blocks that are still
        in use, which the process then holds for good; pages of their own go back to the system the
        moment the picture goes. A buffer smaller than the type's minimum lies on the heap as a software
        image's does: a page of its own would mostly be waste, and mapping costs a few microseconds that
        a picture made at every opening would pay each time. Copies keep their original's minimum.

        Drawn into by JUCE's software renderer, like a software image, and read through
        `juce::Image::BitmapData` like any image. */
    class MappedImageType final : public juce::ImageType
    {
    public:
        /** For pictures kept across editors: only the smallest stay on the heap. */
        static constexpr std::size_t keptPictureMinimum = 16 * 1024;

        /** For a component's own picture, which goes with its editor while the next editor's takes its
            place on the heap at once: mapped from the size at which malloc would map it itself, which
            would make malloc keep more free space from then on. */
        static constexpr std::size_t ownPictureMinimum = 128 * 1024;

        explicit MappedImageType (std::size_t minimumMappedBytes = keptPictureMinimum) noexcept : minimum (minimumMappedBytes) {}

        juce::ImagePixelData::Ptr create (juce::Image::PixelFormat, int width, int height, bool shouldClearImage) const override;
        int getTypeID() const override;

    private:
        std::size_t minimum;
    };

    /** The type the product makes its software pictures in: mapped where the heap is glibc's, which
        keeps the free space between blocks; elsewhere JUCE's software images (the system heaps of
        Windows and macOS give large blocks back by themselves, and their renderers expect JUCE's own
        software images behind the pictures they upload). */
#if JUCE_LINUX || JUCE_BSD
    using PictureImageType = MappedImageType;
#else
    using PictureImageType = juce::SoftwareImageType;
#endif

    /** How many bytes of pixels mapped images hold now; any thread. */
    std::size_t getMappedPixelBytes() noexcept;
} // namespace zeltra::Graphics
