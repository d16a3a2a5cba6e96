/*
 * Turns folders of preset files into nested menus and runs a combo box with two step buttons whose
 * value is the chosen item's text. Menu::addFiles() first scans a folder into a tree, then fills a
 * menu from it, counting item IDs through a runningID that the caller carries from one folder to
 * the next. In the combo box, a user's choice passes through comboBoxChanged() into the value,
 * while a change of the value from elsewhere arrives in followValue(), which selects without
 * notifying so that the two do not chase each other.
 */
#include <filesystem>
#include <set>

namespace zeltra
{
    namespace
    {
        struct ScannedFolder
        {
            juce::File folder;
            std::vector<ScannedFolder> subFolders; // only those holding a listed file
            juce::Array<juce::File> files;
        };

        bool comesBefore (const juce::File& a, const juce::File& b)
        {
            return a.getFullPathName().compareIgnoreCase (b.getFullPathName()) < 0;
        }

        bool isHiddenEntry (const juce::File& file)
        {
            // Our own atomic writes leave hidden temporaries beside their targets.
            return file.getFileName().startsWithChar ('.') || file.isHidden();
        }

        // Resolves links, so one folder reached by two routes gives the same text. If that fails,
        // the plain path stands in.
        juce::String canonicalPathOf (const juce::File& folder)
        {
            std::error_code error;
            const auto path = std::filesystem::canonical (folder.getFullPathName().toStdString(), error);
            return error ? folder.getFullPathName() : juce::String (path.string());
        }

        // Use one scanner per top folder: the visited set and the entry count run through the
        // whole recursion, so the limits hold for the tree and not for each folder.
        class FolderScanner
        {
        public:
            explicit FolderScanner (const juce::String& pattern) : filePattern (pattern) {}

            std::optional<ScannedFolder> scan (const juce::File& folder, int depth)
            {
                // The visited test ends loops made by linked folders. Depth is tested first, so a
                // folder met too deep is not marked as visited and can still be listed through a
                // shorter route.
                if (depth > Menu::maximumFolderDepth || ! visited.insert (canonicalPathOf (folder)).second)
                    return std::nullopt;

                ScannedFolder result { folder, {}, {} };
                juce::Array<juce::File> subFolders;

                for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles))
                {
                    // The count is not reset, so once it passes the limit, each folder scanned
                    // later stops at its first entry. Files found until then are kept.
                    if (++entriesScanned > Menu::maximumEntriesScanned)
                        break;

                    const auto file = entry.getFile();
                    if (isHiddenEntry (file))
                        continue;

                    if (entry.isDirectory())
                        subFolders.add (file);
                    else if (file.getFileName().matchesWildcard (filePattern, ! juce::File::areFileNamesCaseSensitive()) && File::isRegularFile (file))
                        result.files.add (file);
                }

                // Directory iteration promises no order; sorting keeps menu order and item IDs the
                // same while the files stay the same.
                std::sort (subFolders.begin(), subFolders.end(), comesBefore);
                std::sort (result.files.begin(), result.files.end(), comesBefore);

                for (const auto& subFolder : subFolders)
                    if (auto scanned = scan (subFolder, depth + 1); scanned.has_value() && holdsFiles (*scanned))
                        result.subFolders.push_back (std::move (*scanned));

                return result;
            }

        private:
            static bool holdsFiles (const ScannedFolder& folder)
            {
                // Looking one level down is enough, because a subfolder is stored only if it
                // passed this test itself.
                return ! folder.files.isEmpty() || ! folder.subFolders.empty();
            }

