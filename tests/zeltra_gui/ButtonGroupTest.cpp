/*
 * Checks a row of radio buttons that stands for one named option, and the eighth-note button used
 * as its first member. A map gives each option a code from 1 upwards, and the button at position
 * code - 1 shows it. Control runs both ways: a click writes the option's name to the group's
 * value, and a name written to the value switches its button on. Both directions pass through the
 * message loop, so the tests pump between an action and its check. The note button is painted into
 * a recorder instead, and its fill is compared by bounds and colour.
 */
#include <PaintedImage.h>
#include <zeltra_gui/zeltra_gui.h>

namespace
{
    using varo::test::DrawOperation;
    using varo::test::rectanglesNear;
    using Group = zeltra::Button::Group;
    using Kind = DrawOperation::Kind;

    // Lets queued clicks and value notifications arrive; JUCE delivers both asynchronously, so
    // states read before this may be the old ones.
    void pump()
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    }

    /** The frequency box's three modes. */
    struct ThreeModes : zeltra::Map::Instance
    {
        ThreeModes()
        {
            map.emplace (1, "note");
            map.emplace (2, "Hz");
            map.emplace (3, "KHz");
        }
    };

    const ThreeModes threeModes;

    /** Four options for three buttons: the fourth code has no button. */
    struct FourOptions : zeltra::Map::Instance
    {
        FourOptions()
        {
            for (const auto& [code, name] : { std::pair { 1, "one" }, std::pair { 2, "two" }, std::pair { 3, "three" }, std::pair { 4, "four" } })
                map.emplace (code, name);
        }
    };

    class ButtonGroupTest : public ::testing::Test
    {
    protected:
        // The order of the addButton calls matters, since it pairs the buttons with codes 1, 2 and
        // 3. The value starts as an empty string, which names no option.
        static std::unique_ptr<Group> makeRow (const juce::String& id, const zeltra::Map::Instance& map = threeModes)
        {
            auto group = std::make_unique<Group> (id, juce::var (juce::String()), map);
            group->addButton (std::make_unique<zeltra::Buttons::EighthNote>());
            group->addButton (std::make_unique<juce::TextButton> ("Hz"));
            group->addButton (std::make_unique<juce::TextButton> ("KHz"));
            return group;
        }

        static std::vector<bool> states (const Group& group)
        {
            std::vector<bool> on;
            for (const auto& button : group.getButtons())
                on.push_back (button->getToggleState());
            return on;
        }

        std::unique_ptr<Group> group = makeRow ("mode_EQUALISER_FREQUENCY");
    };

    TEST_F (ButtonGroupTest, AddedButtonsAreRadioTogglesWithTheFirstOn)
    {
        EXPECT_EQ (states (*group), (std::vector<bool> { true, false, false }));
        // This is the option's code and not a position in the row: 0 while the value names no
        // option, and 3 after the third button is clicked, as a later test shows.
        EXPECT_EQ (group->getSelectedIndex(), 0);

        for (const auto& button : group->getButtons())
        {
            EXPECT_TRUE (button->getClickingTogglesState());
            // The radio group comes from the component ID, so the ID has to be known when buttons
            // are added; the group takes it in its constructor.
            EXPECT_EQ (button->getRadioGroupId(), juce::String ("mode_EQUALISER_FREQUENCY").hashCode());
            EXPECT_EQ (button->getParentComponent(), group.get());
            EXPECT_TRUE (button->isVisible());
        }

        // Bindings find a control's value through Value::getFrom: it must be the group's own.
        EXPECT_TRUE (zeltra::Value::isSupported (group.get()));
        EXPECT_EQ (&zeltra::Value::getFrom (group.get()), &group->getValueObject());
        // A null button is ignored and takes no place, so the codes of the other buttons do not
        // shift.
        group->addButton (nullptr);
        EXPECT_EQ (group->getButtons().size(), 3u);
    }

    TEST_F (ButtonGroupTest, LaysTheButtonsOutSideBySideOrThroughOnLayout)
    {
        group->setSize (90, 30);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ (group->getButtons()[i]->getBounds(), juce::Rectangle<int> (30 * (int) i, 0, 30, 30)) << i;

        auto empty = makeRow ("mode_X");
        empty->setSize (0, 30);
        EXPECT_TRUE (empty->getButtons().front()->getBounds().isEmpty()) << "a group of width 0 lays nothing out";

        std::vector<juce::Rectangle<int>> layouts;
        group->onLayout = [&] (juce::Rectangle<int> bounds) { layouts.push_back (bounds); };
        // With onLayout set the group no longer places its buttons. An even split of 120 would put
        // the third at x = 80 with width 40, but it keeps x = 60 and width 30 from the earlier
        // size of 90.
        group->setSize (120, 40);
        EXPECT_EQ (layouts, (std::vector<juce::Rectangle<int>> { { 0, 0, 120, 40 } }));
        EXPECT_EQ (group->getButtons()[2]->getBounds(), juce::Rectangle<int> (60, 0, 30, 30)) << "left to onLayout";
    }

    TEST_F (ButtonGroupTest, ClickingAButtonWritesItsOptionAndSwitchesTheOthersOff)
    {
        int notifications = 0;
        group->onValueChange = [&] (juce::Value&) { ++notifications; };

        // triggerClick only posts the click, so nothing has changed until the loop runs.
        group->getButtons()[2]->triggerClick();
        pump();
        EXPECT_EQ (group->getValueObject().toString(), "KHz");
        EXPECT_EQ (states (*group), (std::vector<bool> { false, false, true }));
        EXPECT_EQ (group->getSelectedIndex(), 3);
        // A lower bound, since one click switches one button on and another off and also changes
        // the value, and notifications may be merged on the way.
        EXPECT_GE (notifications, 2) << "both buttons' and the value's notifications";

        group->getButtons()[1]->triggerClick();
        pump();
        EXPECT_EQ (group->getValueObject().toString(), "Hz");
        EXPECT_EQ (states (*group), (std::vector<bool> { false, true, false }));
    }

    TEST_F (ButtonGroupTest, WritingANameSwitchesItsButtonOn)
    {
        // The first write comes before the loop has delivered the first button's switch-on from
        // addButton: that older notification must not win over the name written.
        for (const auto& [name, expected] : { std::pair { "KHz", std::vector<bool> { false, false, true } }, std::pair { "note", std::vector<bool> { true, false, false } }, std::pair { "Hz", std::vector<bool> { false, true, false } } })
        {
            group->getValueObject() = name;
            pump();
            EXPECT_EQ (states (*group), expected) << name;
            EXPECT_EQ (group->getValueObject().toString(), name) << "the value ends on the name written";
        }
    }

    TEST_F (ButtonGroupTest, AForeignNameShowsTheDefaultAndStaysStored)
    {
        // Moves away from the first button, so that its being on afterwards must come from the
        // fallback to the default and not from the start state.
        group->getValueObject() = "KHz";
        pump();

        group->getValueObject() = "kilohertz";
        pump();
        EXPECT_EQ (states (*group), (std::vector<bool> { true, false, false })) << "the default, \"note\"";
        // Only the display falls back. The unknown name is not overwritten, so merely showing a
        // stored value does not lose it.
        EXPECT_EQ (group->getValueObject().toString(), "kilohertz");

        group->getButtons()[1]->triggerClick();
        pump();
        EXPECT_EQ (group->getValueObject().toString(), "Hz") << "a click still chooses";
    }

    TEST_F (ButtonGroupTest, ACodeWithoutAButtonChangesNothing)
    {
        // Declared before the row, and so destroyed after it, which keeps the map alive for as
        // long as the row exists.
        const FourOptions four;
        auto row = makeRow ("mode_FOUR", four);
        row->getValueObject() = "two";
        pump();
        ASSERT_EQ (states (*row), (std::vector<bool> { false, true, false }));

        // "four" has code 4 and would need a button at position 3, but the last position is 2. The
        // buttons keep showing "two" while the value keeps the name written.
        row->getValueObject() = "four";
        EXPECT_NO_THROW (pump());
        EXPECT_EQ (states (*row), (std::vector<bool> { false, true, false }));
        EXPECT_EQ (row->getValueObject().toString(), "four");
    }

    TEST_F (ButtonGroupTest, AnEmptyComponentIDStillMakesTheButtonsExclusive)
    {
        EXPECT_EQ (juce::String().hashCode(), 0) << "JUCE's own ID for no radio group";
        // An ID of 0 would leave the buttons independent of each other, so the hash of an empty
        // component ID is replaced by 1.
        EXPECT_EQ (Group::getRadioGroupID ({}), 1);

        auto unnamed = makeRow ({});
        for (const auto& button : unnamed->getButtons())
            EXPECT_NE (button->getRadioGroupId(), 0);

        unnamed->getButtons()[1]->triggerClick();
        pump();
        EXPECT_EQ (states (*unnamed), (std::vector<bool> { false, true, false }));

        // The second click lands on a button that is already on. An ordinary toggle would go off
        // and leave the row with no choice.
        unnamed->getButtons()[1]->triggerClick();
        pump();
        EXPECT_TRUE (unnamed->getButtons()[1]->getToggleState()) << "a click on the chosen one keeps it on";
    }

    TEST_F (ButtonGroupTest, GroupsWithOtherIDsDoNotInterfere)
    {
        // Both rows share this parent, but each row is itself the parent of its buttons, and
        // JUCE's radio rule only reaches buttons with the same parent.
        juce::Component parent;
        auto other = makeRow ("mode_LOW_PASS_FREQUENCY");
        parent.addAndMakeVisible (*group);
        parent.addAndMakeVisible (*other);

        other->getButtons()[2]->triggerClick();
        pump();
        EXPECT_EQ (states (*other), (std::vector<bool> { false, false, true }));
        EXPECT_EQ (states (*group), (std::vector<bool> { true, false, false }));
        // The untouched row shows its first button on, yet its value is still empty after the loop
        // has run: the default is shown and not stored.
        EXPECT_EQ (group->getValueObject().toString(), "");
    }

    class EighthNoteTest : public ::testing::Test
    {
    protected:
        EighthNoteTest()
        {
            // The two colours differ in every channel, so the recorded fill tells which of them
            // was used.
            button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff602040));
            button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff204060));
            button.setClickingTogglesState (true);
        }

        // Returns the first fill painted. If nothing is filled it gives an empty operation, so the
        // caller's comparison fails instead of reading past the end of the list.
        DrawOperation paintFill()
        {
            const auto painting = varo::test::paint (button.getWidth(), button.getHeight(), [&] (juce::Graphics& g) {
                button.paintButton (g, false, false);
            });
            const auto fills = painting.ofKind (Kind::fill);
            return fills.empty() ? DrawOperation {} : fills.front();
        }

        zeltra::Buttons::EighthNote button;
    };

    TEST_F (EighthNoteTest, DrawsTheNoteAtScaleOneCentredInTheButton)
    {
        // The note's outline within its 24 × 24 drawing, with its curves' control points.
        const juce::Rectangle<float> note { 4.582f, 2.0f, 14.358f, 20.463f };

        // The drawing keeps its size of 24 and is centred: at width 48 the offset is (48 - 24) / 2
        // = 12, which moves the left edge from 4.582 to 16.582.
        for (const auto& [width, offset] : { std::pair { 24, 0.0f }, std::pair { 48, 12.0f } })
        {
            button.setSize (width, 24);
            button.setToggleState (true, juce::dontSendNotification);
            const auto fill = paintFill();
            EXPECT_TRUE (rectanglesNear (fill.getBounds(), note.translated (offset, 0.0f), 0.05f)) << width;
        }
    }

    TEST_F (EighthNoteTest, ShowsFadedWhileOffAndInTheOnColourWhileOn)
    {
        button.setSize (24, 24);

        button.setToggleState (true, juce::dontSendNotification);
        EXPECT_EQ (paintFill().getColour(), juce::Colour (0xff602040));

        button.setToggleState (false, juce::dontSendNotification);
        EXPECT_EQ (paintFill().getColour(), juce::Colour (0xff204060).withAlpha (0.25f));

        // Switched on first, so that the fading can only come from the button being disabled.
        button.setToggleState (true, juce::dontSendNotification);
        button.setEnabled (false);
        // Passing 0.25 through Colour rounds it to eight bits just as the painted colour was, so
        // the two alphas can be compared exactly.
        EXPECT_EQ (paintFill().getColour().getAlpha(), juce::Colour().withAlpha (0.25f).getAlpha());
    }
} // namespace
