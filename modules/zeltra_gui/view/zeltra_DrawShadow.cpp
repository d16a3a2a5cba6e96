#include <bit>
#include <deque>
#include <map>

namespace zeltra::Overlay::Graphics
{
    namespace
    {
        struct ShadowSettings
        {
            float angle, scale, distance, startAlpha, endAlpha, startPosition, endPosition;
            int blurRadius;
        };

        // Three shadows of one overhead light spread wide: one left, one straight down, one right.
        constexpr std::array<ShadowSettings, 3> knobShadows { {
            { -110.5f, 0.7766f, 0.46287f, 1.0f, 0.05f, -0.2f, 1.0f, 12 },
            { -90.0f, 0.84f, 0.60265f, 1.0f, 0.0f, 0.0f, 1.2f, 20 },
            { -49.0f, 0.856f, 0.4367f, 1.0f, 0.0f, 0.0f, 0.9f, 14 },
        } };

        constexpr float labelCornerSize = 8.0f;

        int roundToInt (float value) { return juce::roundToInt (value); }

        // The premultiplied pixel of each level of a mask drawn in one colour.
        using Shades = std::array<juce::PixelARGB, 256>;

        Shades makeShades (juce::Colour colour)
        {
            Shades shades;
            for (size_t level = 0; level < shades.size(); ++level)
                shades[level] = colour.withMultipliedAlpha ((float) level / 255.0f).getPixelARGB();
            return shades;
        }

        // One blurred mask placed in the composite's pixels.
        struct Layer
        {
            const juce::Image& mask;
            juce::Point<int> origin;
            Shades shades;
        };

        // Where a layer has pixels that darken anything, in the composite's pixels.
        juce::Rectangle<int> visibleArea (const Layer& layer)
        {
            const juce::Image::BitmapData data (layer.mask, juce::Image::BitmapData::readOnly);
            const auto visible = [&] (const juce::uint8* line, int x) { return layer.shades[line[x * data.pixelStride]].getAlpha() != 0; };
            auto left = data.width, right = 0, top = data.height, bottom = 0;

            for (int y = 0; y < data.height; ++y)
            {
                const auto* line = data.getLinePointer (y);
                auto first = 0;
                while (first < data.width && ! visible (line, first))
                    ++first;

                if (first == data.width)
                    continue;

                auto last = data.width - 1;
                while (last > first && ! visible (line, last))
                    --last;

                left = juce::jmin (left, first);
                right = juce::jmax (right, last + 1);
                top = juce::jmin (top, y);
                bottom = y + 1;
            }

            if (left >= right)
                return {};

            return juce::Rectangle<int>::leftTopRightBottom (left, top, right, bottom) + layer.origin;
        }

