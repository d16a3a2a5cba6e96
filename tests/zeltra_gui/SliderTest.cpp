/*
 * Drives the knob, its fading value box and the plain value box against a live parameter model by
 * calling mouse handlers and hook functions directly, with no window. A slider takes its parameter
 * from its component ID when attachTo runs, and a value box also looks for its knobs among its
 * siblings then, so ID and parent have to be set first. From there control runs from a knob's
 * mouse handler to its hook, from the hook to the box's visibility or editor, and from the typed
 * text back to the parameter. A final fixture replaces the usual model with a small hand-written
 * description, to reach end labels and an empty unit.
 */
#include "../zeltra_data_structures/ModelFixture.h"

#include <SyntheticMouse.h>
#include <zeltra_gui/zeltra_gui.h>

namespace
{
    using varo::test::mouseEventAt;
    using varo::test::ScopedModifiers;

    class KnobTest : public varo::test::ModelTest
    {
    protected:
        // The caller owns the knob, which is still unbound and has no parent. The ID is set here
        // because attachTo derives the parameter from it, and the size puts the presses at (60,
        // 60) inside the bounds.
        std::unique_ptr<zeltra::Slider> makeKnob (const juce::String& id)
        {
            auto knob = std::make_unique<zeltra::Slider>();
            knob->setComponentID (id);
            knob->setSize (124, 174);
            return knob;
        }
    };

    TEST_F (KnobTest, StartsUnboundAsARotaryKnobWithAReadOnlyValueBox)
    {
        // No ID and no attachTo, so these are the constructor's own defaults. The range of 0 to 1
        // stands until a binding replaces it.
        const zeltra::Slider knob;
        EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
        EXPECT_FALSE (knob.isTextBoxEditable());
        EXPECT_EQ (knob.attachment, nullptr);
        EXPECT_TRUE (knob.unit.isEmpty());
        EXPECT_EQ (knob.range.start, 0.0f);
        EXPECT_EQ (knob.range.end, 1.0f);
    }

    TEST_F (KnobTest, BindsToTheParameterAfterTheFirstUnderscoreWithItsUnitAndRange)
    {
        struct Case
        {
            juce::String componentID, unit;
            float start, end;
        };

        // The prefix plays no part in the lookup: knob_, textBox_ and fader_ all bind. Only the
        // first underscore splits, so knob_HIGH_PASS_FREQUENCY gives HIGH_PASS_FREQUENCY with its
        // other underscores kept.
        for (const auto& c : { Case { "knob_EQUALISER_TILT", "dB", -15.0f, 15.0f }, Case { "knob_HIGH_PASS_FREQUENCY", "Hz", 5.0f, 1000.0f }, Case { "textBox_EQUALISER_Q", "Q", 0.3535f, 1.0605f }, Case { "fader_OUTPUT", "dB", -15.0f, 15.0f } })
        {
            SCOPED_TRACE (c.componentID);
            auto knob = makeKnob (c.componentID);
            knob->attachTo (model());

            EXPECT_NE (knob->attachment, nullptr);
            EXPECT_EQ (knob->unit, c.unit);
            EXPECT_EQ (knob->getTextValueSuffix(), c.unit);
            EXPECT_FLOAT_EQ (knob->range.start, c.start);
            EXPECT_FLOAT_EQ (knob->range.end, c.end);
            // The range member and the slider's own limits are separate values, so binding has to
            // set both.
            EXPECT_FLOAT_EQ ((float) knob->getMinimum(), c.start);
        }

        EXPECT_EQ (zeltra::Slider::getParameterID ("knob_A_B"), "A_B");
        // An ID without an underscore gives an empty parameter ID, not the whole text. That is why
        // attachTo throws for a component simply called "knob".
        EXPECT_EQ (zeltra::Slider::getParameterID ("knob"), "");
    }

