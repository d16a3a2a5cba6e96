#pragma once

namespace zeltra
{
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