        // The layers as one premultiplied image of the pixels they darken, and where it lies.
        //
        // Blitting each layer in turn takes a destination d through d * (256 - a) / 256 + c once per
        // layer, rounding down each time; the composite is blitted once, with the blend exact before that
        // single rounding: colours rounded to the nearest level, and the alpha rounded up, which keeps
        // the product of the layers' (256 - a) that the destination is scaled by rounded down as the
        // separate blits round it. A pixel under one layer alone comes out exactly as that layer's blit.
        std::pair<juce::Image, juce::Point<int>> compose (const std::vector<Layer>& layers)
        {
            juce::Rectangle<int> area;
            for (const auto& layer : layers)
                area = area.getUnion (visibleArea (layer));

            if (area.isEmpty())
                return {};

            // The blend of one layer's level onto what lies under it: value = shade + value * keep.
            struct Blend
            {
                std::array<double, 4> shade; // alpha, red, green, blue
                double keep;
            };

            std::vector<std::array<Blend, 256>> blends (layers.size());
            for (size_t i = 0; i < layers.size(); ++i)
                for (size_t level = 0; level < 256; ++level)
                {
                    const auto& shade = layers[i].shades[level];
                    blends[i][level] = { { (double) shade.getAlpha(), (double) shade.getRed(), (double) shade.getGreen(), (double) shade.getBlue() },
                                         (double) (256 - shade.getAlpha()) / 256.0 };
                }

            // Shadows are black as a rule: then only the alpha needs blending.
            const auto coloured = std::any_of (blends.begin(), blends.end(), [] (const auto& levels) {
                return std::any_of (levels.begin(), levels.end(), [] (const Blend& blend) { return blend.shade[1] > 0.0 || blend.shade[2] > 0.0 || blend.shade[3] > 0.0; });
            });

            juce::Image result (juce::Image::ARGB, area.getWidth(), area.getHeight(), false, juce::SoftwareImageType());
            const juce::Image::BitmapData target (result, juce::Image::BitmapData::writeOnly);

            std::vector<std::unique_ptr<juce::Image::BitmapData>> sources;
            for (const auto& layer : layers)
                sources.push_back (std::make_unique<juce::Image::BitmapData> (layer.mask, juce::Image::BitmapData::readOnly));

            // Exact: every value is a sum of multiples of 2^-8k, well inside a double's precision.
            std::vector<std::array<double, 4>> row ((size_t) area.getWidth());

            for (int y = area.getY(); y < area.getBottom(); ++y)
            {
                std::fill (row.begin(), row.end(), std::array<double, 4> {});

                for (size_t i = 0; i < layers.size(); ++i)
                {
                    const auto bounds = layers[i].mask.getBounds() + layers[i].origin;
                    const auto span = bounds.getIntersection (area.withY (y).withHeight (1));
                    if (span.isEmpty())
                        continue;

                    const auto& source = *sources[i];
                    const auto* levels = source.getPixelPointer (span.getX() - bounds.getX(), y - bounds.getY());
                    auto* values = row.data() + (span.getX() - area.getX());

                    for (int x = 0; x < span.getWidth(); ++x)
                    {
                        const auto level = levels[x * source.pixelStride];
                        if (level == 0)
                            continue;

                        const auto& blend = blends[i][level];
                        if (coloured)
                            for (size_t c = 0; c < 4; ++c)
                                values[x][c] = blend.shade[c] + values[x][c] * blend.keep;
                        else
                            values[x][0] = blend.shade[0] + values[x][0] * blend.keep;
                    }
                }

                auto* out = reinterpret_cast<juce::PixelARGB*> (target.getLinePointer (y - area.getY()));
                for (size_t x = 0; x < row.size(); ++x)
                {
                    const auto& value = row[x];
                    if (juce::exactlyEqual (value[0], 0.0))
                    {
                        out[x].setARGB (0, 0, 0, 0);
                        continue;
                    }

                    const auto whole = (int) value[0];
                    const auto a = juce::jmin (255, whole + (value[0] > (double) whole ? 1 : 0)); // rounded up
                    const auto channel = [a] (double v) { return (juce::uint8) juce::jmin (a, (int) (v + 0.5)); };
                    if (coloured)
                        out[x].setARGB ((juce::uint8) a, channel (value[1]), channel (value[2]), channel (value[3]));
                    else
                        out[x].setARGB ((juce::uint8) a, 0, 0, 0);
                }
            }

            return { result, area.getPosition() };
        }

        // Every input of a composite's picture, as exact bits: the shapes and gradients, the casting
        // area and overlay height they are made from, the blur radii, the regions the masks cover and
        // the display scale. Overlays of knobs of one size, both orientations and a reopened editor
        // find the same key.
        using Key = std::vector<std::uint32_t>;

        class KeyMaker
        {
        public:
            KeyMaker& operator<< (float value)
            {
                key.push_back (juce::exactlyEqual (value, 0.0f) ? 0u : std::bit_cast<std::uint32_t> (value)); // -0 draws as 0
                return *this;
            }

            KeyMaker& operator<< (int value)
            {
                key.push_back ((std::uint32_t) value);
                return *this;
            }

