/*
 * Builds preset menus from real folders and steps through a list with a pair of buttons. The
 * folder tests create files in a temporary home, let the scan fill a menu, and flatten that menu
 * into plain entries that can be compared with a list. Menu order and file order differ, so the
 * item IDs lead to files through a separate map. Further tests set the scan against symlink
 * cycles, deep nesting and huge folders. The stepping tests use three fixed items and check that
 * selection, value and enabled buttons agree, pumping the message loop where a change arrives
 * late.
 */
#include <TemporaryHome.h>
#include <zeltra_gui/zeltra_gui.h>

namespace
{
    // A menu item reduced to what the tests compare. The two flags default to false, so an
    // ordinary item can be written as just an ID and a text.
    struct Entry
    {
        int itemID; // 0 for sub-menus and separators
        juce::String text;
        bool separator = false;
        bool subMenu = false;

        bool operator== (const Entry&) const = default;
    };

    // GoogleTest finds this by its name and argument type and uses it to print entries when a
    // comparison fails.
    void PrintTo (const Entry& e, std::ostream* os)
    {
        *os << "{" << e.itemID << ", \"" << e.text << "\"" << (e.separator ? ", separator" : "") << (e.subMenu ? ", sub-menu" : "") << "}";
    }

    std::vector<Entry> entriesOf (const juce::PopupMenu& menu)
    {
        std::vector<Entry> entries;
        // The true makes the iterator enter sub-menus, so the items of a sub-menu follow its own
        // entry in the flat list.
        for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        {
            const auto& item = it.getItem();
            // A sub-menu's own ID is replaced by 0, so the expectations do not depend on what the
            // menu stores there.
            entries.push_back ({ item.subMenu != nullptr ? 0 : item.itemID, item.text, item.isSeparator, item.subMenu != nullptr });
        }
        return entries;
    }

    void touch (const juce::File& file)
    {
        // Creates missing parent folders too, so a test can name a nested file straight away. A
        // failed ASSERT leaves only this helper, though it still marks the test as failed.
        ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE (file.replaceWithText ("<VARO/>"));
    }

    // Paths relative to the root let the expected lists stay fixed while the temporary folder
    // changes from run to run.
    juce::StringArray relativePaths (const juce::Array<juce::File>& files, const juce::File& root)
    {
        juce::StringArray paths;
        for (const auto& file : files)
            paths.add (file.getRelativePathFrom (root));
        return paths;
    }

    class PresetFolders : public varo::test::TemporaryHome
    {
    protected:
        void SetUp() override
        {
            TemporaryHome::SetUp();
            factory = root.getChildFile ("factory/All");
            user = root.getChildFile ("user");
            ASSERT_TRUE (factory.createDirectory().wasOk());
            ASSERT_TRUE (user.createDirectory().wasOk());
        }

        juce::File factory, user;
    };

