#pragma once

namespace zeltra::Overlay::Graphics
{
    /** The soft drop shadow under a knob: three blurred shadows cast from the knob's top square, and
        optionally a pill in the window colour behind the knob's label. It lies behind its control, takes
        no clicks and follows the control through updateBounds after every layout of the view.

        The overlay is kept as a picture at the display's pixel density (PixelScaleCachedImage), so a
        repaint of the view costs one blit; the picture is drawn again when the overlay repaints (a new
        size, opacity or placement of its control), from the shadows' blurred masks, which the editors of
        the process share through the store and blur once per size, strength and density. Whatever
        changes what the overlay shows (labelBacking, its control's look) must be followed by a repaint,
        as the view's appearance switch does. Message thread only. */
    class DrawShadow : public juce::Component
    {
    public:
        explicit DrawShadow (juce::Component& targetToShadow);
        ~DrawShadow() override;

        void paint (juce::Graphics&) override;
        void resized() override;

        /** Places the overlay around the control's current bounds. */
        virtual void updateBounds();

        /** Finds each shadow's reach in the overlay's current size, forgets the masks last drawn and
            repaints. */
        void resetShadows();

        /** The part of the control that casts the shadows, in the overlay's coordinates. */
        juce::Rectangle<float> getShadowArea() const noexcept { return area; }

        juce::Component& getTarget() const noexcept { return target; }
        float getOpacity() const noexcept { return opacity; }

        /** Stores the opacity and rebuilds the shadows, only when it differs from the current one. */
        void setOpacity (float newOpacity);

        using Shadows = std::vector<std::unique_ptr<zeltra::Graphics::Shadow<DrawShadow>>>;

        /** The three shadows, each with its blurred mask as of the last paint. */
        const Shadows& getShadows() const noexcept { return shadows; }

        bool labelBacking = false;

        /** What the picture of a knob's shadow overlay follows from: overlays of one size, strength and
            label backing share one picture in the store (knobs of one size in a view, both orientations,
            a reopened editor). A change to what paint() draws must change this key with it; a derived
            overlay paints more and keeps its pictures to itself. */
        struct PictureKey
        {
            using Value = zeltra::Graphics::Picture;

            int width = 0, height = 0;
            juce::Rectangle<float> area;
            float opacity = 0.0f, scale = 0.0f;
            int imageTypeID = 0;
            std::optional<juce::Rectangle<float>> labelBacking;
            juce::uint32 backingColour = 0;

            bool operator== (const PictureKey&) const = default;
        };

        static constexpr float defaultOpacity = 0.225f;

        // Where the casting area's centre lies inside the overlay, and how large the overlay is against
        // the control's width: the shadows reach far below and a little to both sides.
        static constexpr float anchorX = 0.416667f;
        static constexpr float anchorY = 0.232323f;
        static constexpr float heightPerWidth = 2.75f;
        static constexpr float widthPerHeight = 0.8f;
        static constexpr float areaInset = 8.0f;

    protected:
        struct Placement
        {
            juce::Rectangle<int> bounds;
            juce::Rectangle<float> area;
        };

        /** The overlay's bounds for a casting area given in the view, and the area moved into them. */
        static Placement place (juce::Rectangle<float> castingArea, float controlWidth);

        void paintShadows (juce::Graphics&);

        /** Repaints when the control has moved or changed size since the last placement: what the
            overlay draws of it (the label's pill, a toggle's socket) follows it. */
        void followTarget();

        juce::Rectangle<float> area;
        juce::Component& target;

    private:
        void updateDrawShadowBounds();
        void paintLabelBacking (juce::Graphics&);
        std::optional<juce::Rectangle<float>> getLabelBackingArea() const;

        Shadows shadows;
        float opacity = defaultOpacity;
        juce::Rectangle<int> placedTargetBounds;
        juce::SharedResourcePointer<zeltra::Graphics::SharedStore> store;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DrawShadow)
    };
} // namespace zeltra::Overlay::Graphics

template <>
struct std::hash<zeltra::Overlay::Graphics::DrawShadow::PictureKey>
{
    std::size_t operator() (const zeltra::Overlay::Graphics::DrawShadow::PictureKey& key) const noexcept
    {
        const auto backing = key.labelBacking.value_or (juce::Rectangle<float>());
        return zeltra::Graphics::combineHashes (key.width, key.height, key.area.getX(), key.area.getY(), key.area.getWidth(), key.area.getHeight(), key.opacity, key.scale, key.imageTypeID, key.labelBacking.has_value(), backing.getX(), backing.getY(), backing.getWidth(), backing.getHeight(), key.backingColour);
    }
};
