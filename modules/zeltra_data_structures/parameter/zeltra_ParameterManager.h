#pragma once

namespace zeltra::Parameter
{
    /** The product's attributes from the parameter description, the places where the product keeps its
        files, and the user's settings, read from the settings file as it is at each call. Built once per
        plug-in instance and never changed. */
    class Manager
    {
    public:
        /** File name suffixes. */
        struct Ext
        {
            static inline const juce::String setting { ".setting" };
            static inline const juce::String settings { ".settings" };
            static inline const juce::String manual { " Manual.pdf" };
            static inline const juce::String wav { ".wav" };
        };

        /** Reads the product attributes of the description; root is not owned and must outlive the manager
            (it may be null: every attribute then reads as empty). */
        explicit Manager (const juce::XmlElement* parameterLayout);

        const juce::XmlElement* const parameterLayout;
        const bool whitespace;
        const juce::String name, website, version;
        const juce::String presetExtension; // "*.zvrp"
        const juce::String defaultPreset; // "INIT"
        const juce::String defaultPresetFile; // "INIT.zvrp"

        //==============================================================================
        /** The settings file, user folder / "Settings" / name + ".setting", with its folders created.
            Given the default settings it also brings the file up to date (see updateUserSettings). */
        juce::File getUserSettings (const juce::XmlElement* defaultSettings = nullptr) const;

        /** Writes the default settings when there is no settings file. A file whose "version" is empty or
            older than the defaults' (compared part by part) is brought up to date: it keeps every setting
            whose value is still valid and every setting the defaults do not name, takes the defaults for
            the settings it lacks or whose value no longer means anything (empty, no option of that name,
            a relative presets folder, a preset name that is no plain file name), and gets the defaults'
            version. The new file replaces the old one in one step,
            so a failed write leaves the old file as it was; the failure is reported. A file that cannot be read
            as settings is left untouched and reported too; a current or newer file is left as it is. */
        juce::Result updateUserSettings (const juce::XmlElement& defaultSettings) const;

        /** Sets one setting in the settings file and leaves every other setting as the file has it now, so
            instances that change different settings do not undo each other. Creates the file (root named after
            the product, with its version) when missing. A file that exists but cannot be read as settings is not
            overwritten; that, like a failed write, is reported and leaves the file as it was. */
        juce::Result setSetting (juce::StringRef settingName, const juce::String& value) const;

        /** The "value" of the named setting in the settings file (names found without regard to case), or
            the fallback when the file, its SETTINGS element, the setting or its value is missing or empty. */
        juce::String getDefaultValueForSettings (juce::StringRef settingName, const juce::String& fallback) const;

        /** The APPEARANCE setting; "LIGHT" when unset. */
        juce::String getDefaultAppearance() const;

        /** The PANEL_HEIGHT setting in pixels, limited to 20..32; 24 when unset or not a number. */
        int getPanelHeight() const;

        /** user folder / "Presets" / name, each level created when missing. */
        juce::File getDefaultPresetsDirectory() const;

        /** Layout::getDefaultValues of the manager's description. */
        std::unordered_map<juce::String, juce::var> getDefaultValues() const;

        /** The default preset file (defaultPresetFile) in the default presets folder, which is created
            level by level when missing; the file itself is not. */
        juce::File getDefaultPresetFile() const;

        /** common maker folder / "Default Presets" (created when missing) / name [/ subFolder] (not created). */
        juce::File getFactoryDefaultPresetsDirectory (const juce::String& subFolder = {}) const;

        /** The USER_PRESETS setting when it holds an absolute path, else the default presets folder;
            the setting's folder is not created. */
        juce::File getUserPresetsDirectory() const;

        /** The PRESET setting when it can stand as a file name in the presets folder, else the default
            preset's name ("INIT"). */
        juce::String getDefaultPreset() const;

        /** Whether a settings file of fileVersion is older than productVersion: an empty fileVersion is
            older, an empty productVersion is never newer; otherwise the dotted numbers decide, part by part,
            a missing part counting 0. */
        static bool isOlderVersion (const juce::String& fileVersion, const juce::String& productVersion);

    private:
        juce::File getSettingsDirectory() const;

        // Where getUserSettings finds the file, without making its folders.
        juce::File locateUserSettings() const;
    };
} // namespace zeltra::Parameter
