/*
 * Drives a path row, its folder button and its reset button through a temporary home whose
 * recorded file choosers are answered by the test instead of a person. A click adds a chooser
 * request to services, answerChooser hands it a file, and the new value then reaches the text
 * field and the counters once the message loop has run. So a check of the text or of a callback
 * comes after pump, while the request itself can be read straight after the click. The remaining
 * tests cover layout at small sizes, a row deleted before its answer, and the text cursor that
 * pages share.
 */
#include <TemporaryHome.h>
#include <zeltra_gui/zeltra_gui.h>

namespace
{
    using varo::test::TemporaryHome;

    // Value listeners hear of changes through the message loop.
    void pump() { juce::MessageManager::getInstance()->runDispatchLoopUntil (30); }

    class BrowserTest : public TemporaryHome
    {
    protected:
        void SetUp() override
        {
            TemporaryHome::SetUp();
            defaultFolder = home.getChildFile ("Presets");
            row = std::make_unique<zeltra::PathBrowser> ("USER_PRESETS", true, nullptr, zeltra::Browser::chooseDirectoryFlags, defaultFolder.getFullPathName());
            // Both callbacks count in the fixture, not in the row, so a test can still read the
            // counters after it has deleted the row.
            row->onPathChosen = [this] { ++chosen; };
            row->onValueChange = [this] { ++changed; };
            row->setPath (defaultFolder.getFullPathName());
        }

        void TearDown() override
        {
            // The row goes first, while the home and the services it was set up with are still
            // there.
            row.reset();
            TemporaryHome::TearDown();
        }

        void click() { row->browser->button->onClick(); }

        juce::File defaultFolder;
        std::unique_ptr<zeltra::PathBrowser> row;
        int chosen = 0, changed = 0;
    };

    TEST_F (BrowserTest, TheChooserTitleFollowsTheFlags)
    {
        struct Case
        {
            int flags;
            const char* title;
        };
        // In JUCE's flags 9 is openMode (1) plus canSelectDirectories (8). Adding canSelectFiles
        // (4) turns the title to "Select file", even when folders may be picked as well.
        for (const auto& c : { Case { 9, "Select directory" },
                               Case { juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles, "Select file" },
                               Case { 1 | 8 | 4, "Select file" } })
        {
            zeltra::Browser browser ("path", c.flags);
            // The chooser starts from the browser's value, so an existing absolute path must be in
            // place before the click.
            browser.value = defaultFolder.getFullPathName();
            browser.button->onClick();
            ASSERT_FALSE (services.choosers.empty());
            const auto& r = services.choosers.back().request;
            EXPECT_EQ (r.title, c.title) << c.flags;
            EXPECT_EQ (r.flags, c.flags);
            EXPECT_EQ (r.patterns, "*");
            EXPECT_EQ (r.start, defaultFolder);
        }
    }

    TEST_F (BrowserTest, AChosenFolderBecomesTheValueAndTheText)
    {
        click();
        const auto picked = home.getChildFile ("Elsewhere");
        ASSERT_TRUE (services.answerChooser (picked));
        pump();
        EXPECT_EQ (row->getValueObject().toString(), picked.getFullPathName());
        EXPECT_EQ (row->textEditor->getText(), picked.getFullPathName());
        EXPECT_EQ (chosen, 1);
        // Only a lower bound, because setPath in SetUp may add a change of its own to the one from
        // the choice.
        EXPECT_GE (changed, 1);

        // Cancelling, or a root folder without a name, changes nothing.
        for (const auto& answer : { juce::File(), juce::File ("/") })
        {
            click();
            ASSERT_TRUE (services.answerChooser (answer));
            pump();
            EXPECT_EQ (row->getValueObject().toString(), picked.getFullPathName());
            EXPECT_EQ (chosen, 1);
        }

        // Reset goes back to the default path given to the constructor, here the Presets folder,
        // and not to the value before the last choice.
        row->resetButton->onClick();
        pump();
        EXPECT_EQ (row->textEditor->getText(), defaultFolder.getFullPathName());
        EXPECT_EQ (row->getValueObject().toString(), defaultFolder.getFullPathName());
    }

