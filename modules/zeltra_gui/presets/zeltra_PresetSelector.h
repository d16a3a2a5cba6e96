#pragma once

namespace zeltra
{
    /** The top bar's preset list: lists the factory and user presets, loads the chosen item's own file
        through the model, keeps the PRESET node's "file" and dirty mark, and shows a dot while the preset
        has unsaved changes. Writes the default preset file when it is missing. Message thread only. */
    class PresetSelector : public zeltra::ComboBox
    {
    public:
        /** The dot over the left end of the list while the preset differs from its file. */
        class DirtyMarker : public zeltra::Component,
                            private juce::Value::Listener
        {
        public:
            DirtyMarker (juce::StringRef componentID, juce::Colour colour);
            ~DirtyMarker() override;

            void paint (juce::Graphics&) override;
            juce::Value& getValueObject() override { return value; }

        private:
            void valueChanged (juce::Value&) override;

            juce::Colour colour;
            juce::Value value;

            JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DirtyMarker)
        };

        /** Buttons: back, then forward. The selector is wired to its state only when the default preset
            file exists or could be written. */
        PresetSelector (zeltra::Model& model, const juce::var& startValue, juce::Colour markerColour, std::initializer_list<std::unique_ptr<juce::Button>> buttons);
        ~PresetSelector() override;

        void resized() override;
        void lookAndFeelChanged() override;
        void refreshComboBoxItems() override;
        void comboBoxChanged() override;

        /** Loads the selected item's file. A file none of whose values can be used changes nothing but says
            so, with the selection put back; one with some unusable values loads the rest and is dirty. */
        std::function<void()> loadPreset();

        /** Binds "file" and the dirty mark to the PRESET node and shows the current preset, selected by its
            file when it is listed, without loading it. */
        std::function<void()> attachValues();

        /** Selects the listed item of that file without loading it; nothing is selected when it is not
            listed. True when an item was found. */
        bool selectFile (const juce::File& presetFile);

        /** Makes the preset just saved to that file the current one, clean, without loading it: the live
            values are what the file holds, and both compare pages stay as they are. The list is rebuilt and
            the file's item selected; a file that is not listed shows its name with nothing selected. */
        void showSavedPreset (const juce::File& savedFile);

        const juce::Array<juce::File>& getPresetFiles() const noexcept { return presetFiles; }
        juce::File getFileOfItem (int itemID) const;
        DirtyMarker& getDirtyMarker() noexcept { return *dirtyMarker; }

    private:
        // The selection follows the preset's file, not its name: two listed presets may share a name.
        void followValue() override {}

        bool makeSureOfDefaultPresetFile();
        void insetLabel();
        void showAsUnlisted (const juce::String& name);
        void refusePreset (const juce::File& chosen, const juce::XmlElement* document);

        zeltra::Model& model;
        juce::Array<juce::File> presetFiles;
        std::map<int, juce::File> itemFiles;
        juce::Value file;
        juce::String nameBeforeChoice;
        std::unique_ptr<DirtyMarker> dirtyMarker;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetSelector)
    };
} // namespace zeltra
