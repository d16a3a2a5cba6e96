#pragma once

namespace zeltra::View
{
    /** The editor's view: the controls laid out from the layout drawing at the rectangles of the current
        orientation, over the orientation's background drawing and a soft shade. It follows the host
        bypass: while bypassed every control but the master bypass is disabled and a translucent overlay
        greys the view. Message thread only. */
    class Builder : public juce::Component,
                    public juce::Value::Listener
    {
    public:
        /** The translucent layer in the window colour that greys the controls while bypassed. */
        class Bypassed : public juce::Component
        {
        public:
            Bypassed();
            ~Bypassed() override;

            void paint (juce::Graphics&) override;

            float alpha = 0.5f;

        private:
            JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Bypassed)
        };

        Builder (zeltra::Model& model, zeltra::LookAndFeel::Manager& lookAndFeelManager);
        ~Builder() override;

        void paint (juce::Graphics&) override;
        void resized() override;
        void valueChanged (juce::Value&) override;

        /** Applies the bypass state: controls enabled or disabled, the greying overlay shown or hidden.
            Overlays ("overlay" anywhere in the ID) and the master bypass (the part after the first "_" is
            "BYPASS") are left alone. */
        void updateEnablement();

        /** Makes bypassValue refer to the "value" of the state node "BYPASS" of the tree (void when
            there is none) and listens to it. Called again when the host replaces the state tree. */
        void bindBypass (const juce::ValueTree& state);

        /** Whether the component ID names the master bypass. */
        static bool isBypassComponent (const juce::String& componentID);

        //==============================================================================
        /** Images by component ID, as a layout's image table gives them for one appearance. */
        using ImageMap = std::unordered_map<juce::String, juce::Image>;

        /** Hands the images of an appearance ("LIGHT", "DARK" or "DESKTOP"; any other name, such as one in
            another case, counts as the appearance map's default) to the controls: the function gets the
            appearance's code and gives the images; then every control takes its look-and-feel again. A
            layout without components asks for nothing. Throws what applyImages throws. */
        void setImages (const juce::String& appearance, const std::function<ImageMap (int)>& imagesForAppearance);

        /** In the component map's order (the layout drawing's document order): a control with an image
            takes it through its type's setImage entry, a picture ("image") first going behind all its
            siblings; and the control's own look-and-feel takes it through its type's look-and-feel
            setImage entry, also when the view holds no such control. Throws std::invalid_argument for a
            type without a component setImage entry and std::out_of_range for a missing look-and-feel
            instance or look-and-feel setImage entry: errors of the registries, caught at the caller's
            boundary. */
        void applyImages (const ComponentMap& componentMap, const ImageMap& images);

        /** Gives every control whose type has a look-and-feel factory the instance kept for its ID (the
            first child of that ID; a missing one is skipped). The appearance switch uses it too. */
        void applyLookAndFeels();

        //==============================================================================
        /** The drawable of the current background, taken up by the last layout that found one. */
        const juce::Drawable* getBackgroundDrawable() const noexcept { return backgroundDrawable.get(); }

        /** The area the background is fitted into: the view grown by backgroundOutset on every side. */
        juce::Rectangle<float> getBackgroundArea() const;

        /** The soft shade over the background, as painted: in the window colour from shadeStartAlpha to
            shadeEndAlpha, across from shadeStart of the width in landscape, upwards in portrait. */
        struct Shade
        {
            bool enabled = false;
            juce::Colour startColour, endColour;
            juce::Point<float> start, end;

            bool operator== (const Shade&) const = default;
        };

        /** An orientation's background group, wrapped in a document of its frame's size and parsed. */
        struct ParsedBackground
        {
            std::unique_ptr<const juce::XmlElement> document;
            std::unique_ptr<const juce::Drawable> drawable; // null when the document gives none
        };

        /** The shared store's key of a parsed background: the group of a drawing that a manager keeps
            alive, and the frame's size. The key holds the drawing, so no other drawing can come to have
            the group's address. */
        struct BackgroundDocumentKey
        {
            using Value = ParsedBackground;

            std::shared_ptr<const juce::XmlElement> drawing;
            const juce::XmlElement* group = nullptr;
            int width = 0, height = 0;

            bool operator== (const BackgroundDocumentKey&) const = default;
        };

        /** The shared store's key of a background as painted: the parsed document, the area it is fitted
            into, the pixel scale, the shade and the colour beneath. Equal keys, equal pixels; the key
            holds the document, so no other document can take its address. */
        struct BackgroundKey
        {
            using Value = juce::Image;

            std::shared_ptr<const juce::XmlElement> document;
            juce::Rectangle<float> area;
            float scale = 0.0f;
            Shade shade;
            juce::Colour underneath;

            bool operator== (const BackgroundKey& other) const
            {
                return document == other.document && area == other.area && juce::exactlyEqual (scale, other.scale)
                       && shade == other.shade && underneath == other.underneath;
            }
        };

        //==============================================================================
        std::function<void()> afterLayout;
        zeltra::Model& model;
        zeltra::LookAndFeel::Manager& lookAndFeelManager;
        std::vector<std::unique_ptr<juce::Component>> components;
        juce::Value bypassValue;

        int backgroundOutset = 0;
        bool shadeEnabled = false;
        float shadeStartAlpha = 1.0f;
        float shadeEndAlpha = 0.0f;
        float shadeStart = 0.0f;

        std::shared_ptr<const juce::XmlElement> background; // the parsed document, never changed
        std::unique_ptr<juce::Component> bypassedOverlay;
        bool bypassOverlayEnabled = true;

    private:
        void updateBackground (const juce::String& orientation);
        void takeUpBackground (std::shared_ptr<const ParsedBackground>, bool shared);
        void paintBackground (juce::Graphics&, const Shade&);
        juce::Image renderBackground (const BackgroundKey&, juce::Rectangle<int> pixels) const;
        Shade getShade() const;
        void paintShade (juce::Graphics&, const Shade&) const;

        // Parsed backgrounds and their pictures are shared by every view of the process.
        const juce::SharedResourcePointer<Graphics::SharedStore> store;

        // Found once per layout, not on every paint: fades repaint the view often. A background parsed
        // from a kept drawing is shared, and so is its picture.
        std::shared_ptr<const juce::Drawable> backgroundDrawable;
        bool backgroundShared = false;

        // The picture last painted, and what it shows: a repaint blits it without a look-up.
        juce::Image backgroundImage;
        BackgroundKey backgroundImageKey;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Builder)
    };
} // namespace zeltra::View

template <>
struct std::hash<zeltra::View::Builder::BackgroundDocumentKey>
{
    std::size_t operator() (const zeltra::View::Builder::BackgroundDocumentKey& key) const noexcept
    {
        return zeltra::Graphics::combineHashes (key.drawing.get(), key.group, key.width, key.height);
    }
};

template <>
struct std::hash<zeltra::View::Builder::BackgroundKey>
{
    std::size_t operator() (const zeltra::View::Builder::BackgroundKey& key) const noexcept
    {
        const auto& shade = key.shade;
        return zeltra::Graphics::combineHashes (key.document.get(),
                                                key.area.getX(),
                                                key.area.getY(),
                                                key.area.getWidth(),
                                                key.area.getHeight(),
                                                key.scale,
                                                shade.enabled,
                                                shade.startColour.getARGB(),
                                                shade.endColour.getARGB(),
                                                shade.start.x,
                                                shade.start.y,
                                                shade.end.x,
                                                shade.end.y,
                                                key.underneath.getARGB());
    }
};
