#pragma once

#include <set>

namespace zeltra
{
    /** Holds the one save-as chooser its owner may have open; destroying the holder cancels it, so a late
        answer never reaches a destroyed owner. Message thread only. */
    class FileChooser
    {
    public:
        explicit FileChooser (juce::Component* ownerComponent) : owner (ownerComponent) {}
        ~FileChooser() = default;

        /** Asks for a preset file in the user presets folder; the completion gets the chosen file, and does
            not run when the user cancelled. The chooser itself warns before replacing a chosen file. */
        void savePresetAs (const zeltra::Parameter::Manager& manager, std::function<void (const juce::File&)> completion);

        bool isPending() const noexcept { return chooser.isPending(); }

        juce::Component* const owner;

    private:
        zeltra::Platform::PendingChooser chooser;

        JUCE_DECLARE_NON_COPYABLE (FileChooser)
    };

    namespace Button
    {
        /** The top bar's menu of preset actions: save in place, save under a new name, show the presets
            folder, open the manual and the maker's web page. It writes presets only into the presets
            folders (or to a file it saved there itself), asks before replacing one, and tells its sibling
            preset selector to list and select the saved file. Message thread only. */
        class PresetMenu : public Menu
        {
        public:
            /** Takes ownership of the button; the menu keeps a save-as chooser of its own. */
            PresetMenu (juce::Button* button, zeltra::Model& model);

            /** Takes ownership of the button; save-as uses the owner's chooser holder (the editor's),
                which must outlive the menu. A chooser still open when the menu goes answers nothing: its
                completion reaches the menu only through a SafePointer, and the holder cancels it when the
                owner goes. */
            PresetMenu (juce::Button* button, zeltra::Model& model, zeltra::FileChooser& ownersChooser);
            ~PresetMenu() override;

            /** The handler of the chosen action code (1 to 5; anything else does nothing). */
            std::function<void (int)> action (int argument) override;

            /** Rebuilds the selector's list and makes the saved file the current preset, clean, selecting its
                item (nothing when it is not listed) without loading it. */
            void savePreset (zeltra::PresetSelector* selector, const juce::File& savedFile);

            /** Whether Save Preset may write the file in place: a preset file inside the user or default
                presets folder, or one this menu saved into such a folder. */
            bool canSaveInPlace (const juce::File& file) const;

            zeltra::Model& model;

        private:
            std::unique_ptr<zeltra::FileChooser> ownChooser;

        public:
            zeltra::FileChooser& fileChooser;

        private:
            void saveInPlace();
            void saveAs();
            void saveChosenFile (const juce::File& chosen);
            void goToPresetFolder() const;
            void openUserManual() const;
            void visitWebPage() const;

            /** Asks whether to replace the file; YES runs the write, NO nothing. */
            void askToReplace (const juce::File& file, std::function<void()> write);
            /** Saves the preset and makes it the selector's current one; a failed write is reported to the
                user with its reason. True when the file was written. */
            bool write (const juce::File& file);

            zeltra::PresetSelector* findPresetSelector() const;
            juce::AudioProcessorEditor* findEditor() const;
            bool isInPresetsFolder (const juce::File& file) const;

            juce::Array<juce::File> savedFiles;

            JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetMenu)
        };
    } // namespace Button
} // namespace zeltra