    TEST_F (KnobTest, MovingTheKnobSetsTheParameterAndRebindingKeepsOneBinding)
    {
        auto knob = makeKnob ("knob_EQUALISER_TILT");
        knob->attachTo (model());
        // The second call has to replace the first binding, and the knob must still work in both
        // directions afterwards.
        knob->attachTo (model());

        // The synchronous notification lets the attachment write the parameter before the next
        // line reads it.
        knob->setValue (6.0, juce::sendNotificationSync);
        EXPECT_NEAR (valueOf ("EQUALISER_TILT"), 6.0f, 0.05f);

        set ("EQUALISER_TILT", -3.0f);
        // A parameter change may reach the knob through a posted message, so the message loop runs
        // for 50 ms before the knob is read.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        EXPECT_NEAR (knob->getValue(), -3.0, 0.05);
    }

    TEST_F (KnobTest, AnIDMissingFromTheDescriptionRaisesOutOfRange)
    {
        // Three ways to miss: a well-formed ID with an unknown name, an ID without an underscore,
        // and an empty ID.
        for (const auto* id : { "knob_NOT_A_PARAMETER", "knob", "" })
        {
            auto knob = makeKnob (id);
            EXPECT_THROW (knob->attachTo (model()), std::out_of_range) << id;
        }

        // A null description is reported in the same way as an unknown name, so a caller has one
        // exception type to handle.
        EXPECT_THROW (zeltra::Slider::getUnitFromDescription (nullptr, "OUTPUT"), std::out_of_range);
        EXPECT_THROW (model().getParameterUnit ("NOT_A_PARAMETER"), std::out_of_range);
    }

    // The model reads the units once; each is what the description gives, the first of a repeated name.
    TEST_F (KnobTest, TheModelsUnitsAreTheDescriptions)
    {
        // The rows come from the model's own description, so a parameter added there is checked
        // without a change here.
        for (const auto* row : zeltra::Parameter::Layout::getRows (model().getParameterLayout()))
        {
            // Descriptions hold display names while lookups use IDs, so the name is made a valid
            // ID and put in upper case before it is used as a key.
            const auto id = zeltra::String::toValidID (zeltra::Parameter::Layout::getParameterName (row), false).toUpperCase();
            SCOPED_TRACE (id);
            EXPECT_EQ (model().getParameterUnit (id), row->getStringAttribute ("unit"));
            // The same unit by the other route, a search through the XML in place of the model's
            // stored table. The two must agree.
            EXPECT_EQ (zeltra::Slider::getUnitFromDescription (model().getParameterLayout(), id), row->getStringAttribute ("unit"));
        }

        // "gain" and "Gain" both turn into GAIN, so the search has two matching rows and must stop
        // at the first, giving dB and not Hz.
        const auto repeated = juce::parseXML (R"(<D><PARAMETER><PARAM name="gain" unit="dB"/><PARAM name="Gain" unit="Hz"/></PARAMETER></D>)");
        EXPECT_EQ (zeltra::Slider::getUnitFromDescription (repeated.get(), "GAIN"), "dB");
    }

    TEST_F (KnobTest, ValueTextsLeaveOutTheUnitAndSurroundingSpace)
    {
        for (const auto* id : { "knob_EQUALISER_TILT", "knob_EQUALISER_FREQUENCY", "knob_EQUALISER_Q", "knob_HIGH_PASS_FREQUENCY", "knob_LOW_PASS_FREQUENCY", "knob_OUTPUT" })
        {
            SCOPED_TRACE (id);
            auto knob = makeKnob (id);
            knob->attachTo (model());
            // The local variable hides the fixture's parameter() from its own initialiser onwards,
            // so the call needs this->.
            auto& parameter = this->parameter (zeltra::Slider::getParameterID (id));

            // Both ends and a point between them, as the ends may be worded differently from the
            // values inside the range.
            for (const auto proportion : { 0.0, 0.37, 1.0 })
            {
                // The proportion goes through the slider's own mapping, so the tested value is one
                // the knob can take at that position.
                const auto value = knob->proportionOfLengthToValue (proportion);
                const auto text = knob->getTextFromValue (value);
                // getText expects a normalised value, so the knob's value is converted first: for
                // the tilt, -15 becomes 0 and 15 becomes 1.
                const auto parameterText = parameter.getText (parameter.convertTo0to1 ((float) value), 0);

                EXPECT_FALSE (text.isEmpty());
                EXPECT_FALSE (text.containsIgnoreCase (knob->unit)) << text;
                EXPECT_EQ (text, text.trim());
                // The knob's text must be the leading part of the parameter's text, which may go
                // on with the unit. Dropping the unit must not change how the number is written.
                EXPECT_TRUE (parameterText.startsWith (text)) << parameterText << " / " << text;
            }
        }

        // Typed text with or without the unit reaches the parameter's own conversion.
        auto tilt = makeKnob ("knob_EQUALISER_TILT");
        tilt->attachTo (model());
        // The leading space and the unit must both be tolerated: " 4.5dB" and "4.5" give the same
        // 4.5.
        EXPECT_NEAR (tilt->getValueFromText (" 4.5dB"), 4.5, 0.01);
        EXPECT_NEAR (tilt->getValueFromText ("4.5"), 4.5, 0.01);
    }