    TEST_F (PresetFolders, SubFoldersComeFirstInTheMenuWhileTheFileListFollowsFullPaths)
    {
        touch (factory.getChildFile ("Bass/Deep.zvrp"));
        touch (factory.getChildFile ("Bass/round.zvrp"));
        touch (factory.getChildFile ("Keys/Soft.zvrp"));
        touch (factory.getChildFile ("Init.zvrp"));
        touch (user.getChildFile ("Mine.zvrp"));
        // None of these is a preset the user could choose.
        ASSERT_TRUE (factory.getChildFile ("Empty").createDirectory().wasOk());
        touch (factory.getChildFile ("Keys/.Hidden.zvrp"));
        touch (factory.getChildFile ("Keys/.Soft.zvrp.tmp"));
        touch (factory.getChildFile ("notes.txt"));
        // A folder whose name matches the pattern, to show that matching by name alone does not
        // make an entry a preset.
        ASSERT_TRUE (factory.getChildFile ("Folder.zvrp").createDirectory().wasOk());

        juce::ComboBox box;
        std::map<int, juce::File> itemFiles;
        const auto files = zeltra::ComboBox::addPresetsToComboBox (&box, factory, user, "*.zvrp", &itemFiles);

        // IDs 1 and 4 are missing where the sub-menus Bass and Keys stand, whereas "User Presets"
        // leaves no gap between 6 and 7. An ID is therefore no position in the file list.
        const std::vector<Entry> expected {
            { 0, "Bass", false, true },
            { 2, "Deep" },
            { 3, "round" },
            { 0, "Keys", false, true },
            { 5, "Soft" },
            { 6, "Init" },
            { 0, "", true },
            { 0, "User Presets", false, true },
            { 7, "Mine" },
        };
        EXPECT_EQ (entriesOf (*box.getRootMenu()), expected);

        // Sorted by full path, Init comes before Keys, although the menu puts it after the
        // sub-folders. Init has item ID 6 but is at position 2 here, which is why the map is
        // needed.
        EXPECT_EQ (relativePaths (files, root), juce::StringArray ({ "factory/All/Bass/Deep.zvrp", "factory/All/Bass/round.zvrp", "factory/All/Init.zvrp", "factory/All/Keys/Soft.zvrp", "user/Mine.zvrp" }));

        // One map entry for each preset; sub-menus and the separator have none.
        ASSERT_EQ (itemFiles.size(), 5u);
        EXPECT_EQ (itemFiles[3], factory.getChildFile ("Bass/round.zvrp"));
        EXPECT_EQ (itemFiles[7], user.getChildFile ("Mine.zvrp"));
    }

    TEST_F (PresetFolders, EmptyOrMissingFoldersGiveNoItemsAndNoSeparator)
    {
        juce::ComboBox box;
        EXPECT_TRUE (zeltra::ComboBox::addPresetsToComboBox (&box, factory, user, "*.zvrp").isEmpty());
        EXPECT_TRUE (entriesOf (*box.getRootMenu()).empty());

        // Neither a folder that does not exist nor an empty File is an error; both count as having
        // no presets.
        EXPECT_TRUE (zeltra::ComboBox::addPresetsToComboBox (&box, root.getChildFile ("gone"), juce::File(), "*.zvrp").isEmpty());
        EXPECT_TRUE (entriesOf (*box.getRootMenu()).empty());

        EXPECT_TRUE (zeltra::ComboBox::addPresetsToComboBox (nullptr, factory, user, "*.zvrp").isEmpty());
    }

    TEST_F (PresetFolders, ScansEndInSymlinkCyclesAndStopAtTheirBounds)
    {
        touch (user.getChildFile ("a/One.zvrp"));
        // The link a/loop leads back to its own folder, and the next one, a/up, to the folder
        // above. Followed blindly, they would list One.zvrp again as a/loop/One.zvrp and so on
        // without end.
        ASSERT_TRUE (user.getChildFile ("a").createSymbolicLink (user.getChildFile ("a/loop"), true));
        ASSERT_TRUE (user.createSymbolicLink (user.getChildFile ("a/up"), true));

        auto deep = user;
        // The loop runs from 0 up to and including the bound, so the file lies one folder deeper
        // than the scan may go.
        for (int level = 0; level <= zeltra::Menu::maximumFolderDepth; ++level)
            deep = deep.getChildFile ("d");
        touch (deep.getChildFile ("TooDeep.zvrp"));

        int runningID = 1;
        juce::PopupMenu menu;
        const auto files = zeltra::Menu::addFiles (runningID, &menu, user, "*.zvrp");
        EXPECT_EQ (relativePaths (files, user), juce::StringArray ({ "a/One.zvrp" }));
    }

    TEST_F (PresetFolders, AHugeFolderIsCutShort)
    {
        for (int i = 0; i < zeltra::Menu::maximumEntriesListed + 100; ++i)
            ASSERT_TRUE (user.getChildFile ("p" + juce::String (i) + ".zvrp").create().wasOk());

        int runningID = 1;
        juce::PopupMenu menu;
        const auto files = zeltra::Menu::addFiles (runningID, &menu, user, "*.zvrp");
        EXPECT_EQ (files.size(), zeltra::Menu::maximumEntriesListed);
        // The ID counter starts at 1 and moves on by one for each file listed, so the next free ID
        // also shows that the extra 100 files took none.
        EXPECT_EQ (runningID, 1 + zeltra::Menu::maximumEntriesListed);
    }