            KeyMaker& operator<< (juce::Rectangle<float> r) { return *this << r.getX() << r.getY() << r.getWidth() << r.getHeight(); }
            KeyMaker& operator<< (juce::Rectangle<int> r) { return *this << r.getX() << r.getY() << r.getWidth() << r.getHeight(); }

            Key key;
        };

        Key describe (const DrawShadow& overlay, float scale)
        {
            KeyMaker maker;
            maker.key.reserve (8 + overlay.getShadows().size() * 18);
            maker << scale << overlay.getShadowArea() << overlay.getHeight() << (int) overlay.getShadows().size();

            for (const auto& shadow : overlay.getShadows())
            {
                const auto& shape = shadow->shape;
                const auto& gradient = shadow->gradient;
                maker << shadow->region << shadow->blur.getRadius() << shape.angle << shape.scale << shape.distance
                      << gradient.opacity << gradient.startAlpha << gradient.endAlpha << gradient.startPosition << gradient.endPosition
                      << (int) gradient.colour.getARGB() << (gradient.radial ? 1 : 0);
            }

            return std::move (maker.key);
        }

        // Composites of the same key come out the same, and a view has knobs of equal size, both
        // orientations and a reopened editor make them all again: the made composites are shared, with
        // the masks they were made from. The images are never written once made. Message thread only;
        // bounded by the bytes held, the oldest going first.
        class SharedShadows : public juce::DeletedAtShutdown
        {
        public:
            ~SharedShadows() override { clearSingletonInstance(); }

            struct Masks
            {
                juce::Image mask, blurred;
            };

            struct Made
            {
                std::vector<Masks> masks; // one per shadow, in order; empty images for shadows that cover nothing
                juce::Image composite;
                juce::Point<int> origin;
            };

            const Made* find (const Key& key) const
            {
                const auto found = made.find (key);
                return found != made.end() ? &found->second : nullptr;
            }

            void add (const Key& key, Made composite)
            {
                const auto bytes = sizeOf (composite);
                if (bytes > maximumBytes || made.count (key) != 0)
                    return;

                while (heldBytes + bytes > maximumBytes && ! order.empty())
                {
                    heldBytes -= sizeOf (made.at (order.front()));
                    made.erase (order.front());
                    order.pop_front();
                }

                made.emplace (key, std::move (composite));
                order.push_back (key);
                heldBytes += bytes;
            }

            void clear()
            {
                made.clear();
                order.clear();
                heldBytes = 0;
            }

            JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL_INLINE (SharedShadows)

        private:
            static size_t pixelsOf (const juce::Image& image)
            {
                return image.isValid() ? (size_t) image.getWidth() * (size_t) image.getHeight() : 0;
            }

            static size_t sizeOf (const Made& composite)
            {
                auto bytes = pixelsOf (composite.composite) * 4;
                for (const auto& masks : composite.masks)
                    bytes += pixelsOf (masks.mask) + pixelsOf (masks.blurred);
                return bytes;
            }

            // The composites of one view at MEDIUM take well under 1 MB; this keeps a few appearances,
            // orientations and scales.
            static constexpr size_t maximumBytes = 16u * 1024u * 1024u;

            std::map<Key, Made> made;
            std::deque<Key> order;
            size_t heldBytes = 0;
        };
    } // namespace

    DrawShadow::DrawShadow (juce::Component& targetToShadow)
        : target (targetToShadow)
    {
        for (const auto& settings : knobShadows)
        {
            zeltra::Graphics::Shadow<DrawShadow>::Gradient gradient;
            gradient.startAlpha = settings.startAlpha;
            gradient.endAlpha = settings.endAlpha;
            gradient.startPosition = settings.startPosition;
            gradient.endPosition = settings.endPosition;
            gradient.colour = juce::Colours::black;
            gradient.radial = true;
            shadows.push_back (std::make_unique<zeltra::Graphics::Shadow<DrawShadow>> (
                *this,
                settings.angle,
                settings.scale,
                settings.distance,
                gradient,
                settings.blurRadius));
        }

        setInterceptsMouseClicks (false, false);
        updateDrawShadowBounds();
    }

