// Pop-up menus need a real window system: these run under the virtual display.
#include <MenuOnScreen.h>
#include <gtest/gtest.h>
#include <zeltra_gui/zeltra_gui.h>

namespace
{
    /** A top-level window holding a UI-scale menu button, as the bottom bar does. */
    class OptionsMenuOnScreen : public varo::test::WindowOnScreen
    {
    protected:
        void SetUp() override
        {
            WindowOnScreen::SetUp();
            window.setSize (300, 200);

            options = std::make_unique<zeltra::Button::Options> ("UI_SCALE", zeltra::Map::UIscale::instance(), std::make_unique<zeltra::Buttons::FullScreenThree>(), "MEDIUM", juce::PopupMenu::Options::PopupDirection::upwards);
            options->setBounds (140, 160, 20, 20);
            options->onValueChange = [this] { ++changes; };
            window.addAndMakeVisible (*options);
            focus();
        }

        void TearDown() override
        {
            WindowOnScreen::TearDown();
            options.reset();
        }

        juce::Component* openMenu()
        {
            options->getButton().onClick();
            return waitForMenu();
        }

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
