/*
 * Stores the pixels of JUCE images in anonymous memory mappings on Linux and BSD when they reach a
 * minimum byte count, and in a heap block otherwise. The image type creates the pixel data, which
 * picks its storage once, on construction, and keeps it for life. Drawing and bitmap access then
 * work on one plain pointer, whichever storage is behind it. A shared atomic total follows the
 * mappings as they come and go.
 */
#if JUCE_LINUX || JUCE_BSD
    #include <sys/mman.h>
#endif

namespace zeltra::Graphics
{
    namespace
    {
        std::atomic<std::size_t> mappedPixelBytes { 0 };

#if JUCE_LINUX || JUCE_BSD
    #if defined(MAP_POPULATE)
        constexpr int populate = MAP_POPULATE;
    #else
        // Zero adds no flag, so the pages are then filled in on first touch.
        constexpr int populate = 0;
    #endif
#endif

        class MappedPixelData final : public juce::ImagePixelData
        {
        public:
            // Each line is rounded up to a multiple of 4 bytes: 5 RGB pixels take 15 bytes, and
            // (15 + 3) & ~3 gives 16. A zero width or height counts as 1, so the size is never
            // zero.
            MappedPixelData (juce::Image::PixelFormat formatToUse, int w, int h, bool clearImage, std::size_t minimumMappedBytes)
                : juce::ImagePixelData (formatToUse, w, h),
                  minimum (minimumMappedBytes),
                  pixelStride (formatToUse == juce::Image::RGB ? 3 : (formatToUse == juce::Image::ARGB ? 4 : 1)),
                  lineStride ((pixelStride * juce::jmax (1, w) + 3) & ~3),
                  bytes ((std::size_t) lineStride * (std::size_t) juce::jmax (1, h))
            {
#if JUCE_LINUX || JUCE_BSD
                if (bytes >= minimum)
                {
                    // Mapped pages come zeroed, so a cleared image costs nothing more; they are filled
                    // in at once, since a picture is drawn whole and one call costs less than a fault
                    // per page.
                    if (auto* pages = ::mmap (nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | populate, -1, 0); pages != MAP_FAILED)
                    {
                        data = static_cast<juce::uint8*> (pages);
                        mapped = true;
                        mappedPixelBytes += bytes;
                        return;
                    }
                }
#endif
                // Also reached when the mapping fails, so a large image can still end up here.
                heap.allocate (bytes, clearImage);
                data = heap.get();
            }

            ~MappedPixelData() override
            {
#if JUCE_LINUX || JUCE_BSD
                // Heap pixels are freed by their HeapBlock; only a mapping needs unmapping and
                // leaves the total.
                if (mapped)
                {
                    ::munmap (data, bytes);
                    mappedPixelBytes -= bytes;
                }
#endif
            }

            std::unique_ptr<juce::LowLevelGraphicsContext> createLowLevelContext() override
            {
                sendDataChangeMessage();
                return std::make_unique<juce::LowLevelGraphicsSoftwareRenderer> (juce::Image (*this));
            }

            void initialiseBitmapData (juce::Image::BitmapData& bitmap, int x, int y, juce::Image::BitmapData::ReadWriteMode mode) override
            {
                // For ARGB, 10 pixels wide, a line is 40 bytes, so x = 2, y = 3 starts at 8 + 120
                // = 128.
                const auto offset = (std::size_t) x * (std::size_t) pixelStride + (std::size_t) y * (std::size_t) lineStride;
                bitmap.data = data + offset;
                bitmap.size = bytes - offset;
                bitmap.pixelFormat = pixelFormat;
                bitmap.lineStride = lineStride;
                bitmap.pixelStride = pixelStride;

                if (mode != juce::Image::BitmapData::readOnly)
                    sendDataChangeMessage();
            }

            juce::ImagePixelData::Ptr clone() override
            {
                // Needs no clearing: the same format and dimensions give the same byte count, and
                // the copy overwrites all of it.
                auto* copy = new MappedPixelData (pixelFormat, width, height, false, minimum);
                std::memcpy (copy->data, data, bytes);
                return *copy;
            }

            std::unique_ptr<juce::ImageType> createType() const override { return std::make_unique<MappedImageType> (minimum); }

        private:
            // Members initialise in declaration order, and each size uses the one before it, so
            // keep this order.
            const std::size_t minimum;
            const int pixelStride, lineStride;
            const std::size_t bytes;
            juce::uint8* data = nullptr;
            juce::HeapBlock<juce::uint8> heap;
            bool mapped = false;

            JUCE_DECLARE_NON_COPYABLE (MappedPixelData)
        };
    } // namespace

    juce::ImagePixelData::Ptr MappedImageType::create (juce::Image::PixelFormat format, int width, int height, bool shouldClearImage) const
    {
        return *new MappedPixelData (format, width, height, shouldClearImage, minimum);
    }

    int MappedImageType::getTypeID() const
    {
        return juce::ByteOrder::makeInt ('z', 'm', 'a', 'p');
    }

    // Counts requested bytes, not whole pages, and leaves out images on the heap.
    std::size_t getMappedPixelBytes() noexcept
    {
        return mappedPixelBytes.load();
    }
} // namespace zeltra::Graphics
