// The running-sum blur against the plain definition: three box means taken sample by sample, rows
// first, zero beyond the edges, each pass rounded.
#include "LookAndFeelTestSupport.h"

#include <random>

namespace
{
    // One box mean over a line, summed afresh for each sample. It is slow but has no running state
    // that could drift, which is what makes it fit as the reference for the running-sum version.
    std::vector<int> plainBoxPass (const std::vector<int>& line, int half)
    {
        const auto length = (int) line.size();
        const auto width = 2 * half + 1;
        std::vector<int> result (line.size());

        for (int i = 0; i < length; ++i)
        {
            int sum = 0;
            // Samples beyond the ends count as zero while the divisor stays the full width, so the
            // ends grow darker: { 9, 9, 9 } with half 1 has the sums 18, 27 and 18 and becomes {
            // 6, 9, 6 }.
            for (int k = i - half; k <= i + half; ++k)
                sum += (k >= 0 && k < length) ? line[(size_t) k] : 0;
            // Adding half the width first rounds to the nearest level instead of down: with width
            // 3, a sum of 8 gives 9 / 3 = 3 and a sum of 7 gives 8 / 3 = 2. The width is odd, so
            // there are no ties.
            result[(size_t) i] = (sum + width / 2) / width;
        }

        return result;
    }

    // Every channel of a software image blurred by the plain definition, as one vector per channel.
    std::vector<std::vector<int>> plainBlur (const juce::Image& image, float radius)
    {
        // The widths come from the library itself, so the comparison covers the averaging and not
        // the choice of widths for a radius.
        const auto halves = melatonin::blur::boxHalfWidths (radius);
        const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
        const auto w = data.width, h = data.height, channels = data.pixelStride;
        std::vector<std::vector<int>> planes ((size_t) channels, std::vector<int> ((size_t) (w * h)));

        for (int c = 0; c < channels; ++c)
        {
            auto& plane = planes[(size_t) c];
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    plane[(size_t) (y * w + x)] = data.getPixelPointer (x, y)[c];

            for (int y = 0; y < h; ++y)
            {
                std::vector<int> line (plane.begin() + y * w, plane.begin() + (y + 1) * w);
                // Each pass works on the rounded result of the one before. Rounding only once at
                // the end would give slightly different levels.
                for (const auto half : halves)
                    line = plainBoxPass (line, half);
                std::copy (line.begin(), line.end(), plane.begin() + y * w);
            }

            // The columns read what the row passes wrote back into the plane. Because of the
            // rounding, swapping the two directions could change the result.
            for (int x = 0; x < w; ++x)
            {
                std::vector<int> line ((size_t) h);
                for (int y = 0; y < h; ++y)
                    line[(size_t) y] = plane[(size_t) (y * w + x)];
                for (const auto half : halves)
                    line = plainBoxPass (line, half);
                for (int y = 0; y < h; ++y)
                    plane[(size_t) (y * w + x)] = line[(size_t) y];
            }
        }

        return planes;
    }

    // Random pixels from a fixed seed, so a failing case shows the same picture when it is run
    // again. The software image type keeps the pixels in plain memory.
    juce::Image noise (juce::Image::PixelFormat format, int w, int h, unsigned seed)
    {
        juce::Image image (format, w, h, true, juce::SoftwareImageType());
        std::mt19937 random (seed);
        const juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);

        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                auto* pixel = data.getPixelPointer (x, y);
                const auto alpha = (juce::uint8) (random() % 256);

                // In the ARGB branch, the modulus alpha + 1 lets a colour reach the alpha itself
                // and avoids a division by zero: alpha 0 gives only 0, and alpha 255 gives 0 to
                // 255.
                if (format == juce::Image::SingleChannel)
                {
                    *pixel = alpha;
                }
                else
                {
                    // Premultiplied: no colour above the alpha.
                    reinterpret_cast<juce::PixelARGB*> (pixel)->setARGB (alpha,
                                                                         (juce::uint8) (random() % (alpha + 1u)),
                                                                         (juce::uint8) (random() % (alpha + 1u)),
                                                                         (juce::uint8) (random() % (alpha + 1u)));
                }
            }

        return image;
    }

    TEST (BoxBlur, MatchesThreePlainBoxMeansWithinOneLevel)
    {
        struct Case
        {
            juce::Image::PixelFormat format;
            int width, height;
            float radius;
        };

        // Lines shorter than a box, odd sizes, and radii whose three boxes differ in width.
        for (const auto& c : { Case { juce::Image::SingleChannel, 37, 23, 2.0f },
                               Case { juce::Image::SingleChannel, 64, 41, 7.7f },
                               Case { juce::Image::SingleChannel, 9, 50, 12.8f },
                               Case { juce::Image::SingleChannel, 120, 3, 20.0f },
                               Case { juce::Image::ARGB, 31, 29, 5.0f },
                               Case { juce::Image::ARGB, 17, 40, 14.0f },
                               // Columns blurred in strips: several of them, and a narrow last one.
                               Case { juce::Image::SingleChannel, 130, 20, 6.0f },
                               Case { juce::Image::ARGB, 70, 33, 9.0f } })
        {
            SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height) + " radius " + juce::String (c.radius));
            // The seed follows from the size, so each case has its own noise: 37 by 23 gives 37 *
            // 31 + 23 = 1170.
            auto image = noise (c.format, c.width, c.height, (unsigned) c.width * 31u + (unsigned) c.height);
            // The expected planes must be worked out first, because boxBlur overwrites the image
            // in place.
            const auto expected = plainBlur (image, c.radius);
            melatonin::blur::boxBlur (image, c.radius);

            const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
            int worst = 0;

            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x)
                    for (int ch = 0; ch < data.pixelStride; ++ch)
                        worst = juce::jmax (worst, std::abs ((int) data.getPixelPointer (x, y)[ch] - expected[(size_t) ch][(size_t) (y * c.width + x)]));

            // The largest difference over all pixels and channels, measured on the stored bytes,
            // which are premultiplied for ARGB. One level out of 255 is allowed for rounding.
            EXPECT_LE (worst, 1);
        }
    }
} // namespace
