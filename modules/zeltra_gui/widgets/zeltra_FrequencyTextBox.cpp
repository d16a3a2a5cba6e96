/*
 * Turns typed text into a frequency in hertz, keeps a row of mode buttons in step with the form
 * typed, and enables or disables the box with a sibling control and the host bypass. Typed text
 * enters through the inner slider's conversion function, which sets the row's value; a change of
 * that value sends a look-and-feel change, and there the seven-segment read-out gets its format.
 * The component ID, parent and siblings must be in place before attaching, since the bindings are
 * looked up from them.
 */
namespace zeltra
{
    namespace
    {
        constexpr int noteCode = 1;
        constexpr int hertzCode = 2;
        constexpr int kilohertzCode = 3;

        // The read-out formats of the two frequency modes.
        constexpr int hertzDigits = 5, hertzDecimals = 0;
        constexpr int kilohertzDigits = 2, kilohertzDecimals = 2;

        constexpr double hertzPerKilohertz = 1000.0;
    } // namespace

    FrequencyTextBox::Mode::Mode()
    {
        map.emplace (noteCode, "note");
        map.emplace (hertzCode, "Hz");
        map.emplace (kilohertzCode, "KHz");
    }

    const FrequencyTextBox::Mode& FrequencyTextBox::Mode::instance()
    {
        static const Mode mode;
        return mode;
    }

    //==============================================================================
    FrequencyTextBox::FrequencyTextBox() = default;

    FrequencyTextBox::~FrequencyTextBox()
    {
        // The row goes first: its onValueChange captures this box, so it must not fire while the
        // box is being taken down.
        group.reset();
        enableValue.removeListener (this);
        bypassValue.removeListener (this);
    }

    void FrequencyTextBox::setEnableComponentID (const juce::String& componentID)
    {
        enableComponentID = componentID;
    }

    void FrequencyTextBox::attachTo (Model& model)
    {
        // JUCE's slider attachment installs its own valueFromTextFunction, so the base binding
        // runs before createModeGroup puts the box's function in its place.
        SliderTextBox::attachTo (model);
        createModeGroup (model);

        // Value::referTo calls its listeners at once when the source differs, so the box stops
        // listening while the value is pointed elsewhere.
        bypassValue.removeListener (this);
        bypassValue.referTo (ValueTree::getValueFromChildWithID (model.state, "BYPASS", "value"));
        bypassValue.addListener (this);

        bindEnableSibling();
    }

    void FrequencyTextBox::bindEnableSibling()
    {
        enableValue.removeListener (this);
        enableValue.referTo (juce::Value());
        enableValueBound = false;

        auto* parent = getParentComponent();

        if (enableComponentID.isEmpty() || parent == nullptr)
            return;

        auto* sibling = parent->findChildWithID (enableComponentID);

        // A slider's value is later read as a bool: 0 disables the box, another number enables it.
        if (auto* button = dynamic_cast<juce::Button*> (sibling))
            enableValue.referTo (button->getToggleStateValue());
        else if (auto* slider = dynamic_cast<juce::Slider*> (sibling))
            enableValue.referTo (slider->getValueObject());
        else
            return;

        enableValueBound = true;
        enableValue.addListener (this);
        // Adding a listener reports nothing by itself, so the sibling's present state is applied
        // here.
        updateEnablement();
    }

    void FrequencyTextBox::createModeGroup (Model& model)
    {
        const auto parameterID = View::ComponentID::getParameterID (getComponentID());
        const auto& modes = Mode::instance();

        // The row goes before its replacement is made, so no notification of the old one reaches the box.
        group.reset();
        // A box "textBox_CUTOFF" gets the row "mode_CUTOFF"; that ID is split again below to bind
        // the property "mode" of the node "CUTOFF".
        group = std::make_unique<Button::Group> ("mode_" + parameterID, juce::var (juce::String()), modes);

        textBox.valueFromTextFunction = [this] (const juce::String& text) { return getValueFromTypedText (text); };

        group->addButton (std::make_unique<Buttons::EighthNote> (juce::String()));

        for (const auto code : { hertzCode, kilohertzCode })
        {
            const auto name = modes.map.at (code);
            auto button = std::make_unique<juce::TextButton> (name);
            button->setButtonText (name);
            group->addButton (std::move (button));
        }

        group->onValueChange = [this] (juce::Value&) { sendLookAndFeelChange(); };
        group->getValueObject() = modes.map.at (hertzCode);
        addAndMakeVisible (*group);
        resized();

        const auto rowID = group->getComponentID();
        model.attach (group->getValueObject(), View::ComponentID::getParameterID (rowID), View::ComponentID::getType (rowID));
    }