    TEST_F (KnobTest, AnUnboundKnobStillShowsItsValue)
    {
        zeltra::Slider knob;
        // With no parameter to ask for a text, the number itself is shown. JUCE derives one
        // decimal place from the step of 0.5, hence "2.5".
        knob.setRange (0.0, 10.0, 0.5);
        EXPECT_EQ (knob.getTextFromValue (2.5), "2.5");
    }

    TEST_F (KnobTest, RightPressCallsTheHookOnlyWhileEnabledAndNeverStartsADrag)
    {
        // Counts drag starts as an outside listener sees them. The empty sliderValueChanged is
        // there because the interface declares it pure virtual.
        struct DragWatch : juce::Slider::Listener
        {
            int starts = 0;
            void sliderValueChanged (juce::Slider*) override {}
            void sliderDragStarted (juce::Slider*) override { ++starts; }
        };

        // The parent exists so that the knob can be disabled from above: a JUCE component counts
        // as disabled while its parent is. It does not own the knob.
        juce::Component parent;
        auto knob = makeKnob ("knob_OUTPUT");
        parent.addAndMakeVisible (*knob);
        knob->attachTo (model());

        DragWatch watch;
        knob->addListener (&watch);
        int rightClicks = 0, downs = 0;
        knob->onRightClick = [&] { ++rightClicks; };
        knob->onMouseDown = [&] { ++downs; };

        const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
        {
            // The button is given both to ScopedModifiers and in the event. The braces end this
            // object before the one for the left button is created.
            const ScopedModifiers held (right);
            knob->mouseDown (mouseEventAt (*knob, { 60.0f, 60.0f }, right));
            // The second press is the same as the first except that the knob is now disabled
            // through its parent.
            parent.setEnabled (false);
            knob->mouseDown (mouseEventAt (*knob, { 60.0f, 60.0f }, right));
        }

        EXPECT_EQ (rightClicks, 1);
        // onMouseDown ran for both presses, the disabled one included, while onRightClick ran for
        // the first only. Code hung on onMouseDown has to check the enabled state itself if it
        // matters.
        EXPECT_EQ (downs, 2);
        EXPECT_EQ (watch.starts, 0);

        // A left press on an enabled knob is JUCE's own and starts a drag.
        parent.setEnabled (true);
        {
            const ScopedModifiers held (juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
            knob->mouseDown (mouseEventAt (*knob, { 60.0f, 60.0f }));
            // The release ends the drag that the press began, so the knob is not destroyed in the
            // middle of one.
            knob->mouseUp (mouseEventAt (*knob, { 60.0f, 60.0f }));
        }
        EXPECT_EQ (watch.starts, 1);
        // The watcher was declared after the knob and is destroyed before it, so it has to be
        // taken off the listener list first.
        knob->removeListener (&watch);
    }

    TEST_F (KnobTest, PointerHooksRunAfterEveryEventAndDragHooksEvenWhenDisabled)
    {
        juce::Component parent;
        auto knob = makeKnob ("knob_OUTPUT");
        parent.addAndMakeVisible (*knob);
        std::vector<juce::String> calls;
        knob->onMouseEnter = [&] { calls.push_back ("enter"); };
        knob->onMouseExit = [&] { calls.push_back ("exit"); };
        knob->onMouseDrag = [&] { calls.push_back ("drag"); };
        knob->onMouseWheelMove = [&] { calls.push_back ("wheel"); };

        const auto event = mouseEventAt (*knob, { 10.0f, 10.0f });
        knob->mouseEnter (event);
        // The wheel details are empty, so there is no movement to apply, yet the hook still has to
        // run.
        knob->mouseWheelMove (event, {});
        // From here the knob is disabled, and the drag and exit hooks must run all the same. A box
        // relies on the exit hook to learn that the pointer has left.
        parent.setEnabled (false);
        knob->mouseDrag (event);
        knob->mouseExit (event);

        // Comparing the whole list checks the order too, and that no event ran its hook twice.
        EXPECT_EQ (calls, (std::vector<juce::String> { "enter", "wheel", "drag", "exit" }));
    }

    //==============================================================================
    /** A knob and its fading value box in one parent, as the view makes them. */
    class FadingTextBoxTest : public KnobTest
    {
    protected:
        void SetUp() override
        {
            KnobTest::SetUp();
            parent.setSize (400, 400);
        }

        // Boxes go first because a box removes its hooks from the knobs as it is destroyed. Both
        // go before the base class takes down the model they may be attached to.
        void TearDown() override
        {
            boxes.clear();
            knobs.clear();
            KnobTest::TearDown();
        }

        // The reference stays valid as more knobs are added, since the list moves only the
        // pointers. The knob is not bound to a parameter, and most tests need no more than its
        // hooks. It has to be added before the box's attachTo, which looks for it.
        zeltra::Slider& addKnob (const juce::String& id)
        {
            knobs.push_back (makeKnob (id));
            parent.addAndMakeVisible (*knobs.back());
            return *knobs.back();
        }

        // Returns the box unattached, so that a test can add knobs or set a look-and-feel first.
        // "OUTPUT" gives the ID textBox_OUTPUT.
        zeltra::FadingTextBox& addBox (const juce::String& parameterID)
        {
            boxes.push_back (std::make_unique<zeltra::FadingTextBox>());
            auto& box = *boxes.back();
            box.setComponentID ("textBox_" + parameterID);
            // As wide as a knob from makeKnob and just below one at the origin, which ends at y =
            // 174.
            box.setBounds (0, 180, 124, 28);
            parent.addAndMakeVisible (box);
            return box;
        }

        // Goes through mouseDown and not straight to onRightClick, so the knob's own check of
        // button and enabled state is part of the test.
        void rightClick (zeltra::Slider& knob)
        {
            const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
            const ScopedModifiers held (right);
            knob.mouseDown (mouseEventAt (knob, { 60.0f, 60.0f }, right));
        }

        static void pump (int milliseconds = 20)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
        }

        // Refers to its children without owning them; the two lists below do. Being declared
        // first, it is destroyed after them.
        juce::Component parent;
        std::vector<std::unique_ptr<zeltra::Slider>> knobs;
        std::vector<std::unique_ptr<zeltra::FadingTextBox>> boxes;
    };

