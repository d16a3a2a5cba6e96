#pragma once

namespace zeltra::Overlay::Graphics
{
    /** The socket and drop shadow of a push toggle. Its target must be a toggle button drawn by
        Toggle::Push; anything else gets an overlay that paints nothing and listens to nothing. Kept as
        a picture like the knob's shadow, drawn again when the toggle is clicked or changes state. */
    class ToggleShadow : public DrawShadow,
                         private juce::Button::Listener
    {
    public:
        explicit ToggleShadow (juce::Component& targetToShadow);
        ~ToggleShadow() override;

        void paint (juce::Graphics&) override;
        void updateBounds() override;

        juce::Rectangle<float> getCapArea() const noexcept { return capArea; }
        juce::ToggleButton* getButton() const noexcept { return button; }

        /** The socket's base colour for a button colour: a little darker on light colours, a little
            lighter on dark ones. */
        static juce::Colour getSocketColour (juce::Colour buttonColour);

        static constexpr float socketContrast = 1.15f;

    private:
        void buttonClicked (juce::Button*) override;
        void buttonStateChanged (juce::Button*) override;

        juce::Rectangle<float> capArea;
        juce::ToggleButton* button = nullptr;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToggleShadow)
    };
} // namespace zeltra::Overlay::Graphics
