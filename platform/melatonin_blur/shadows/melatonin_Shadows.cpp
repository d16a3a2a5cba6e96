/*
 * Draws drop and inner shadows by blurring a single-channel mask of a path and painting it in each
 * layer's colour. For each visible layer, render compares the path, scale and pixel fraction with
 * the layer's own cache; on a difference, update takes a mask from the process-wide store or makes
 * one by drawing, inverting if inner, and blurring. Where the context can be lined up with device
 * pixels a coloured copy is blitted, otherwise the mask is filled with the colour. The same store
 * keeps the images that callers file under a description.
 */
namespace melatonin
{
    namespace detail
    {
        namespace
        {
            // The shape grown (spread > 0) or shrunk (spread < 0) by spread logical pixels, as a mask of
            // the given area at the given scale, moved by the fraction of a pixel at which the area's corner
            // falls on the device.
            juce::Image renderShape (const juce::Path& shape, juce::Rectangle<int> area, float scale, juce::Point<float> fraction, int spread)
            {
                // The fraction shifts the drawing right and down, so it counts towards the size:
                // an area 10 wide at scale 1.5 with a fraction of 0.25 needs 15.25 pixels and gets
                // 16. An empty area still gives one pixel.
                const auto width = juce::jmax (1, (int) std::ceil ((float) area.getWidth() * scale + fraction.x));
                const auto height = juce::jmax (1, (int) std::ceil ((float) area.getHeight() * scale + fraction.y));
                // The order matters: the area's corner goes to the origin in logical units, then
                // comes the scale, and the fraction is added last because it is measured in device
                // pixels.
                const auto toMask = juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY())
                                        .scaled (scale)
                                        .translated (fraction);
                // A stroke is centred on the outline, half of it on either side, so a spread of 3
                // needs a stroke 6 wide to reach 3 pixels outwards or inwards.
                const juce::PathStrokeType outline ((float) std::abs (spread) * 2.0f);

                juce::Image mask (juce::Image::SingleChannel, width, height, true, juce::SoftwareImageType());
                {
                    juce::Graphics g (mask);
                    g.setColour (juce::Colours::white);
                    g.fillPath (shape, toMask);

                    if (spread > 0)
                        g.strokePath (shape, outline, toMask);
                }

                // To shrink the shape, the stroke along its edge is drawn to a second mask and
                // subtracted. The drawing contexts sit in inner blocks so that they are gone
                // before the pixels are accessed directly.
                if (spread < 0)
                {
                    juce::Image edge (juce::Image::SingleChannel, width, height, true, juce::SoftwareImageType());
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
                            // Held at zero because the bytes would otherwise wrap round: 100 less
                            // an edge of 255 must give 0, while 255 less 55 leaves 200.
                            auto* value = shapeData.getPixelPointer (x, y);
                            *value = (juce::uint8) juce::jmax (0, (int) *value - (int) *edgeData.getPixelPointer (x, y));
                        }
                }

                return mask;
            }

            // Oldest first out once the images held pass a number of bytes.
            template <typename Entry>
            class BoundedImages
            {
            public:
                explicit BoundedImages (size_t maximumBytesToHold)
                    : maximumBytes (maximumBytesToHold)
                {
                }

                // Searches from the oldest entry on and gives null when nothing matches. The
                // pointer leads into the store, so it has to be read before the next add or clear,
                // either of which may destroy the entry.
                template <typename Predicate>
                const Entry* find (Predicate&& matches) const
                {
                    for (const auto& entry : entries)
                        if (matches (entry))
                            return &entry;
                    return nullptr;
                }

                // Does not look for an equal entry, so callers search first. An entry larger than
                // the whole budget is dropped at once, as emptying the store would still not make
                // room for it.
                void add (Entry entry)
                {
                    const auto bytes = entry.bytes();
                    if (bytes > maximumBytes)
                        return;

                    // With 7 MB held of 8 and 2 MB coming in, the oldest go until at most 6 MB
                    // remain. An image dropped here lives on for as long as a layer's cache refers
                    // to it.
                    while (heldBytes + bytes > maximumBytes && ! entries.empty())
                    {
                        heldBytes -= entries.front().bytes();
                        entries.pop_front();
                    }

                    heldBytes += bytes;
                    entries.push_back (std::move (entry));
                }

                void clear()
                {
                    entries.clear();
                    heldBytes = 0;
                }

            private:
                const size_t maximumBytes;
                std::deque<Entry> entries;
                size_t heldBytes = 0;
            };

