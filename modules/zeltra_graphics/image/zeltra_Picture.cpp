namespace zeltra::Graphics
{
    Picture Picture::trimmed (const juce::Image& whole)
    {
        if (whole.isNull() || ! whole.hasAlphaChannel() || whole.getFormat() != juce::Image::ARGB)
            return { whole, {} };

        const juce::Image::BitmapData pixels (whole, juce::Image::BitmapData::readOnly);
        auto left = pixels.width, right = -1, top = pixels.height, bottom = -1;

        for (int y = 0; y < pixels.height; ++y)
        {
            const auto* line = pixels.getLinePointer (y);
            for (int x = 0; x < pixels.width; ++x)
            {
                if (reinterpret_cast<const juce::PixelARGB*> (line + x * pixels.pixelStride)->getAlpha() == 0)
                    continue;

                left = juce::jmin (left, x);
                right = juce::jmax (right, x);
                top = juce::jmin (top, y);
                bottom = y;
            }
        }

        if (right < left)
            return {};

        // A transparent pixel around: a renderer that samples the picture extends its edge pixels.
        const auto area = juce::Rectangle<int> { left, top, right - left + 1, bottom - top + 1 }.expanded (1).getIntersection (whole.getBounds());
        return { area == whole.getBounds() ? whole : whole.getClippedImage (area), area.getPosition() };
    }

    Picture Picture::trimmedCopy (const juce::Image& whole)
    {
        auto picture = trimmed (whole);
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
                pixel.multiplyAlpha (in[x * source.pixelStride]);
                out[x] = pixel;
            }
        }

        return coloured;
    }
} // namespace zeltra::Graphics