    TEST_F (FadingTextBoxTest, AppearsWhileTheKnobIsWorkedAndHidesWhenLeft)
    {
        auto& knob = addKnob ("knob_EQUALISER_TILT");
        auto& box = addBox ("EQUALISER_TILT");
        box.attachTo (model());

        EXPECT_FALSE (box.isVisible());
        EXPECT_TRUE (box.textBox.isTextBoxEditable());
        // The inner slider takes over the box's ID, so both name the same parameter.
        EXPECT_EQ (box.textBox.getComponentID(), "textBox_EQUALISER_TILT");
        EXPECT_EQ (box.getHookedKnobs().size(), 1);

        // The hooks are copied here, after attachTo has filled them. Copied earlier they would be
        // empty, and calling an empty std::function throws.
        for (const auto& work : std::vector<std::function<void()>> { knob.onMouseEnter, knob.onMouseDrag, knob.onMouseWheelMove })
        {
            work();
            EXPECT_TRUE (box.isVisible());
            knob.onMouseExit();
            // No message loop has run since the exit hook, so the box must stop being visible
            // within that call and not when some later timer ends.
            EXPECT_FALSE (box.isVisible());
        }
    }

    TEST_F (FadingTextBoxTest, RightClickOpensTheEditorOnlyWhileShownAndEditingHoldsTheBox)
    {
        auto& knob = addKnob ("knob_EQUALISER_TILT");
        auto& box = addBox ("EQUALISER_TILT");
        box.attachTo (model());

        // The knob is enabled and its hook runs, but the box is hidden, so the box itself has to
        // refuse to open an editor.
        rightClick (knob);
        EXPECT_FALSE (box.isEditing());

        knob.onMouseEnter();
        rightClick (knob);
        ASSERT_TRUE (box.isEditing());

        // Leaving the knob would normally hide the box. With the editor open, the exit and the new
        // entry must leave it in place.
        knob.onMouseExit();
        knob.onMouseEnter();
        EXPECT_TRUE (box.isVisible());

        // Closing the editor hides the box at once, not through a fade.
        box.getValueBox()->hideEditor (true);
        EXPECT_FALSE (box.isVisible());
    }

