/*
 * Turns a vector path into blurred single-channel masks and paints them in a layer's colour as
 * outer or inner shadows. For each layer, render asks getShadowArea for a logical rectangle,
 * makeShadowMask rasterises, optionally inverts and blurs the shape over it, and the result stays
 * in that layer's cache. Areas, offsets, spreads and radii are in logical pixels, while masks are
 * in pixels at the context's scale, so drawing has to undo that scale.
 */
namespace melatonin
{
    namespace
    {
        // The shape grown (spread > 0) or shrunk (spread < 0) by spread logical pixels, as a mask of
        // the given area at the given scale, moved by a part of a device pixel.
        juce::Image renderShape (const juce::Path& shape, juce::Rectangle<int> area, float scale, juce::Point<float> fraction, int spread, const juce::ImageType& imageType)
        {
            // Rounded up so the fraction cannot push content off the far edge: 10 logical pixels
            // at scale 1.5 with fraction 0.25 give ceil (15.25) = 16. The floor of 1 keeps an
            // empty area from asking for an image without size.
            const auto width = juce::jmax (1, (int) std::ceil ((float) area.getWidth() * scale + fraction.x));
            const auto height = juce::jmax (1, (int) std::ceil ((float) area.getHeight() * scale + fraction.y));
            // The fraction comes after the scale because it is in mask pixels: with area x = -5,
            // scale 2 and fraction 0.25, path x = 0 lands at 10.25.
            const auto toMask = juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY())
                                    .scaled (scale)
                                    .translated (fraction);
            // A stroke is centred on the outline, so half of it falls on either side: spread 3
            // needs a width of 6 to reach 3 outwards, or to eat 3 inwards.
            const juce::PathStrokeType outline ((float) std::abs (spread) * 2.0f);

            juce::Image mask (juce::Image::SingleChannel, width, height, true, imageType);
            {
                juce::Graphics g (mask);
                g.setColour (juce::Colours::white);
                g.fillPath (shape, toMask);

                if (spread > 0)
                    g.strokePath (shape, outline, toMask);
            }

            if (spread < 0)
            {
                juce::Image edge (juce::Image::SingleChannel, width, height, true, imageType);
                {
                    juce::Graphics g (edge);
                    g.setColour (juce::Colours::white);
                    g.strokePath (shape, outline, toMask);
                }

                const juce::Image::BitmapData shapeData (mask, juce::Image::BitmapData::readWrite);
                const juce::Image::BitmapData edgeData (edge, juce::Image::BitmapData::readOnly);

                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < width; ++x)
                    {
                        // Clamped before narrowing, since 100 - 255 would otherwise wrap to 101
                        // instead of 0.
                        auto* value = shapeData.getPixelPointer (x, y);
                        *value = (juce::uint8) juce::jmax (0, (int) *value - (int) *edgeData.getPixelPointer (x, y));
                    }
            }

