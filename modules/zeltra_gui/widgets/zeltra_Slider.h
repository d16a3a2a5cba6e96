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
} // namespace zeltra