    DrawShadow::~DrawShadow() = default;

    DrawShadow::Placement DrawShadow::place (juce::Rectangle<float> castingArea, float controlWidth)
    {
        const auto length = heightPerWidth * controlWidth;
        const auto width = roundToInt (widthPerHeight * length);
        const auto height = roundToInt (length);
        const auto centre = castingArea.getCentre();

        const auto x = (int) (centre.x + (0.5f - anchorX) * widthPerHeight * length) - width / 2;
        const auto y = (int) (centre.y + (0.5f - anchorY) * length) - height / 2;

        return { { x, y, width, height },
                 { anchorX * (float) width - castingArea.getWidth() / 2.0f,
                   anchorY * (float) height - castingArea.getHeight() / 2.0f,
                   castingArea.getWidth(),
                   castingArea.getHeight() } };
    }

    void DrawShadow::updateDrawShadowBounds()
    {
        const auto bounds = target.getBounds().toFloat();
        const auto w = bounds.getWidth();
        const auto h = juce::jmax (bounds.getHeight(), 0.0f);
        const juce::Rectangle<float> casting { bounds.getX() + areaInset,
                                               bounds.getY() + areaInset,
                                               juce::jmax (w - 2.0f * areaInset, 0.0f),
                                               juce::jmax (juce::jmin (h, w) - 2.0f * areaInset, 0.0f) };
        const auto placed = place (casting, w);
        const auto areaChanged = placed.area != area;

        // The shadows' regions are made from the area when a size change resets them: it is stored
        // first. A new area in an unchanged size resets them too.
        area = placed.area;
        const auto sizeChanged = placed.bounds.getWidth() != getWidth() || placed.bounds.getHeight() != getHeight();
        setBounds (placed.bounds);

        if (areaChanged && ! sizeChanged)
            resetShadows();
    }

    void DrawShadow::updateBounds()
    {
        updateDrawShadowBounds();
    }

    void DrawShadow::resized()
    {
        resetShadows();
    }

    void DrawShadow::resetShadows()
    {
        for (auto& shadow : shadows)
        {
            // Every shadow has one colour, so its shape lives in an alpha mask drawn in that colour, and
            // the mask covers only the shape and the blur's reach: the same pixels as a cleared ARGB image
            // of the whole overlay, at a fraction of the blurring.
            const auto reach = melatonin::blur::extent ((float) shadow->blur.getRadius()) + 1;
            shadow->region = shadow->shape.getPath().getBounds().getSmallestIntegerContainer().expanded (reach).getIntersection (getLocalBounds());
            if (shadow->region.isEmpty())
                shadow->region = { 0, 0, 1, 1 };

            shadow->image = {};
            shadow->blurred = {};
            shadow->drawn = false;
        }

        composite = {};
        composed = false;
        repaint();
    }

    void DrawShadow::setOpacity (float newOpacity)
    {
        if (juce::approximatelyEqual (opacity, newOpacity))
            return;

        opacity = newOpacity;
        resetShadows();
    }

    int DrawShadow::sharedBlurCount = 0;
    int DrawShadow::sharedCompositeCount = 0;

    void DrawShadow::clearSharedShadows()
    {
        if (auto* shared = SharedShadows::getInstanceWithoutCreating())
            shared->clear();
    }

    void DrawShadow::paint (juce::Graphics& g)
    {
        if (labelBacking)
            paintLabelBacking (g);

        paintShadows (g);
    }

