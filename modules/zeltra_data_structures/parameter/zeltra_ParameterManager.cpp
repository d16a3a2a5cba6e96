/*
 * Takes the product's names and version from the parameter description and works out from them
 * where its presets and its settings file lie. Settings travel two ways: updateUserSettings and
 * setSetting parse the file, edit the document in memory and write it back whole, while
 * getDefaultValueForSettings reads through the parse that the platform services keep. The getters
 * for appearance, panel height, preset and user presets folder build on that reader, each with its
 * own fallback for a setting that is absent or empty.
 */
namespace zeltra::Parameter
{
    namespace
    {
        using Id = Identifier<juce::StringRef>;

        // Element is juce::XmlElement, const or not.
        template <typename Element>
        Element* firstChildIgnoringCase (Element* parent, juce::StringRef name)
        {
            // Null in gives null out, so lookups can be nested without a check between them. Of
            // several matching children the first wins, for reading and writing alike.
            if (parent == nullptr)
                return nullptr;
            for (auto* child : parent->getChildIterator())
                if (child->getTagName().equalsIgnoreCase (name))
                    return child;
            return nullptr;
        }

        // The rule of XmlElement::getBoolAttribute.
        bool readsAsTrue (const juce::String& text)
        {
            // Empty text gives the null character here and so reads as false. Only the first
            // character after leading spaces counts: " yes" and "10" are true, "on" is false.
            const auto first = text.trimStart()[0];
            return first == '1' || first == 't' || first == 'T' || first == 'y' || first == 'Y';
        }

        // The leading decimal digits of a version part, 0 when there are none; saturates instead of overflowing.
        juce::int64 leadingNumber (const juce::String& part)
        {
            juce::int64 value = 0;
            // The cap is a twentieth of the int64 maximum, so ten times it plus a digit still
            // fits. Reading stops at the first other character: "10b2" gives 10.
            for (auto p = part.getCharPointer(); juce::CharacterFunctions::isDigit (*p);)
                value = juce::jmin<juce::int64> (value * 10 + (p.getAndAdvance() - '0'), std::numeric_limits<juce::int64>::max() / 20);
            return value;
        }

        // Whether a value an older version wrote still means something to this one. Option names match
        // ignoring case, as the settings page selects them; settings without a known rule keep any value.
        bool isStillValid (const juce::String& settingName, const juce::String& value)
        {
            if (value.isEmpty())
                return false;

            const auto namesAnOption = [&value] (const Map::Instance& options) {
                for (const auto& entry : options.map)
                    if (entry.second.equalsIgnoreCase (value))
                        return true;
                return false;
            };

            if (settingName.equalsIgnoreCase (Id::appearance))
                return namesAnOption (Map::Appearance::instance());
            if (settingName.equalsIgnoreCase (Id::orientation))
                return namesAnOption (Map::Orientation::instance());
            if (settingName.equalsIgnoreCase (Id::UIscale))
                return namesAnOption (Map::UIscale::instance());
            if (settingName.equalsIgnoreCase (zeltra::String::toValidID (Id::userPresets, true)))
                return juce::File::isAbsolutePath (value);
            if (settingName.equalsIgnoreCase (Id::preset))
                return zeltra::String::isPlainFileName (value);
            return true;
        }

        // The file's settings brought up to the defaults' version: every setting the file has stays where
        // it is, with its value unless that is no longer valid; settings it lacks come from the defaults.
        std::unique_ptr<juce::XmlElement> upgraded (const juce::XmlElement& current, const juce::XmlElement& defaults)
        {
            auto document = std::make_unique<juce::XmlElement> (current);
            // The stamp ends the upgrade: with both at, say, 1.3, the next updateUserSettings
            // finds the file no older and leaves it alone.
            document->setAttribute (Identifier<juce::Identifier>::version, defaults.getStringAttribute (Id::version));

            const auto* defaultSettings = firstChildIgnoringCase (&defaults, Id::settings);
            if (defaultSettings == nullptr)
                return document;

            auto* settings = firstChildIgnoringCase (document.get(), Id::settings);
            if (settings == nullptr)
                settings = document->createNewChildElement (defaultSettings->getTagName());

            for (const auto* fallback : defaultSettings->getChildIterator())
            {
                // Text between elements has an empty tag name; without this test it would be
                // looked up and copied like a setting.
                if (fallback->isTextElement())
                    continue;

                auto* setting = firstChildIgnoringCase (settings, fallback->getTagName());
                // A missing setting is added as a copy, which settings then owns. For a refused
                // value only the "value" attribute is overwritten, so the setting's other
                // attributes stay.
                if (setting == nullptr)
                    settings->addChildElement (new juce::XmlElement (*fallback));
                else if (! isStillValid (fallback->getTagName(), setting->getStringAttribute (Id::value)))
                    setting->setAttribute (Identifier<juce::Identifier>::value, fallback->getStringAttribute (Id::value));
            }
            return document;
        }
    } // namespace

