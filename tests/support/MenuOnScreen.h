#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>

namespace varo::test
{
    inline void pumpMessages (int milliseconds)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }

    /** A pop-up menu's window: a visible desktop component other than ours (which may already be gone,
        then any); null while there is none. */
    inline juce::Component* findOtherWindow (const juce::Component* ours)
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = desktop.getNumComponents(); --i >= 0;)
            if (auto* c = desktop.getComponent (i); c != ours && c->isVisible())
                return c;
        return nullptr;
    }

    /** Pumps the message loop until another window shows, for about a second at most. */
    inline juce::Component* waitForOtherWindow (const juce::Component* ours)
    {
        for (int i = 0; i < 100 && findOtherWindow (ours) == nullptr; ++i)
            pumpMessages (10);
        return findOtherWindow (ours);
    }

    /** Sends the keys to the open menu. Another program on the same display can take the focus, and a
        menu without it closes at its next timer tick; so the keys go in at once, with no message loop in
        between. False when no menu is open. */
    inline bool pressKeys (const juce::Component& ours, std::initializer_list<int> keyCodes)
    {
        for (const auto keyCode : keyCodes)
        {
            auto* menu = findOtherWindow (&ours);
            if (menu == nullptr)
                return false;
            menu->keyPressed (juce::KeyPress (keyCode));
        }
        return true;
    }

    /** A top-level window for widgets whose pop-up menus need a real window system. Without a window
        manager nothing has the focus, and an open menu closes itself unless its window has it: focus()
        takes it as a user's click would give it. */
    class WindowOnScreen : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            window.setSize (400, 300);
            window.setOpaque (true);
            window.addToDesktop (0);
            window.setVisible (true);
            window.setWantsKeyboardFocus (true);
        }

        void TearDown() override
        {
            juce::PopupMenu::dismissAllActiveMenus();
            pump();
            window.removeAllChildren();
            window.removeFromDesktop();
        }

        static void pump (int milliseconds = 100) { pumpMessages (milliseconds); }

        void focus()
        {
            window.toFront (true);
            pump();
            window.grabKeyboardFocus();
            pump();
        }

        juce::Component* findMenuWindow() const { return findOtherWindow (&window); }
        juce::Component* waitForMenu() const { return waitForOtherWindow (&window); }
        bool press (std::initializer_list<int> keyCodes) const { return pressKeys (window, keyCodes); }

        juce::Component window;
    };
} // namespace varo::test
