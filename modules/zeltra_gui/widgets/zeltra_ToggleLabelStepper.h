#pragma once

namespace zeltra::Button
{
    /** An on/off switch bound to a boolean host parameter; it flips as it is pressed, not released. */
    class Toggle : public juce::ToggleButton
    {
    public:
        Toggle();
        ~Toggle() override;

        std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> attachment;

        /** Called at the end of every attachTo. */
        std::function<void()> onAttached;

        /** Binds the toggle to the parameter named by its component ID after the first "_". */
        virtual void attachTo (Model& model);

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Toggle)
    };
} // namespace zeltra::Button

namespace zeltra
{
    /** One text in one font and colour, with an optional rounded background. A colour left at magenta
        takes the look-and-feel's label text colour at the first paint, yellow its on-text colour. */
    class SimpleLabel : public juce::Component
    {
    public:
        explicit SimpleLabel (const juce::String& text);
        ~SimpleLabel() override;

        void paint (juce::Graphics&) override;

        juce::AttributedString text;
        juce::FontOptions font { 14.0f, juce::Font::plain };
        juce::Colour colour = juce::Colours::magenta;
        bool drawBackground = false;
        juce::Colour backgroundColour = juce::Colours::darkgrey;
        int backgroundInsetX = 0;
        int backgroundInsetY = 0;
        float cornerSize = 4.0f;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SimpleLabel)
    };

    /** A horizontal slider between a minus and a plus button, each step 1.0. */
    class SliderIncDec : public zeltra::Component,
                         public juce::Slider::Listener
    {
    public:
        /** The buttons: the increment button first, then the decrement button. */
        SliderIncDec (const juce::String& componentID, double minimum, double maximum, double interval, Owner<juce::Button> buttons, juce::Slider::SliderStyle style);
        ~SliderIncDec() override;

        /** Called whenever the slider's value changes. */
        std::function<void()> onValueChange;

        std::unique_ptr<juce::Slider> slider;
        Owner<juce::Button> buttons;

        void resized() override;
        juce::Value& getValueObject() override { return slider->getValueObject(); }
        void sliderValueChanged (juce::Slider*) override;

        juce::Button* getIncrementButton() noexcept;
        juce::Button* getDecrementButton() noexcept;

        static constexpr double step = 1.0;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderIncDec)
    };
} // namespace zeltra
