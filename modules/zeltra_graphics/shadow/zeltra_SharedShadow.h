#pragma once

namespace zeltra::Graphics
{
    /** A shadow layer's blurred mask and the logical area it covers. */
    struct ShadowMask
    {
        juce::Image mask;
        juce::Rectangle<int> area;
    };

    inline std::size_t getPictureBytes (const ShadowMask& made) noexcept
    {
        return getPictureBytes (made.mask);
    }

    /** Everything a layer's mask is made from: the path, the layer's geometry (not its colour), the
    physical pixel scale and the fraction of a device pixel it is made for. */
    struct ShadowMaskKey
    {
        using Value = ShadowMask;

        juce::Path path;
        int radius = 0;
        juce::Point<int> offset;
        int spread = 0;
        bool inner = false;
        float scale = 0.0f;
        juce::Point<float> fraction;

        bool operator== (const ShadowMaskKey&) const = default;
    };

    /** A mask in a layer's colour, premultiplied, to be blitted like any picture. */
    struct ColouredShadowMaskKey
    {
        using Value = juce::Image;

        ShadowMaskKey mask;
        juce::Colour colour;

        bool operator== (const ColouredShadowMaskKey&) const = default;
    };
} // namespace zeltra::Graphics

template <>
struct std::hash<zeltra::Graphics::ShadowMaskKey>
{
    std::size_t operator() (const zeltra::Graphics::ShadowMaskKey& key) const noexcept
    {
        return zeltra::Graphics::combineHashes (zeltra::Graphics::hashPath (key.path), key.radius, key.offset.x, key.offset.y, key.spread, key.inner, key.scale, key.fraction.x, key.fraction.y);
    }
};

template <>
struct std::hash<zeltra::Graphics::ColouredShadowMaskKey>
{
    std::size_t operator() (const zeltra::Graphics::ColouredShadowMaskKey& key) const noexcept
    {
        return zeltra::Graphics::combineHashes (std::hash<zeltra::Graphics::ShadowMaskKey> {}(key.mask), key.colour.getARGB());
    }
};

namespace zeltra::Graphics
{
    /** The layers of one shadow (melatonin's parameters and masks), with the masks shared by every
    shadow of the process through the SharedStore: a mask is blurred once per path, layer geometry,
    scale and fraction of a pixel, and its coloured copy made once per colour, while the store lives
    (as long as an editor or anything else that draws holds it). Each shadow keeps the masks of its
    last render and asks the store again only when the path, the scale or the fraction changes.

    Where the context blits (see DevicePixels) the mask is made for its place on the device and its
    coloured copy blitted; elsewhere the mask is made for its logical place and drawn through the
    layer's colour, resampled. */
    class SharedShadowLayers
    {
    public:
        explicit SharedShadowLayers (std::vector<melatonin::ShadowParameters> layers);

        /** Any thread that may paint; off the message thread the masks made are kept by this shadow
            only. */
        void render (juce::Graphics&, const juce::Path&);

        /** How often a layer's mask has been taken again for another path, scale or fraction (blurred,
            or found in the store), over all layers. */
        int getBlurCount() const noexcept { return blurCount; }

        const std::vector<melatonin::ShadowParameters>& getParameters() const noexcept { return parameters; }

    protected:
        void makeAllInner();

    private:
        struct Cache
        {
            ShadowMaskKey key;
            std::shared_ptr<const ShadowMask> mask;
            std::shared_ptr<const juce::Image> coloured;
        };

        juce::SharedResourcePointer<SharedStore> store;
        std::vector<melatonin::ShadowParameters> parameters;
        std::vector<Cache> caches;
        int blurCount = 0;
    };

    /** A blurred, offset copy of a path's shape, drawn under (before) the path's own fill. */
    class SharedDropShadow : public SharedShadowLayers
    {
    public:
        explicit SharedDropShadow (melatonin::ShadowParameters layer);
        SharedDropShadow (std::initializer_list<melatonin::ShadowParameters> layers);
    };

    /** A blurred shadow inside a path, cast by the outside of the shape. Every layer is made inner,
    whatever its own flag says. */
    class SharedInnerShadow : public SharedShadowLayers
    {
    public:
        explicit SharedInnerShadow (melatonin::ShadowParameters layer);
        SharedInnerShadow (std::initializer_list<melatonin::ShadowParameters> layers);
    };
} // namespace zeltra::Graphics
