/*
 * Checks the settings manager against a real Varo.setting file below temporary folders: creating
 * it, upgrading it from an older version, reading it, changing single values, and leaving it alone
 * when it cannot be parsed. The fixture builds a Manager from the embedded description; a test
 * then plants a file as text, calls the manager, and looks at the returned values and the file on
 * disk. That file is the state the steps share, and even the defaults passed to an upgrade are
 * partly read from it. Further tests cover the preset folders, which depend on the same file and
 * the reported system.
 */
#include <FileSizeLimit.h>
#include <HostWorkerThread.h>
#include "TemporaryHome.h"

#include <BinaryData.h>
#include <zeltra_data_structures/zeltra_data_structures.h>

#include <fstream>

namespace
{
    using varo::test::FileSizeLimit;
    using zeltra::Parameter::Manager;
    using zeltra::Platform::OS;

    std::unique_ptr<juce::XmlElement> embeddedDescription()
    {
        int size = 0;
        const auto* data = BinaryData::getNamedResource ("ParameterLayout_xml", size);
        return juce::parseXML (juce::String::fromUTF8 (data, size));
    }

    /** The settings the settings page hands over: the product version and the five defaults. */
    std::unique_ptr<juce::XmlElement> defaultSettings (const Manager& manager)
    {
        auto root = std::make_unique<juce::XmlElement> ("VARO");
        root->setAttribute ("version", manager.version);
        auto* settings = root->createNewChildElement ("SETTINGS");
        // Two values are asked of the manager, so they follow the settings file of the moment:
        // with PRESET set to Mine in the file, the default built here is Mine too, and INIT when
        // there is no usable file.
        const std::vector<std::pair<const char*, juce::String>> values { { "USER_PRESETS", manager.getUserPresetsDirectory().getFullPathName() },
                                                                         { "PRESET", manager.getDefaultPreset() },
                                                                         { "APPEARANCE", "LIGHT" },
                                                                         { "ORIENTATION", "LANDSCAPE" },
                                                                         { "UI_SCALE", "MEDIUM" } };
        for (const auto& [name, value] : values)
            settings->createNewChildElement (name)->setAttribute ("value", value);
        return root;
    }

    // Gives each test its own manager on folders below the temporary home. The description is kept
    // here because the manager holds a plain pointer to it.
    class Settings : public varo::test::TemporaryHome
    {
    protected:
        void SetUp() override
        {
            TemporaryHome::SetUp();
            // With OS::other the files go below Music and Application Support; the Windows test
            // switches this later.
            services.os = OS::other;
            description = embeddedDescription();
            manager = std::make_unique<Manager> (description.get());
        }

        juce::File settingsFile() const { return home.getChildFile ("Music/Zeltra/Settings/Varo.setting"); }

        // Plants a file for the manager to find. A failing ASSERT leaves this helper but not the
        // calling test. replaceWithText writes a temporary file and moves it into place, so the
        // result is a new file, not the old one overwritten.
        void writeSettings (const juce::String& text) const
        {
            ASSERT_TRUE (settingsFile().getParentDirectory().createDirectory().wasOk());
            ASSERT_TRUE (settingsFile().replaceWithText (text));
        }

        // Declared before the manager so that it is destroyed after it; the manager's
        // parameterLayout points to this element.
        std::unique_ptr<juce::XmlElement> description;
        std::unique_ptr<Manager> manager;
    };

    TEST_F (Settings, ProductAttributesComeFromTheDescription)
    {
        EXPECT_EQ (manager->parameterLayout, description.get());
        EXPECT_FALSE (manager->whitespace);
        EXPECT_EQ (manager->name, "Varo");
        EXPECT_EQ (manager->version, "1.0.0");
        EXPECT_EQ (manager->presetExtension, "*.zvrp");
        EXPECT_EQ (manager->defaultPreset, "INIT");
        EXPECT_EQ (manager->defaultPresetFile, "INIT.zvrp");
        EXPECT_EQ (Manager::Ext::setting, ".setting");
        EXPECT_EQ (Manager::Ext::manual, " Manual.pdf");

        const Manager empty (nullptr);
        EXPECT_FALSE (empty.whitespace);
        EXPECT_TRUE (empty.name.isEmpty() && empty.version.isEmpty() && empty.defaultPreset.isEmpty());
    }

