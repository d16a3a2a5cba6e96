// Pop-up menus need a real window system: these run under the virtual display.
#include <gtest/gtest.h>
#include <zeltra_gui/zeltra_gui.h>

namespace
{
    void pump (int milliseconds = 100)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }

    /** A top-level window holding a UI-scale menu button, as the bottom bar does. */
    class OptionsMenuOnScreen : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            window.setSize (300, 200);
            window.setOpaque (true);
            window.addToDesktop (0);
            window.setVisible (true);

            options = std::make_unique<zeltra::Button::Options> ("UI_SCALE", zeltra::Map::UIscale::instance(), std::make_unique<zeltra::Buttons::FullScreenThree>(), "MEDIUM", juce::PopupMenu::Options::PopupDirection::upwards);
            options->setBounds (140, 160, 20, 20);
            options->onValueChange = [this] { ++changes; };
            window.addAndMakeVisible (*options);

            // Without a window manager nothing has the focus, and an open menu closes itself
            // unless the pointer is over it; the window takes the focus as a user's click would give it.
            window.setWantsKeyboardFocus (true);
            window.toFront (true);
            pump();
            window.grabKeyboardFocus();
            pump();
        }

        void TearDown() override
        {
            juce::PopupMenu::dismissAllActiveMenus();
            pump();
            options.reset();
            window.removeFromDesktop();
        }

        /** The menu's window: the one desktop component that is not ours. */
        juce::Component* findMenuWindow() const
        {
            auto& desktop = juce::Desktop::getInstance();
            for (int i = desktop.getNumComponents(); --i >= 0;)
                if (auto* c = desktop.getComponent (i); c != &window && c->isVisible())
                    return c;
            return nullptr;
        }

        juce::Component* openMenu()
        {
            options->getButton().onClick();
            for (int i = 0; i < 100 && findMenuWindow() == nullptr; ++i)
                pump (10);
            return findMenuWindow();
        }

        // Another program on the same display can take the focus, and an open menu without focus closes
        // itself at its next timer tick; so the keys go in at once, with no message loop in between.
        bool press (std::initializer_list<int> keyCodes)
        {
            for (const auto keyCode : keyCodes)
            {
                auto* menu = findMenuWindow();
                if (menu == nullptr)
                    return false;

                menu->keyPressed (juce::KeyPress (keyCode));
            }

            return true;
        }

        juce::Component window;
        std::unique_ptr<zeltra::Button::Options> options;
        int changes = 0;
    };

    TEST_F (OptionsMenuOnScreen, ChoosingAnItemSetsTheValue)
    {
        auto* menu = openMenu();
        ASSERT_NE (menu, nullptr);

        // Down four times from nothing highlighted: MINI, SMALL, MEDIUM, LARGE.
        ASSERT_TRUE (press ({ juce::KeyPress::downKey, juce::KeyPress::downKey, juce::KeyPress::downKey, juce::KeyPress::downKey, juce::KeyPress::returnKey }));
        pump (200);

        EXPECT_EQ (options->getValueObject().toString(), "LARGE");
        EXPECT_EQ (changes, 1);
        EXPECT_EQ (findMenuWindow(), nullptr);
    }

    TEST_F (OptionsMenuOnScreen, DismissingTheMenuChangesNothing)
    {
        ASSERT_NE (openMenu(), nullptr);
        juce::PopupMenu::dismissAllActiveMenus();
        pump (200);

        EXPECT_EQ (options->getValueObject().toString(), "MEDIUM");
        EXPECT_EQ (changes, 0);
    }

    TEST_F (OptionsMenuOnScreen, DeletingTheWidgetWithItsMenuOpenIsSafe)
    {
        auto* menu = openMenu();
        ASSERT_NE (menu, nullptr);

        options.reset();
        pump (200);

        // The menu may outlive its widget; its answer must land nowhere.
        press ({ juce::KeyPress::downKey, juce::KeyPress::downKey, juce::KeyPress::returnKey });

        juce::PopupMenu::dismissAllActiveMenus();
        pump (200);
        EXPECT_EQ (changes, 0);
    }
} // namespace