    TEST_F (FadingTextBoxTest, TheEditorStillHidesTheBoxAfterTheValueBoxIsMadeAnew)
    {
        auto& knob = addKnob ("knob_EQUALISER_TILT");
        auto& box = addBox ("EQUALISER_TILT");
        box.attachTo (model());

        zeltra::LookAndFeel::TwoTone twoTone (zeltra::Fonts::OpenSansBold);
        // Marks the present value box. A replacement will not carry the property, so its absence
        // further down proves that JUCE made a new one.
        box.getValueBox()->getProperties().set ("first", true);
        box.setLookAndFeel (&twoTone); // JUCE replaces the value box
        box.textBox.setColour (juce::Slider::textBoxTextColourId, juce::Colours::red); // and again
        ASSERT_NE (box.getValueBox(), nullptr);
        EXPECT_FALSE (box.getValueBox()->getProperties().contains ("first"));

        // The box learns that editing has ended from the value box, so whatever it hooked there
        // must be set up again on the replacement. If it were not, the box would stay visible
        // after the editor closes.
        knob.onMouseEnter();
        rightClick (knob);
        ASSERT_TRUE (box.isEditing());
        box.getValueBox()->hideEditor (true);
        EXPECT_FALSE (box.isVisible());

        // The box belongs to the fixture and outlives the local look-and-feel, which must not be
        // destroyed while a component still uses it.
        box.setLookAndFeel (nullptr);
    }

    TEST_F (FadingTextBoxTest, TypedTextSetsTheParameter)
    {
        auto& knob = addKnob ("knob_OUTPUT");
        auto& box = addBox ("OUTPUT");
        knob.attachTo (model());
        box.attachTo (model());

        knob.onMouseEnter();
        rightClick (knob);
        auto* label = box.getValueBox();
        ASSERT_NE (label, nullptr);
        // The text editor exists only while the label is being edited, so it is checked before
        // use.
        ASSERT_NE (label->getCurrentTextEditor(), nullptr);
        label->getCurrentTextEditor()->setText ("-4.5", juce::dontSendNotification);
        // False keeps the typed text and commits it, which carries -4.5 through the inner slider
        // to the parameter. True, as in the other tests, throws the text away.
        label->hideEditor (false);

        EXPECT_NEAR (valueOf ("OUTPUT"), -4.5f, 0.01f);
        EXPECT_FALSE (box.isVisible());
    }