            const juce::String filePattern;
            std::set<juce::String> visited;
            int entriesScanned = 0;
        };

        // Adds subfolders before files and gives each file the next ID. Starting at 1, a subfolder
        // with two files gets 2 and 3, and a file beside it gets 4: the step before each subfolder
        // leaves a gap, so an ID must not be worked out from a position.
        void fillMenu (const ScannedFolder& folder, int& runningID, juce::PopupMenu& menu, juce::Array<juce::File>& allFiles, std::map<int, juce::File>* itemFiles)
        {
            for (const auto& subFolder : folder.subFolders)
            {
                ++runningID;
                juce::PopupMenu subMenu;
                // The submenu is filled before it is added, because the parent menu takes a copy.
                fillMenu (subFolder, runningID, subMenu, allFiles, itemFiles);
                menu.addSubMenu (subFolder.folder.getFileNameWithoutExtension(), subMenu, true);
            }

            for (const auto& file : folder.files)
            {
                if (itemFiles != nullptr)
                    (*itemFiles)[runningID] = file;
                menu.addItem (runningID++, file.getFileNameWithoutExtension(), true, false);
                allFiles.add (file);
            }
        }
    } // namespace

    juce::Array<juce::File> Menu::addFiles (int& runningID,
                                            juce::PopupMenu* menu,
                                            const juce::File& folder,
                                            const juce::String& filePattern,
                                            std::map<int, juce::File>* itemFiles)
    {
        juce::Array<juce::File> result;
        // Cleared before the folder is checked, so a missing folder leaves an empty menu and no
        // old items.
        if (menu != nullptr)
            menu->clear();

        if (folder.getFullPathName().isEmpty() || ! folder.isDirectory())
            return result;

        FolderScanner scanner (filePattern);
        const auto scanned = scanner.scan (folder, 0);
        if (! scanned.has_value())
            return result;

        // Without a menu the items go into a throwaway one, so the file list and runningID come
        // out the same.
        juce::PopupMenu scratch;
        fillMenu (*scanned, runningID, menu != nullptr ? *menu : scratch, result, itemFiles);
        // The files were collected in menu order, subfolders first. The returned list is in path
        // order, so its indexes do not match menu positions.
        std::sort (result.begin(), result.end(), comesBefore);
        return result;
    }

    //==============================================================================
    ComboBox::ComboBox (juce::StringRef componentID, const juce::var& startValue, std::initializer_list<std::unique_ptr<juce::Button>> buttonsToUse)
        : zeltra::Component (componentID),
          value (startValue)
    {
        // The list's elements are const only so that they can be copied; each pointer is taken over once.
        for (const auto& button : buttonsToUse)
            if (buttons.size() < 2)
                buttons.add (std::move (const_cast<std::unique_ptr<juce::Button>&> (button)));

        // Fills up to two buttons: an arrow pointing up for the first, one pointing down for the
        // second.
        while (buttons.size() < 2)
            buttons.add (std::make_unique<juce::ArrowButton> (juce::String(), buttons.empty() ? 0.75f : 0.25f, juce::Colours::grey));

        comboBox = std::make_unique<juce::ComboBox> (juce::String());
        comboBox->setJustificationType (juce::Justification::centred);
        comboBox->setVisible (true);
        addAndMakeVisible (*comboBox);
        // The true includes the box's child components, so a press on its text also reaches
        // mouseDown() and refreshes the items.
        comboBox->addMouseListener (this, true);

        buttons.forEach ([this] (juce::Button& button) { addAndMakeVisible (button); });

        buttons[0].onClick = [this] { invokeCatching ([this] { step (-1); }); };
        buttons[1].onClick = [this] { invokeCatching ([this] { step (1); }); };
        comboBox->onChange = [this] { invokeCatching ([this] { comboBoxChanged(); }); };
        value.addListener (this);
    }

    ComboBox::~ComboBox()
    {
        value.removeListener (this);
        comboBox->removeMouseListener (this);
    }

    // Searches submenus too and returns the first match. Separators and headers have ID 0, and
    // folder entries hold a submenu; both are passed over, so a folder named like a preset is not
    // chosen. The result 0 means no match.
    int ComboBox::findItemId (const juce::ComboBox& box, const juce::String& text, bool ignoringCase)
    {
        for (juce::PopupMenu::MenuItemIterator items (*box.getRootMenu(), true); items.next();)
        {
            const auto& item = items.getItem();
            if (item.itemID != 0 && item.subMenu == nullptr && (ignoringCase ? item.text.equalsIgnoreCase (text) : item.text == text))
                return item.itemID;
        }
        return 0;
    }

    void ComboBox::valueChanged (juce::Value&)
    {
        invokeCatching ([this] { followValue(); });
    }

    void ComboBox::followValue()
    {
        // The item's own change set the value already.
        const auto text = value.toString();
        // Matching text alone is not enough: with no item selected behind it, the search still has
        // to run.
        if (comboBox->getText() == text && (text.isEmpty() || comboBox->getSelectedId() != 0))
            return;

        // Presets must match to the letter, other boxes ignore case. An unknown name gives ID 0,
        // which clears the selection but leaves the value as it was.
        const auto exactly = getComponentID() == Identifier<juce::String>::preset;
        comboBox->setSelectedId (findItemId (*comboBox, text, ! exactly), juce::dontSendNotification);
        updateButtons();
    }

    void ComboBox::mouseDown (const juce::MouseEvent&)
    {
        refreshComboBoxItems();
    }

    void ComboBox::resized()
    {
        const auto w = getWidth(), h = getHeight();
        // At 100 by 25 the buttons are 12 wide, the upper 12 and the lower 13 high, and the box
        // gets the remaining 88. The lower button takes the odd pixel.
        const auto bw = std::min (w, h / 2);
        buttons[0].setBounds (w - bw, 0, bw, h / 2);
        buttons[1].setBounds (w - bw, h / 2, bw, h - h / 2);
        comboBox->setBounds (0, 0, w - bw, h);
    }

    void ComboBox::comboBoxChanged()
    {
        // The value is set before the callback, which can therefore read the new one. The buttons
        // come last, in case the callback changed the items or the selection.
        value = comboBox->getText();

        if (onValueChange)
            onValueChange();

        updateButtons();
    }

    void ComboBox::updateButtons()
    {
        // The index is -1 without a selection, which disables both buttons. Among three items,
        // index 0 allows only the second button and index 2 only the first.
        const auto index = comboBox->getSelectedItemIndex();
        buttons[0].setEnabled (index > 0);
        buttons[1].setEnabled (index >= 0 && index < comboBox->getNumItems() - 1);
    }

    void ComboBox::step (int direction)
    {
        refreshComboBoxItems();

        // Without a selection there is nothing to step from: the shown name and its state stay.
        const auto index = comboBox->getSelectedItemIndex();
        if (index < 0)
        {
            updateButtons();
            return;
        }

        const auto target = index + direction;
        // Stepping goes by position and asks the box for the ID there, since IDs have gaps. At
        // either end the selection stays put.
        if (target >= 0 && target < comboBox->getNumItems())
            comboBox->setSelectedId (comboBox->getItemId (target), juce::sendNotificationAsync);

        comboBoxChanged();
    }

    void ComboBox::setSelectedId (int itemID, juce::NotificationType notification)
    {
        comboBox->setSelectedId (itemID, notification);
        // An ID the box does not hold, or 0, leaves the value empty. Writing it here keeps it
        // right even when the notification is switched off.
        value = comboBox->getSelectedId() == itemID && itemID != 0 ? comboBox->getText() : juce::String();
    }

    juce::Array<juce::File> ComboBox::addPresetsToComboBox (juce::ComboBox* box,
                                                            const juce::File& factoryFolder,
                                                            const juce::File& userFolder,
                                                            juce::StringRef filePattern,
                                                            std::map<int, juce::File>* itemFiles)
    {
        if (box == nullptr)
            return {};

        // Cleared once here and not in addFiles(), whose second call must add to the first call's
        // entries.
        if (itemFiles != nullptr)
            itemFiles->clear();

        // IDs start at 1 because 0 means no selection. The same counter goes on into the user
        // folder, so no ID occurs twice in the box.
        int runningID = 1;
        auto* root = box->getRootMenu();
        auto files = Menu::addFiles (runningID, root, factoryFolder, filePattern, itemFiles);

        juce::PopupMenu userMenu;
        const auto userFiles = Menu::addFiles (runningID, &userMenu, userFolder, filePattern, itemFiles);
        if (! userFiles.isEmpty())
        {
            root->addSeparator();
            root->addSubMenu ("User Presets", userMenu, true);
        }

        // Factory files come first, then user files; each part is sorted by itself.
        files.addArray (userFiles);
        return files;
    }
} // namespace zeltra
