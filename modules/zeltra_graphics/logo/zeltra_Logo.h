#pragma once

namespace zeltra::Graphics
{
    /** The working record of one outline while it is cut into line segments. */
    struct Perimeter
    {
        juce::Path path;
        float proportion = 1.0f;
        float thickness = 1.0f;
        std::vector<juce::Line<float>> segments;
        juce::Point<float> lastEnd;
        float totalLength = 0.0f;
    };

    /** The maker's logo, a slanted "Z" of three bars: drawn as outlines that can be shown partly, or as
        filled facets that can be shown one by one. A value object, built for each paint.
        Message thread only (it draws through juce::Drawable components). */
    class Logo
    {
    public:
        Logo();

        /** Draws outline n alone when n is below the number of outlines, otherwise outlines 0 to n - 1,
            each cut to the proportion of its length. Every outline but the second is walked backwards. */
        void drawStroke (juce::Graphics& g,
                         juce::Rectangle<float> area,
                         const std::vector<juce::Colour>& colours,
                         float thickness,
                         int n,
                         float proportion) const;

        /** Shows facet k, or facets 0 to k when cumulative, with k the proportion of the last facet's index
            (of its complement when reversed), rounded half to even. */
        void drawFill (juce::Graphics& g, juce::Rectangle<float> area, float proportion, bool cumulative, bool reverse) const;

        /** Adds outline index, cut to the proportion of its length, as a stroked path to the container. */
        void addLinesPerimeter (juce::DrawableComposite& container,
                                const std::vector<juce::Colour>& colours,
                                float thickness,
                                int index,
                                float proportion,
                                bool reverse) const;

        /** The facet that drawFill shows last, and the first one when cumulative. */
        static int getFacetIndex (int numFacets, float proportion, bool reverse);

        std::vector<std::vector<juce::Point<float>>> outlines;
        std::vector<std::vector<juce::Point<float>>> facets;
        std::vector<juce::Colour> facetColours;

        /** The logo's own shades for its three outlines. */
        static inline const std::vector<juce::Colour> default3 { juce::Colour (0xfff0552b),
                                                                 juce::Colour (0xffce3c28),
                                                                 juce::Colour (0xffae2924) };

        /** The height of the frame the artwork is drawn in. */
        static constexpr float designHeight = 100.0f;

    private:
        // Every picture is placed by the same frame, so a partly drawn logo stays where the finished one
        // sits, and outlines and facets drawn over each other line up.
        void addPlacementFrame (juce::DrawableComposite& container) const;
    };
} // namespace zeltra::Graphics
