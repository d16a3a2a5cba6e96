namespace zeltra
{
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

        if (onMouseDrag)
            onMouseDrag();
    }

    void Slider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
    {
        juce::Slider::mouseWheelMove (e, wheel);

        if (onMouseWheelMove)
            onMouseWheelMove();
    }

    //==============================================================================
    SliderTextBox::SliderTextBox()
    {
        textBox.setInterceptsMouseClicks (false, false);
        textBox.setSliderStyle (juce::Slider::LinearVertical);
        addAndMakeVisible (textBox);
    }

    SliderTextBox::~SliderTextBox()
    {
        clearHooks();
    }

    void SliderTextBox::resized()
    {
        textBox.setBounds (getLocalBounds());
    }

    juce::Label* SliderTextBox::getValueBox() const
    {
        for (auto* child : textBox.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return label;

        return nullptr;
    }

    void SliderTextBox::showValueBoxEditor()
    {
        if (auto* label = getValueBox())
            label->showEditor();
    }

    void SliderTextBox::bindTextBox (Model& model)
    {
        clearHooks();
        textBox.setTextBoxIsEditable (true);
        textBox.setComponentID (getComponentID());
        textBox.attachTo (model);

        for (auto* knob : findKnobSiblings())
            hookedKnobs.add (knob);
    }

    juce::Array<zeltra::Slider*> SliderTextBox::findKnobSiblings() const
    {
        juce::Array<zeltra::Slider*> knobs;
        auto* parent = getParentComponent();

        if (parent == nullptr)
            return knobs;

        const auto parameterID = Slider::getParameterID (getComponentID());

        for (const auto* type : { "knob", "fader" })
        {
            const auto siblingID = zeltra::String::prependWithUnderscore (parameterID, type);

            for (auto* child : parent->getChildren())
            {
                if (child->getComponentID() == siblingID)
                {
                    // Only the first child of that name counts, whatever its class.
                    if (auto* knob = dynamic_cast<zeltra::Slider*> (child))
                        knobs.add (knob);

                    break;
                }
            }
        }

        return knobs;
    }

    void SliderTextBox::attachTo (Model& model)
    {
        bindTextBox (model);

        for (auto& knob : hookedKnobs)
            if (auto* slider = knob.getComponent())
                slider->onRightClick = [safeThis = juce::Component::SafePointer<SliderTextBox> (this)] {
                    if (auto* box = safeThis.getComponent(); box != nullptr && box->isEnabled() && box->getValueBox() != nullptr)
                        box->showValueBoxEditor();
                };
    }

    void SliderTextBox::clearHooks()
    {
        for (auto& knob : hookedKnobs)
        {
            if (auto* slider = knob.getComponent())
            {
                slider->onRightClick = nullptr;
                slider->onMouseEnter = nullptr;
                slider->onMouseExit = nullptr;
                slider->onMouseDrag = nullptr;
                slider->onMouseWheelMove = nullptr;
            }
        }

        hookedKnobs.clear();
    }

    //==============================================================================
    FadingTextBox::FadingTextBox()
    {
        // JUCE makes the value box anew on every look-and-feel or colour change of the inner slider.
        textBox.addComponentListener (this);
    }

    FadingTextBox::~FadingTextBox()
    {
        textBox.removeComponentListener (this);
        clearHooks();
    }

    bool FadingTextBox::isEditing() const
    {
        const auto* label = getValueBox();
        return label != nullptr && label->isBeingEdited();
    }

    void FadingTextBox::show()
    {
        if (isEditing() || isVisible())
            return;

        juce::Desktop::getInstance().getAnimator().fadeIn (this, fadeInMilliseconds);
    }

    void FadingTextBox::hide()
    {
        if (isEditing())
            return;

        juce::Desktop::getInstance().getAnimator().fadeOut (this, fadeOutMilliseconds);
    }

    void FadingTextBox::attachTo (Model& model)
    {
        setVisible (false);
        bindTextBox (model);

        const auto safeThis = juce::Component::SafePointer<FadingTextBox> (this);
        const auto whenAlive = [safeThis] (auto action) {
            return [safeThis, action] {
                if (auto* box = safeThis.getComponent())
                    action (*box);
            };
        };

        for (auto& knob : hookedKnobs)
        {
            if (auto* slider = knob.getComponent())
            {
                slider->onMouseEnter = whenAlive ([] (FadingTextBox& box) { box.show(); });
                slider->onMouseDrag = whenAlive ([] (FadingTextBox& box) { box.show(); });
                slider->onMouseWheelMove = whenAlive ([] (FadingTextBox& box) { box.show(); });
                slider->onMouseExit = whenAlive ([] (FadingTextBox& box) { box.hide(); });
                slider->onRightClick = whenAlive ([] (FadingTextBox& box) {
                    if (box.isVisible() && box.getValueBox() != nullptr)
                        box.showValueBoxEditor();
                });
            }
        }

        hookValueBox();
    }

    void FadingTextBox::hookValueBox()
    {
        if (auto* label = getValueBox())
            label->onEditorHide = [safeThis = juce::Component::SafePointer<FadingTextBox> (this)] {
                if (auto* box = safeThis.getComponent())
                    box->setVisible (false);
            };
    }

    void FadingTextBox::componentChildrenChanged (juce::Component&)
    {
        hookValueBox();
    }

    void FadingTextBox::visibilityChanged()
    {
        // Only a box that has just appeared sends the others away; one that hides leaves them alone.
        if (! isVisible())
            return;

        if (auto* parent = getParentComponent())
            for (auto* child : parent->getChildren())
                if (auto* other = dynamic_cast<FadingTextBox*> (child); other != nullptr && other != this && other->isVisible())
                    other->hide();
    }

    void FadingTextBox::enablementChanged()
    {
        hide();
    }

    void FadingTextBox::colourChanged()
    {
        // The colours go into the box's own look-and-feel; a shared one is never written.
        auto* lookAndFeel = dynamic_cast<zeltra::LookAndFeel::TwoTone*> (&getLookAndFeel());

        if (lookAndFeel == nullptr)
            return;

        const auto background = findColour (juce::Label::backgroundColourId);
        const auto text = findColour (juce::Label::textColourId);
        constexpr float highlightAlpha = 0.75f;

        lookAndFeel->setColour (juce::Slider::textBoxHighlightColourId, background.withAlpha (highlightAlpha));
        lookAndFeel->setColour (juce::Slider::textBoxBackgroundColourId, text);
        lookAndFeel->setColour (juce::Label::backgroundColourId, text);
        lookAndFeel->setColour (juce::Label::textColourId, background);
        lookAndFeel->setColour (juce::Label::textWhenEditingColourId, background);
        lookAndFeel->setColour (juce::Label::backgroundWhenEditingColourId, text);
        lookAndFeel->setColour (juce::TextEditor::textColourId, background);
        lookAndFeel->setColour (juce::TextEditor::backgroundColourId, text);
        lookAndFeel->setColour (juce::TextEditor::highlightColourId, background.withAlpha (highlightAlpha));
        lookAndFeel->setColour (juce::TextEditor::highlightedTextColourId, findColour (juce::TextEditor::highlightColourId).contrasting (1.0f));
        lookAndFeel->setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour());
        lookAndFeel->setColour (juce::CaretComponent::caretColourId, background);
        lookAndFeel->setColour (juce::PopupMenu::backgroundColourId, text);

        textBox.repaint();
        repaint();
    }
} // namespace zeltra
