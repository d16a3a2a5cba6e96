#pragma once

namespace zeltra
{
    /** The knob: a rotary slider bound to one host parameter, whose value text leaves out the unit.
        Other widgets follow the pointer over it through the public hooks. Message thread only. */
    class Slider : public juce::Slider
    {
    public:
        Slider();
        ~Slider() override;

        /** Called on a right-button press while the knob is enabled; the press starts no drag. */
        std::function<void()> onRightClick;
        std::function<void()> onMouseEnter;
        std::function<void()> onMouseExit;
        std::function<void()> onMouseDown;
        std::function<void()> onMouseDrag;
        std::function<void()> onMouseWheelMove;

        juce::String unit;
        juce::NormalisableRange<float> range;
        std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;

        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseDown (const juce::MouseEvent&) override;
        void mouseDrag (const juce::MouseEvent&) override;
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
        juce::String getTextFromValue (double value) override;
        void colourChanged() override;
        void lookAndFeelChanged() override;

        /** Binds the knob to the parameter named by its component ID after the first "_". Throws
            std::out_of_range when the parameter description has no such parameter; the binding is then
            already made, without a unit. */
        virtual void attachTo (Model& model);

        /** The part of a component ID after its first "_"; empty without one. */
        static juce::String getParameterID (const juce::String& componentID);

        /** The unit that the parameter description gives a parameter ID; std::out_of_range when the
            description has no such parameter. */
        static juce::String getUnitFromDescription (const juce::XmlElement* description, const juce::String& parameterID);

    protected:
        /** A slider of another style, made in that style at once: each change of style makes the value box anew. */
        explicit Slider (juce::Slider::SliderStyle);

    private:
        /** The slider colours that JUCE's look-and-feels copy into the value box when they make it; as they
            were when it was last made. */
        using ValueBoxColours = std::array<juce::Colour, 4>;
        ValueBoxColours getValueBoxColours() const;

        /** Everything JUCE makes the value box from, but the text, which it carries over. */
        struct ValueBoxInputs
        {
            const juce::LookAndFeel* lookAndFeel = nullptr;
            ValueBoxColours colours;
            juce::Slider::SliderStyle style = juce::Slider::LinearHorizontal;
            juce::Slider::TextEntryBoxPosition position = juce::Slider::NoTextBox;
            bool editable = false;
            int width = 0, height = 0;

            bool operator== (const ValueBoxInputs&) const = default;
        };
        ValueBoxInputs getValueBoxInputs();

        ValueBoxInputs valueBoxInputs;
        // The look-and-feel the value box was made with, only to tell when it is gone: a new one may be
        // made at the same address.
        juce::WeakReference<juce::LookAndFeel> valueBoxLookAndFeel;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Slider)
    };

    /** The value box of a knob: a slider drawn as its text box alone, following the same parameter.
        A right-click on the sibling knob ("knob_" or "fader_" and the same parameter ID) opens it for
        typing. */
    class SliderTextBox : public juce::Component
    {
    public:
        class TextBox : public zeltra::Slider
        {
        public:
            TextBox()
                : zeltra::Slider (juce::Slider::LinearVertical)
            {
            }
        };

        SliderTextBox();
        ~SliderTextBox() override;

        void resized() override;

        /** Binds the inner slider to the parameter of this component's ID and hooks the sibling knob
            found in the parent at this moment. */
        virtual void attachTo (Model& model);

        /** The knob siblings hooked by the last attachTo. */
        const juce::Array<juce::Component::SafePointer<zeltra::Slider>>& getHookedKnobs() const noexcept { return hookedKnobs; }

        /** The inner slider's value box, which JUCE makes anew on every look-and-feel change. */
        juce::Label* getValueBox() const;

        /** Opens the value box's text editor, when there is one. */
        void showValueBoxEditor();

        TextBox textBox;

    protected:
        /** Binds the inner slider and collects the knob siblings, without hooking them. */
        void bindTextBox (Model& model);

        /** The knobs of the same parameter among the parent's children, "knob" first. */
        juce::Array<zeltra::Slider*> findKnobSiblings() const;

        void clearHooks();

        juce::Array<juce::Component::SafePointer<zeltra::Slider>> hookedKnobs;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderTextBox)
    };

    /** A value box shown only while its knob is worked: it fades in when the pointer enters, drags or
        wheels the knob, fades out when it leaves, and stays while its editor is open. At most one of the
        fading boxes of a parent shows at a time. */
    class FadingTextBox : public SliderTextBox,
                          private juce::ComponentListener
    {
    public:
        FadingTextBox();
        ~FadingTextBox() override;

        void visibilityChanged() override;
        void enablementChanged() override;
        void colourChanged() override;
        void attachTo (Model& model) override;

        static constexpr int fadeInMilliseconds = 150;
        static constexpr int fadeOutMilliseconds = 300;

        void show();
        void hide();
        bool isEditing() const;

    private:
        void componentChildrenChanged (juce::Component&) override;
        void hookValueBox();

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FadingTextBox)
    };
} // namespace zeltra