    TEST_F (FadingTextBoxTest, OnlyOneBoxOfAParentShowsAndAHidingBoxLeavesTheOthers)
    {
        auto& tilt = addKnob ("knob_EQUALISER_TILT");
        auto& output = addKnob ("knob_OUTPUT");
        auto& tiltBox = addBox ("EQUALISER_TILT");
        auto& outputBox = addBox ("OUTPUT");
        tiltBox.attachTo (model());
        outputBox.attachTo (model());

        tilt.onMouseEnter();
        // There was no exit from the first knob, so it is the second box appearing that hides the
        // first.
        output.onMouseEnter();
        EXPECT_FALSE (tiltBox.isVisible());
        EXPECT_TRUE (outputBox.isVisible());

        // A box being edited stays while another appears; closing its editor must not take the other away.
        tilt.onMouseEnter();
        rightClick (tilt);
        ASSERT_TRUE (tiltBox.isEditing());
        // The same step hid the tilt box above. Its open editor now exempts it, so two boxes show
        // at once.
        output.onMouseEnter();
        EXPECT_TRUE (tiltBox.isVisible());
        EXPECT_TRUE (outputBox.isVisible());

        tiltBox.getValueBox()->hideEditor (true);
        EXPECT_FALSE (tiltBox.isVisible());
        EXPECT_TRUE (outputBox.isVisible());
    }

    TEST_F (FadingTextBoxTest, DisablingTheViewHidesTheBox)
    {
        auto& knob = addKnob ("knob_EQUALISER_TILT");
        auto& box = addBox ("EQUALISER_TILT");
        box.attachTo (model());

        knob.onMouseEnter();
        // The pointer is still over the knob and no exit hook runs; the change of enabled state
        // alone has to hide the box.
        parent.setEnabled (false);
        EXPECT_FALSE (box.isVisible());
    }

    TEST_F (FadingTextBoxTest, FindsKnobAndFaderSiblingsOfTheSlidersClassOnly)
    {
        struct Case
        {
            std::vector<juce::String> siblings; // "plain:" marks a juce::Slider that is not a knob
            int hooked;
        };

        // In the fourth case a plain slider comes before a real knob with the same ID, and the
        // count is still 0: the first child with the ID decides, and it is not of the right class.
        // In the fifth the knob belongs to another parameter.
        const Case cases[] { { { "knob_OUTPUT" }, 1 }, { { "fader_OUTPUT" }, 1 }, { { "knob_OUTPUT", "fader_OUTPUT" }, 2 }, { { "plain:knob_OUTPUT", "knob_OUTPUT" }, 0 }, { { "knob_EQUALISER_TILT" }, 0 }, { {}, 0 } };

        for (const auto& c : cases)
        {
            juce::Component view;
            std::vector<std::unique_ptr<juce::Component>> children;

            for (const auto& sibling : c.siblings)
            {
                // Both branches of the conditional need one common type, so the second is
                // converted to a component pointer explicitly.
                children.push_back (sibling.startsWith ("plain:") ? std::make_unique<juce::Slider>() : std::unique_ptr<juce::Component> (std::make_unique<zeltra::Slider>()));
                // Drops the six characters of "plain:", so the plain slider carries the same ID as
                // a real knob would.
                children.back()->setComponentID (sibling.startsWith ("plain:") ? sibling.substring (6) : sibling);
                view.addAndMakeVisible (*children.back());
            }

            // Declared after the children and so destroyed before them, while the knobs it hooked
            // still exist.
            zeltra::FadingTextBox box;
            box.setComponentID ("textBox_OUTPUT");
            view.addAndMakeVisible (box);
            box.attachTo (model());

            EXPECT_EQ (box.getHookedKnobs().size(), c.hooked) << c.siblings.size();
            EXPECT_FALSE (box.isVisible());

            // Plain sliders fail the cast, and a knob that was not hooked has an empty
            // onMouseEnter that must not be called.
            for (auto& child : children)
                if (auto* knob = dynamic_cast<zeltra::Slider*> (child.get()); knob != nullptr && knob->onMouseEnter)
                    knob->onMouseEnter();

            EXPECT_EQ (box.isVisible(), c.hooked > 0);
        }

        // Without a parent nothing is hooked and the box stays hidden.
        zeltra::FadingTextBox lonely;
        lonely.setComponentID ("textBox_OUTPUT");
        lonely.attachTo (model());
        EXPECT_TRUE (lonely.getHookedKnobs().isEmpty());
        EXPECT_FALSE (lonely.isVisible());
    }

