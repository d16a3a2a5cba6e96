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
        // One box pass over a line of samples, zero outside the line.
        void boxPass (const int* source, int* destination, int length, int half)
        {
            if (half <= 0)
            {
                std::copy (source, source + length, destination);
                return;
            }

            const auto width = 2 * half + 1;
            int sum = 0;

            for (int i = 0; i < juce::jmin (half, length); ++i)
                sum += source[i];

            for (int i = 0; i < length; ++i)
            {
                if (i + half < length)
                    sum += source[i + half];

                if (i - half - 1 >= 0)
                    sum -= source[i - half - 1];

                destination[i] = (sum + width / 2) / width;
            }
        }

        void blurLine (juce::uint8* first, int length, int step, const std::array<int, 3>& halves, std::vector<int>& a, std::vector<int>& b)
        {
            for (int i = 0; i < length; ++i)
                a[(size_t) i] = first[i * step];

            boxPass (a.data(), b.data(), length, halves[0]);
            boxPass (b.data(), a.data(), length, halves[1]);
            boxPass (a.data(), b.data(), length, halves[2]);

            for (int i = 0; i < length; ++i)
                first[i * step] = (juce::uint8) juce::jlimit (0, 255, b[(size_t) i]);
        }
    } // namespace

    void boxBlur (juce::Image& image, float radius)
    {
        const auto halves = boxHalfWidths (radius);

        if (! image.isValid() || halves == std::array<int, 3> {})
            return;

        const juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
        const auto width = data.width;
        const auto height = data.height;
        const auto channels = data.pixelStride;

        std::vector<int> a ((size_t) juce::jmax (width, height));
        std::vector<int> b (a.size());

        for (int y = 0; y < height; ++y)
            for (int c = 0; c < channels; ++c)
                blurLine (data.getLinePointer (y) + c, width, channels, halves, a, b);

        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c)
                blurLine (data.getPixelPointer (x, 0) + c, height, data.lineStride, halves, a, b);
    }
} // namespace melatonin::blur
