/*
 * Tests a frequency field with a row of three mode buttons, attached to a real model. Attaching
 * builds the row and ties its value to the "mode" property of the parameter's node, so typed text,
 * clicks and stored modes all meet in that property. From there the mode sets how the
 * seven-segment look-and-feel shows the number. The box also follows an enabling sibling, found by
 * component ID, and the model's bypass. The fixture gives the box its ID, size and parent before
 * attachTo, and pumps the message loop after changes that are delivered late.
 */
#include "../zeltra_data_structures/ModelFixture.h"

#include <zeltra_gui/zeltra_gui.h>

namespace
{
    using SevenSegment = zeltra::LookAndFeel::SevenSegment;

    class FrequencyTextBoxTest : public varo::test::ModelTest
    {
    protected:
        // The order matters. The box belongs to a unique_ptr and takes itself out of the parent
        // when destroyed; left in, it would be deleted a second time by deleteAllChildren. The
        // model comes down last, after the components attached to it.
        void TearDown() override
        {
            box.reset();
            parent.deleteAllChildren();
            ModelTest::TearDown();
        }

        // Returns the box unattached, so a test can still set a look-and-feel or a stored mode
        // before attachTo. Calling it again replaces the previous box.
        zeltra::FrequencyTextBox& addBox (const juce::String& enableID = {}, juce::Rectangle<int> bounds = { 0, 0, 100, 60 })
        {
            box = std::make_unique<zeltra::FrequencyTextBox>();
            box->setComponentID ("textBox_EQUALISER_FREQUENCY");

            if (enableID.isNotEmpty())
                box->setEnableComponentID (enableID);

            box->setBounds (bounds);
            parent.addAndMakeVisible (*box);
            return *box;
        }

        juce::ToggleButton& addToggle (const juce::String& id, bool on)
        {
            // Owned by the parent from addAndMakeVisible on, in the sense that TearDown deletes it
            // through deleteAllChildren.
            auto* toggle = new juce::ToggleButton();
            toggle->setComponentID (id);
            toggle->setToggleState (on, juce::dontSendNotification);
            parent.addAndMakeVisible (toggle);
            return *toggle;
        }

        /** Types text as the value box's editor hands it over. */
        void type (const juce::String& text)
        {
            auto& slider = box->textBox;
            // The text is parsed first, which may already switch the mode, and the resulting
            // number is then set as the value.
            slider.setValue (slider.getValueFromText (text));
            pump();
        }

        // Writes the property straight into the model's tree, with no undo manager, as a change
        // from outside the box would arrive.
        void setBypass (bool bypassed)
        {
            node ("BYPASS").setProperty ("value", bypassed ? 1.0f : 0.0f, nullptr);
            pump();
        }

        // Needs an attached box, because the mode group exists only after attachTo.
        std::vector<bool> buttonStates() const
        {
            std::vector<bool> on;
            for (const auto& button : box->getModeGroup()->getButtons())
                on.push_back (button->getToggleState());
            return on;
        }

        static void pump()
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
        }

