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

    /** The area, in the path's coordinates, that a layer's blurred mask covers: the offset shape grown
    by the spread and by as far as the blur reaches (the path's own area, so reached, for an inner
    layer, which the path clips when drawn). */
    juce::Rectangle<int> getShadowArea (const ShadowParameters&, const juce::Path&);

    /** A layer's blurred mask of the given area, scale pixels per logical pixel, with its content moved
    by devicePixelOffset pixels (so that a mask can be made for a place between whole pixels). Its
    colour is not applied: the mask is the layer's alpha. The mask is an image of the given type. */
    juce::Image makeShadowMask (const ShadowParameters&,
                                const juce::Path&,
                                juce::Rectangle<int> area,
                                float scale,
                                juce::Point<float> devicePixelOffset = {},
                                const juce::ImageType& imageType = juce::SoftwareImageType());

    namespace detail
    {
        /** The layers of one shadow, each with its blurred mask cached: a mask is made again only when
        the path or the context's physical pixel scale differs from the last render. */
        class ShadowLayers
        {
        public:
            explicit ShadowLayers (std::vector<ShadowParameters> layers);

            void render (juce::Graphics&, const juce::Path&);

            /** How many masks have been blurred so far, over all layers. */
            int getBlurCount() const noexcept { return blurCount; }

            const std::vector<ShadowParameters>& getParameters() const noexcept { return parameters; }

        protected:
            void makeAllInner();

        private:
            struct Cache
            {
                juce::Path path;
                float scale = 0.0f;
                juce::Image mask;
                juce::Rectangle<int> area;
                bool valid = false;
            };

            std::vector<ShadowParameters> parameters;
            std::vector<Cache> caches;
            int blurCount = 0;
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
