namespace zeltra
{
    //==============================================================================
    Slider::Slider()
        : Slider (juce::Slider::RotaryVerticalDrag)
    {
    }

    // JUCE's own default text box place, as a default-made slider has it.
    Slider::Slider (juce::Slider::SliderStyle style)
        : juce::Slider (style, juce::Slider::TextBoxLeft)
    {
        setBufferedToImage (true);
        setCachedComponentImage (new zeltra::Graphics::PixelScaleCachedImage (*this));
        setTextBoxIsEditable (false);
        valueBoxInputs = getValueBoxInputs();
        valueBoxLookAndFeel = &getLookAndFeel();
    }

    Slider::~Slider() = default;

    // "knob_LOW_GAIN" gives "LOW_GAIN": the cut is at the first underscore, so parameter IDs may
    // hold others. An ID without an underscore gives an empty string.
    juce::String Slider::getParameterID (const juce::String& componentID)
    {
        return componentID.fromFirstOccurrenceOf ("_", false, false);
    }

    juce::String Slider::getUnitFromDescription (const juce::XmlElement* description, const juce::String& parameterID)
    {
        const auto units = Parameter::Layout::getUnits (description);
        if (const auto found = units.find (parameterID); found != units.end())
            return found->second;

        throw std::out_of_range ("no parameter " + parameterID.toStdString() + " in the parameter description");
    }

    void Slider::attachTo (Model& model)
    {
        const auto parameterID = getParameterID (getComponentID());

        // The new binding exists before the old one goes, so the slider never shows an unbound moment.
        auto newAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (model, parameterID, *this);
        attachment = std::move (newAttachment);

        unit = zeltra::String::toUnit (model.getParameterUnit (parameterID));

        if (getTextValueSuffix() != unit)
            setTextValueSuffix (unit);

        if (auto* floatParameter = dynamic_cast<juce::AudioParameterFloat*> (model.getParameter (parameterID)))
            range = floatParameter->range;
    }

    // A colour that JUCE builds the value box from must be in this set, or colourChanged would
    // answer its change with a plain repaint.
    Slider::ValueBoxColours Slider::getValueBoxColours() const
    {
        return { findColour (juce::Slider::textBoxTextColourId),
                 findColour (juce::Slider::textBoxBackgroundColourId),
                 findColour (juce::Slider::textBoxOutlineColourId),
                 findColour (juce::Slider::textBoxHighlightColourId) };
    }

    void Slider::colourChanged()
    {
        // JUCE makes the value box anew on every colour change; the knob's own colours (set on every
        // knob at each appearance switch) only need a repaint.
        if (getValueBoxColours() == valueBoxInputs.colours)
        {
            repaint();
            return;
        }

        // JUCE's version calls lookAndFeelChanged, so this comes back to the override below, where
        // the changed colours cause a new box and a new snapshot.
        juce::Slider::colourChanged();
    }

    Slider::ValueBoxInputs Slider::getValueBoxInputs()
    {
        return { &getLookAndFeel(), getValueBoxColours(), getSliderStyle(), getTextBoxPosition(), isTextBoxEditable(), getTextBoxWidth(), getTextBoxHeight() };
    }

    void Slider::lookAndFeelChanged()
    {
        // An appearance switch gives each control its look-and-feel, then tells the whole editor once more:
        // with nothing the value box is made from changed, JUCE would make the same box again.
        auto inputs = getValueBoxInputs();
        // The box is kept, but effect, layout and repaint still run: a look-and-feel can change
        // its settings while staying the same object, as the seven-segment one does with its mode.
        if (valueBoxLookAndFeel != nullptr && inputs == valueBoxInputs)
        {
            setComponentEffect (getLookAndFeel().getSliderEffect (*this));
            resized();
            repaint();
            return;
        }

        juce::Slider::lookAndFeelChanged();
        valueBoxInputs = std::move (inputs);
        valueBoxLookAndFeel = &getLookAndFeel();
    }

    // JUCE appends the suffix set in attachTo; with the unit "dB" the text "-6.0 dB" shows as
    // "-6.0". Cutting at the first occurrence also covers a text that carries the unit twice.
    juce::String Slider::getTextFromValue (double value)
    {
        const auto text = juce::Slider::getTextFromValue (value);

        // Without a unit there is nothing to cut: the whole text shows.
        if (unit.isEmpty())
            return text.trim();

        return text.upToFirstOccurrenceOf (unit, false, false).trim();
    }

    void Slider::mouseEnter (const juce::MouseEvent& e)
    {
        juce::Slider::mouseEnter (e);

        if (onMouseEnter)
            onMouseEnter();
    }

    void Slider::mouseExit (const juce::MouseEvent& e)
    {
        juce::Slider::mouseExit (e);

        if (onMouseExit)
            onMouseExit();
    }

    void Slider::mouseDown (const juce::MouseEvent& e)
    {
        if (onMouseDown)
            onMouseDown();

        // A right press never starts a drag or JUCE's own pop-up.
        if (juce::ModifierKeys::currentModifiers.isRightButtonDown() || e.mods.isRightButtonDown())
        {
            if (isEnabled() && onRightClick)
                onRightClick();

            return;
        }

        juce::Slider::mouseDown (e);
    }

    void Slider::mouseDrag (const juce::MouseEvent& e)
    {
        if (isEnabled())
            juce::Slider::mouseDrag (e);

        // Outside the enabled test: a disabled slider keeps its value but still reports the drag.
        if (onMouseDrag)
            onMouseDrag();
    }

    void Slider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
    {
        juce::Slider::mouseWheelMove (e, wheel);

        if (onMouseWheelMove)
            onMouseWheelMove();
    }
} // namespace zeltra
