/*
 * Tests the widgets that pick one named option: a button with a menu, a two-state button, and a
 * two-state button for light and dark. Each keeps its choice in a juce::Value, which the tests
 * read and can bind to an outside value. Menu choices are simulated by passing an item ID to the
 * handler that action returns, and clicks by setting the toggle state and then calling onClick, so
 * no open menu or mouse is needed.
 */
#include <PaintedImage.h>
#include <TemporaryHome.h>
#include <zeltra_gui/zeltra_gui.h>

namespace
{
    struct MenuEntry
    {
        int itemID;
        juce::String text;
        bool ticked, header, separator;
    };

    std::vector<MenuEntry> entriesOf (const juce::PopupMenu& menu)
    {
        std::vector<MenuEntry> entries;
        // The true makes the iterator descend into submenus, so nested items would be counted too.
        // next has to succeed before getItem may be called, hence its place in the loop condition.
        for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        {
            const auto& item = it.getItem();
            entries.push_back ({ item.itemID, item.text, item.isTicked, item.isSectionHeader, item.isSeparator });
        }
        return entries;
    }

    // start is a juce::var and not a string, so that a test can also pass a number or a void var.
    std::unique_ptr<zeltra::Button::Options> makeScaleOptions (const juce::var& start)
    {
        auto options = std::make_unique<zeltra::Button::Options> ("UI_SCALE", zeltra::Map::UIscale::instance(), std::make_unique<zeltra::Buttons::FullScreenThree>(), start, juce::PopupMenu::Options::PopupDirection::upwards);
        options->setSize (24, 20);
        return options;
    }