    void FrequencyTextBox::setMode (int code)
    {
        if (group != nullptr)
            group->getValueObject() = Mode::instance().map.at (code);
    }

    // "1.5k" sets KHz and gives 1.5 * 1000 = 1500; "440" sets Hz and gives 440; "A4" sets the note
    // mode and goes through note 69. Text without a leading number gives 0 in hertz, which the
    // slider then limits to its range.
    double FrequencyTextBox::getValueFromTypedText (const juce::String& typed)
    {
        const auto text = typed.trim();

        // A note name beyond the notes (G#13 is note 176) is no frequency: it reads as plain text.
        if (String::isNoteName (text))
        {
            if (const auto note = String::toMidiNoteNumber (text); Pitch::isInRange (note))
            {
                setMode (noteCode);
                return Pitch::midiToHz (note);
            }
        }

        // Tested before plain numbers, since getDoubleValue would read "1.5k" as 1.5 and lose the
        // thousand.
        if (String::isKiloValue (text))
        {
            setMode (kilohertzCode);
            return text.getDoubleValue() * hertzPerKilohertz;
        }

        setMode (hertzCode);
        return text.getDoubleValue();
    }

    void FrequencyTextBox::resized()
    {
        textBox.setBounds (getLocalBounds());

        if (group == nullptr)
            return;

        // The row sits two insets in from each side: a width of 100 gives 100 - 8 - 8 = 84 at x =
        // 8. A height of 50 leaves 42 and is held to 30; a height of 20 leaves 12. Tiny boxes give
        // 0, not a negative size.
        const auto width = juce::jmax (0, juce::jmax (0, getWidth() - 2 * inset) - 2 * inset);
        const auto height = juce::jmin (juce::jmax (0, getHeight() - 2 * inset), groupHeight);
        group->setBounds (2 * inset, inset, width, height);
    }

    void FrequencyTextBox::lookAndFeelChanged()
    {
        SliderTextBox::lookAndFeelChanged();

        auto* segment = dynamic_cast<LookAndFeel::SevenSegment*> (&getLookAndFeel());

        if (segment == nullptr || group == nullptr)
            return;

        // A stored mode that names no mode (a hand-edited state or preset) reads as the default, a note.
        const auto code = Mode::instance().getCodeOrDefault (group->getValueObject().toString());

        if (code == hertzCode)
        {
            segment->setIntegerDigits (hertzDigits);
            segment->setDecimals (hertzDecimals);
        }
        else if (code == kilohertzCode)
        {
            segment->setIntegerDigits (kilohertzDigits);
            segment->setDecimals (kilohertzDecimals);
        }

        segment->setMode (code);
    }

    void FrequencyTextBox::valueChanged (juce::Value& changed)
    {
        // The listener is handed a copy of the Value, so the two sources are told apart by
        // refersToSameSourceAs and not by address.
        if (changed.refersToSameSourceAs (bypassValue))
        {
            if ((bool) bypassValue.getValue())
                setEnabled (false);
            else
                updateEnablement();

            return;
        }

        if (enableValueBound && changed.refersToSameSourceAs (enableValue))
            updateEnablement();
    }

    void FrequencyTextBox::updateEnablement()
    {
        setEnabled (enableValueBound ? (bool) enableValue.getValue() : true);
    }

    // updateEnablement calls setEnabled, which can come back here once; by then the states agree
    // and it stops. The bypass test keeps this from undoing the disabling done in valueChanged.
    void FrequencyTextBox::enablementChanged()
    {
        SliderTextBox::enablementChanged();

        // While the plug-in runs, the box returns to its sibling's state whatever else enabled or disabled it.
        if (enableComponentID.isNotEmpty() && enableValueBound && ! (bool) bypassValue.getValue()
            && (bool) enableValue.getValue() != isEnabled())
            updateEnablement();
    }
} // namespace zeltra