            return mask;
        }

        void invert (juce::Image& mask)
        {
            const juce::Image::BitmapData data (mask, juce::Image::BitmapData::readWrite);

            for (int y = 0; y < data.height; ++y)
                for (int x = 0; x < data.width; ++x)
                {
                    auto* value = data.getPixelPointer (x, y);
                    *value = (juce::uint8) (255 - *value);
                }
        }
    } // namespace

    juce::Rectangle<int> getShadowArea (const ShadowParameters& layer, const juce::Path& path)
    {
        const auto margin = blur::extent ((float) layer.radius) + 2;

        // Outside the shape everything casts shadow, so an inner mask only has to reach past the
        // path, which clips it when drawn.
        if (layer.inner)
            return path.getBounds()
                .getSmallestIntegerContainer()
                .expanded (margin + std::abs (layer.offset.x) + juce::jmax (0, layer.spread),
                           margin + std::abs (layer.offset.y) + juce::jmax (0, layer.spread));

        // A negative spread does not shrink the area; it only leaves more empty border.
        return path.getBounds()
            .translated ((float) layer.offset.x, (float) layer.offset.y)
            .getSmallestIntegerContainer()
            .expanded (margin + juce::jmax (0, layer.spread));
    }

    juce::Image makeShadowMask (const ShadowParameters& layer, const juce::Path& path, juce::Rectangle<int> area, float scale, juce::Point<float> devicePixelOffset, const juce::ImageType& imageType)
    {
        // The offset is applied to a copy, in logical pixels, so it scales with the shape.
        auto moved = path;
        moved.applyTransform (juce::AffineTransform::translation (layer.offset.toFloat()));

        // An inner mask is the inverse of the offset shape, whose hole a spread narrows.
        auto mask = renderShape (moved, area, scale, devicePixelOffset, layer.inner ? -layer.spread : layer.spread, imageType);

        if (layer.inner)
            invert (mask);

        // Blurring follows the inversion, and the radius is converted to mask pixels: 8 at scale 2
        // blurs by 16.
        blur::boxBlur (mask, (float) layer.radius * scale);
        return mask;
    }

    namespace detail
    {
        // The caches are sized from the member, which is declared first and already filled; the
        // argument has been moved from by then. Both vectors share one index per layer.
        ShadowLayers::ShadowLayers (std::vector<ShadowParameters> layers)
            : parameters (std::move (layers)), caches (parameters.size())
        {
        }

        // The cache test in render does not look at this flag, so this has to run before the first
        // render.
        void ShadowLayers::makeAllInner()
        {
            for (auto& layer : parameters)
                layer.inner = true;
        }

        void ShadowLayers::render (juce::Graphics& g, const juce::Path& path)
        {
            // A shape without area casts no shadow, inside or out.
            if (path.isEmpty() || path.getBounds().isEmpty())
                return;

            // The lower bound keeps the 1 / scale below finite.
            const auto scale = juce::jmax (0.01f, g.getInternalContext().getPhysicalPixelScaleFactor());

            for (size_t i = 0; i < parameters.size(); ++i)
            {
                const auto& layer = parameters[i];
                auto& cache = caches[i];

                if (layer.colour.isTransparent())
                    continue;

                // Colour is not compared because the mask holds only alpha. The path is compared
                // by its coordinates, so even a shifted copy of the same shape is blurred again.
                if (! cache.valid || ! juce::exactlyEqual (cache.scale, scale) || cache.path != path)
                {
                    cache.area = getShadowArea (layer, path);
                    cache.mask = makeShadowMask (layer, path, cache.area, scale);
                    cache.path = path;
                    cache.scale = scale;
                    cache.valid = true;
                    ++blurCount;
                }

                // Restored after each layer, so an inner layer's clip does not cut off the layers
                // that follow.
                const juce::Graphics::ScopedSaveState saved (g);

                if (layer.inner)
                    g.reduceClipRegion (path);

                g.setColour (layer.colour);
                // Maps mask pixels back to logical ones: at scale 2 with area x = -10, pixel 30
                // lands at 30 / 2 - 10 = 5. The final true fills the mask's alpha with the current
                // colour.
                g.drawImageTransformed (cache.mask, juce::AffineTransform::scale (1.0f / scale).translated (cache.area.getPosition().toFloat()), true);
            }
        }
    } // namespace detail

    DropShadow::DropShadow (ShadowParameters layer)
        : ShadowLayers ({ layer })
    {
    }

    DropShadow::DropShadow (std::initializer_list<ShadowParameters> layers)
        : ShadowLayers (std::vector<ShadowParameters> (layers))
    {
    }

    InnerShadow::InnerShadow (ShadowParameters layer)
        : ShadowLayers ({ layer })
    {
        makeAllInner();
    }

    InnerShadow::InnerShadow (std::initializer_list<ShadowParameters> layers)
        : ShadowLayers (std::vector<ShadowParameters> (layers))
    {
        makeAllInner();
    }
} // namespace melatonin