    //==============================================================================
    class StepBox : public ::testing::Test
    {
    protected:
        // The order of the list gives the indices used below: button 0 steps up and button 1 steps
        // down.
        StepBox()
            : box ("list", "", { std::make_unique<zeltra::Buttons::Up>(), std::make_unique<zeltra::Buttons::Down>() })
        {
            // IDs start at 1 because JUCE's combo box uses 0 for nothing selected.
            for (int id = 1; id <= 3; ++id)
                box.getComboBox().addItem ("item " + juce::String (id), id);
            box.onValueChange = [this] { values.add (box.getValueObject().toString()); };
        }

        static void pump() { juce::MessageManager::getInstance()->runDispatchLoopUntil (20); }

        zeltra::ComboBox box;
        juce::StringArray values;
    };

    TEST_F (StepBox, StepsMoveWithinTheListAndTheButtonsFollowItsEnds)
    {
        box.setSelectedId (1, juce::dontSendNotification);
        // Read without pumping: setSelectedId writes the value at once, even when told not to
        // notify.
        EXPECT_EQ (box.getValueObject().toString(), "item 1");

        box.getButton (1).onClick();
        pump();
        EXPECT_EQ (box.getComboBox().getSelectedId(), 2);
        EXPECT_EQ (box.getValueObject().toString(), "item 2");

        // From item 2 the first step reaches item 3 and the second has nowhere to go. The
        // selection stays at the end and does not wrap round to item 1.
        box.getButton (1).onClick();
        box.getButton (1).onClick();
        pump();
        EXPECT_EQ (box.getComboBox().getSelectedId(), 3);
        EXPECT_TRUE (box.getButton (0).isEnabled());
        EXPECT_FALSE (box.getButton (1).isEnabled());

        box.setSelectedId (1, juce::sendNotificationSync);
        // Calls the handler directly, so the step is tried even where the button is disabled; at
        // item 1 it must change nothing.
        box.getButton (0).onClick();
        pump();
        EXPECT_EQ (box.getComboBox().getSelectedId(), 1);
        EXPECT_FALSE (box.getButton (0).isEnabled());
        EXPECT_TRUE (box.getButton (1).isEnabled());
    }

    TEST_F (StepBox, AStepWithNothingSelectedKeepsTheShownValue)
    {
        // This text matches no item, so the box has a value to show but no selection to step from.
        box.getValueObject() = "a preset of another list";
        box.getButton (1).onClick();
        box.getButton (0).onClick();
        pump();

        EXPECT_EQ (box.getComboBox().getSelectedId(), 0);
        EXPECT_EQ (box.getValueObject().toString(), "a preset of another list");
        // Neither the direct write nor the two steps called onValueChange.
        EXPECT_TRUE (values.isEmpty());
    }

    TEST_F (StepBox, SelectingAnUnknownIdEmptiesTheValue)
    {
        box.setSelectedId (2, juce::dontSendNotification);
        // ID 99 is not in the list. The value is emptied instead of keeping "item 2", which would
        // no longer match the selection.
        box.setSelectedId (99, juce::dontSendNotification);
        EXPECT_EQ (box.getValueObject().toString(), "");
    }

    TEST_F (StepBox, TheButtonColumnTakesHalfTheHeightInWidth)
    {
        // The odd height shows the rounding: 21 / 2 gives a column 10 wide, the upper button takes
        // 10 of the height and the lower one the remaining 11.
        box.setSize (100, 21);
        EXPECT_EQ (box.getButton (0).getBounds(), juce::Rectangle<int> (90, 0, 10, 10));
        EXPECT_EQ (box.getButton (1).getBounds(), juce::Rectangle<int> (90, 10, 10, 11));
        EXPECT_EQ (box.getComboBox().getBounds(), juce::Rectangle<int> (0, 0, 90, 21));
        EXPECT_EQ (box.getPanelWidth(), zeltra::Panel::Width::remainder);
    }
} // namespace
