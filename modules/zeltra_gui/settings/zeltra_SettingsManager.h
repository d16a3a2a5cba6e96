#pragma once

namespace zeltra::Settings
{
    /** A value-bearing choice row of the settings page: a combo box and a back and a forward step button;
        its value is the chosen item's text, and a value set from outside selects the item of that text
        (ignoring case). */
    class ChoiceBox : public zeltra::Component,
                      public juce::Value::Listener
    {
    public:
        /** The buttons: the one that steps back first, then the one that steps forward. */
        ChoiceBox (juce::StringRef componentID, std::unique_ptr<juce::Button> back, std::unique_ptr<juce::Button> forward);
        ~ChoiceBox() override;

        std::function<void()> onValueChange;

        std::unique_ptr<juce::ComboBox> comboBox;
        std::unique_ptr<juce::Button> backButton, forwardButton;
        juce::Value value;

        /** Selects the item, then sets the value to its text (empty when the ID is not in the list). */
        void setSelectedId (int itemID, juce::NotificationType notification);

        /** The preset selector's list: the factory presets, then the user presets under "User Presets";
            item IDs count from 1. Returns the listed files in item order. */
        static juce::Array<juce::File> addPresetsToComboBox (juce::ComboBox* box,
                                                             const juce::File& factoryFolder,
                                                             const juce::File& userFolder,
                                                             juce::StringRef filePattern);

        void resized() override;
        juce::Value& getValueObject() override { return value; }
        void valueChanged (juce::Value&) override;

    private:
        void step (int direction);
        void comboBoxChanged();

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChoiceBox)
    };

    /** The settings page: the panel height and the user presets folder, which act at once, and the
        defaults that new instances start with. Each change writes only its own setting into the settings
        file, so what other instances or the user wrote there meanwhile is kept. Message thread. */
    class Manager : public juce::Component
    {
    public:
        using OptionMaps = std::unordered_map<juce::String, Map::Instance&>;

        /** Builds the default settings document, has the settings file created or brought up to date from
            it, and makes the page with all its rows in out (replacing a previous page). */
        static bool initialised (const Parameter::Manager& parameters, const OptionMaps& optionMaps, std::unique_ptr<Manager>& out);

        /** The default settings document: the product's root with its version, and in "SETTINGS" the
            user presets folder, the default preset and each option map's default, maps in rowOrder. */
        static std::unique_ptr<juce::XmlElement> makeDefaultSettings (const Parameter::Manager& parameters, const OptionMaps& optionMaps);

        /** The option-map names in the order their rows and default elements take: APPEARANCE,
            ORIENTATION and UI_SCALE first, any others after them by name. */
        static juce::StringArray rowOrder (const OptionMaps& optionMaps);

        /** Takes over the defaults. */
        Manager (const Parameter::Manager& parameters, juce::XmlElement* defaults);
        ~Manager() override;

        /** Reloads the page's settings from the file (a missing or unreadable file changes nothing) and
            the default preset's list; with rebind the controls are bound again to the reloaded nodes. */
        void refresh (const Parameter::Manager& parameters, bool rebind);

        /** The item ID that the setting named by the box's component ID selects, ignoring case; 0 when none. */
        int getItemIdForComboBox (ChoiceBox* box) const;

        void lookAndFeelChanged() override;
        void resized() override;

        struct Separator : public juce::Component
        {
            void paint (juce::Graphics&) override;
        };

        std::unique_ptr<juce::XmlElement> defaults;
        juce::File settingsFile;
        zeltra::ValueTree tree;
        std::vector<std::unique_ptr<juce::Component>> comboBoxes;
        std::vector<std::unique_ptr<juce::Component>> comboBoxLabels;
        std::vector<std::unique_ptr<juce::Component>> controls;
        std::vector<std::unique_ptr<juce::Component>> controlLabels;
        std::unique_ptr<SimpleLabel> title;
        std::unique_ptr<juce::Label> defaultsLabel;
        int rowHeight = 28;
        std::unique_ptr<Separator> separator;

        static constexpr int pageWidth = 450, pageHeight = 320, margin = 16, controlInset = 4;
        static constexpr float labelColumnShare = 0.3f, pathFontHeight = 11.5f;

    private:
        void addControlRow (std::unique_ptr<juce::Component> control, const juce::String& labelText);
        void addComboBoxRow (std::unique_ptr<ChoiceBox> box, const juce::String& labelText, const Map::Instance* optionMap);
        void bind();
        void writeChangedSettings();
        juce::ValueTree getSettingsNode() const;

        const Parameter::Manager& parameters;
        // The setting values as the file had them at the last load or as this page last wrote them.
        std::map<juce::String, juce::String> written;
        std::map<juce::String, const Map::Instance*> optionRows;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Manager)
    };
} // namespace zeltra::Settings