    // defaultPresetFile is built from defaultPreset, so the class has to declare defaultPreset
    // first: members are initialised in declaration order, whatever the order here.
    // getDefaultValues reads the description again, so it must outlive the manager.
    Manager::Manager (const juce::XmlElement* layout)
        : parameterLayout (layout),
          whitespace (readsAsTrue (Layout::getProduct (layout, Id::whitespace))),
          name (Layout::getProduct (layout, Id::name)),
          website (Layout::getProduct (layout, Id::website)),
          version (Layout::getProduct (layout, Id::version)),
          presetExtension (zeltra::String::toFileExtension (Layout::getPreset (layout, Id::extension))),
          defaultPreset (Layout::getPreset (layout, Id::Default)),
          defaultPresetFile (zeltra::String::toFileName (defaultPreset, Layout::getPreset (layout, Id::extension)))
    {
    }

    juce::File Manager::getSettingsDirectory() const
    {
        auto folder = zeltra::File::getUserDirectory().getChildFile (zeltra::String::toTitleCase (Id::settings));
        zeltra::File::createDirectoryIfMissing (folder);
        return folder;
    }

    // Must lead to the same file as getUserSettings, or a value written by setSetting would not be
    // read back. The path is worked out without getSettingsDirectory, so that reading a setting
    // does not start with the folder check.
    juce::File Manager::locateUserSettings() const
    {
        const auto os = Platform::get().getOS();
        const auto base = zeltra::File::BaseFolders::fromPlatform (os, zeltra::File::BaseFolders::Use::userFolder);
        return zeltra::File::userDirectoryFor (os, base, companyName).getChildFile (zeltra::String::toTitleCase (Id::settings)).getChildFile (name + Ext::setting);
    }

    // With defaults the file is first created or upgraded. The path comes back whether or not that
    // succeeded, so it is no sign that the file exists.
    juce::File Manager::getUserSettings (const juce::XmlElement* defaultSettings) const
    {
        if (defaultSettings != nullptr)
            updateUserSettings (*defaultSettings);
        return getSettingsDirectory().getChildFile (name + Ext::setting);
    }

    juce::Result Manager::updateUserSettings (const juce::XmlElement& defaultSettings) const
    {
        const auto file = getSettingsDirectory().getChildFile (name + Ext::setting);

        if (const auto current = zeltra::File::parseXmlFile (file))
        {
            // With defaults of 1.10, a file of 1.9 goes on to the upgrade, while one of 1.10 or
            // 2.0 is left untouched.
            if (! isOlderVersion (current->getStringAttribute (Id::version), defaultSettings.getStringAttribute (Id::version)))
                return juce::Result::ok();

            // A product update must not reset what the user chose.
            return zeltra::File::writeXmlReplacing (*upgraded (*current, defaultSettings), file);
        }
        else if (file.exists())
        {
            // Only a missing file may be filled with the defaults; one that is there but does not
            // parse may still hold the user's choices.
            return juce::Result::fail ("The settings file " + file.getFullPathName() + " cannot be read and is left as it is");
        }

        return zeltra::File::writeXmlReplacing (defaultSettings, file);
    }

    // Changes one value in the parsed document and writes all of it back, so the other settings
    // survive. A new setting takes settingName as its tag, which therefore has to be a valid XML
    // name. An empty value is stored, but getDefaultValueForSettings then answers with its
    // fallback.
    juce::Result Manager::setSetting (juce::StringRef settingName, const juce::String& value) const
    {
        const auto file = getUserSettings();
        auto document = zeltra::File::parseXmlFile (file);

        if (document == nullptr)
        {
            if (file.exists())
                return juce::Result::fail ("The settings file " + file.getFullPathName() + " cannot be read and is left as it is");

            document = std::make_unique<juce::XmlElement> (zeltra::String::toValidID (name, true));
            // isOlderVersion counts a file without a version as older than whatever it is compared
            // with, so a new file starts at the product's version.
            document->setAttribute (Identifier<juce::Identifier>::version, version);
        }

        auto* settings = firstChildIgnoringCase (document.get(), Id::settings);
        if (settings == nullptr)
            settings = document->createNewChildElement (Id::settings);

        auto* setting = firstChildIgnoringCase (settings, settingName);
        if (setting == nullptr)
            setting = settings->createNewChildElement (settingName);

        setting->setAttribute (Identifier<juce::Identifier>::value, value);
        return zeltra::File::writeXmlReplacing (*document, file);
    }