            size_t bytesOf (const juce::Image& image)
            {
                if (! image.isValid())
                    return 0;

                // Counts pixels only, without row padding: a mask of 100 by 50 comes to 5000 bytes
                // and its ARGB copy to 20000.
                return (size_t) image.getWidth() * (size_t) image.getHeight() * (image.getFormat() == juce::Image::SingleChannel ? 1u : 4u);
            }

            // Look-and-feels are made anew with every editor, and each made its shadows' masks again for
            // the same shapes: the masks are shared by shape, layer geometry, scale and the fraction of a
            // pixel they are placed at, and their coloured copies by mask and colour. Message thread only.
            class SharedMasks : public juce::DeletedAtShutdown
            {
            public:
                // Clears the singleton pointer, which would otherwise still point at the deleted
                // object.
                ~SharedMasks() override { clearSingletonInstance(); }

                // The path, layer, scale and fraction are the key; the mask and the logical area
                // it covers are the result. The layer's colour is stored with the rest but takes
                // no part in the lookup.
                struct Mask
                {
                    juce::Path path;
                    ShadowParameters layer;
                    float scale = 0.0f;
                    juce::Point<float> fraction;
                    juce::Image mask;
                    juce::Rectangle<int> area;

                    size_t bytes() const { return bytesOf (mask); }
                };

                struct Described
                {
                    juce::String description;
                    juce::Image image;

                    size_t bytes() const { return bytesOf (image); }
                };

                struct Coloured
                {
                    juce::Image mask; // held, so that its identity is not taken by another mask
                    juce::Colour colour;
                    juce::Image coloured;

                    // The mask is counted here even if the mask store holds it too, which makes 5
                    // bytes for each pixel: 1 for the mask and 4 for the coloured copy.
                    size_t bytes() const { return bytesOf (mask) + bytesOf (coloured); }
                };

                // The cheap comparisons come first, and differing bounds rule out most other paths
                // before the paths are compared element by element.
                const Mask* find (const juce::Path& path, const ShadowParameters& layer, float scale, juce::Point<float> fraction) const
                {
                    return masks.find ([&] (const Mask& made) {
                        return sameGeometry (made.layer, layer) && juce::exactlyEqual (made.scale, scale) && made.fraction == fraction
                               && made.path.getBounds() == path.getBounds() && made.path == path;
                    });
                }

                const Coloured* findColoured (const juce::Image& mask, juce::Colour colour) const
                {
                    return coloured.find ([&] (const Coloured& made) { return made.mask == mask && made.colour == colour; });
                }

                // The oldest match wins, so a second image added under the same description stays
                // hidden while the first is held.
                const Described* findDescribed (const juce::String& description) const
                {
                    return described.find ([&] (const Described& made) { return made.description == description; });
                }

                void add (Mask made) { masks.add (std::move (made)); }
                void add (Coloured made) { coloured.add (std::move (made)); }
                void add (Described made) { described.add (std::move (made)); }

                void clear()
                {
                    masks.clear();
                    coloured.clear();
                    described.clear();
                }

                JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL_INLINE (SharedMasks)

            private:
                // Colour is left out because a mask holds coverage only: a red and a blue shadow
                // of the same geometry share one mask. A new field that alters the mask's pixels
                // has to be compared here.
                static bool sameGeometry (const ShadowParameters& a, const ShadowParameters& b)
                {
                    return a.radius == b.radius && a.offset == b.offset && a.spread == b.spread && a.inner == b.inner;
                }

                BoundedImages<Mask> masks { 8u * 1024u * 1024u };
                BoundedImages<Coloured> coloured { 16u * 1024u * 1024u };
                BoundedImages<Described> described { 8u * 1024u * 1024u };
            };