    TEST_F (BrowserTest, TheTextFollowsAnOutsideWriteAndARelativeValueStartsAnywhere)
    {
        row->getValueObject() = "relative/folder";
        pump();
        EXPECT_EQ (row->textEditor->getText(), "relative/folder");
        click();
        // A relative path names no folder to open, so the request carries an empty File and leaves
        // the starting place open.
        EXPECT_EQ (services.choosers.back().request.start, juce::File());
        EXPECT_TRUE (row->textEditor->isReadOnly());
    }

    TEST_F (BrowserTest, ARowDeletedWithItsChooserOpenIgnoresTheLateAnswer)
    {
        click();
        // A copy of the callback, so that it can still be called once the row that made it is
        // gone.
        auto late = services.choosers.back().completion;
        row.reset();
        late (home.getChildFile ("late")); // must not reach the deleted row
        EXPECT_EQ (chosen, 0);
    }

    TEST_F (BrowserTest, LayoutWithAndWithoutTheResetButton)
    {
        // Of 293 pixels, 20 go to the button at each end and 4 to the gap beside each, which
        // leaves 293 - 40 - 8 = 245 for the text.
        row->setSize (293, 20);
        EXPECT_EQ (row->resetButton->getBounds(), juce::Rectangle<int> (273, 0, 20, 20));
        EXPECT_EQ (row->browser->getBounds(), juce::Rectangle<int> (0, 0, 20, 20));
        EXPECT_EQ (row->textEditor->getBounds(), juce::Rectangle<int> (24, 0, 245, 20));
        EXPECT_EQ (row->browser->button->getBounds(), juce::Rectangle<int> (0, 0, 20, 20));

        zeltra::PathBrowser bare ("x", false, std::make_unique<zeltra::Buttons::Undo>(), 9, {});
        EXPECT_EQ (bare.resetButton, nullptr);
        // Widths 3 and 0 are narrower than the browser button. The text's width must then stop at
        // 0 instead of going negative, and its right edge may reach the button's but no further.
        for (auto size : { juce::Point<int> (100, 20), juce::Point<int> (3, 20), juce::Point<int> (0, 0) })
        {
            bare.setSize (size.x, size.y);
            EXPECT_GE (bare.textEditor->getWidth(), 0);
            EXPECT_LE (bare.textEditor->getRight(), juce::jmax (size.x, bare.browser->getRight()));
        }
        bare.setSize (100, 20);
        EXPECT_EQ (bare.textEditor->getBounds(), juce::Rectangle<int> (24, 0, 76, 20));
    }

    // The text field's I-beam outlives a closed settings page while the editors' store exists, so
    // the next page (of a reopened editor or another instance's) does not ask the display for it.
    TEST_F (BrowserTest, PagesShareOneKeptTextCursorWhileTheStoreExists)
    {
        // Holding the pointer keeps the shared store alive between the two pages, and clearing it
        // makes the count below independent of tests that ran earlier.
        const juce::SharedResourcePointer<zeltra::Graphics::SharedStore> store;
        store->clear();
        const zeltra::PathBrowser::TextCursorKey key;

        // Each page is destroyed at the end of its turn, so the second one can find the cursor
        // only in the store. A count of 1 shows that it did.
        for (int opening = 0; opening < 2; ++opening)
            zeltra::PathBrowser page ("USER_PRESETS", true, nullptr, zeltra::Browser::chooseDirectoryFlags, {});

        EXPECT_EQ (store->getMadeCount<zeltra::PathBrowser::TextCursorKey>(), 1);
        ASSERT_NE (store->peek (key), nullptr);
        EXPECT_EQ (*store->peek (key), juce::MouseCursor (juce::MouseCursor::IBeamCursor));
    }
} // namespace