    void DrawShadow::makeComposite (float scale)
    {
        composed = true;
        compositeScale = scale;
        composite = {};

        for (auto& shadow : shadows)
            shadow->gradient.opacity = opacity;

        auto& shared = *SharedShadows::getInstance();
        const auto key = describe (*this, scale);
        const auto* found = shared.find (key);
        SharedShadows::Made made;
        std::vector<Layer> layers;

        for (size_t i = 0; i < shadows.size(); ++i)
        {
            auto& shadow = *shadows[i];
            if (shadow.region.isEmpty())
            {
                made.masks.emplace_back();
                continue;
            }

            const auto pixels = (shadow.region.toFloat() * scale).getSmallestIntegerContainer();
            shadow.imageOrigin = pixels.getPosition();
            shadow.imageScale = scale;
            shadow.drawn = true;
            ++masksMade;

            if (found != nullptr)
            {
                shadow.image = found->masks[i].mask;
                shadow.blurred = found->masks[i].blurred;
                continue;
            }

            shadow.image = juce::Image (juce::Image::SingleChannel, juce::jmax (1, pixels.getWidth()), juce::jmax (1, pixels.getHeight()), true, juce::SoftwareImageType());
            {
                juce::Graphics imageContext (shadow.image);
                imageContext.addTransform (juce::AffineTransform::scale (scale).translated (-shadow.imageOrigin.toFloat()));
                imageContext.setGradientFill (shadow.gradient.getGradient (shadow.shape));
                imageContext.fillPath (shadow.shape.getPath());
            }

            shadow.blurred = shadow.blur.render (shadow.image, scale);
            ++sharedBlurCount;
            made.masks.push_back ({ shadow.image, shadow.blurred });
            layers.push_back ({ shadow.blurred, shadow.imageOrigin, makeShades (shadow.gradient.colour) });
        }

        if (found != nullptr)
        {
            composite = found->composite;
            compositeOrigin = found->origin;
            return;
        }

        std::tie (made.composite, made.origin) = compose (layers);
        composite = made.composite;
        compositeOrigin = made.origin;
        ++sharedCompositeCount;
        shared.add (key, std::move (made));
    }

    void DrawShadow::paintShadows (juce::Graphics& g)
    {
        // The view is shown scaled; masks drawn and blurred at the pixels they land on cost a fraction
        // of ones at the overlay's own size, and the blur they get is the same on screen.
        const auto scale = juce::jlimit (0.01f, 16.0f, g.getInternalContext().getPhysicalPixelScaleFactor());

        if (! composed || ! juce::exactlyEqual (compositeScale, scale))
        {
            try
            {
                makeComposite (scale);
            }
            catch (const std::bad_alloc&)
            {
                composite = {}; // no memory for the images: this paint goes without the shadows
                composed = false;
            }
        }

        if (! composite.isValid())
            return;

        // Drawn one to one onto the pixels it was made for; a soft shadow shows no difference
        // between a blit at the nearest whole pixel and a resampled sub-pixel position.
        const juce::Graphics::ScopedSaveState saved (g);
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        g.setOpacity (1.0f);
        g.drawImageTransformed (composite, juce::AffineTransform::translation (compositeOrigin.toFloat()).scaled (1.0f / scale));
    }

    void DrawShadow::paintLabelBacking (juce::Graphics& g)
    {
        auto* slider = dynamic_cast<juce::Slider*> (&target);
        if (slider == nullptr)
            return;

        auto& lookAndFeel = slider->getLookAndFeel();
        const auto textBox = getLocalArea (slider, lookAndFeel.getSliderLayout (*slider).textBoxBounds).toFloat();

        // 0 unless an editor drawn by Omni holds the knob.
        auto textWidth = 0.0f;
        if (auto* knob = dynamic_cast<LookAndFeel::Graphics::Knob_V1*> (&lookAndFeel))
            textWidth = knob->getLabelWidth (*slider);

        const auto width = textBox.getHeight() / 2.0f + textWidth;
        g.setColour (findColour (juce::ResizableWindow::backgroundColourId));
        g.fillRoundedRectangle (juce::Rectangle<float> (width, textBox.getHeight())
                                    .withCentre ({ textBox.getCentreX(), textBox.getCentreY() }),
                                labelCornerSize);
    }
} // namespace zeltra::Overlay::Graphics
