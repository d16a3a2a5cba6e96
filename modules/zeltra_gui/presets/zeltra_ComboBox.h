#pragma once

#include <map>

namespace zeltra
{
    namespace Menu
    {
        /** Limits of one folder scan: a scan runs on the message thread at every press, so a home folder or
            a huge tree named as a presets folder must not hang the editor. Entries read and folders opened
            bound the work (names only, types from the directory where it gives them); entries listed
            bound the menu. */
        inline constexpr int maximumFolderDepth = 8;
        inline constexpr int maximumEntriesListed = 5000;
        inline constexpr int maximumEntriesRead = 200000;
        inline constexpr int maximumFoldersRead = 2000;

        struct ScanOptions
        {
            /** Listed whatever the limits when it lies directly in the scanned folder: the default preset. */
            juce::File alwaysListed;
            int maximumDepth = maximumFolderDepth;
            int maximumListed = maximumEntriesListed;
            int maximumRead = maximumEntriesRead;
            int maximumFolders = maximumFoldersRead;
        };

        /** The disabled notes at the end of a list that the scan did not show in full. */
        juce::String listCutShortNote();
        juce::String unreadableNamesNote (int count);

        /** Fills the menu (cleared first) with the files matching the pattern in the folder: one sub-menu
            per sub-folder that holds such a file at any depth (each taking one item ID before its own),
            then the folder's own files, each named without its extension. Item IDs count on from runningID.
            The folder is read breadth first, each folder in name order, so the limits leave out the
            deepest and last entries: the folder's own files come first. A followed link gets no more than
            its share of what is left, and a link into a scanned folder or to a folder above it is not
            followed. Hidden files and folders and anything that is not a regular file are left out. When
            the limits cut the scan short, or names cannot be read as text, a disabled note ends the menu.
            Returns every listed file, ordered by full path ignoring case; when itemFiles is given, it
            receives each item's ID with its file. A missing folder gives nothing. */
        juce::Array<juce::File> addFiles (int& runningID,
                                          juce::PopupMenu* menu,
                                          const juce::File& folder,
                                          const juce::String& filePattern,
                                          std::map<int, juce::File>* itemFiles = nullptr,
                                          const ScanOptions& options = {});
    } // namespace Menu

    /** Runs a click, change or menu callback so that nothing it throws reaches the message loop and so
        the host. */
    template <typename Function>
    void invokeCatching (Function&& function) noexcept
    {
        try
        {
            function();
        }
        catch (...)
        {
            jassertfalse;
        }
    }

    /** A value-bearing combo box with a column of two step buttons (back above, forward below); its value
        is the text of the chosen item, and a value set from outside (a bound setting) selects the item of
        that text: ignoring case, as settings are read, except for preset names, which name files and
        match exactly. Its pop-up shows each item on one line, no wider than the box, with control
        characters as spaces and long texts cut with an ellipsis; the items keep their texts. Message
        thread only. */
    class ComboBox : public zeltra::Component,
                     public zeltra::Panel::Sized,
                     private juce::Value::Listener
    {
    public:
        /** Takes the two step buttons, back first; a missing one is replaced by a plain arrow button. */
        ComboBox (juce::StringRef componentID, const juce::var& startValue, std::initializer_list<std::unique_ptr<juce::Button>> buttons);
        ~ComboBox() override;

        void mouseDown (const juce::MouseEvent&) override;
        void resized() override;
        juce::Value& getValueObject() override { return value; }
        zeltra::Panel::Width getPanelWidth() const noexcept override { return zeltra::Panel::Width::remainder; }

        /** Rebuilds the list; nothing in the base. */
        virtual void refreshComboBoxItems() {}

        /** Takes the shown text as the value, runs onValueChange and enables the step buttons that can move. */
        virtual void comboBoxChanged();

        void setSelectedId (int itemID, juce::NotificationType notification);

        /** The factory presets, then (after a separator, under "User Presets") the user presets, with item
            IDs counted from 1; returns the files in that order. Neither scan follows a link into or above
            the other folder. A null box gives nothing. */
        static juce::Array<juce::File> addPresetsToComboBox (juce::ComboBox* box,
                                                             const juce::File& factoryFolder,
                                                             const juce::File& userFolder,
                                                             juce::StringRef filePattern,
                                                             std::map<int, juce::File>* itemFiles = nullptr,
                                                             const Menu::ScanOptions& options = {});

        /** The ID of the first item, sub-menus included, whose text equals the text; 0 when none does. */
        static int findItemId (const juce::ComboBox& box, const juce::String& text, bool ignoringCase);

        juce::ComboBox& getComboBox() noexcept { return *comboBox; }
        juce::Button& getButton (std::size_t index) noexcept { return buttons[index]; }

        std::function<void()> onValueChange;

    protected:
        void step (int direction);
        void updateButtons();

        /** Shows a value that changed from outside by selecting its item, without a change notification. */
        virtual void followValue();

        std::unique_ptr<juce::ComboBox> comboBox;
        zeltra::Owner<juce::Button> buttons;
        juce::Value value;

    private:
        void valueChanged (juce::Value&) override;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComboBox)
    };
} // namespace zeltra
