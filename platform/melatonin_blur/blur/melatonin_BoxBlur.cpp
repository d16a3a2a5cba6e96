namespace melatonin::blur
{
    std::array<int, 3> boxHalfWidths (float radius)
    {
        constexpr int passes = 3;
        const auto sigma = (double) radius * 0.5;

        if (sigma <= 0.0)
            return {};

        // Widths w and w + 2 mixed so that the passes' variances add up to sigma squared.
        const auto idealWidth = std::sqrt (12.0 * sigma * sigma / passes + 1.0);
        auto lower = (int) std::floor (idealWidth);

        if (lower % 2 == 0)
            --lower;

        const auto upper = lower + 2;
        const auto idealLowerCount = (12.0 * sigma * sigma - passes * lower * lower - 4.0 * passes * lower - 3.0 * passes)
                                     / (-4.0 * lower - 4.0);
        const auto lowerCount = juce::roundToInt (idealLowerCount);

        std::array<int, 3> halves {};

        for (int i = 0; i < passes; ++i)
            halves[(size_t) i] = ((i < lowerCount ? lower : upper) - 1) / 2;

        return halves;
    }

    int extent (float radius)
    {
        const auto halves = boxHalfWidths (radius);
        return halves[0] + halves[1] + halves[2];
    }

    namespace
    {
        // The mean of a box is a multiply by the width's reciprocal in fixed point and a shift, not a
        // division per sample. 22 bits keep 255 × width × reciprocal inside 32 bits for any width, and
        // the result within a fiftieth of a level of the exact mean for boxes up to 500 wide.
        constexpr int reciprocalBits = 22;
        constexpr juce::uint32 roundingHalf = 1u << (reciprocalBits - 1);

        struct Box
        {
            explicit Box (int halfWidth)
                : half (halfWidth),
                  reciprocal (((1u << reciprocalBits) + (juce::uint32) halfWidth) / (juce::uint32) (2 * halfWidth + 1))
            {
            }

            juce::uint8 mean (juce::uint32 sum) const noexcept
            {
                return (juce::uint8) ((sum * reciprocal + roundingHalf) >> reciprocalBits);
            }

            int half;
            juce::uint32 reciprocal;
        };

        // One box pass along a line with a running sum. The source has at least box.half zeros before
        // and after its samples, so the window never needs a bounds check.
        void linePass (const juce::uint8* source, juce::uint8* destination, int length, const Box& box)
        {
            juce::uint32 sum = 0;

            for (int i = -box.half; i < box.half; ++i)
                sum += source[i];

            for (int i = 0; i < length; ++i)
            {
                sum += source[i + box.half];
                destination[i] = box.mean (sum);
                sum -= source[i - box.half];
            }
        }

        // One box pass down every byte column of a block of rows at once, so that memory is read row
        // after row; pixels above and below the block count as zero. The source and the destination
        // must differ.
        void columnPass (const juce::uint8* source,
                         size_t sourceStride,
                         juce::uint8* destination,
                         size_t destinationStride,
                         int rowBytes,
                         int rows,
                         const Box& box,
                         std::vector<juce::uint32>& sums)
        {
            std::fill (sums.begin(), sums.end(), 0u);
            auto* sum = sums.data();

            const auto addRow = [&] (int y) {
                const auto* row = source + (size_t) y * sourceStride;
                for (int x = 0; x < rowBytes; ++x)
                    sum[x] += row[x];
            };

            for (int y = 0; y < juce::jmin (box.half, rows); ++y)
                addRow (y);

            for (int y = 0; y < rows; ++y)
            {
                if (y + box.half < rows)
                    addRow (y + box.half);

                auto* out = destination + (size_t) y * destinationStride;
                for (int x = 0; x < rowBytes; ++x)
                    out[x] = box.mean (sum[x]);

                if (y - box.half >= 0)
                {
                    const auto* leaving = source + (size_t) (y - box.half) * sourceStride;
                    for (int x = 0; x < rowBytes; ++x)
                        sum[x] -= leaving[x];
                }
            }
        }
    } // namespace

    void boxBlur (juce::Image& image, float radius)
    {
        const auto halves = boxHalfWidths (radius);

        if (! image.isValid() || halves == std::array<int, 3> {})
            return;

        const std::array<Box, 3> boxes { Box (halves[0]), Box (halves[1]), Box (halves[2]) };
        const auto padding = *std::max_element (halves.begin(), halves.end());

        const juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
        const auto width = data.width;
        const auto height = data.height;
        const auto channels = data.pixelStride;

        // Rows: each channel of a row gathered into a zero-padded line and blurred there.
        std::vector<juce::uint8> lineA ((size_t) (width + 2 * padding), 0), lineB (lineA.size(), 0);
        auto* a = lineA.data() + padding;
        auto* b = lineB.data() + padding;

        for (int y = 0; y < height; ++y)
        {
            auto* row = data.getLinePointer (y);

            for (int c = 0; c < channels; ++c)
            {
                for (int x = 0; x < width; ++x)
                    a[x] = row[x * channels + c];

                linePass (a, b, width, boxes[0]);
                linePass (b, a, width, boxes[1]);
                linePass (a, b, width, boxes[2]);

                for (int x = 0; x < width; ++x)
                    row[x * channels + c] = b[x];
            }
        }

        // Columns: the channels of a pixel are neighbouring byte columns, each blurred on its own. They
        // go in strips, so that the passes' scratch is a few strips' worth whatever the image's size:
        // a scratch as large as the image, freed at once, leaves free space that the heap keeps.
        constexpr int stripBytes = 64;
        const auto rowBytes = width * channels;
        const auto stride = (size_t) data.lineStride;
        std::vector<juce::uint8> first ((size_t) juce::jmin (rowBytes, stripBytes) * (size_t) height), second (first.size());
        std::vector<juce::uint32> sums ((size_t) juce::jmin (rowBytes, stripBytes));

        for (int x = 0; x < rowBytes; x += stripBytes)
        {
            const auto strip = juce::jmin (stripBytes, rowBytes - x);
            columnPass (data.data + x, stride, first.data(), (size_t) strip, strip, height, boxes[0], sums);
            columnPass (first.data(), (size_t) strip, second.data(), (size_t) strip, strip, height, boxes[1], sums);
            columnPass (second.data(), (size_t) strip, data.data + x, stride, strip, height, boxes[2], sums);
        }
    }
} // namespace melatonin::blur
