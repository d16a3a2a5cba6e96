namespace melatonin
{
    namespace detail
    {
        namespace
        {
            // The shape grown (spread > 0) or shrunk (spread < 0) by spread logical pixels, as a mask of
            // the given area at the given scale.
            juce::Image renderShape (const juce::Path& shape, juce::Rectangle<int> area, float scale, int spread)
            {
                const auto width = juce::jmax (1, (int) std::ceil ((float) area.getWidth() * scale));
                const auto height = juce::jmax (1, (int) std::ceil ((float) area.getHeight() * scale));
                const auto toMask = juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY())
                                        .scaled (scale);
                const juce::PathStrokeType outline ((float) std::abs (spread) * 2.0f);

                juce::Image mask (juce::Image::SingleChannel, width, height, true, juce::SoftwareImageType());
                {
                    juce::Graphics g (mask);
                    g.setColour (juce::Colours::white);
                    g.fillPath (shape, toMask);

                    if (spread > 0)
                        g.strokePath (shape, outline, toMask);
                }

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
                            auto* value = shapeData.getPixelPointer (x, y);
                            *value = (juce::uint8) juce::jmax (0, (int) *value - (int) *edgeData.getPixelPointer (x, y));
                        }
                }

                return mask;
            }

            // Look-and-feels are made anew with every editor, and each made its shadows' masks again for
            // the same shapes: the masks are shared by shape, layer geometry and scale (the colour is
            // applied when drawing). Message thread only; bounded by the bytes held, oldest first out.
            class SharedMasks : public juce::DeletedAtShutdown
            {
            public:
                ~SharedMasks() override { clearSingletonInstance(); }

                struct Mask
                {
                    juce::Path path;
                    ShadowParameters layer;
                    float scale = 0.0f;
                    juce::Image mask;
                    juce::Rectangle<int> area;
                };

                const Mask* find (const juce::Path& path, const ShadowParameters& layer, float scale) const
                {
                    for (const auto& made : masks)
                        if (sameGeometry (made.layer, layer) && juce::exactlyEqual (made.scale, scale)
                            && made.path.getBounds() == path.getBounds() && made.path == path)
                            return &made;
                    return nullptr;
                }

                void add (Mask made)
                {
                    const auto bytes = sizeOf (made);
                    if (bytes > maximumBytes)
                        return;

                    while (heldBytes + bytes > maximumBytes && ! masks.empty())
                    {
                        heldBytes -= sizeOf (masks.front());
                        masks.pop_front();
                    }

                    heldBytes += bytes;
                    masks.push_back (std::move (made));
                }

                void clear()
                {
                    masks.clear();
                    heldBytes = 0;
                }

                JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL_INLINE (SharedMasks)

            private:
                static bool sameGeometry (const ShadowParameters& a, const ShadowParameters& b)
                {
                    return a.radius == b.radius && a.offset == b.offset && a.spread == b.spread && a.inner == b.inner;
                }

                static size_t sizeOf (const Mask& made) { return (size_t) made.mask.getWidth() * (size_t) made.mask.getHeight(); }

                static constexpr size_t maximumBytes = 8u * 1024u * 1024u;

                std::deque<Mask> masks;
                size_t heldBytes = 0;
            };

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

        ShadowLayers::ShadowLayers (std::vector<ShadowParameters> layers)
            : parameters (std::move (layers)), caches (parameters.size())
        {
        }

        void ShadowLayers::makeAllInner()
        {
            for (auto& layer : parameters)
                layer.inner = true;
        }

        void ShadowLayers::clearSharedMasks()
        {
            if (auto* shared = SharedMasks::getInstanceWithoutCreating())
                shared->clear();
        }

        void ShadowLayers::update (const ShadowParameters& layer, Cache& cache, const juce::Path& path, float scale)
        {
            auto* shared = juce::MessageManager::existsAndIsCurrentThread() ? SharedMasks::getInstance() : nullptr;

            if (const auto* found = shared != nullptr ? shared->find (path, layer, scale) : nullptr)
            {
                cache.mask = found->mask;
                cache.area = found->area;
            }
            else
            {
                makeMask (layer, cache, path, scale);
                ++sharedBlurCount;

                if (shared != nullptr)
                    shared->add ({ path, layer, scale, cache.mask, cache.area });
            }

            cache.path = path;
            cache.scale = scale;
            cache.valid = true;
            ++blurCount;
        }

        void ShadowLayers::makeMask (const ShadowParameters& layer, Cache& cache, const juce::Path& path, float scale)
        {
            const auto offset = layer.offset.toFloat();
            const auto margin = blur::extent ((float) layer.radius) + 2;

            if (layer.inner)
            {
                // Outside the shape everything casts shadow, so the mask is the inverse of the
                // offset shape; it only has to reach past the path, which clips it when drawn.
                cache.area = path.getBounds()
                                 .getSmallestIntegerContainer()
                                 .expanded (margin + std::abs (layer.offset.x) + juce::jmax (0, layer.spread),
                                            margin + std::abs (layer.offset.y) + juce::jmax (0, layer.spread));
                // The hole is the path moved by the offset; a spread widens the shadow into it.
                auto moved = path;
                moved.applyTransform (juce::AffineTransform::translation (offset));
                cache.mask = renderShape (moved, cache.area, scale, -layer.spread);
                invert (cache.mask);
            }
            else
            {
                auto moved = path;
                moved.applyTransform (juce::AffineTransform::translation (offset));
                cache.area = moved.getBounds().getSmallestIntegerContainer().expanded (margin + juce::jmax (0, layer.spread));
                cache.mask = renderShape (moved, cache.area, scale, layer.spread);
            }

            blur::boxBlur (cache.mask, (float) layer.radius * scale);
        }

        void ShadowLayers::render (juce::Graphics& g, const juce::Path& path)
        {
            // A shape without area casts no shadow, inside or out.
            if (path.isEmpty() || path.getBounds().isEmpty())
                return;

            const auto scale = juce::jmax (0.01f, g.getInternalContext().getPhysicalPixelScaleFactor());

            for (size_t i = 0; i < parameters.size(); ++i)
            {
                const auto& layer = parameters[i];
                auto& cache = caches[i];

                if (! cache.valid || cache.scale != scale || cache.path != path)
                    update (layer, cache, path, scale);

                const auto toArea = juce::AffineTransform::scale (1.0f / scale)
                                        .translated ((float) cache.area.getX(), (float) cache.area.getY());

                const juce::Graphics::ScopedSaveState saved (g);

                if (layer.inner)
                    g.reduceClipRegion (path);

                g.setColour (layer.colour);
                g.drawImageTransformed (cache.mask, toArea, true);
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
