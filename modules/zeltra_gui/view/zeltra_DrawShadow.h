#pragma once

namespace zeltra::Overlay::Graphics
{
    /** The soft drop shadow under a knob: three blurred shadows cast from the knob's top square, and
        optionally a pill in the window colour behind the knob's label. It lies behind its control, takes
        no clicks and follows the control through updateBounds after every layout of the view. The three
        shadows are blurred and composed into one image once, so a repaint costs one blit and no blur
        until a size, scale or opacity change makes new images. Message thread only. */
    class DrawShadow : public juce::Component
    {
    public:
        explicit DrawShadow (juce::Component& targetToShadow);
        ~DrawShadow() override;

        void paint (juce::Graphics&) override;
        void resized() override;

        /** Places the overlay around the control's current bounds. */
        virtual void updateBounds();

        /** Gives every shadow a new, cleared alpha mask of the overlay's size and repaints. */
        void resetShadows();

        /** The part of the control that casts the shadows, in the overlay's coordinates. */
        juce::Rectangle<float> getShadowArea() const noexcept { return area; }

        juce::Component& getTarget() const noexcept { return target; }
        float getOpacity() const noexcept { return opacity; }

        /** Stores the opacity and rebuilds the shadows, only when it differs from the current one. */
        void setOpacity (float newOpacity);

        using Shadows = std::vector<std::unique_ptr<zeltra::Graphics::Shadow<DrawShadow>>>;

        /** The three shadows, each with its mask and blurred mask as of the last paint. */
        const Shadows& getShadows() const noexcept { return shadows; }

        /** The shadows composed in their colours, in the order they are cast, into one premultiplied
            image of the pixels they darken at the last paint's scale, and where its first pixel lies in
            those pixels. Invalid before the first paint, after a reset, or when nothing is darkened. */
        const juce::Image& getComposite() const noexcept { return composite; }
        juce::Point<int> getCompositeOrigin() const noexcept { return compositeOrigin; }

        /** How often this overlay's shadows have been made again (blurred, or taken from an identical
            shadow made before), for checking that repaints reuse them. */
        int getBlurCount() const noexcept { return masksMade; }

        /** How many shadows have actually been blurred in this process: identical shadows of other
            overlays, orientations and editors are blurred once and shared. */
        static int getSharedBlurCount() noexcept { return sharedBlurCount; }

        /** How many composites of three shadows have actually been made in this process; overlays whose
            shadows come out the same share one. */
        static int getSharedCompositeCount() noexcept { return sharedCompositeCount; }

        /** Forgets the shared shadows, so that the next paint of every overlay blurs anew. */
        static void clearSharedShadows();

        bool labelBacking = false;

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

        juce::Rectangle<float> area;
        juce::Component& target;

    private:
        void updateDrawShadowBounds();
        void paintLabelBacking (juce::Graphics&);
        void makeComposite (float scale);

        Shadows shadows;
        float opacity = defaultOpacity;
        int masksMade = 0;
        static int sharedBlurCount, sharedCompositeCount;

        juce::Image composite;
        juce::Point<int> compositeOrigin;
        float compositeScale = 0.0f;
        bool composed = false; // the composite belongs to the current shadows at compositeScale

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DrawShadow)
    };
} // namespace zeltra::Overlay::Graphics