        // Declared before the box, so it outlives the box when the fixture is destroyed.
        juce::Component parent;
        std::unique_ptr<zeltra::FrequencyTextBox> box;
    };

    TEST (FrequencyTextBoxMode, HoldsTheThreeModesWithNoteAsDefault)
    {
        const auto& modes = zeltra::FrequencyTextBox::Mode::instance();
        EXPECT_EQ (&modes, &zeltra::FrequencyTextBox::Mode::instance());
        EXPECT_EQ (modes.map, (std::map<int, juce::String> { { 1, "note" }, { 2, "Hz" }, { 3, "KHz" } }));
        EXPECT_EQ (modes.getDefaultValue(), "note");
        // The map's code for a mode is the same number as the look-and-feel's constant for it, so
        // changing one means changing the other.
        EXPECT_EQ (modes.get ("KHz"), SevenSegment::kilohertzMode);
    }

    TEST_F (FrequencyTextBoxTest, AttachingBuildsTheModeRowAndStoresHz)
    {
        addBox().attachTo (model());
        pump();

        auto* group = box->getModeGroup();
        ASSERT_NE (group, nullptr);
        EXPECT_EQ (group->getComponentID(), "mode_EQUALISER_FREQUENCY");
        EXPECT_EQ (group->getParentComponent(), box.get());
        // The box is 100 wide, and 8 pixels on each side leave 84 for the row.
        EXPECT_EQ (group->getBounds(), juce::Rectangle<int> (8, 4, 84, 30));
        ASSERT_EQ (group->getButtons().size(), 3u);
        EXPECT_NE (dynamic_cast<zeltra::Buttons::EighthNote*> (group->getButtons()[0].get()), nullptr);
        EXPECT_EQ (group->getButtons()[1]->getButtonText(), "Hz");
        EXPECT_EQ (group->getButtons()[2]->getButtonText(), "KHz");

        // Nothing was stored before, and attaching stores "Hz", although the mode map's own
        // default is "note".
        EXPECT_EQ (node ("EQUALISER_FREQUENCY")["mode"].toString(), "Hz");
        EXPECT_EQ (buttonStates(), (std::vector<bool> { false, true, false }));
        EXPECT_EQ (box->textBox.getBounds(), box->getLocalBounds());

        // Two margins of 8 do not fit into a width of 10, so the row's width stops at 0 instead of
        // becoming -6. The height of 2 is what 4 pixels above and below leave.
        box->setSize (10, 10);
        EXPECT_EQ (group->getBounds(), juce::Rectangle<int> (8, 4, 0, 2));

        // A second attach makes a new row in place of the first.
        box->attachTo (model());
        int rows = 0;
        for (auto* child : box->getChildren())
            rows += dynamic_cast<zeltra::Button::Group*> (child) != nullptr ? 1 : 0;
        EXPECT_EQ (rows, 1);
    }

    // One text to type, the frequency in hertz it must give, and the mode the box must be in
    // afterwards.
    struct TypedCase
    {
        juce::String text;
        double value;
        juce::String mode;
    };

    TEST_F (FrequencyTextBoxTest, TypedTextGivesItsValueAndSwitchesTheMode)
    {
        addBox().attachTo (model());
        pump();

        // "G#13" is note 176, beyond the notes; "C-1", "Ab" and "Hz" are no note names at all.
        for (const auto& c : { TypedCase { "A4", 440.0, "note" }, TypedCase { "a5", 880.0, "note" }, TypedCase { "C#-1", 8.6619572, "note" }, TypedCase { "1.5k", 1500.0, "KHz" }, TypedCase { " 2.5K ", 2500.0, "KHz" }, TypedCase { "2kHz", 2000.0, "KHz" }, TypedCase { "880", 880.0, "Hz" }, TypedCase { "G#13", 0.0, "Hz" }, TypedCase { "C-1", 0.0, "Hz" }, TypedCase { "Ab", 0.0, "Hz" }, TypedCase { "Hz", 0.0, "Hz" }, TypedCase { "fast", 0.0, "Hz" } })
        {
            // Every case starts from the note mode, so an "Hz" or "KHz" afterwards must come from
            // the text just parsed.
            box->getModeGroup()->getValueObject() = "note";
            pump();
            EXPECT_NEAR (box->getValueFromTypedText (c.text), c.value, 1e-6) << c.text.toStdString();
            EXPECT_EQ (box->getModeGroup()->getValueObject().toString(), c.mode) << c.text;
        }
    }

    TEST_F (FrequencyTextBoxTest, TypingSetsTheParameterAndStoresTheMode)
    {
        addBox().attachTo (model());
        pump();

        type ("A4");
        EXPECT_NEAR (valueOf ("EQUALISER_FREQUENCY"), 440.0f, 0.05f);
        EXPECT_EQ (node ("EQUALISER_FREQUENCY")["mode"].toString(), "note");
        EXPECT_EQ (buttonStates(), (std::vector<bool> { true, false, false }));

        type ("1.5k");
        EXPECT_NEAR (valueOf ("EQUALISER_FREQUENCY"), 1500.0f, 0.05f);
        EXPECT_EQ (node ("EQUALISER_FREQUENCY")["mode"].toString(), "KHz");
        EXPECT_EQ (buttonStates(), (std::vector<bool> { false, false, true }));

        type ("880 Hz");
        EXPECT_NEAR (valueOf ("EQUALISER_FREQUENCY"), 880.0f, 0.05f);
        EXPECT_EQ (node ("EQUALISER_FREQUENCY")["mode"].toString(), "Hz");
    }

    TEST_F (FrequencyTextBoxTest, TheModeSetsTheSevenSegmentReadOut)
    {
        SevenSegment segment (juce::Colours::white, zeltra::Fonts::Segment);
        // Stored before attachTo, so that attaching finds a mode and must keep it instead of
        // storing "Hz".
        node ("EQUALISER_FREQUENCY").setProperty ("mode", "KHz", nullptr);
        addBox();
        // Set before attaching, so the mode found there already reaches this look-and-feel.
        box->setLookAndFeel (&segment);
        box->attachTo (model());
        pump();

        EXPECT_EQ (buttonStates(), (std::vector<bool> { false, false, true })) << "the stored mode wins";
        EXPECT_EQ (node ("EQUALISER_FREQUENCY")["mode"].toString(), "KHz");
        EXPECT_EQ (segment.getMode(), SevenSegment::kilohertzMode);
        // Two digits before the point and two after it show 12340 Hz as 12.34, whereas the hertz
        // mode below needs all five whole digits and no decimals.
        EXPECT_EQ (segment.getIntegerDigits(), 2);
        EXPECT_EQ (segment.getDecimals(), 2);

        box->getModeGroup()->getButtons()[1]->triggerClick();
        pump();
        EXPECT_EQ (node ("EQUALISER_FREQUENCY")["mode"].toString(), "Hz");
        EXPECT_EQ (segment.getMode(), SevenSegment::hertzMode);
        EXPECT_EQ (segment.getIntegerDigits(), 5);
        EXPECT_EQ (segment.getDecimals(), 0);

        // Chosen after "Hz" on purpose: the digits found afterwards are the 5 and 0 which that
        // mode left behind.
        box->getModeGroup()->getValueObject() = "note";
        pump();
        EXPECT_EQ (segment.getMode(), SevenSegment::noteMode);
        EXPECT_EQ (segment.getIntegerDigits(), 5) << "a note leaves the digits";
        EXPECT_EQ (segment.getDecimals(), 0);

        // The box lives on until TearDown, but segment ends with this test, so the box must let go
        // of it first.
        box->setLookAndFeel (nullptr);
    }

    TEST_F (FrequencyTextBoxTest, AForeignStoredModeReadsAsANoteAndStaysStored)
    {
        SevenSegment segment (juce::Colours::white, zeltra::Fonts::Segment);
        // A name that is not in the mode map, as a stored state might hold; neither attaching nor
        // the later notifications may throw on it.
        node ("EQUALISER_FREQUENCY").setProperty ("mode", "kilohertz", nullptr);
        addBox();
        box->setLookAndFeel (&segment);
        EXPECT_NO_THROW (box->attachTo (model()));
        EXPECT_NO_THROW (pump());

        EXPECT_EQ (segment.getMode(), SevenSegment::noteMode);
        EXPECT_EQ (buttonStates(), (std::vector<bool> { true, false, false }));
        // Reading an unknown mode as a note changes only the display; the stored text is not
        // replaced.
        EXPECT_EQ (node ("EQUALISER_FREQUENCY")["mode"].toString(), "kilohertz");

        box->setLookAndFeel (nullptr);
    }

    TEST_F (FrequencyTextBoxTest, FollowsItsEnableToggleAndTheBypass)
    {
        auto& toggle = addToggle ("toggle_EQUALISER", false);
        addBox ("toggle_EQUALISER").attachTo (model());
        pump();
        EXPECT_FALSE (box->isEnabled()) << "the toggle is off";

        // dontSendNotification keeps the button's listeners quiet, but the toggle's state is a
        // juce::Value, and that still reports the change through the loop.
        toggle.setToggleState (true, juce::dontSendNotification);
        pump();
        EXPECT_TRUE (box->isEnabled());

        setBypass (true);
        EXPECT_FALSE (box->isEnabled());

        // Off and on again, because only a change is reported. The latest event decides, so
        // switching the toggle on enables the box even though bypass is still set.
        toggle.setToggleState (false, juce::dontSendNotification);
        pump();
        toggle.setToggleState (true, juce::dontSendNotification);
        pump();
        EXPECT_TRUE (box->isEnabled()) << "the toggle acts while bypassed too";

        // The toggle is off before the bypass ends, so ending it must read the toggle's state and
        // not simply enable the box.
        toggle.setToggleState (false, juce::dontSendNotification);
        pump();
        setBypass (false);
        EXPECT_FALSE (box->isEnabled()) << "bypass off gives the toggle's state";

        toggle.setToggleState (true, juce::dontSendNotification);
        pump();
        box->setEnabled (false);
        // Checked without pumping: the box corrects itself within setEnabled, so outside code
        // cannot keep it disabled while the toggle is on and bypass is off.
        EXPECT_TRUE (box->isEnabled()) << "while not bypassed the box returns to its toggle's state";
    }

    TEST_F (FrequencyTextBoxTest, FollowsAnEnableSlider)
    {
        auto* slider = new juce::Slider();
        slider->setComponentID ("fader_ENABLE");
        // The slider starts at the bottom of its range, 0, which counts as off; 1 counts as on.
        slider->setRange (0.0, 1.0);
        parent.addAndMakeVisible (slider);
        addBox ("fader_ENABLE").attachTo (model());
        pump();
        EXPECT_FALSE (box->isEnabled());

        slider->setValue (1.0);
        pump();
        EXPECT_TRUE (box->isEnabled());
    }

    TEST_F (FrequencyTextBoxTest, WithoutAnEnableSiblingTheBoxIsEnabledOnceBypassEnds)
    {
        // No ID at all and an ID that no sibling has must act alike, with bypass alone deciding.
        // Each turn ends with bypass off, so the next box starts from the same state.
        for (const auto& enableID : { juce::String(), juce::String ("toggle_MISSING") })
        {
            SCOPED_TRACE (enableID);
            addBox (enableID).attachTo (model());
            pump();
            EXPECT_TRUE (box->isEnabled());

            setBypass (true);
            EXPECT_FALSE (box->isEnabled());
            setBypass (false);
            EXPECT_TRUE (box->isEnabled());
        }
    }
} // namespace