    void pumpMessages()
    {
        // Runs the loop for 20 milliseconds, so that queued messages, such as asynchronous
        // juce::Value notifications, are delivered on this thread.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }

    TEST (OptionsButton, MenuListsEveryOptionUnderAHeaderWithTheCurrentOneTicked)
    {
        const auto options = makeScaleOptions ("MEDIUM");
        const auto entries = entriesOf (options->getMenu());

        ASSERT_EQ (entries.size(), 7u);
        EXPECT_TRUE (entries[0].header);
        EXPECT_EQ (entries[0].text, "UI SCALE");
        EXPECT_TRUE (entries[1].separator);

        const juce::StringArray names { "MINI", "SMALL", "MEDIUM", "LARGE", "HUGE" };
        for (int i = 0; i < names.size(); ++i)
        {
            const auto& entry = entries[size_t (i) + 2];
            // Item IDs start at 1, since JUCE reports 0 for a dismissed menu. MEDIUM has index 2,
            // so its ID is 3 and it sits at entries[4].
            EXPECT_EQ (entry.itemID, i + 1);
            EXPECT_EQ (entry.text, names[i]);
            EXPECT_EQ (entry.ticked, names[i] == "MEDIUM") << names[i];
        }
    }

    TEST (OptionsButton, AValueNamingNoOptionTicksNothing)
    {
        // Names match by exact case, so medium isn't MEDIUM, and a number isn't taken as an item
        // ID, or 3 would tick MEDIUM.
        for (const auto& foreign : { juce::var ("medium"), juce::var (""), juce::var(), juce::var (3) })
        {
            const auto options = makeScaleOptions (foreign);
            const auto entries = entriesOf (options->getMenu());
            EXPECT_EQ (entries.size(), 7u);
            for (const auto& entry : entries)
                EXPECT_FALSE (entry.ticked) << entry.text;

            // A choice still works from there.
            options->action (0) (4);
            EXPECT_EQ (options->getValueObject().toString(), "LARGE");
        }
    }

    TEST (OptionsButton, ChoicesChangeTheValueOnceAndDismissalsChangeNothing)
    {
        struct Case
        {
            int itemID;
            juce::String expected;
            int notifications;
        };

        // The current item has ID 3. Choosing 4 changes the value, choosing 3 again leaves it, 0
        // is a dismissed menu, and 99 lies past the five options.
        for (const auto& c : { Case { 4, "LARGE", 1 }, Case { 3, "MEDIUM", 0 }, Case { 0, "MEDIUM", 0 }, Case { 99, "MEDIUM", 0 } })
        {
            const auto options = makeScaleOptions ("MEDIUM");
            int calls = 0;
            options->onValueChange = [&] { ++calls; };

            options->action (3) (c.itemID);

            EXPECT_EQ (options->getValueObject().toString(), c.expected) << c.itemID;
            // No message loop has run by now, so the callback has to come from within the handler.
            EXPECT_EQ (calls, c.notifications) << c.itemID;
        }
    }

    TEST (OptionsButton, AnAnswerAfterTheWidgetIsGoneDoesNothing)
    {
        auto options = makeScaleOptions ("MEDIUM");
        int calls = 0;
        options->onValueChange = [&] { ++calls; };
        // A menu can answer after its widget has been destroyed; keeping the handler across the
        // reset reproduces that. calls lives outside the widget, so a stray notification would
        // still be counted.
        const auto handler = options->action (3);

        options.reset();
        handler (4);
        handler (0);
        EXPECT_EQ (calls, 0);
    }

    TEST (OptionsButton, ButtonFillsTheWidget)
    {
        const auto options = makeScaleOptions ("MEDIUM");
        options->setBounds (10, 10, 40, 30);
        // Bounds are relative to the parent, so the button starts at 0, 0 although the widget is
        // at 10, 10.
        EXPECT_EQ (options->getButton().getBounds(), juce::Rectangle<int> (0, 0, 40, 30));
        EXPECT_EQ (options->getComponentID(), "UI_SCALE");
        EXPECT_EQ (options->getNumChildComponents(), 1);
    }

    //==============================================================================
    std::unique_ptr<zeltra::Button::ToggleValue> makeOrientation (const juce::String& start)
    {
        auto toggle = std::make_unique<zeltra::Button::ToggleValue> ("ORIENTATION", zeltra::Map::Orientation::instance(), std::make_unique<zeltra::Buttons::Orientation>(), start);
        toggle->setSize (20, 20);
        return toggle;
    }

    TEST (ToggleValue, StartsAtTheGivenNameOrTheMapDefaultWithoutNotifying)
    {
        struct Case
        {
            juce::String start, value;
            bool on;
        };

        for (const auto& c : { Case { "", "LANDSCAPE", false }, Case { "LANDSCAPE", "LANDSCAPE", false }, Case { "PORTRAIT", "PORTRAIT", true }, Case { "portrait", "portrait", false } })
        {
            auto toggle = makeOrientation (c.start);
            int calls = 0;
            toggle->onValueChange = [&] { ++calls; };
            // The callback is attached after construction; pumping delivers any notification the
            // constructor left in the queue, so it would be counted.
            pumpMessages();

            EXPECT_EQ (toggle->getValueObject().toString(), c.value) << c.start;
            EXPECT_EQ (toggle->getButton().getToggleState(), c.on) << c.start;
            EXPECT_EQ (calls, 0) << c.start;
            EXPECT_TRUE (toggle->getButton().getClickingTogglesState());
        }
    }

    TEST (ToggleValue, AClickWritesTheOtherOption)
    {
        auto toggle = makeOrientation ("LANDSCAPE");
        int calls = 0;
        toggle->onValueChange = [&] { ++calls; };

        // A real click on a toggling button flips its state before onClick runs, so the test takes
        // the same two steps. The flip is silent, which leaves onClick as the only trigger.
        toggle->getButton().setToggleState (true, juce::dontSendNotification);
        toggle->getButton().onClick();
        EXPECT_EQ (toggle->getValueObject().toString(), "PORTRAIT");

        // A juce::Value tells its listeners of a write asynchronously, so the count is read only
        // after the loop has run; the value itself was readable at once.
        pumpMessages();
        EXPECT_EQ (calls, 1);
        EXPECT_TRUE (toggle->getButton().getToggleState());

        toggle->getButton().setToggleState (false, juce::dontSendNotification);
        toggle->getButton().onClick();
        pumpMessages();
        EXPECT_EQ (toggle->getValueObject().toString(), "LANDSCAPE");
        EXPECT_EQ (calls, 2);
    }

    TEST (ToggleValue, AnOutsideWriteMovesTheButtonSilentlyAndNotifies)
    {
        auto toggle = makeOrientation ("PORTRAIT");
        int calls = 0, clicks = 0;
        toggle->onValueChange = [&] { ++calls; };
        // Replaces the widget's own click handler, so a click caused by the outside write would be
        // counted and not acted on.
        toggle->getButton().onClick = [&] { ++clicks; };

        // A bound value tells its listeners at once, as the panel's binding to the state tree does.
        juce::Value outside (juce::var ("LANDSCAPE"));
        toggle->getValueObject().referTo (outside);

        EXPECT_FALSE (toggle->getButton().getToggleState());
        EXPECT_EQ (calls, 1);
        EXPECT_EQ (clicks, 0);
    }

    TEST (ToggleValue, AForeignValueShowsOffKeepsTheValueAndStillNotifies)
    {
        auto toggle = makeOrientation ("PORTRAIT");
        int calls = 0;
        toggle->onValueChange = [&] { ++calls; };

        juce::Value outside (juce::var ("SIDEWAYS"));
        EXPECT_NO_THROW (toggle->getValueObject().referTo (outside));

        EXPECT_FALSE (toggle->getButton().getToggleState());
        // The button shows off, yet the value isn't replaced by LANDSCAPE, so the binding doesn't
        // overwrite what came from outside.
        EXPECT_EQ (toggle->getValueObject().toString(), "SIDEWAYS");
        EXPECT_EQ (calls, 1);
    }

    TEST (ToggleValue, ButtonFillsTheWidget)
    {
        auto toggle = makeOrientation ({});
        toggle->setSize (33, 21);
        EXPECT_EQ (toggle->getButton().getBounds(), juce::Rectangle<int> (0, 0, 33, 21));
    }

    //==============================================================================
    class ToggleAppearanceTest : public varo::test::TemporaryHome
    {
    };

    TEST_F (ToggleAppearanceTest, StartFollowsTheDesktopForDesktopAndFallsBackToLight)
    {
        struct Case
        {
            juce::String start;
            bool darkDesktop;
            juce::String value;
            bool on;
        };

        // DESKTOP turns into DARK or LIGHT by the desktop's mode, while DARK and LIGHT ignore it.
        // The other names, desktop in lower case included, give LIGHT even on a dark desktop.
        const Case cases[] { { "DESKTOP", true, "DARK", true }, { "DESKTOP", false, "LIGHT", false }, { "DARK", false, "DARK", true }, { "LIGHT", true, "LIGHT", false }, { "", true, "LIGHT", false }, { "desktop", true, "LIGHT", false }, { "PURPLE", false, "LIGHT", false } };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.start + (c.darkDesktop ? " on a dark desktop" : " on a light desktop"));
            services.darkMode = c.darkDesktop;

            // Declared outside the macro, which runs its statement in a block of its own, so the
            // toggle stays usable afterwards.
            std::unique_ptr<zeltra::Button::ToggleAppearance> toggle;
            ASSERT_NO_THROW (toggle = std::make_unique<zeltra::Button::ToggleAppearance> (std::make_unique<zeltra::Buttons::NightAndDay>(), c.start));
            pumpMessages();

            EXPECT_EQ (toggle->getComponentID(), "APPEARANCE");
            EXPECT_EQ (toggle->getValueObject().toString(), c.value);
            EXPECT_EQ (toggle->getButton().getToggleState(), c.on);
        }
    }

    TEST_F (ToggleAppearanceTest, DesktopShowsOnAndAClickWritesOnlyLightOrDark)
    {
        zeltra::Button::ToggleAppearance toggle (std::make_unique<zeltra::Buttons::NightAndDay>(), "LIGHT");
        juce::Value outside (juce::var ("DESKTOP"));
        toggle.getValueObject().referTo (outside);
        // DESKTOP has no button state of its own and shows as on. Switching off below then writes
        // LIGHT, which replaces DESKTOP in the bound value.
        EXPECT_TRUE (toggle.getButton().getToggleState());

        toggle.getButton().setToggleState (false, juce::dontSendNotification);
        toggle.getButton().onClick();
        EXPECT_EQ (toggle.getValueObject().toString(), "LIGHT");
    }
} // namespace
