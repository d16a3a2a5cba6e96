#pragma once

namespace zeltra::Settings
{
    /** The settings page: the panel height and the user presets folder, which act at once, and the
        defaults that new instances start with. Each change writes only its own setting into the settings
        file, so what other instances or the user wrote there meanwhile is kept; a change that cannot be
        written is told to the user in an alert, and the file keeps its previous content. Message thread. */
    class Manager : public juce::Component
    {
    public:
        using OptionMaps = std::unordered_map<juce::String, Map::Instance&>;

        /** When the page makes its rows: at once, or the first time it is put into a window or refreshed
            with rebind (or addRows is called). The rows make up most of an editor's opening, for a page
            that most openings never show. */
        enum class Rows
        {
            now,
            whenShown
        };

        /** Builds the default settings document, has the settings file created or brought up to date from
            it, and makes the page in out (replacing a previous page) with all its rows, now or when it is
            first shown. The maps the table names must outlive the page. */
        static bool initialised (const Parameter::Manager& parameters,
                                 const OptionMaps& optionMaps,
                                 std::unique_ptr<Manager>& out,
                                 Rows rows = Rows::now);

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

        /** Makes the rows that initialised left for later; nothing once they are made. Binding them writes
            what the page adds to the settings file (the panel height). */
        void addRows();
        bool hasRows() const noexcept { return ! rowsToAdd.has_value(); }

        /** Called once the rows are made; empty until set. */
        std::function<void()> onRowsAdded;

        /** The item ID that the setting named by the box's component ID selects, ignoring case; 0 when none. */
        int getItemIdForComboBox (zeltra::ComboBox* box) const;

        void lookAndFeelChanged() override;
        void resized() override;
        void parentHierarchyChanged() override;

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
        void addComboBoxRow (std::unique_ptr<zeltra::ComboBox> box, const juce::String& labelText, const Map::Instance* optionMap);
        void addStartSettings (const OptionMaps& optionMaps);
        void bind();
        void writeChangedSettings();
        juce::ValueTree getSettingsNode() const;

        const Parameter::Manager& parameters;
        // The setting values as the file had them at the last load or as this page last wrote them.
        std::map<juce::String, juce::String> written;
        // The values whose write failed, so that the user hears of each failed choice once.
        std::map<juce::String, juce::String> failed;
        bool binding = false;
        // The option maps of rows not made yet; empty once they are.
        std::optional<OptionMaps> rowsToAdd;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Manager)
    };
} // namespace zeltra::Settings
