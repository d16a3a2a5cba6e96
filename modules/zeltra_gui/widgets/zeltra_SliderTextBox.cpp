/*
 * Value boxes that show and edit a parameter's value for the knob or fader of the same parameter.
 * Attaching binds the inner slider to the parameter, finds the siblings by component ID and puts
 * callbacks into their hooks. From then on the knobs drive the box: a right click opens the value
 * label's editor, and the fading kind also shows and hides with the pointer. The component ID, the
 * parent and the siblings must therefore be in place before attachTo.
 */
namespace zeltra
{
    SliderTextBox::SliderTextBox()
    {
        // Neither the inner slider nor its children take clicks, so a click in the box opens no
        // editor; showValueBoxEditor does.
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

    // JUCE may replace the label, so it is looked up at each call and not kept; null when the
    // slider has none.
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
        // A second binding may find other siblings, so the former knobs are released first. If
        // attachTo below throws, no knob is hooked.
        clearHooks();
        textBox.setTextBoxIsEditable (true);
        // Slider::attachTo takes the parameter from the slider's own component ID, so the ID must
        // be set before it.
        textBox.setComponentID (getComponentID());
        textBox.attachTo (model);

        for (auto* knob : findKnobSiblings())
            hookedKnobs.add (knob);
    }

    // Gives at most one knob and one fader, in that order. For "textBox_GAIN" the parameter ID is
    // "GAIN", which is joined with each type to give the sibling's ID. Empty while the box has no
    // parent.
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

        // The knob may outlive the box, hence the safe pointer. The knob tests only its own
        // enablement before calling, so the box tests its own here.
        for (auto& knob : hookedKnobs)
            if (auto* slider = knob.getComponent())
                slider->onRightClick = [safeThis = juce::Component::SafePointer<SliderTextBox> (this)] {
                    if (auto* box = safeThis.getComponent(); box != nullptr && box->isEnabled() && box->getValueBox() != nullptr)
                        box->showValueBoxEditor();
                };
    }

    // Resets the hooks that the boxes here set; onMouseDown is not among them. Knobs deleted
    // meanwhile are skipped, and a second call finds an empty list, as when both destructors run.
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
        // The inner slider belongs to the base class and is destroyed after this part, so it must
        // not call this listener any more.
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
        // Leaving the knob while typing must not take the editor away; the box then goes when the
        // editor closes.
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

        // The first label was made in the base constructor, before the listener was added, so it
        // is hooked here; later ones come through componentChildrenChanged.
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

        // This cannot go back and forth: the other box is already invisible when its own
        // visibilityChanged runs, so it returns early. One being edited stays.
        if (auto* parent = getParentComponent())
            for (auto* child : parent->getChildren())
                if (auto* other = dynamic_cast<FadingTextBox*> (child); other != nullptr && other != this && other->isVisible())
                    other->hide();
    }

    // Runs for enabling as well as disabling; the box shows again at the next pointer event on its
    // knob.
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

        // Both colours are read before any is written: findColour falls back to this same
        // look-and-feel, which would then give swapped values. White background with black text
        // becomes white text on black.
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
        // Must follow the highlight colour set above, which it reads back; full contrast gives
        // black on a bright highlight and white on a dark one.
        lookAndFeel->setColour (juce::TextEditor::highlightedTextColourId, findColour (juce::TextEditor::highlightColourId).contrasting (1.0f));
        lookAndFeel->setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour());
        lookAndFeel->setColour (juce::CaretComponent::caretColourId, background);
        lookAndFeel->setColour (juce::PopupMenu::backgroundColourId, text);

        // Setting a look-and-feel colour notifies no component, so both are repainted by hand.
        textBox.repaint();
        repaint();
    }
} // namespace zeltra
