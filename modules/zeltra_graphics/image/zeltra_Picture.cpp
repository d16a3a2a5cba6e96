/*
 * Cuts pictures down to the pixels that draw, and tints masks. Trimming scans an ARGB image for
 * its drawing rectangle and returns a view into the same pixels with its offset; the copying
 * variant then gives a smaller result a buffer of its own. Tinting builds a new image from the
 * mask's bytes.
 */
namespace zeltra::Graphics
{
    Picture Picture::trimmed (const juce::Image& whole)
    {
        // The scan below reads each pixel as PixelARGB, so other formats go back whole at offset
        // zero.
        if (whole.isNull() || ! whole.hasAlphaChannel() || whole.getFormat() != juce::Image::ARGB)
            return { whole, {} };

        const juce::Image::BitmapData pixels (whole, juce::Image::BitmapData::readOnly);
        const auto draws = [&pixels] (int x, int y) {
            return reinterpret_cast<const juce::PixelARGB*> (pixels.getPixelPointer (x, y))->getAlpha() != 0;
        };
        const auto rowDraws = [&] (int y) {
            for (int x = 0; x < pixels.width; ++x)
                if (draws (x, y))
                    return true;
            return false;
        };

        // Rows from either end until one draws, then within those rows only the columns outside the
        // span found so far: the inside of a picture is mostly opaque and is never read.
        auto top = 0;
        while (top < pixels.height && ! rowDraws (top))
            ++top;

        // No row draws. Leaving here also guarantees that the search from the bottom stops, at row
        // top at the latest.
        if (top == pixels.height)
            return {};

        auto bottom = pixels.height - 1;
        while (! rowDraws (bottom))
            --bottom;

        auto left = pixels.width, right = -1;
        for (int y = top; y <= bottom; ++y)
        {
            // If the first row draws at columns 3 to 6 of 10, later rows read only columns 0 to 2
            // and 9 to 7.
            for (int x = 0; x < left; ++x)
            {
                if (draws (x, y))
                {
                    left = x;
                    break;
                }
            }

            for (int x = pixels.width - 1; x > right; --x)
            {
                if (draws (x, y))
                {
                    right = x;
                    break;
                }
            }
        }

        // A transparent pixel around: a renderer that samples the picture extends its edge pixels.
        const auto area = juce::Rectangle<int> { left, top, right - left + 1, bottom - top + 1 }.expanded (1).getIntersection (whole.getBounds());
        // Columns 3 to 6 and rows 2 to 4 give a view of 6 by 5 at (2, 1).
        return { area == whole.getBounds() ? whole : whole.getClippedImage (area), area.getPosition() };
    }

    Picture Picture::trimmedCopy (const juce::Image& whole)
    {
        auto picture = trimmed (whole);
        // A clipped view would keep the whole image's pixels alive; an image that lost nothing is
        // returned still sharing them.
        if (picture.image.isValid() && picture.image.getBounds() != whole.getBounds())
            picture.image = picture.image.createCopy();
        return picture;
    }

    juce::Image colourMask (const juce::Image& mask, juce::Colour colour)
    {
        juce::Image coloured (juce::Image::ARGB, mask.getWidth(), mask.getHeight(), false, PictureImageType());
        const juce::Image::BitmapData source (mask, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData destination (coloured, juce::Image::BitmapData::writeOnly);
        const auto premultiplied = colour.getPixelARGB();

        for (int y = 0; y < source.height; ++y)
        {
            const auto* in = source.getLinePointer (y);
            auto* out = reinterpret_cast<juce::PixelARGB*> (destination.getLinePointer (y));

            for (int x = 0; x < source.width; ++x)
            {
                auto pixel = premultiplied;
                // Scales all four channels, so the pixel stays premultiplied: 255 leaves the
                // colour unchanged, 0 makes it transparent.
                pixel.multiplyAlpha (in[x * source.pixelStride]);
                out[x] = pixel;
            }
        }

        return coloured;
    }
} // namespace zeltra::Graphics