    TEST_F (FadingTextBoxTest, ABoxDestroyedFirstLeavesTheKnobWithoutItsHooks)
    {
        auto& knob = addKnob ("knob_EQUALISER_TILT");
        addBox ("EQUALISER_TILT").attachTo (model());
        // Destroys the box while its knob lives on. The hooks refer to the box, so they have to be
        // emptied here or the next mouse event would call into a destroyed object.
        boxes.clear();

        EXPECT_FALSE (knob.onMouseEnter);
        EXPECT_FALSE (knob.onRightClick);
        // Nothing is compared after this. The knob just has to cope with empty hooks when real
        // events arrive.
        rightClick (knob);
        knob.mouseEnter (mouseEventAt (knob, { 1.0f, 1.0f }));
    }

    TEST_F (FadingTextBoxTest, ColoursGoIntoItsOwnTwoToneOnly)
    {
        addKnob ("knob_EQUALISER_TILT");
        auto& box = addBox ("EQUALISER_TILT");
        zeltra::LookAndFeel::TwoTone twoTone (zeltra::Fonts::OpenSansBold);
        box.setLookAndFeel (&twoTone);
        box.attachTo (model());

        const juce::Colour background (0xff212121), text (0xffff7cbc);
        // The box swaps the pair it is given: the label's text colour becomes the fill and its
        // background colour the writing. Here that means 0xff212121 text on 0xffff7cbc.
        box.setColour (juce::Label::backgroundColourId, background);
        box.setColour (juce::Label::textColourId, text);

        // The selection is the background colour at an alpha of 0xbf, 191 of 255 or about three
        // quarters, so the fill shows through it.
        const auto highlight = background.withAlpha (juce::uint8 (0xbf));
        const std::vector<std::pair<int, juce::Colour>> expected { { juce::Slider::textBoxHighlightColourId, highlight },
                                                                   { juce::Slider::textBoxBackgroundColourId, text },
                                                                   { juce::Label::backgroundColourId, text },
                                                                   { juce::Label::textColourId, background },
                                                                   { juce::Label::textWhenEditingColourId, background },
                                                                   { juce::Label::backgroundWhenEditingColourId, text },
                                                                   { juce::TextEditor::textColourId, background },
                                                                   { juce::TextEditor::backgroundColourId, text },
                                                                   { juce::TextEditor::highlightColourId, highlight },
                                                                   { juce::TextEditor::highlightedTextColourId, highlight.contrasting (1.0f) },
                                                                   { juce::TextEditor::focusedOutlineColourId, juce::Colour() },
                                                                   { juce::CaretComponent::caretColourId, background },
                                                                   { juce::PopupMenu::backgroundColourId, text } };

        // The colours are read from the look-and-feel itself, which shows that they were written
        // there and not only on the box.
        for (const auto& [id, colour] : expected)
            EXPECT_EQ (twoTone.findColour (id), colour) << std::hex << id;

        box.setLookAndFeel (nullptr);

        // Without a look-and-feel of its own the box writes into no shared one.
        auto& lonely = addBox ("OUTPUT");
        // Noted before the call, because the default look-and-feel is shared by the whole process
        // and a write into it would recolour other components.
        const auto before = juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::Label::textColourId);
        lonely.setColour (juce::Label::backgroundColourId, juce::Colours::orange);
        EXPECT_EQ (juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::Label::textColourId), before);
    }

    TEST_F (FadingTextBoxTest, PlainValueBoxOpensItsEditorFromTheKnobWhileEnabled)
    {
        auto& knob = addKnob ("knob_OUTPUT");
        zeltra::SliderTextBox box;
        box.setComponentID ("textBox_OUTPUT");
        box.setBounds (0, 180, 124, 28);
        parent.addAndMakeVisible (box);
        box.attachTo (model());
        // The inner slider fills the box and is placed relative to it, so the box's own y of 180
        // does not appear.
        EXPECT_EQ (box.textBox.getBounds(), juce::Rectangle<int> (0, 0, 124, 28));
        // Both flags start as true, so the check below passes only if the call really sets them to
        // false.
        bool clicksOnSelf = true, clicksOnChildren = true;
        box.textBox.getInterceptsMouseClicks (clicksOnSelf, clicksOnChildren);
        EXPECT_FALSE (clicksOnSelf || clicksOnChildren);

        // Only the box is disabled. The knob still reacts to the press, so the refusal has to come
        // from the box.
        box.setEnabled (false);
        rightClick (knob);
        ASSERT_NE (box.getValueBox(), nullptr);
        EXPECT_FALSE (box.getValueBox()->isBeingEdited());

        box.setEnabled (true);
        // No hover comes first, unlike with the fading box, which has to be shown before it
        // accepts a right click.
        rightClick (knob);
        EXPECT_TRUE (box.getValueBox()->isBeingEdited());
        box.getValueBox()->hideEditor (true);
    }
} // namespace

