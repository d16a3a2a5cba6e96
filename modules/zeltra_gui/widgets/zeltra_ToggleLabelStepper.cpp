/*
 * Three small widgets share this code: a toggle that binds itself to a host parameter, a label
 * that lays its text out anew as it paints, and a slider stepped by two buttons. The toggle finds
 * its parameter through its component ID, so the ID must be set before attachTo. In the stepper
 * both buttons only write to the slider; the slider then reports back through its listener, which
 * raises onValueChange for drags and clicks alike.
 */
namespace zeltra::Button
{
    Toggle::Toggle()
    {
        setTriggeredOnMouseDown (true);
    }

    Toggle::~Toggle() = default;

    void Toggle::attachTo (Model& model)
    {
        // An ID of "toggle_bypass" gives "bypass"; an ID without an underscore gives an empty
        // string.
        const auto parameterID = getComponentID().fromFirstOccurrenceOf ("_", false, false);

        auto newAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (model, parameterID, *this);
        attachment = std::move (newAttachment);

        if (onAttached)
            onAttached();
    }
} // namespace zeltra::Button

namespace zeltra
{
    SimpleLabel::SimpleLabel (const juce::String& textToShow)
    {
        // The ID is derived once from the text given here; changing the public text later leaves
        // it as it was.
        setComponentID (zeltra::String::toValidID (textToShow, false));
        text.setText (textToShow);
        text.setJustification (juce::Justification::centred);
        text.setWordWrap (juce::AttributedString::byWord);
        text.setLineSpacing (0.0f);
        text.setReadingDirection (juce::AttributedString::natural);
    }

    SimpleLabel::~SimpleLabel() = default;

    void SimpleLabel::paint (juce::Graphics& g)
    {
        const auto width = getWidth(), height = getHeight();

        if (drawBackground)
        {
            g.setColour (backgroundColour);
            // With a width of 100 and an X inset of 10 the box is 80 wide; insets that use up the
            // width give 0, not a negative size.
            g.fillRoundedRectangle (juce::Rectangle<int> (backgroundInsetX, backgroundInsetY, juce::jmax (0, width - 2 * backgroundInsetX), juce::jmax (0, height - 2 * backgroundInsetY)).toFloat(), cornerSize);
        }

        // Font and colour are applied at each paint, because both are public fields that may
        // change after construction.
        text.setFont (juce::Font (font));

        // The placeholders take the look-and-feel's colours once, and keep them.
        if (colour == juce::Colours::magenta)
            colour = findColour (juce::Label::textColourId);

        if (colour == juce::Colours::yellow)
            colour = findColour (juce::TextButton::textColourOnId);

        text.setColour (colour);

        const juce::Rectangle<int> area (0, 0, width, height);

        // Comes after the placeholder colours are resolved, so even an empty label settles its
        // colour.
        if (text.getText().isEmpty() || ! g.clipRegionIntersects (area))
            return;

        juce::TextLayout layout;
        // Only the width limits the layout; draw then centres the lines vertically in the area.
        layout.createLayout (text, static_cast<float> (width));
        layout.draw (g, area.toFloat());
    }

    //==============================================================================
    SliderIncDec::SliderIncDec (const juce::String& componentID, double minimum, double maximum, double interval, Owner<juce::Button> buttonsToUse, juce::Slider::SliderStyle style)
        : zeltra::Component (componentID),
          buttons (std::move (buttonsToUse))
    {
        // Checked in debug builds only; the getters return null for a missing button, and their
        // callers test for it.
        jassert (buttons.size() == 2);

        slider = std::make_unique<juce::Slider> (style, juce::Slider::NoTextBox);
        slider->setComponentID ("value");
        slider->setRange (minimum, maximum, interval);
        slider->addListener (this);
        addAndMakeVisible (*slider);

        buttons.forEach ([this] (juce::Button& button) { addAndMakeVisible (button); });

        const auto stepBy = [this] (double amount) {
            // The slider limits the sum to its range: at a maximum of 10, another step stays at 10
            // and notifies nobody.
            return [this, amount] { slider->setValue (slider->getValue() + amount, juce::sendNotificationAsync); };
        };

        if (auto* increment = getIncrementButton())
            increment->onClick = stepBy (step);

        if (auto* decrement = getDecrementButton())
            decrement->onClick = stepBy (-step);
    }

    SliderIncDec::~SliderIncDec()
    {
        // The slider is still dereferenced here, so users of the public pointer must not reset it.
        slider->removeListener (this);
    }

    juce::Button* SliderIncDec::getIncrementButton() noexcept
    {
        return buttons.size() > 0 ? &buttons[0] : nullptr;
    }

    juce::Button* SliderIncDec::getDecrementButton() noexcept
    {
        return buttons.size() > 1 ? &buttons[1] : nullptr;
    }

    void SliderIncDec::resized()
    {
        const auto width = getWidth(), height = getHeight();
        const auto incrementSide = juce::jmin (width, height);
        // The increment button is served first: 100 by 30 gives sides of 30 and 30 and a slider of
        // 40, while 40 by 30 gives 30, 10 and 0.
        const auto decrementSide = juce::jmax (0, juce::jmin (width - incrementSide, height));

        if (auto* increment = getIncrementButton())
            increment->setBounds (width - incrementSide, 0, incrementSide, height);

        if (auto* decrement = getDecrementButton())
            decrement->setBounds (0, 0, decrementSide, height);

        slider->setBounds (decrementSide, 0, juce::jmax (0, width - incrementSide - decrementSide), height);
    }

    void SliderIncDec::sliderValueChanged (juce::Slider*)
    {
        if (onValueChange)
            onValueChange();
    }
} // namespace zeltra
