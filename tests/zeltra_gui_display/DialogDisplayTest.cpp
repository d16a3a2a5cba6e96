// Dialog windows need a real window system: these run under the virtual display.
#include "../zeltra_data_structures/ModelFixture.h"

#include <BadSettingsFiles.h>

#include <zeltra_gui/zeltra_gui.h>

namespace
{
    // Runs the message loop for a bounded time. Opening, closing and the end-of-modal callbacks
    // are delivered through that loop, so a check made right after an action, without a pump,
    // could see the state from before it.
    void pump (int milliseconds = 60)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }

    /** A top-level window, as the editor is in a host, holding dialog buttons. */
    class DialogOnScreen : public varo::test::ModelTest
    {
    protected:
        void SetUp() override
        {
            ModelTest::SetUp();
            window.setSize (400, 300);
            // Puts the window on the desktop with no style flags. A component only counts as
            // showing when its top-level parent has a native window, and the isShowing checks
            // below depend on that.
            window.addToDesktop (0);
            window.setVisible (true);
            content.setSize (200, 100);
        }

        void TearDown() override
        {
            // The dialogs go first because they are children of the window and refer to the model.
            // The pump then delivers callbacks still queued from closed windows while the
            // fixture's members are alive to receive them.
            dialogs.clear();
            window.removeFromDesktop();
            pump();
            ModelTest::TearDown();
        }

        // Builds a dialog button that the fixture owns and returns a reference to it. The vector
        // holds pointers, so the reference stays good when a second dialog is added, but not after
        // dialogs.clear(). The shown component is taken by reference and stays the caller's, who
        // must keep it alive while the dialog's window is open.
        zeltra::Button::Dialog& addDialog (const juce::String& id, bool closeOnOutsideClick, juce::Component& shown)
        {
            dialogs.push_back (std::make_unique<zeltra::Button::Dialog> (model(), std::make_unique<zeltra::Buttons::Settings>(), shown, id, closeOnOutsideClick));
            auto& dialog = *dialogs.back();
            dialog.setBounds (10, 10, 20, 20);
            // Both counters are shared by all dialogs of a test, so their values are sums over the
            // buttons. A test may replace a callback, and then that counter no longer moves for
            // that dialog.
            dialog.onOpen = [this] { ++opened; };
            dialog.onClose = [this] { ++closed; };
            window.addAndMakeVisible (dialog);
            return dialog;
        }

        zeltra::Button::Dialog& addDialog (const juce::String& id, bool closeOnOutsideClick)
        {
            return addDialog (id, closeOnOutsideClick, content);
        }

        // Calls the button's click handler directly instead of sending mouse events, then pumps so
        // that the window is up before the caller checks it.
        static void open (zeltra::Button::Dialog& dialog)
        {
            dialog.button->onClick();
            pump();
        }

        // Members are destroyed in reverse order, so the dialogs would go before the content and
        // the window they use even if TearDown had not cleared them.
        juce::Component window, content;
        std::vector<std::unique_ptr<zeltra::Button::Dialog>> dialogs;
        int opened = 0, closed = 0;
    };

    TEST_F (DialogOnScreen, OpensModalAndClosesOnceWithItsCloseButton)
    {
        auto& dialog = addDialog ("SETTINGS", false);
        EXPECT_EQ (dialog.getComponentID(), "SETTINGS");
        EXPECT_EQ (dialog.button->getBounds(), juce::Rectangle<int> (0, 0, 20, 20));

        // The second round shows that the same button can open again after closing, and that each
        // round adds exactly one to both counts: 1 and 1, then 2 and 2.
        for (int round = 0; round < 2; ++round)
        {
            open (dialog);
            ASSERT_TRUE (dialog.isOpen());
            EXPECT_EQ (opened, round + 1);
            EXPECT_TRUE (dialog.window->isCurrentlyModal());
            EXPECT_TRUE (dialog.window->isShowing());
            EXPECT_TRUE (dialog.window->isAlwaysOnTop());
            EXPECT_FALSE (dialog.window->isResizable());
            EXPECT_EQ (dialog.window->getContentComponent(), &content);
            EXPECT_EQ (content.getWidth(), 200) << "each opening restores the size";
            EXPECT_EQ (content.getHeight(), 100);

            // Shrinks the content while it is shown, so that the 200 by 100 checked in the second
            // round can only come from the opening itself and not from a size left untouched.
            content.setSize (50, 50);
            dialog.window->closeButtonPressed();
            pump();
            EXPECT_FALSE (dialog.isOpen());
            EXPECT_EQ (closed, round + 1);
            // The window only borrows its content: closing takes the content out of the window
            // without deleting it, which is what makes the next opening possible.
            EXPECT_EQ (content.getParentComponent(), nullptr);
        }
    }

    TEST_F (DialogOnScreen, TheWindowIsTitledWithItsContentsNameOrElseTheProjects)
    {
        auto& dialog = addDialog ("SETTINGS", false);
        open (dialog);
        ASSERT_TRUE (dialog.isOpen());
        // The content has no name yet, so the title falls back to the project's. The button's ID,
        // which is already SETTINGS, plays no part in it. Naming the content and opening again
        // changes the title, so it is settled at each opening.
        EXPECT_EQ (dialog.window->getName(), "Varo");
        dialog.window->closeButtonPressed();
        pump();

        content.setName ("SETTINGS");
        open (dialog);
        ASSERT_TRUE (dialog.isOpen());
        EXPECT_EQ (dialog.window->getName(), "SETTINGS");
        dialog.window->closeButtonPressed();
        pump();
    }

    TEST_F (DialogOnScreen, AnOutsideClickClosesOnlyWhereAskedAndOtherwiseBringsTheWindowForward)
    {
        auto& settings = addDialog ("SETTINGS", false);
        open (settings);
        // JUCE calls this on the modal component when the user clicks somewhere outside it;
        // calling it directly stands for that click.
        settings.window->inputAttemptWhenModal();
        pump();
        EXPECT_TRUE (settings.isOpen());
        EXPECT_EQ (services.foregroundRequests, 1);
        settings.window->closeButtonPressed();
        pump();

        juce::Component about;
        about.setSize (460, 420);
        auto& aboutBox = addDialog ("aboutBox", true, about);
        open (aboutBox);
        ASSERT_TRUE (aboutBox.isOpen());
        aboutBox.window->inputAttemptWhenModal();
        pump();
        EXPECT_FALSE (aboutBox.isOpen());
        // One closing comes from the first dialog's close button and one from the outside click.
        // The foreground count stays at 1, because a dialog that closes on an outside click is not
        // brought forward as well.
        EXPECT_EQ (closed, 2);
        EXPECT_EQ (services.foregroundRequests, 1);
    }

    TEST_F (DialogOnScreen, ClosingOneInstancesDialogLeavesAnothersOpen)
    {
        juce::Component other;
        other.setSize (120, 80);
        auto& first = addDialog ("SETTINGS", false);
        auto& second = addDialog ("aboutBox", false, other);
        open (first);
        open (second);
        ASSERT_TRUE (first.isOpen() && second.isOpen());

        second.window->closeButtonPressed();
        pump();
        EXPECT_FALSE (second.isOpen());
        EXPECT_TRUE (first.isOpen());
        // By default this asks whether the component is the foremost modal one, so it also shows
        // that the first dialog takes over again once the one above it has gone.
        EXPECT_TRUE (first.window->isCurrentlyModal());
        EXPECT_EQ (closed, 1);
    }

    TEST_F (DialogOnScreen, TheButtonDeletedWithItsWindowOpenLeavesNothingBehind)
    {
        auto& dialog = addDialog ("SETTINGS", false);
        open (dialog);
        ASSERT_TRUE (dialog.isOpen());
        // The dialog reference dangles from here on, so what follows checks only the fixture's own
        // members and JUCE's modal count.
        dialogs.clear(); // as when the editor closes with the dialog open
        pump(); // the end-of-modal callback runs now and must find the button gone
        EXPECT_EQ (closed, 0);
        EXPECT_EQ (content.getParentComponent(), nullptr);
        // A modal entry left behind would go on blocking input to other components, including
        // those of later tests in the same process.
        EXPECT_EQ (juce::Component::getNumCurrentlyModalComponents(), 0);
    }

    TEST_F (DialogOnScreen, TheWindowIsScaledLikeTheEditor)
    {
        addPanel();
        node ("UI_SCALE").setProperty ("desktop", 1.5, nullptr);
        auto& dialog = addDialog ("SETTINGS", false);
        open (dialog);
        ASSERT_TRUE (dialog.isOpen());
        // The editor's scale multiplies the desktop's global one: with a global factor of 1 the
        // window gets 1.5, with 2 it gets 3. The call goes through Component but is virtual, so an
        // override in the window's class is the one measured.
        EXPECT_FLOAT_EQ (static_cast<juce::Component&> (*dialog.window).getDesktopScaleFactor(), 1.5f * juce::Desktop::getInstance().getGlobalScaleFactor());
    }

    TEST_F (DialogOnScreen, TheSettingsPageOpensOverBadSettingsFiles)
    {
        auto cases = varo::test::badSettingsFiles();
        // Adds to the shared cases a file that parses as XML but holds values such as "Huge!" and
        // "sideways", so that reading succeeds and the values themselves are put to the test.
        cases.push_back ({ "foreign values",
                           [] (const juce::File& f) { f.replaceWithText (R"(<varo version="1.0.0"><Settings><ui_scale value="Huge!"/><Appearance value="desktop"/><orientation value="sideways"/></Settings></varo>)"); },
                           false });

        zeltra::Settings::Manager::OptionMaps maps;
        maps.emplace ("APPEARANCE", const_cast<zeltra::Map::Appearance&> (zeltra::Map::Appearance::instance()));
        maps.emplace ("ORIENTATION", const_cast<zeltra::Map::Orientation&> (zeltra::Map::Orientation::instance()));
        maps.emplace ("UI_SCALE", const_cast<zeltra::Map::UIscale&> (zeltra::Map::UIscale::instance()));
        auto& parameters = processor->parameterManager;

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.name);
            const auto file = parameters.getUserSettings();
            // Starts each case from nothing, whether the one before left a file or a folder at
            // this path.
            file.deleteRecursively();
            c.make (file);

            std::unique_ptr<zeltra::Settings::Manager> page;
            ASSERT_NO_THROW (zeltra::Settings::Manager::initialised (parameters, maps, page));
            auto& dialog = addDialog ("SETTINGS", false, *page);
            // Replaces the counting callback. The lambda captures the loop's locals by reference,
            // which holds because the dialog is cleared before the iteration ends.
            dialog.onOpen = [&] { page->refresh (parameters, true); };
            open (dialog);
            ASSERT_TRUE (dialog.isOpen());
            EXPECT_TRUE (page->isShowing());
            EXPECT_EQ (page->getBounds().getWidth(), 450);
            dialog.window->closeButtonPressed();
            pump();
            // The button refers to the page as its content, so it has to go before the page does.
            dialogs.clear();
            page.reset();
        }
    }
} // namespace