            // The mask in the layer's colour, premultiplied, so that it is blitted like any image instead
            // of painting the colour through the mask.
            juce::Image colourMask (const juce::Image& mask, juce::Colour colour)
            {
                // The image is not cleared on creation, as the loops below write every pixel.
                juce::Image coloured (juce::Image::ARGB, mask.getWidth(), mask.getHeight(), false, juce::SoftwareImageType());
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
                        // Scales all four channels together, so the pixel stays premultiplied:
                        // opaque red under a coverage of 128 comes out with alpha and red both at
                        // about half.
                        pixel.multiplyAlpha (in[x * source.pixelStride]);
                        out[x] = pixel;
                    }
                }

                return coloured;
            }

            // Coverage outside the shape goes from 0 to 255 and the shape itself becomes a hole;
            // partly covered edge pixels keep their smoothness, 64 turning into 191.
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

        // There is one cache for each layer, matched by index. The count comes from the parameters
        // member, as the argument has been moved from by then, so parameters must be initialised
        // before caches.
        ShadowLayers::ShadowLayers (std::vector<ShadowParameters> layers)
            : parameters (std::move (layers)), caches (parameters.size())
        {
        }

        void ShadowLayers::makeAllInner()
        {
            for (auto& layer : parameters)
                layer.inner = true;
        }

        // Empties the store without creating it just for that. Masks already held in the caches of
        // individual shadows stay in use.
        void ShadowLayers::clearSharedMasks()
        {
            if (auto* shared = SharedMasks::getInstanceWithoutCreating())
                shared->clear();
        }

        // Refreshes one layer's cache. blurCount goes up at each call, even if the mask was found
        // ready-made, while sharedBlurCount goes up only when a mask was really made.
        void ShadowLayers::update (const ShadowParameters& layer, Cache& cache, const juce::Path& path, float scale, juce::Point<float> fraction)
        {
            // Away from the message thread the store is left alone and the mask is kept in this
            // layer's cache only.
            auto* shared = juce::MessageManager::existsAndIsCurrentThread() ? SharedMasks::getInstance() : nullptr;

            if (const auto* found = shared != nullptr ? shared->find (path, layer, scale, fraction) : nullptr)
            {
                cache.mask = found->mask;
                cache.area = found->area;
            }
            else
            {
                cache.area = getMaskArea (layer, path);
                cache.mask = makeMask (layer, cache.area, path, scale, fraction);
                ++sharedBlurCount;

                if (shared != nullptr)
                    shared->add (SharedMasks::Mask { path, layer, scale, fraction, cache.mask, cache.area });
            }

            cache.path = path;
            cache.scale = scale;
            cache.fraction = fraction;
            // The coloured copy belongs to the mask just replaced; left in place, getColouredMask
            // would go on returning the old shape.
            cache.coloured = {};
            cache.valid = true;
            ++blurCount;
        }

        // Made on first need, so contexts that fill the plain mask never pay for it. A copy
        // already held is returned without comparing colours, so it is good only while the layer
        // keeps the colour it was made with.
        const juce::Image& ShadowLayers::getColouredMask (const ShadowParameters& layer, Cache& cache)
        {
            if (cache.coloured.isValid())
                return cache.coloured;

            auto* shared = juce::MessageManager::existsAndIsCurrentThread() ? SharedMasks::getInstance() : nullptr;

            // The search goes by the mask's identity, not its pixels. It succeeds across shadows
            // because update hands them the very same mask image from the store.
            if (const auto* found = shared != nullptr ? shared->findColoured (cache.mask, layer.colour) : nullptr)
            {
                cache.coloured = found->coloured;
            }
            else
            {
                cache.coloured = colourMask (cache.mask, layer.colour);

                if (shared != nullptr)
                    shared->add (SharedMasks::Coloured { cache.mask, layer.colour, cache.coloured });
            }

            return cache.coloured;
        }

        // Gives the area in logical pixels, so it depends on the layer and path but not on the
        // scale. The margin is the blur's reach plus 2: a radius of 5 has three half widths of 2,
        // which makes 6 + 2 = 8.
        juce::Rectangle<int> ShadowLayers::getMaskArea (const ShadowParameters& layer, const juce::Path& path)
        {
            const auto margin = blur::extent ((float) layer.radius) + 2;

            // Outside the shape everything casts shadow, so an inner mask only has to reach past the
            // path, which clips it when drawn.
            if (layer.inner)
                return path.getBounds()
                    .getSmallestIntegerContainer()
                    .expanded (margin + std::abs (layer.offset.x) + juce::jmax (0, layer.spread),
                               margin + std::abs (layer.offset.y) + juce::jmax (0, layer.spread));

            // A path of 20 by 10 at the origin with radius 5, offset (0, 3) and spread 2 moves to
            // y = 3 and grows by 8 + 2 on each side, giving 40 by 30 from (-10, -7). A negative
            // spread does not reduce the area.
            return path.getBounds()
                .translated ((float) layer.offset.x, (float) layer.offset.y)
                .getSmallestIntegerContainer()
                .expanded (margin + juce::jmax (0, layer.spread));
        }

        juce::Image ShadowLayers::makeMask (const ShadowParameters& layer, juce::Rectangle<int> area, const juce::Path& path, float scale, juce::Point<float> fraction)
        {
            auto moved = path;
            moved.applyTransform (juce::AffineTransform::translation (layer.offset.toFloat()));

            // An inner mask is the inverse of the offset shape, whose hole a spread narrows.
            auto mask = renderShape (moved, area, scale, fraction, layer.inner ? -layer.spread : layer.spread);

            if (layer.inner)
                invert (mask);

            // The mask is in device pixels, so the radius is scaled as well: 5 at scale 2 blurs by
            // 10. The blur counts everything beyond the mask as zero, so an inverted mask fades at
            // its border too; the margin of getMaskArea lies between that border and the path.
            blur::boxBlur (mask, (float) layer.radius * scale);
            return mask;
        }

        void ShadowLayers::render (juce::Graphics& g, const juce::Path& path)
        {
            // A shape without area casts no shadow, inside or out.
            if (path.isEmpty() || path.getBounds().isEmpty())
                return;

            // The lower limit keeps the division by the scale below finite.
            const auto scale = juce::jmax (0.01f, g.getInternalContext().getPhysicalPixelScaleFactor());
            const auto device = getPixelAlignableTransform (g);

            for (size_t i = 0; i < parameters.size(); ++i)
            {
                const auto& layer = parameters[i];
                auto& cache = caches[i];

                // Skipped before the cache is touched, so a transparent layer costs no mask.
                if (layer.colour.isTransparent())
                    continue;

                // The area is needed before update runs, because the fraction the mask is drawn
                // with comes from where the area's corner falls on the device. With an unchanged
                // path the cached area still holds, even at a new scale.
                const auto samePath = cache.valid && cache.path == path;
                const auto area = samePath ? cache.area : getMaskArea (layer, path);
                const auto fraction = device.has_value() ? getDevicePixelFraction (area.getTopLeft().toFloat().transformedBy (*device)) : juce::Point<float>();

                if (! samePath || cache.scale != scale || cache.fraction != fraction)
                    update (layer, cache, path, scale, fraction);

                // Takes the fraction off again, so that the image's corner lands on a whole pixel
                // while the shape inside keeps its place. At scale 2 with a translation of 0.5, an
                // area starting at x = 5 falls on device pixel 10.5; the image is placed at 4.75,
                // which is device pixel 10.
                const auto toArea = juce::AffineTransform::scale (1.0f / scale)
                                        .translated ((float) cache.area.getX() - fraction.x / scale, (float) cache.area.getY() - fraction.y / scale);

                // Restores the clip, colour and resampling quality after each layer; otherwise an
                // inner layer's clip would also cut the layers after it and the caller's later
                // drawing.
                const juce::Graphics::ScopedSaveState saved (g);

                if (layer.inner)
                    g.reduceClipRegion (path);

                if (device.has_value())
                {
                    // Lined up with the pixels, the mask is blitted as it stands.
                    g.setColour (juce::Colours::black);
                    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
                    // The image already carries the layer's colour and alpha, so the brush is
                    // opaque black here: its opacity applies to images, and the layer's own colour
                    // would fade the shadow twice.
                    g.drawImageTransformed (getColouredMask (layer, cache), toArea);
                }
                else
                {
                    g.setColour (layer.colour);
                    // The last argument fills the mask's alpha with the current colour, so no
                    // coloured copy is needed here.
                    g.drawImageTransformed (cache.mask, toArea, true);
                }
            }
        }
    } // namespace detail

    // An invalid image stands for both a miss and a call from another thread, so callers test the
    // result before drawing. The result shares its pixels with the store and must not be drawn
    // into.
    juce::Image SharedImages::find (const juce::String& description)
    {
        if (! juce::MessageManager::existsAndIsCurrentThread())
            return {};

        const auto* found = detail::SharedMasks::getInstance()->findDescribed (description);
        return found != nullptr ? found->image : juce::Image();
    }

    void SharedImages::add (const juce::String& description, const juce::Image& image)
    {
        // Invalid images are refused because find could not tell them from a miss.
        if (juce::MessageManager::existsAndIsCurrentThread() && image.isValid())
            detail::SharedMasks::getInstance()->add (detail::SharedMasks::Described { description, image });
    }

    // The layer's inner flag is left as given, so a layer that has it set is drawn as an inner
    // shadow here too.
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
        // Overrides whatever flag the layer came with. This has to happen before the first render,
        // since a cached mask is not checked against the flag again.
        makeAllInner();
    }

    InnerShadow::InnerShadow (std::initializer_list<ShadowParameters> layers)
        : ShadowLayers (std::vector<ShadowParameters> (layers))
    {
        makeAllInner();
    }
} // namespace melatonin