namespace
{
    /** A processor whose parameter description has labelled ends and a parameter without a unit. */
    class LabelledProcessor : public varo::test::StubProcessor
    {
    public:
        // The rows say drive and amount, while the knobs below ask for DRIVE and AMOUNT. The first
        // has a text for each end of its range and the second an empty unit.
        LabelledProcessor()
            : parameterLayout (juce::XmlDocument::parse (R"(<VADEVE><ATTRIBUTE><PRODUCT name="Varo" version="1.0.0"/><PRESET extension="zvrp" default="INIT"/></ATTRIBUTE>
                <PARAMETER>
                  <PARAM group="master" name="drive" type="float" min="0" max="10" interval="0.1" default="5" taper="linear" unit="dB" minLabel="OFF" maxLabel="FULL"/>
                  <PARAM group="master" name="amount" type="float" min="0" max="1" interval="0.01" default="0.5" taper="linear" unit=""/>
                </PARAMETER></VADEVE>)")),
              interfaceLayout (varo::test::makeLayoutFrame()),
              viewManager (parameterLayout.get(), interfaceLayout.get()),
              parameterManager (parameterLayout.get()),
              model (*this, parameterManager, viewManager)
        {
        }

        // Members are initialised in the order of declaration, whatever the constructor's list
        // says. The managers take raw pointers into the two XML trees and the model takes the
        // managers, so moving a line here could pass on something not yet built.
        std::unique_ptr<juce::XmlElement> parameterLayout, interfaceLayout;
        zeltra::View::Manager viewManager;
        zeltra::Parameter::Manager parameterManager;
        zeltra::Model model;
    };

    // Does not build on ModelTest, because the test below brings its own processor and model.
    class LabelledKnobTest : public varo::test::TemporaryHome
    {
    };

    TEST_F (LabelledKnobTest, EndLabelsShowWithoutTheirUnitAndAKnobWithoutUnitShowsItsNumber)
    {
        // Declared before the knobs, so that they let go of the model's parameters before it is
        // destroyed.
        LabelledProcessor processor;

        zeltra::Slider drive;
        drive.setComponentID ("knob_DRIVE");
        drive.attachTo (processor.model);
        // 0 and 10 are the ends of the range, where the label replaces the number. Values between
        // them, such as 2.5, show a number without dB.
        EXPECT_EQ (drive.getTextFromValue (0.0), "OFF");
        EXPECT_EQ (drive.getTextFromValue (10.0), "FULL");
        EXPECT_EQ (drive.getTextFromValue (2.5), drive.getTextFromValue (2.5).trim());
        EXPECT_FALSE (drive.getTextFromValue (2.5).contains ("dB"));

        zeltra::Slider amount;
        amount.setComponentID ("knob_AMOUNT");
        amount.attachTo (processor.model);
        // An empty unit is valid and does not raise the exception that an unknown parameter does.
        EXPECT_TRUE (amount.unit.isEmpty());
        const auto text = amount.getTextFromValue (0.25);
        EXPECT_FALSE (text.isEmpty());
        EXPECT_EQ (text, text.trim());
        // Removing an empty unit must leave the text whole, so 0.25 still reads back as 0.25.
        EXPECT_NEAR (text.getDoubleValue(), 0.25, 1e-6);
    }
} // namespace
