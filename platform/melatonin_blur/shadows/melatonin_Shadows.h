#pragma once

namespace melatonin
{
    /** One shadow layer. The radius is the blur radius in logical pixels; spread grows the shape
    (shrinks it when negative) before blurring; inner layers shade the inside of the path. */
    struct ShadowParameters
    {
        juce::Colour colour {};
        int radius = 1;
        juce::Point<int> offset {};
        int spread = 0;
        bool inner = false;
    };

    namespace detail
    {
        /** The layers of one shadow with a blurred mask cached per layer. A mask is made again only
        when the path, the context's physical pixel scale or the fraction of a device pixel at which the
        mask falls differs from the last render, and on the message thread a mask already made for the
        same path, layer geometry, scale and fraction by any shadow in the process is taken instead of
        blurring again. In a software renderer whose transform is a plain scale and translation the
        mask is made for its place on the device and blitted in the layer's colour without resampling. */
        class ShadowLayers
        {
        public:
            explicit ShadowLayers (std::vector<ShadowParameters> layers);

            void render (juce::Graphics&, const juce::Path&);

            /** How many masks have been made again so far (blurred, or taken from the shared masks), over
                all layers. */
            int getBlurCount() const noexcept { return blurCount; }

            const std::vector<ShadowParameters>& getParameters() const noexcept { return parameters; }

            /** Forgets the masks shared in this process, and the images shared through SharedImages, so
                that every shadow blurs anew. Message thread. */
            static void clearSharedMasks();

            /** How many masks have actually been blurred in this process, by all shadows. */
            static int getSharedBlurCount() noexcept { return sharedBlurCount; }

        protected:
            void makeAllInner();

        private:
            struct Cache
            {
                juce::Path path;
                float scale = 0.0f;
                juce::Point<float> fraction;
                juce::Image mask, coloured;
                juce::Rectangle<int> area;
                bool valid = false;
            };

            void update (const ShadowParameters&, Cache&, const juce::Path&, float scale, juce::Point<float> fraction);
            static const juce::Image& getColouredMask (const ShadowParameters&, Cache&);
            static juce::Rectangle<int> getMaskArea (const ShadowParameters&, const juce::Path&);
            static juce::Image makeMask (const ShadowParameters&, juce::Rectangle<int> area, const juce::Path&, float scale, juce::Point<float> fraction);

            std::vector<ShadowParameters> parameters;
            std::vector<Cache> caches;
            int blurCount = 0;
            static inline int sharedBlurCount = 0;
        };
    } // namespace detail

    /** A blurred, offset copy of a path's shape, drawn under (before) the path's own fill. */
    class DropShadow : public detail::ShadowLayers
    {
    public:
        explicit DropShadow (ShadowParameters layer);
        DropShadow (std::initializer_list<ShadowParameters> layers);
    };

    /** A blurred shadow inside a path, cast by the outside of the shape: an offset of (0, 6) darkens the
    inside of the upper edge. Every layer is made inner, whatever its own flag says. */
    class InnerShadow : public detail::ShadowLayers
    {
    public:
        explicit InnerShadow (ShadowParameters layer);
        InnerShadow (std::initializer_list<ShadowParameters> layers);
    };
} // namespace melatonin