    TEST_F (Settings, MissingFileIsWrittenWithTheDefaults)
    {
        const auto defaults = defaultSettings (*manager);
        EXPECT_TRUE (manager->updateUserSettings (*defaults).wasOk());
        EXPECT_EQ (manager->getUserSettings (defaults.get()), settingsFile());

        const auto text = settingsFile().loadFileAsString();
        // Pins the exact start of the file with its CRLF line ends and the blank line, which
        // comparing parsed trees would not notice.
        EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<VARO version=\"1.0.0\">\r\n"));
        const auto written = juce::parseXML (text);
        ASSERT_NE (written, nullptr);
        // The false makes the order of attributes count as well.
        EXPECT_TRUE (written->isEquivalentTo (defaults.get(), false));
        EXPECT_EQ (written->getChildByName ("SETTINGS")->getNumChildElements(), 5);
        // PANEL_HEIGHT is not among the defaults, so it stays out of a fresh file, and reads give
        // 24 until it is set.
        EXPECT_EQ (written->getChildByName ("SETTINGS")->getChildByName ("PANEL_HEIGHT"), nullptr);
    }

    struct VersionCase
    {
        const char* versionAttribute; // nullptr: no attribute at all
        bool replaced;
    };

    class SettingsVersion : public Settings, public ::testing::WithParamInterface<VersionCase>
    {
    };

    TEST_P (SettingsVersion, OlderFilesAreBroughtUpToDateOthersKept)
    {
        const auto& c = GetParam();
        // Null leaves the attribute out, while an empty text writes it with an empty value. Both
        // count as older.
        const juce::String version = c.versionAttribute != nullptr ? " version=\"" + juce::String (c.versionAttribute) + "\"" : "";
        const auto old = "<VARO" + version + "><SETTINGS><UI_SCALE value=\"HUGE\"/></SETTINGS></VARO>";
        writeSettings (old);

        EXPECT_TRUE (manager->updateUserSettings (*defaultSettings (*manager)).wasOk());
        if (c.replaced)
        {
            // Replacing the file keeps the user's choice: HUGE survives, while ORIENTATION was
            // absent and is filled in from the defaults.
            EXPECT_EQ (manager->getDefaultValueForSettings ("UI_SCALE", "fallback"), "HUGE");
            EXPECT_EQ (manager->getDefaultValueForSettings ("ORIENTATION", "fallback"), "LANDSCAPE");
            EXPECT_EQ (juce::parseXML (settingsFile())->getStringAttribute ("version"), "1.0.0");
        }
        else
        {
            // Comparing the text shows that a current file is not even completed: ORIENTATION
            // stays absent.
            EXPECT_EQ (settingsFile().loadFileAsString(), old);
        }
    }

    INSTANTIATE_TEST_SUITE_P (Settings, SettingsVersion, ::testing::Values (VersionCase { "0.9.9", true }, VersionCase { "0.10", true }, VersionCase { "", true }, VersionCase { nullptr, true }, VersionCase { "0.99999999999999999999", true }, VersionCase { "1.0", false }, VersionCase { "1.0.0", false }, VersionCase { "1.0.0.0", false }, VersionCase { "1.1", false }, VersionCase { "2", false }, VersionCase { "1.0.1", false }), [] (const auto& info) { return "case_" + std::to_string (info.index); });

    struct UpgradeCase
    {
        const char* name;
        const char* settings; // the SETTINGS content of a file of version 0.9
        std::vector<std::pair<const char*, const char*>> expected; // setting -> value after the upgrade
    };

    class SettingsUpgrade : public Settings, public ::testing::WithParamInterface<UpgradeCase>
    {
    };

    TEST_P (SettingsUpgrade, KeepsWhatIsStillValidAndAddsTheRest)
    {
        const auto& c = GetParam();
        // The defaults contain neither the keep attribute nor the EXTRA element, so their survival
        // shows that the old tree is extended and not rebuilt from the defaults.
        writeSettings (juce::String ("<VARO version=\"0.9\" keep=\"me\"><SETTINGS>") + c.settings + "</SETTINGS><EXTRA value=\"x\"/></VARO>");
        ASSERT_TRUE (manager->updateUserSettings (*defaultSettings (*manager)).wasOk());

        const auto written = juce::parseXML (settingsFile());
        ASSERT_NE (written, nullptr);
        EXPECT_EQ (written->getStringAttribute ("version"), "1.0.0");
        EXPECT_EQ (written->getStringAttribute ("keep"), "me");
        EXPECT_NE (written->getChildByName ("EXTRA"), nullptr);
        EXPECT_EQ (written->getNumChildElements(), 2) << "one SETTINGS element, whatever its spelling";

        for (const auto& [name, value] : c.expected)
            EXPECT_EQ (manager->getDefaultValueForSettings (name, "(none)"), juce::String (value)) << name;

        const auto* settings = written->getChildElement (0);
        for (const auto* name : { "USER_PRESETS", "PRESET", "APPEARANCE", "ORIENTATION", "UI_SCALE" })
        {
            int copies = 0;
            // Counting without regard to case finds an APPEARANCE added next to an appearance,
            // which a lookup returning the first match would hide.
            for (const auto* setting : settings->getChildIterator())
                copies += setting->getTagName().equalsIgnoreCase (name) ? 1 : 0;
            EXPECT_EQ (copies, 1) << name;
        }
    }

    // Values outside the known choices fall back: SIDEWAYS becomes LANDSCAPE, and ../elsewhere, a
    // path and not a plain name, becomes INIT. PANEL_HEIGHT is not among the defaults, and its abc
    // stays in the file. Known choices are recognised in any case and keep their spelling, so huge
    // is not turned into HUGE.
    INSTANTIATE_TEST_SUITE_P (
        Settings,
        SettingsUpgrade,
        ::testing::Values (
            UpgradeCase { "everything_the_user_set",
                          R"(<USER_PRESETS value="/srv/presets"/><PRESET value="Mine"/><APPEARANCE value="DARK"/><ORIENTATION value="PORTRAIT"/><UI_SCALE value="LARGE"/><PANEL_HEIGHT value="28"/><MY_OWN value="kept"/>)",
                          { { "USER_PRESETS", "/srv/presets" }, { "PRESET", "Mine" }, { "APPEARANCE", "DARK" }, { "ORIENTATION", "PORTRAIT" }, { "UI_SCALE", "LARGE" }, { "PANEL_HEIGHT", "28" }, { "MY_OWN", "kept" } } },
            UpgradeCase { "missing_settings_are_added",
                          R"(<APPEARANCE value="desktop"/>)",
                          { { "APPEARANCE", "desktop" }, { "ORIENTATION", "LANDSCAPE" }, { "UI_SCALE", "MEDIUM" }, { "PRESET", "INIT" }, { "PANEL_HEIGHT", "(none)" } } },
            UpgradeCase { "values_that_mean_nothing_now_take_the_default",
                          R"(<APPEARANCE value=""/><ORIENTATION value="SIDEWAYS"/><UI_SCALE value="GIGANTIC"/><PRESET value="../elsewhere"/><USER_PRESETS value="relative/folder"/><PANEL_HEIGHT value="abc"/>)",
                          { { "APPEARANCE", "LIGHT" }, { "ORIENTATION", "LANDSCAPE" }, { "UI_SCALE", "MEDIUM" }, { "PRESET", "INIT" }, { "PANEL_HEIGHT", "abc" } } },
            UpgradeCase { "names_in_another_case_are_kept_not_doubled",
                          R"(<appearance value="dark"/><Ui_Scale value="huge"/>)",
                          { { "APPEARANCE", "dark" }, { "UI_SCALE", "huge" }, { "ORIENTATION", "LANDSCAPE" } } }),
        [] (const auto& info) { return std::string (info.param.name); });

    TEST_F (Settings, AnUpgradeWithoutASettingsElementGetsTheDefaultsAndAnInLowerCaseOneIsReused)
    {
        writeSettings ("<VARO version=\"0.9\"/>");
        ASSERT_TRUE (manager->updateUserSettings (*defaultSettings (*manager)).wasOk());
        auto written = juce::parseXML (settingsFile());
        ASSERT_NE (written, nullptr);
        EXPECT_TRUE (written->isEquivalentTo (defaultSettings (*manager).get(), false));

        writeSettings ("<VARO version=\"0.9\"><settings><UI_SCALE value=\"SMALL\"/></settings></VARO>");
        ASSERT_TRUE (manager->updateUserSettings (*defaultSettings (*manager)).wasOk());
        written = juce::parseXML (settingsFile());
        // One child means that the lower-case element was filled up, not joined by a second one in
        // capitals.
        ASSERT_EQ (written->getNumChildElements(), 1);
        // The kept UI_SCALE and the four defaults that were missing make five.
        EXPECT_EQ (written->getChildElement (0)->getNumChildElements(), 5);
        EXPECT_EQ (manager->getDefaultValueForSettings ("UI_SCALE", {}), "SMALL");
    }

    TEST (SettingsVersionRule, ComparesDottedNumbersPartByPart)
    {
        // An empty first version counts as older even than another empty one, so a file without a
        // version gets upgraded.
        EXPECT_TRUE (Manager::isOlderVersion ("", ""));
        EXPECT_FALSE (Manager::isOlderVersion ("0.1", ""));
        EXPECT_TRUE (Manager::isOlderVersion ("1.x", "1.1"));
        // As text 1.10 would sort before 1.9; as numbers, 10 is above 9.
        EXPECT_FALSE (Manager::isOlderVersion ("1.10", "1.9"));
        // The empty middle part counts as zero, leaving 2 against 3. Were it dropped, 2 would meet
        // 0 and the answer would be false.
        EXPECT_TRUE (Manager::isOlderVersion ("1..2", "1.0.3"));
    }

    TEST_F (Settings, UnparsableFileIsLeftAloneAndReadsFallBack)
    {
        // Plain text, an empty file, and a document whose value comes from an entity in its
        // DOCTYPE. The last would read as DARK if the entity were expanded; the test wants it
        // refused like the others.
        for (const auto& text : { juce::String ("not xml at all"), juce::String(), juce::String ("<!DOCTYPE VARO [<!ENTITY v \"DARK\">]><VARO><SETTINGS><APPEARANCE value=\"&v;\"/></SETTINGS></VARO>") })
        {
            writeSettings (text);
            // The update has to fail here, since writing defaults over an unreadable file would
            // destroy whatever the user had in it.
            EXPECT_TRUE (manager->updateUserSettings (*defaultSettings (*manager)).failed());
            EXPECT_EQ (settingsFile().loadFileAsString(), text);
            EXPECT_EQ (manager->getDefaultAppearance(), "LIGHT");
            EXPECT_EQ (manager->getDefaultPreset(), "INIT");
        }
    }

    TEST_F (Settings, DeeplyNestedFileIsLeftAloneAndReadsFallBackOnAHostWorkersStack)
    {
        // A parser that calls itself for each level would need a hundred thousand stack frames
        // here.
        const auto deep = varo::test::nestedXml (100000, "<SETTINGS><APPEARANCE value=\"DARK\"/></SETTINGS>");
        writeSettings (deep);

        juce::String appearance;
        bool upgradeFailed = false;
        // Worker threads can have far smaller stacks than the main thread. The lambda just stores
        // its results, and the checks follow on the test's own thread.
        ASSERT_TRUE (varo::test::runOnHostWorkerThread ([&] {
            appearance = manager->getDefaultAppearance();
            upgradeFailed = manager->updateUserSettings (*defaultSettings (*manager)).failed();
            manager->getUserSettings (defaultSettings (*manager).get());
        }));

        EXPECT_EQ (appearance, "LIGHT");
        EXPECT_TRUE (upgradeFailed);
        EXPECT_EQ (settingsFile().loadFileAsString(), deep);
    }

    TEST_F (Settings, SettingsAreReadWithoutRegardToCase)
    {
        // Element names match in any case, but the attribute must be spelled value: PRESET carries
        // Value and is treated as unset. ORIENTATION falls back because its value is empty.
        writeSettings ("<varo version=\"1.0.0\"><settings><appearance value=\"DARK\"/><Ui_Scale value=\"HUGE\"/>"
                       "<ORIENTATION value=\"\"/><PRESET Value=\"wrong attribute case\"/><PANEL_HEIGHT value=\"99999999\"/></settings></varo>");
        EXPECT_EQ (manager->getDefaultAppearance(), "DARK");
        EXPECT_EQ (manager->getDefaultValueForSettings ("UI_SCALE", "MEDIUM"), "HUGE");
        EXPECT_EQ (manager->getDefaultValueForSettings ("ORIENTATION", "LANDSCAPE"), "LANDSCAPE");
        EXPECT_EQ (manager->getDefaultValueForSettings ("MISSING", "fallback"), "fallback");
        EXPECT_EQ (manager->getDefaultPreset(), "INIT");
        // A height that is too large is limited: 99999999 comes back as 32.
        EXPECT_EQ (manager->getPanelHeight(), 32);

        writeSettings ("<VARO version=\"1.0.0\"><OTHER><APPEARANCE value=\"DARK\"/></OTHER></VARO>");
        EXPECT_EQ (manager->getDefaultAppearance(), "LIGHT");
        EXPECT_EQ (manager->getPanelHeight(), 24);

        // Nothing is cached: every read sees the file as it is now.
        writeSettings ("<VARO><SETTINGS><APPEARANCE value=\"desktop\"/><PANEL_HEIGHT value=\"28\"/></SETTINGS></VARO>");
        EXPECT_EQ (manager->getDefaultAppearance(), "desktop");
        EXPECT_EQ (manager->getPanelHeight(), 28);
    }

    TEST_F (Settings, FailedUpgradeKeepsTheOldFileAndSaysSo)
    {
        const juce::String old ("<VARO version=\"0.9\"><SETTINGS><PRESET value=\"Mine\"/></SETTINGS></VARO>");
        writeSettings (old);
        const auto defaults = defaultSettings (*manager);

        // Result has no public default constructor. Starting from ok also means that the failure
        // checked below comes from the update.
        juce::Result result = juce::Result::ok();
        {
            const varo::test::FileSizeLimit limit;
            result = manager->updateUserSettings (*defaults);
        }
        EXPECT_TRUE (result.failed());
        EXPECT_EQ (settingsFile().loadFileAsString(), old);
        EXPECT_EQ (manager->getDefaultPreset(), "Mine");
        // The settings file alone: a temporary file left behind by the failed write would make
        // two.
        EXPECT_EQ (settingsFile().getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);

        // A folder where the file should be: nothing is written, and that is reported too.
        ASSERT_TRUE (settingsFile().deleteFile());
        ASSERT_TRUE (settingsFile().createDirectory().wasOk());
        EXPECT_TRUE (manager->updateUserSettings (*defaults).failed());
        EXPECT_TRUE (settingsFile().isDirectory());
    }

    TEST_F (Settings, SettingOneValueKeepsTheOthers)
    {
        // No file exists yet, so saving one value has to create the root with the product's name
        // and version.
        EXPECT_TRUE (manager->setSetting ("PANEL_HEIGHT", "26").wasOk());
        const auto created = juce::parseXML (settingsFile());
        ASSERT_NE (created, nullptr);
        EXPECT_EQ (created->getTagName(), "VARO");
        EXPECT_EQ (created->getStringAttribute ("version"), "1.0.0");
        EXPECT_EQ (manager->getPanelHeight(), 26);

        writeSettings ("<VARO version=\"1.0.0\"><settings><appearance value=\"DARK\"/><UI_SCALE value=\"HUGE\"/></settings></VARO>");
        EXPECT_TRUE (manager->setSetting ("APPEARANCE", "LIGHT").wasOk());
        EXPECT_TRUE (manager->setSetting ("ORIENTATION", "PORTRAIT").wasOk());
        EXPECT_EQ (manager->getDefaultAppearance(), "LIGHT");
        EXPECT_EQ (manager->getDefaultValueForSettings ("UI_SCALE", {}), "HUGE");
        EXPECT_EQ (manager->getDefaultValueForSettings ("ORIENTATION", {}), "PORTRAIT");
        // APPEARANCE reuses the existing element and ORIENTATION adds one, so two become three.
        // getChildByName respects case, so the settings element must have kept its spelling.
        EXPECT_EQ (juce::parseXML (settingsFile())->getChildByName ("settings")->getNumChildElements(), 3);

        // Unclosed elements do not parse. Saving must then fail, not replace the file with one
        // that holds just the new value.
        const juce::String unreadable ("<VARO><SETTINGS>");
        writeSettings (unreadable);
        EXPECT_TRUE (manager->setSetting ("APPEARANCE", "DARK").failed());
        EXPECT_EQ (settingsFile().loadFileAsString(), unreadable);
    }

    // Guards against stale values. The test mixes quick writes with pauses, in-place writes with
    // replaced files, and the manager's own saves with those of another manager.
    TEST_F (Settings, ReadsFollowEveryChangeOfTheFileHoweverQuickAndWhateverItsSize)
    {
        // Heights of two digits give texts of equal length, so the file size cannot reveal a
        // change.
        const auto withPanelHeight = [] (int height) {
            return "<VARO version=\"1.0.0\"><SETTINGS><PANEL_HEIGHT value=\"" + juce::String (height) + "\"/></SETTINGS></VARO>";
        };
        // Written in place, as an editor saving over the file does: the same file, the same size.
        const auto overwrite = [this] (const juce::String& text) {
            // Opening with trunc empties the existing file but keeps it, unlike replaceWithText.
            // The stream closes at the end of the lambda, which flushes the text before the next
            // read.
            std::ofstream out (settingsFile().getFullPathName().toStdString(), std::ios::trunc);
            out << text;
        };

        // A file left alone for a moment is read once and then kept; one just written is read every time.
        const auto settle = [] { juce::Thread::sleep (150); };

        writeSettings (withPanelHeight (24));
        EXPECT_EQ (manager->getPanelHeight(), 24);
        settle();
        EXPECT_EQ (manager->getPanelHeight(), 24);
        EXPECT_EQ (manager->getPanelHeight(), 24);

        // There is no pause between the writes, so several may share one time stamp. Comparing
        // times and sizes alone could then return the previous height.
        for (const auto height : { 32, 28, 30, 26 })
        {
            overwrite (withPanelHeight (height));
            EXPECT_EQ (manager->getPanelHeight(), height);
        }
        settle();
        EXPECT_EQ (manager->getPanelHeight(), 26);
        overwrite (withPanelHeight (30));
        EXPECT_EQ (manager->getPanelHeight(), 30);
        settle();
        EXPECT_EQ (manager->getPanelHeight(), 30);

        writeSettings (withPanelHeight (32));
        EXPECT_EQ (manager->getPanelHeight(), 32);
        EXPECT_TRUE (manager->setSetting ("PANEL_HEIGHT", "24").wasOk());
        EXPECT_EQ (manager->getPanelHeight(), 24);

        // A second reader of the same file (another instance) sees the first one's save at once.
        settle();
        EXPECT_EQ (manager->getPanelHeight(), 24);
        // A separate manager on the same path: the 30 it saves must displace the 24 that the first
        // one has just read.
        const Manager other (description.get());
        EXPECT_TRUE (other.setSetting ("PANEL_HEIGHT", "30").wasOk());
        EXPECT_EQ (manager->getPanelHeight(), 30);

        settle();
        EXPECT_EQ (manager->getPanelHeight(), 30);

        // With the file gone, the 30 read a moment ago must not outlive it. A folder of the same
        // name counts as no file too.
        ASSERT_TRUE (settingsFile().deleteFile());
        EXPECT_EQ (manager->getDefaultValueForSettings ("PANEL_HEIGHT", "fallback"), "fallback");
        ASSERT_TRUE (settingsFile().createDirectory().wasOk());
        EXPECT_EQ (manager->getDefaultValueForSettings ("PANEL_HEIGHT", "fallback"), "fallback");
    }

    TEST_F (Settings, PresetSettingMustBeAPlainFileName)
    {
        // A separator or colon could lead out of the preset folder, and the dot names are folders
        // themselves. Each of these gives INIT.
        for (const char* name : { "../../escape", "a/b", "C:evil", "..", "." })
        {
            writeSettings (juce::String ("<VARO><SETTINGS><PRESET value=\"") + name + "\"/></SETTINGS></VARO>");
            EXPECT_EQ (manager->getDefaultPreset(), "INIT") << name;
        }
        writeSettings ("<VARO><SETTINGS><PRESET value=\"My Preset 2\"/></SETTINGS></VARO>");
        EXPECT_EQ (manager->getDefaultPreset(), "My Preset 2");
    }

    TEST_F (Settings, PresetFoldersAreCreatedLevelByLevel)
    {
        const auto presets = manager->getDefaultPresetsDirectory();
        EXPECT_EQ (presets, home.getChildFile ("Music/Zeltra/Presets/Varo"));
        EXPECT_TRUE (presets.isDirectory());

        // Creation stops at Default Presets here: the product folder and Bass are named in the
        // result but not made.
        const auto bass = manager->getFactoryDefaultPresetsDirectory ("Bass");
        const auto factory = commonApplicationData.getChildFile ("Application Support/Zeltra/Default Presets");
        EXPECT_EQ (bass, factory.getChildFile ("Varo/Bass"));
        EXPECT_TRUE (factory.isDirectory());
        EXPECT_FALSE (factory.getChildFile ("Varo").exists());
        EXPECT_EQ (manager->getFactoryDefaultPresetsDirectory(), factory.getChildFile ("Varo"));

        EXPECT_EQ (manager->getUserPresetsDirectory(), presets);
        EXPECT_EQ (manager->getDefaultPreset(), "INIT");
    }

    TEST_F (Settings, UserPresetsFolderComesFromTheSettings)
    {
        const auto elsewhere = root.getChildFile ("elsewhere/presets");
        writeSettings ("<VARO version=\"1.0.0\"><SETTINGS><USER_PRESETS value=\"" + elsewhere.getFullPathName() + "\"/></SETTINGS></VARO>");
        EXPECT_EQ (manager->getUserPresetsDirectory(), elsewhere);
        // A folder chosen by the user is returned without being created, unlike the default one.
        EXPECT_FALSE (elsewhere.exists());

        // A relative path would depend on the working directory, so the default folder is used
        // instead.
        for (const char* notAbsolute : { "relative/folder", "../../x" })
        {
            writeSettings (juce::String ("<VARO><SETTINGS><USER_PRESETS value=\"") + notAbsolute + "\"/></SETTINGS></VARO>");
            EXPECT_EQ (manager->getUserPresetsDirectory(), manager->getDefaultPresetsDirectory()) << notAbsolute;
        }
    }

    TEST_F (Settings, WindowsKeepsTheFilesInDocumentsAndTheCommonFolder)
    {
        // The manager already exists at this point, so it has to look up the system when asked,
        // not once when it is built.
        services.os = OS::windows;
        EXPECT_EQ (manager->getUserSettings(), home.getChildFile ("Documents/Zeltra/Settings/Varo.setting"));
        EXPECT_TRUE (manager->getUserSettings().getParentDirectory().isDirectory());
        EXPECT_EQ (manager->getDefaultPresetsDirectory(), home.getChildFile ("Documents/Zeltra/Presets/Varo"));
        EXPECT_EQ (manager->getFactoryDefaultPresetsDirectory ("Bass"), commonApplicationData.getChildFile ("Zeltra/Default Presets/Varo/Bass"));
        EXPECT_FALSE (commonApplicationData.getChildFile ("Application Support").exists());
    }

    TEST_F (Settings, NothingIsWrittenOutsideTheTemporaryFolders)
    {
        // These calls matter for the files and folders they create; their results are ignored.
        manager->updateUserSettings (*defaultSettings (*manager));
        manager->getFactoryDefaultPresetsDirectory ("Bass");
        zeltra::File::getCompanyCommonApplicationDataDirectory ("User Manuals");

        juce::Array<juce::File> written;
        for (const auto& entry : juce::RangedDirectoryIterator (root, true, "*", juce::File::findFilesAndDirectories))
            written.add (entry.getFile());
        EXPECT_TRUE (written.contains (settingsFile()));
        EXPECT_TRUE (written.contains (commonApplicationData.getChildFile ("Application Support/Zeltra/User Manuals")));
        // The fixture itself fails the test when the real maker folders changed.
    }
} // namespace