    juce::String Manager::getDefaultValueForSettings (juce::StringRef settingName, const juce::String& fallback) const
    {
        // The platform services keep the parse while the file stays as it is. A file that reads has its
        // folders; only one that does not needs them made.
        const auto document = Platform::get().readSettings (locateUserSettings());
        if (document == nullptr)
            getSettingsDirectory();

        // The inner call gives null for an unread file or a missing settings element and the outer
        // one passes it on, so a single test covers every miss. setting points into document,
        // which has to stay alive until the value is taken.
        const auto* setting = firstChildIgnoringCase (firstChildIgnoringCase (document.get(), Id::settings), settingName);
        if (setting == nullptr)
            return fallback;

        const auto value = setting->getStringAttribute (Id::value);
        return value.isEmpty() ? fallback : value;
    }

    juce::String Manager::getDefaultAppearance() const
    {
        return getDefaultValueForSettings (Id::appearance, zeltra::Map::Appearance::instance().getDefaultValue());
    }

    int Manager::getPanelHeight() const
    {
        // The fallback goes in as text, so that a stored height and the default one both pass
        // through PanelHeight::parse.
        return PanelHeight::parse (getDefaultValueForSettings (Id::panelHeight, juce::String (PanelHeight::fallback)));
    }

    juce::File Manager::getDefaultPresetsDirectory() const
    {
        auto presets = zeltra::File::getUserDirectory().getChildFile (Id::presets);
        zeltra::File::createDirectoryIfMissing (presets);
        auto folder = presets.getChildFile (name);
        zeltra::File::createDirectoryIfMissing (folder);
        return folder;
    }

    std::unordered_map<juce::String, juce::var> Manager::getDefaultValues() const
    {
        return Layout::getDefaultValues (parameterLayout);
    }

    juce::File Manager::getDefaultPresetFile() const
    {
        return getDefaultPresetsDirectory().getChildFile (defaultPresetFile);
    }

    // Makes no folder itself, unlike getDefaultPresetsDirectory, so a caller has to be ready for a
    // path with nothing there.
    juce::File Manager::getFactoryDefaultPresetsDirectory (const juce::String& subFolder) const
    {
        auto folder = zeltra::File::getCompanyCommonApplicationDataDirectory (Id::defaultPresets).getChildFile (name);
        return subFolder.isEmpty() ? folder : folder.getChildFile (subFolder);
    }

    juce::File Manager::getUserPresetsDirectory() const
    {
        // Working out the fallback also makes the default folder when it is missing, even if the
        // setting then names another one.
        const auto fallback = getDefaultPresetsDirectory().getFullPathName();
        const auto path = getDefaultValueForSettings (zeltra::String::toValidID (Id::userPresets, true), fallback);

        // The setting comes from a file the user can edit: only an absolute path names a folder.
        return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File (fallback);
    }

    juce::String Manager::getDefaultPreset() const
    {
        const auto fallback = getDefaultPresetsDirectory().getChildFile (defaultPresetFile).getFileNameWithoutExtension();
        const auto preset = getDefaultValueForSettings (Id::preset, fallback);

        // The name becomes a file in the presets folder, and the settings file is outside input.
        return zeltra::String::isPlainFileName (preset) ? preset : fallback;
    }

    // Compares the parts as numbers, not as text: 1.9 is older than 1.10 because 9 < 10. The first
    // part that differs decides, and equal versions give false.
    bool Manager::isOlderVersion (const juce::String& fileVersion, const juce::String& productVersion)
    {
        // Tested before the product's version, so a file without a version is older even when the
        // product has none either.
        if (fileVersion.isEmpty())
            return true;
        if (productVersion.isEmpty())
            return false;

        juce::StringArray fileParts, productParts;
        fileParts.addTokens (fileVersion, ".", "");
        productParts.addTokens (productVersion, ".", "");

        for (int i = 0; i < juce::jmax (fileParts.size(), productParts.size()); ++i)
        {
            // Past the end of the shorter version StringArray gives an empty string, which
            // leadingNumber reads as 0, so 1.2 and 1.2.0 are equal.
            const auto a = leadingNumber (fileParts[i]), b = leadingNumber (productParts[i]);
            if (a != b)
                return a < b;
        }
        return false;
    }
} // namespace zeltra::Parameter
