#pragma once

namespace zeltra
{
    /** The about page: product name, version, plug-in format credit, trademark and copyright lines, the
        maker logo animation and the scrolling credits, laid out from an SVG drawing whose labelled
        rectangles become children made by the layout reader's factories ("simpleLabel", "logo",
        "scrollingText"). Message thread only. */
    class AboutBox : public juce::Component
    {
    public:
        /** Placeholder name -> the text that replaces it. */
        using Placeholder = std::unordered_map<juce::String, juce::String>;

        /** Built from the compiled drawing, default_layout. */
        explicit AboutBox (zeltra::Model& model);

        /** Built from a drawing of the caller's; a null one (or one whose root is no "svg") leaves the box
            empty: no children, no ID, 0 x 0. With upperCase, every placeholder value is shown in capitals. */
        AboutBox (zeltra::Model& model, std::unique_ptr<juce::XmlElement> layoutToUse, bool upperCase);

        ~AboutBox() override;

        void paint (juce::Graphics&) override;
        void resized() override;

        /** Taken off its window, the box stops its animations: nothing keeps ticking for a page no one sees. */
        void parentHierarchyChanged() override;

        /** Sets the labels' fonts and colours from the drawing's text styles. */
        virtual void setStyle();

        /** Fills the labels from the placeholders and the drawing's texts, and gives the credits list its
            lines, font and colour. */
        virtual void setText();

        /** The kerning factor of every font the box sets from now on; a value that is not finite is ignored. */
        void setKerning (float newKerning);

        /** Starts or stops every child that is an animation. */
        void startAnimations();
        void stopAnimations();

        /** The about box's drawing, 460 x 420, as SVG text (UTF-8). */
        static const char* const default_layout;

        /** A credits row of a drawing holding this text stands for the credits the build names
            (BuildSettings::credits); the drawing's own rows give the list its font. */
        static constexpr const char* creditsMarker = "%%credits%%";

        /** The text the library marks development builds with in the product name. */
        static const juce::String& getDeveloperTag();

        const std::vector<std::unique_ptr<juce::Component>>& getComponents() const noexcept { return components; }
        const View::ComponentMap& getComponentMap() const noexcept { return componentMap; }
        const View::BoundsMap& getBoundsMap() const noexcept { return boundsMap; }
        const View::TextMap& getTextMap() const noexcept { return textMap; }
        const View::TextStyleMap& getTextStyleMap() const noexcept { return textStyleMap; }
        const juce::XmlElement* getDecoration() const noexcept { return decoration.get(); }
        const juce::XmlElement* getLayout() const noexcept { return layout.get(); }
        float getKerning() const noexcept { return kerning; }
        bool isUpperCase() const noexcept { return upperCase; }

    private:
        /** A drawing and what the box reads from it alone; the compiled drawing's is read once per process
            and shared by every box, since no box changes it. */
        struct Reading
        {
            std::shared_ptr<const juce::XmlElement> layout;
            View::ComponentMap componentMap;
            View::TextMap textMap;
            View::TextStyleMap textStyleMap;
            std::shared_ptr<const juce::XmlElement> decoration;

            static Reading of (std::unique_ptr<juce::XmlElement> layout);
            static const Reading& ofDefaultLayout();
        };

        AboutBox (zeltra::Model& model, const Reading& reading, bool upperCase);

        void build();
        Placeholder makePlaceholders() const;
        juce::Component* findChild (const juce::String& componentID) const;
        juce::String findTextID (const juce::String& componentID) const;
        juce::FontOptions makeFont (const juce::String& family, float height) const;
        void setCredits();

        zeltra::Model& model;
        std::shared_ptr<const juce::XmlElement> layout;
        std::vector<std::unique_ptr<juce::Component>> components;
        View::ComponentMap componentMap;
        View::BoundsMap boundsMap;
        View::TextMap textMap;
        View::TextStyleMap textStyleMap;
        std::shared_ptr<const juce::XmlElement> decoration;
        bool upperCase = false;
        float kerning = 0.0025f;

        // Made from decoration at the first paint, then kept: paint must not parse a drawing each time,
        // and a box that is never shown never needs it.
        std::unique_ptr<juce::Drawable> decorationDrawable;
        bool decorationDrawableMade = false;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutBox)
    };
} // namespace zeltra
