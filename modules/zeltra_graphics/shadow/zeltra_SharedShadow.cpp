/*
 * Draws blurred shadows layer by layer, with masks taken from the shared store. For each layer,
 * render finds the mask's area and pixel fraction, takes a mask again when the path, scale or
 * fraction differs from the last one used, then blits a coloured copy or fills the layer's colour
 * through the mask. Parameters and caches run in parallel, one cache per layer.
 */
namespace zeltra::Graphics
{
    SharedShadowLayers::SharedShadowLayers (std::vector<melatonin::ShadowParameters> layers)
        : parameters (std::move (layers)), caches (parameters.size())
    {
    }

    void SharedShadowLayers::makeAllInner()
    {
        for (auto& layer : parameters)
            layer.inner = true;
    }

    void SharedShadowLayers::render (juce::Graphics& g, const juce::Path& path)
    {
        // A shape without area casts no shadow, inside or out.
        if (path.isEmpty() || path.getBounds().isEmpty())
            return;

        const auto device = DevicePixels::of (g);

        for (size_t i = 0; i < parameters.size(); ++i)
        {
            const auto& layer = parameters[i];
            auto& cache = caches[i];

            if (layer.colour.isTransparent())
                continue;

            // Comparing the path is enough here, since a layer's geometry stays as the
            // constructors left it.
            const auto samePath = cache.mask != nullptr && cache.key.path == path;
            const auto area = samePath ? cache.mask->area : melatonin::getShadowArea (layer, path);
            const auto fraction = device.getFraction (area.getPosition());

            if (! samePath || ! juce::exactlyEqual (cache.key.scale, device.scale) || cache.key.fraction != fraction)
            {
                cache.key = { path, layer.radius, layer.offset, layer.spread, layer.inner, device.scale, fraction };
                cache.mask = store->get (cache.key, [&] {
                    return ShadowMask { melatonin::makeShadowMask (layer, path, area, device.scale, fraction, PictureImageType()), area };
                });
                // The coloured copy belongs to the previous mask, so it goes too; the blit below
                // then asks for one that matches.
                cache.coloured = nullptr;
                ++blurCount;
            }

            const juce::Graphics::ScopedSaveState saved (g);

            // Keeps an inner shadow within the shape; the saved state undoes the clip before the
            // next layer.
            if (layer.inner)
                g.reduceClipRegion (path);

            if (device.blitsWholePixels)
            {
                if (cache.coloured == nullptr)
                    cache.coloured = store->get (ColouredShadowMaskKey { cache.key, layer.colour }, [&] { return colourMask (cache.mask->mask, layer.colour); });

                device.drawPicture (g, *cache.coloured, cache.mask->area.getPosition(), fraction);
            }
            else
            {
                g.setColour (layer.colour);
                // The final true makes the mask's alpha a stencil for the colour set above, so no
                // coloured copy is needed.
                g.drawImageTransformed (cache.mask->mask, device.fromPicture (cache.mask->area.getPosition(), fraction), true);
            }
        }
    }

    SharedDropShadow::SharedDropShadow (melatonin::ShadowParameters layer)
        : SharedShadowLayers ({ layer })
    {
    }

    SharedDropShadow::SharedDropShadow (std::initializer_list<melatonin::ShadowParameters> layers)
        : SharedShadowLayers (std::vector<melatonin::ShadowParameters> (layers))
    {
    }

    SharedInnerShadow::SharedInnerShadow (melatonin::ShadowParameters layer)
        : SharedShadowLayers ({ layer })
    {
        // The flag is part of the mask's key and decides the clip in render, so it is set before
        // the first render.
        makeAllInner();
    }

    SharedInnerShadow::SharedInnerShadow (std::initializer_list<melatonin::ShadowParameters> layers)
        : SharedShadowLayers (std::vector<melatonin::ShadowParameters> (layers))
    {
        makeAllInner();
    }
} // namespace zeltra::Graphics
