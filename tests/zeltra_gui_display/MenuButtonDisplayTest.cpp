// The menu button's pop-up and the combo box's list need a real window system: these run under the
// virtual display.
#include <MenuOnScreen.h>
#include <gtest/gtest.h>
#include <zeltra_gui/zeltra_gui.h>

namespace
{
    using varo::test::WindowOnScreen;

    /** What the menu buttons report; it outlives them, so an answer after their end would show here. */
    struct Log
    {
        // codes collects what each handler is called with, including the 0 of a dismissed menu.
        // arguments collects what action() is asked with, which happens when the menu opens and so
        // before any code arrives.
        std::vector<int> codes, arguments;
        int clicks = 0;
    };

    class RecordingMenu : public zeltra::Button::Menu
    {
    public:
        explicit RecordingMenu (Log& logToUse)
            : Menu (new zeltra::Buttons::Application(), zeltra::Map::Action::instance(), juce::PopupMenu::Options::PopupDirection::downwards),
              log (logToUse)
        {
            // An arbitrary marker: the tests look for this 7 in log.arguments to see that the
            // button passes its own argument to action().
            actionArgument = 7;
            onClick = [this] { ++log.clicks; };
        }

        // The returned handler reaches the log through this, so it may only be called while the
        // menu button lives. The test that destroys the button under an open menu depends on that
        // call being dropped.
        std::function<void (int)> action (int argument) override
        {
            log.arguments.push_back (argument);
            return [this] (int code) { log.codes.push_back (code); };
        }

        Log& log;
    };

    class MenuButtonOnScreen : public WindowOnScreen
    {
    protected:
        void SetUp() override
        {
            WindowOnScreen::SetUp();
            menu = std::make_unique<RecordingMenu> (log);
            menu->setBounds (20, 20, 24, 24);
            window.addAndMakeVisible (*menu);
            focus();
        }

        void TearDown() override
        {
            WindowOnScreen::TearDown();
            // Does nothing in the test that has already destroyed the button itself.
            menu.reset();
        }

        // Calls the inner button's click callback directly instead of sending a mouse event, then
        // waits for the pop-up window. Tests check the result for null before they use it or send
        // keys.
        juce::Component* open()
        {
            menu->getButton().onClick();
            return waitForMenu();
        }

        // Declared before menu, so it is destroyed after it and the reference inside RecordingMenu
        // stays valid.
        Log log;
        std::unique_ptr<RecordingMenu> menu;
    };

    TEST_F (MenuButtonOnScreen, AClickShowsTheMapsMenuBelowAtLeast170Wide)
    {
        EXPECT_EQ (menu->getButton().getBounds(), menu->getLocalBounds());

        auto* popup = open();
        ASSERT_NE (popup, nullptr);
        EXPECT_EQ (log.clicks, 1);
        EXPECT_EQ (log.arguments, std::vector<int> ({ 7 }));
        EXPECT_GE (popup->getWidth(), 170);
        // One pixel of overlap with the button's bottom edge is allowed.
        EXPECT_GE (popup->getY(), menu->getScreenBounds().getBottom() - 1);
    }

    TEST_F (MenuButtonOnScreen, TheChosenCodeReachesTheHandlerAndDismissingGivesZero)
    {
        ASSERT_NE (open(), nullptr);
        // With nothing highlighted at first, two downs reach the second item, whose code is 2.
        ASSERT_TRUE (press ({ juce::KeyPress::downKey, juce::KeyPress::downKey, juce::KeyPress::returnKey }));
        // The answer arrives asynchronously, so the log is read only after the message loop has
        // run for a while.
        pump (200);
        EXPECT_EQ (log.codes, std::vector<int> ({ 2 }));

        ASSERT_NE (open(), nullptr);
        juce::PopupMenu::dismissAllActiveMenus();
        pump (200);
        EXPECT_EQ (log.codes, std::vector<int> ({ 2, 0 }));
    }

    TEST_F (MenuButtonOnScreen, AnAnswerAfterTheButtonIsGoneIsDropped)
    {
        ASSERT_NE (open(), nullptr);
        menu.reset();
        pump (200);

        // The result is not asserted, because the pop-up may have closed together with its button.
        // If it is still there, a choice or the dismissal below would each add a code.
        press ({ juce::KeyPress::downKey, juce::KeyPress::returnKey });
        juce::PopupMenu::dismissAllActiveMenus();
        pump (200);
        EXPECT_TRUE (log.codes.empty());
    }

    //==============================================================================
    class RefreshingBox : public zeltra::ComboBox
    {
    public:
        RefreshingBox()
            : ComboBox ("list", "", { std::make_unique<zeltra::Buttons::Up>(), std::make_unique<zeltra::Buttons::Down>() })
        {
        }

        // Puts as many items in the list as there have been refreshes, so the item count tells
        // which refresh filled it: one item after the first, two after the second.
        void refreshComboBoxItems() override
        {
            ++refreshes;
            comboBox->clear (juce::dontSendNotification);
            for (int id = 1; id <= refreshes; ++id)
                comboBox->addItem ("item " + juce::String (id), id);
        }

        int refreshes = 0;
    };

    class ComboBoxOnScreen : public WindowOnScreen
    {
    };

    TEST_F (ComboBoxOnScreen, APressRebuildsTheListBeforeItsPopupOpens)
    {
        RefreshingBox box;
        box.setBounds (20, 20, 200, 24);
        window.addAndMakeVisible (box);
        focus();

        auto* peer = window.getPeer();
        ASSERT_NE (peer, nullptr);
        // The box's bounds are relative to the top-level window, as the peer's mouse positions
        // are: 20 + 200 / 2 and 20 + 24 / 2 give (120, 32).
        const auto centre = box.getBounds().getCentre().toFloat();
        const auto now = juce::Time::getMillisecondCounter();
        // A press and, 10 ms later, a release go in through the window's peer, so the box's own
        // mouse handling has to trigger the refresh.
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, centre, juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, now);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, centre, juce::ModifierKeys(), juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, now + 10);

        ASSERT_NE (waitForMenu(), nullptr);
        // Exactly one refresh, and its single item is already in the list when the pop-up shows.
        EXPECT_EQ (box.refreshes, 1);
        EXPECT_EQ (box.getComboBox().getNumItems(), 1);

        juce::PopupMenu::dismissAllActiveMenus();
        pump (200);
        // box is local to the test while window belongs to the fixture, so it is taken out before
        // it goes out of scope.
        window.removeChildComponent (&box);
    }
} // namespace
