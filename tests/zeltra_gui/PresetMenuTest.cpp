#include <FileSizeLimit.h>
#include <PluginProcessor.h>
#include <ProductParameters.h>
#include <TemporaryHome.h>
#include <zeltra_gui/zeltra_gui.h>

namespace
{
    constexpr auto tilt = "EQUALISER_TILT";
    // The codes the menu's handler takes, from 1 to 5. Their order has to follow the menu's, since
    // only the first value is written out.
    enum Code
    {
        savePreset = 1,
        savePresetAs,
        goToPresetFolder,
        userManual,
        visitWebPage
    };

    void writePreset (const juce::File& file, float tiltValue)
    {
        juce::XmlElement root ("VARO");
        auto* param = root.createNewChildElement ("PARAM");
        param->setAttribute ("id", tilt);
        param->setAttribute ("value", tiltValue);
        ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE (root.writeTo (file));
    }

    /** The tilt a preset file stores; NaN when the file or its entry is missing. */
    double storedTilt (const juce::File& file)
    {
        if (const auto xml = juce::XmlDocument::parse (file))
            for (const auto* param : xml->getChildWithTagNameIterator ("PARAM"))
                if (param->getStringAttribute ("id") == tilt)
                    return param->getDoubleAttribute ("value");
        // NaN equals no number, so a missing file fails every comparison; a 0 could pass for a
        // stored value.
        return std::numeric_limits<double>::quiet_NaN();
    }

    // Gives the panel a parent of the editor type, which the boxes are expected to name as their
    // associated component.
    struct StandInEditor : juce::AudioProcessorEditor
    {
        explicit StandInEditor (juce::AudioProcessor& p) : AudioProcessorEditor (p) {}
    };

    /** The top bar as the editor builds it: the preset selector and the preset menu side by side, inside
        an editor (or, when asked, inside a plain window without one). */
    class PresetMenuTest : public varo::test::TemporaryHome
    {
    protected:
        void SetUp() override
        {
            TemporaryHome::SetUp();
            processor = std::make_unique<VaroAudioProcessor>();
            user = manager().getUserPresetsDirectory();
            // Warm stores 3 and Cool 5, so the tilt alone tells which of them was loaded or
            // overwritten.
            writePreset (user.getChildFile ("Warm.zvrp"), 3.0f);
            writePreset (user.getChildFile ("Cool.zvrp"), 5.0f);
        }

        void TearDown() override
        {
            closeEditor();
            processor.reset();
            TemporaryHome::TearDown();
        }

        // Can be called again to reopen the editor on the same processor, whose state is kept. It
        // has to come before run() and choose(), which use the raw pointers. Without a selector
        // that pointer stays null, so choose() and selectedFile() are out of reach.
        void openEditor (bool withEditor = true, bool withSelector = true)
        {
            closeEditor();
            rows.add (std::make_unique<zeltra::Owner<juce::Component>>());
            if (withSelector)
            {
                auto made = std::make_unique<zeltra::PresetSelector> (model(), manager().getDefaultPreset(), juce::Colours::red, std::initializer_list<std::unique_ptr<juce::Button>> { std::make_unique<zeltra::Buttons::Up>(), std::make_unique<zeltra::Buttons::Down>() });
                selector = made.get();
                rows[0].add (std::move (made));
            }
            auto madeMenu = std::make_unique<zeltra::Button::PresetMenu> (new zeltra::Buttons::Application (""), model());
            menu = madeMenu.get();
            rows[0].add (std::move (madeMenu));
            panel = std::make_unique<zeltra::Panel> (rows, model());
            if (withEditor)
                editor = std::make_unique<StandInEditor> (*processor);
            else
                editor = std::make_unique<juce::Component>();
            editor->setSize (400, 60);
            editor->addAndMakeVisible (*panel);
            panel->setBounds (editor->getLocalBounds());
            pump();
        }

        void closeEditor()
        {
            // The panel goes before the editor it sits in and the rows it was built from. The raw
            // pointers are cleared because the components they name go with the rows.
            panel.reset();
            editor.reset();
            rows = {};
            selector = nullptr;
            menu = nullptr;
        }

        static void pump() { juce::MessageManager::getInstance()->runDispatchLoopUntil (30); }

        void run (int code) { menu->action (0) (code); }

        void choose (const juce::File& file)
        {
            // Files written since the list was last built are not in it yet, so it is read again
            // before the search.
            selector->refreshComboBoxItems();
            auto& box = selector->getComboBox();
            // Items are matched by the file behind them, not by name. The synchronous notification
            // means that the preset has been loaded when choose() returns.
            for (int i = 0; i < box.getNumItems(); ++i)
                if (const auto id = box.getItemId (i); selector->getFileOfItem (id) == file)
                    return box.setSelectedId (id, juce::sendNotificationSync);
            FAIL() << "not listed: " << file.getFullPathName();
        }

        zeltra::Model& model() { return processor->getModel(); }
        const zeltra::Parameter::Manager& manager() { return processor->getParameterManager(); }
        juce::ValueTree presetNode() { return zeltra::ValueTree::getChildWithID (model().state, "PRESET"); }
        juce::File selectedFile() { return selector->getFileOfItem (selector->getComboBox().getSelectedId()); }
        juce::var pageValue (const juce::String& page) { return zeltra::ValueTree::getChildWithID (zeltra::ValueTree::getChildWithID (model().state, page), tilt)["value"]; }
        // Index 0 is the first box since startCase(); at() throws when there is no such box.
        const juce::MessageBoxOptions& box (size_t i) { return services.messageBoxes.at (firstBox + i).options; }
        size_t boxCount() const { return services.messageBoxes.size() - firstBox; }

        // One case of a table: what earlier cases left open is declined, and only later boxes count.
        void startCase()
        {
            // Answer 1 is the NO button, so declining writes nothing. The loop goes on until no
            // box is left open, and the count is taken after it so that those boxes are all passed
            // over.
            while (services.answerMessageBox (1))
            {
            }
            firstBox = services.messageBoxes.size();
            services.choosers.clear();
        }

        size_t firstBox = 0;

        std::unique_ptr<VaroAudioProcessor> processor;
        juce::File user;
        zeltra::Panel::Rows rows;
        std::unique_ptr<zeltra::Panel> panel;
        std::unique_ptr<juce::Component> editor;
        zeltra::PresetSelector* selector = nullptr;
        zeltra::Button::PresetMenu* menu = nullptr;
    };

    TEST_F (PresetMenuTest, SavePresetAsksBeforeReplacingAndOnlyYesWrites)
    {
        for (const bool yes : { true, false })
        {
            SCOPED_TRACE (yes ? "YES" : "NO");
            const auto warm = user.getChildFile ("Warm.zvrp");
            // The YES pass writes 6 to the file, so each pass starts by putting 3 back.
            writePreset (warm, 3.0f);
            startCase();
            openEditor();
            choose (warm);
            varo::test::setInUnits (*processor, tilt, 6.0f);
            selector->getDirtyMarker().getValueObject() = true;

            run (savePreset);
            ASSERT_EQ (boxCount(), 1u);
            EXPECT_EQ (box (0).getTitle(), "Preset Warm already exists.");
            EXPECT_EQ (box (0).getMessage(), "Do you want to replace it?");
            EXPECT_EQ (box (0).getIconType(), juce::MessageBoxIconType::QuestionIcon);
            ASSERT_EQ (box (0).getNumButtons(), 2);
            EXPECT_EQ (box (0).getButtonText (0), "YES");
            EXPECT_EQ (box (0).getButtonText (1), "NO");
            EXPECT_EQ (box (0).getAssociatedComponent(), editor.get());
            EXPECT_DOUBLE_EQ (storedTilt (warm), 3.0) << "nothing is written before the answer";

            services.answerMessageBox (yes ? 0 : 1);
            if (yes)
            {
                EXPECT_DOUBLE_EQ (storedTilt (warm), 6.0);
                EXPECT_EQ (selectedFile(), warm);
                EXPECT_FALSE ((bool) selector->getDirtyMarker().getValueObject().getValue());
                ASSERT_EQ (boxCount(), 2u);
                EXPECT_EQ (box (1).getTitle(), "Warm");
                EXPECT_EQ (box (1).getMessage(), "Saved!");
                EXPECT_EQ (box (1).getIconType(), juce::MessageBoxIconType::InfoIcon);
                EXPECT_EQ (box (1).getAssociatedComponent(), editor.get());
            }
            else
            {
                EXPECT_DOUBLE_EQ (storedTilt (warm), 3.0);
                EXPECT_TRUE ((bool) selector->getDirtyMarker().getValueObject().getValue());
                EXPECT_EQ (boxCount(), 1u);
            }
        }
    }

    TEST_F (PresetMenuTest, SavePresetWritesTheFileItAskedAboutEvenWhenAnotherPresetIsChosenMeanwhile)
    {
        const auto warm = user.getChildFile ("Warm.zvrp"), cool = user.getChildFile ("Cool.zvrp");
        openEditor();
        choose (warm);
        run (savePreset);
        choose (cool);
        const auto coolBefore = cool.loadFileAsString();

        services.answerMessageBox (0);
        // The file is settled when the question is asked, the values when it is answered. Choosing
        // Cool made 5 the live tilt in between, so 5 goes to Warm.
        EXPECT_DOUBLE_EQ (storedTilt (warm), 5.0);
        EXPECT_EQ (cool.loadFileAsString(), coolBefore);
        EXPECT_EQ (box (1).getTitle(), "Warm");
    }

    TEST_F (PresetMenuTest, SavePresetWritesAMissingFileInThePresetsFolderWithoutAsking)
    {
        openEditor();
        const auto gone = user.getChildFile ("Gone.zvrp");
        // The state names a file in the user folder that does not exist, so there is nothing to
        // replace and no reason to ask.
        presetNode().setProperty ("file", gone.getFullPathName(), nullptr);
        varo::test::setInUnits (*processor, tilt, 2.0f);

        run (savePreset);
        EXPECT_DOUBLE_EQ (storedTilt (gone), 2.0);
        ASSERT_EQ (boxCount(), 1u);
        EXPECT_EQ (box (0).getMessage(), "Saved!");
        EXPECT_EQ (selectedFile(), gone);
    }

    TEST_F (PresetMenuTest, SavePresetOfAFileOutsideThePresetsFoldersAsksForANewFileInstead)
    {
        const auto factory = manager().getFactoryDefaultPresetsDirectory ("All").getChildFile ("Factory.zvrp");
        writePreset (factory, 1.0f);
        const auto foreign = root.getChildFile ("elsewhere").getChildFile ("Foreign.zvrp");
        // Kept as text so that the state holds the ".." as written: the path begins with the user
        // folder's name but leads to a file beside it.
        const auto escaping = user.getFullPathName() + "/../Escaping.zvrp";

        // The five paths are a factory preset, a file elsewhere, one that climbs out of the user
        // folder, no file at all, and the user folder itself. None may be written to, so each save
        // turns into a chooser.
        for (const auto& path : { factory.getFullPathName(), foreign.getFullPathName(), escaping, juce::String(), user.getFullPathName() })
        {
            SCOPED_TRACE (path);
            startCase();
            openEditor();
            const auto before = factory.loadFileAsString();
            presetNode().setProperty ("file", path, nullptr);

            run (savePreset);
            EXPECT_TRUE (boxCount() == 0);
            EXPECT_EQ (services.choosers.size(), 1u);
            EXPECT_EQ (factory.loadFileAsString(), before);
            EXPECT_FALSE (foreign.exists());
            EXPECT_FALSE (user.getSiblingFile ("Escaping.zvrp").exists());
        }
    }

    TEST_F (PresetMenuTest, SavePresetWithoutAPresetSelectorBesideItWritesNothing)
    {
        openEditor (true, false);
        const auto gone = user.getChildFile ("Gone.zvrp");
        // With a selector this path would be written without a question, as the missing-file test
        // shows, so here its absence alone keeps the file from appearing.
        presetNode().setProperty ("file", gone.getFullPathName(), nullptr);

        run (savePreset);
        EXPECT_FALSE (gone.exists());
        EXPECT_TRUE (boxCount() == 0);
    }

    TEST_F (PresetMenuTest, SavingKeepsBothComparePagesAndSelectsTheSavedFile)
    {
        const auto warm = user.getChildFile ("Warm.zvrp"), bright = user.getChildFile ("Bright.zvrp");
        struct Case
        {
            const char* name;
            std::function<void()> save;
            juce::File saved;
        };
        // The steps run later, inside the loop, when the files and the editor are ready. The
        // second case opens a new editor on the edited state first, so the new selector has to
        // find the preset from the state alone.
        const std::vector<Case> cases {
            { "Save Preset As... under a new name", [&] { run (savePresetAs); services.answerChooser (user.getChildFile ("Bright")); }, bright },
            { "Save Preset after reopening on a dirty preset", [&] { openEditor(); run (savePreset); services.answerMessageBox (0); }, warm },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.name);
            writePreset (warm, 3.0f);
            bright.deleteFile();
            startCase();
            openEditor();
            choose (warm); // both pages hold 3 now
            // Page B gets a value of its own straight in the tree while page A is shown, so the 3
            // from the file, the -7 on B and the live 5 can be told apart.
            zeltra::ValueTree::getChildWithID (zeltra::ValueTree::getChildWithID (model().state, "B"), tilt).setProperty ("value", -7.0, nullptr);
            varo::test::setInUnits (*processor, tilt, 5.0f);
            model().flushParameters();
            ASSERT_TRUE (model().isPresetDirty());

            c.save();
            EXPECT_DOUBLE_EQ (storedTilt (c.saved), 5.0);
            // Loading a preset fills both pages, as choosing Warm did. Selecting the saved file
            // through an ordinary load would therefore put 5 in place of B's -7.
            EXPECT_DOUBLE_EQ ((double) pageValue ("B"), -7.0);
            EXPECT_FLOAT_EQ (model().getRawParameterValue (tilt)->load(), 5.0f);
            EXPECT_EQ (selectedFile(), c.saved);
            EXPECT_EQ (presetNode()["file"].toString(), c.saved.getFullPathName());
            EXPECT_EQ (presetNode()["value"].toString(), c.saved.getFileNameWithoutExtension());
            EXPECT_FALSE (model().isPresetDirty());
            EXPECT_FALSE ((bool) selector->getDirtyMarker().getValueObject().getValue());
        }
    }

    TEST_F (PresetMenuTest, AFailedWriteSaysWhatWasNotSavedAndWhyAndKeepsTheOldFile)
    {
        const auto warm = user.getChildFile ("Warm.zvrp");
        // sysfs takes no new files, even from root.
        const auto readOnly = juce::File ("/sys");
        struct Case
        {
            const char* name;
            std::function<void()> save;
            juce::File target;
        };
        // Each FileSizeLimit is made just before the answer that triggers the write and ends with
        // its lambda, so the set-up and the checks run without it. Over an existing preset the
        // chooser's answer brings up the question first, and only the YES after it writes.
        const std::vector<Case> cases {
            { "Save Preset onto a full disk", [&] { run (savePreset); const varo::test::FileSizeLimit full; services.answerMessageBox (0); }, warm },
            { "Save Preset As... a new name onto a full disk", [&] { run (savePresetAs); const varo::test::FileSizeLimit full; services.answerChooser (user.getChildFile ("Bright")); }, user.getChildFile ("Bright.zvrp") },
            { "Save Preset As... over a preset onto a full disk", [&] { run (savePresetAs); services.answerChooser (user.getChildFile ("Warm")); const varo::test::FileSizeLimit full; services.answerMessageBox (0); }, warm },
            { "Save Preset As... into a read-only folder", [&] { run (savePresetAs); services.answerChooser (readOnly.getChildFile ("Bright")); }, readOnly.getChildFile ("Bright.zvrp") },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.name);
            writePreset (warm, 3.0f);
            startCase();
            openEditor();
            choose (warm);
            varo::test::setInUnits (*processor, tilt, 6.0f);
            const auto before = warm.loadFileAsString();
            // Hidden files are counted too, since nothing asks to leave them out, so a temporary
            // file with a leading dot would show.
            const auto folderBefore = user.findChildFiles (juce::File::findFilesAndDirectories, false, "*", juce::File::FollowSymlinks::no).size();

            c.save();
            EXPECT_EQ (warm.loadFileAsString(), before);
            // Warm has to be there still, while a target that did not exist must not have
            // appeared.
            EXPECT_EQ (c.target == warm, c.target.exists());
            EXPECT_EQ (user.findChildFiles (juce::File::findFilesAndDirectories, false, "*", juce::File::FollowSymlinks::no).size(), folderBefore) << "no temporary file is left";
            EXPECT_EQ (selectedFile(), warm);
            EXPECT_EQ (presetNode()["file"].toString(), warm.getFullPathName());

            ASSERT_GE (boxCount(), 1u);
            // The report is the last box, since a question may come before it: replacing Warm
            // gives two boxes, a new name just one.
            const auto& report = box (boxCount() - 1);
            EXPECT_EQ (report.getTitle(), c.target.getFileNameWithoutExtension());
            EXPECT_TRUE (report.getMessage().startsWith ("was not saved.\n")) << report.getMessage();
            // The reason has to name the folder: the user folder for the first three cases, /sys
            // for the last.
            EXPECT_TRUE (report.getMessage().contains (c.target == warm || c.target.getParentDirectory() == user ? user.getFullPathName() : readOnly.getFullPathName())) << report.getMessage();
            EXPECT_EQ (report.getIconType(), juce::MessageBoxIconType::WarningIcon);
            for (size_t i = 0; i < boxCount(); ++i)
                EXPECT_NE (box (i).getMessage(), "Saved!");
        }
    }

    TEST_F (PresetMenuTest, SaveAsAsksInThePresetsFolderAndCancellingWritesNothing)
    {
        openEditor();
        const auto listed = user.findChildFiles (juce::File::findFiles, true);

        run (savePresetAs);
        ASSERT_EQ (services.choosers.size(), 1u);
        const auto& request = services.choosers[0].request;
        EXPECT_EQ (request.title, "Save preset as");
        EXPECT_EQ (request.start, user);
        EXPECT_EQ (request.patterns, "*.zvrp");
        // The chooser warns about the name as typed; the menu asks by itself about the name with
        // the extension added, as a later test shows.
        const auto flags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles | juce::FileBrowserComponent::warnAboutOverwriting;
        EXPECT_EQ (request.flags, flags);

        EXPECT_TRUE (services.answerChooser ({}));
        EXPECT_EQ (user.findChildFiles (juce::File::findFiles, true).size(), listed.size());
        EXPECT_TRUE (boxCount() == 0);
    }

    TEST_F (PresetMenuTest, SaveAsAddsTheExtensionAndSelectsTheSavedFile)
    {
        openEditor();
        varo::test::setInUnits (*processor, tilt, 4.0f);

        run (savePresetAs);
        // The name comes back without an extension, so only "Bright.zvrp" may appear, not a bare
        // "Bright".
        services.answerChooser (user.getChildFile ("Bright"));
        const auto bright = user.getChildFile ("Bright.zvrp");
        EXPECT_DOUBLE_EQ (storedTilt (bright), 4.0);
        EXPECT_FALSE (user.getChildFile ("Bright").exists());
        EXPECT_EQ (selectedFile(), bright);
        EXPECT_EQ (presetNode()["file"].toString(), bright.getFullPathName());
        EXPECT_EQ (presetNode()["value"].toString(), "Bright");

        // The saved file is this menu's own now: Save Preset replaces it after asking.
        run (savePreset);
        // It is box 0 because saving to a new file through the chooser showed none.
        EXPECT_EQ (box (0).getTitle(), "Preset Bright already exists.");
    }

    TEST_F (PresetMenuTest, SaveAsWithTheExtensionAddedAsksBeforeReplacingAnExistingPreset)
    {
        const auto warm = user.getChildFile ("Warm.zvrp");
        // NO comes first, so the file still holds 3 when the YES pass begins and needs no
        // resetting.
        for (const bool yes : { false, true })
        {
            SCOPED_TRACE (yes ? "YES" : "NO");
            startCase();
            openEditor();
            varo::test::setInUnits (*processor, tilt, 7.0f);

            run (savePresetAs);
            // The chosen "Warm" does not exist, while "Warm.zvrp" does, so the question depends on
            // the name after the extension is added.
            services.answerChooser (user.getChildFile ("Warm"));
            ASSERT_EQ (boxCount(), 1u);
            EXPECT_EQ (box (0).getTitle(), "Preset Warm already exists.");
            EXPECT_DOUBLE_EQ (storedTilt (warm), 3.0);

            services.answerMessageBox (yes ? 0 : 1);
            EXPECT_DOUBLE_EQ (storedTilt (warm), yes ? 7.0 : 3.0);
        }
    }

    TEST_F (PresetMenuTest, SaveAsIntoAnotherFolderWritesThereAndClearsTheSelection)
    {
        const auto warm = user.getChildFile ("Warm.zvrp");
        const auto elsewhere = root.getChildFile ("elsewhere");
        ASSERT_TRUE (elsewhere.createDirectory().wasOk());
        openEditor();
        choose (warm);

        run (savePresetAs);
        services.answerChooser (elsewhere.getChildFile ("Copy.zvrp"));
        EXPECT_DOUBLE_EQ (storedTilt (elsewhere.getChildFile ("Copy.zvrp")), 3.0);
        // ID 0 means nothing is selected; a file outside the preset folders has no item to select.
        EXPECT_EQ (selector->getComboBox().getSelectedId(), 0);
    }

    TEST_F (PresetMenuTest, SaveAsRefusesNamesThatAreNoPlainFileNames)
    {
        const auto inner = user.getChildFile ("inner");
        ASSERT_TRUE (inner.createDirectory().wasOk());

        for (const auto& name : { juce::String (".."), juce::String ("C:Drive"), juce::String (".") })
        {
            SCOPED_TRACE (name);
            startCase();
            openEditor();
            const auto chosen = juce::File (inner.getFullPathName() + "/" + name);
            // The case tests its name only if juce::File kept it as given and did not resolve the
            // dots.
            ASSERT_EQ (chosen.getFileName(), name);
            const auto before = user.findChildFiles (juce::File::findFilesAndDirectories, true).size();

            run (savePresetAs);
            services.answerChooser (chosen);
            // The count covers everything below the user folder. The two files named next are
            // checked by path, because "inner.zvrp" would lie beside that folder, where the count
            // does not reach.
            EXPECT_EQ (user.findChildFiles (juce::File::findFilesAndDirectories, true).size(), before);
            EXPECT_FALSE (user.getChildFile (".zvrp").exists());
            EXPECT_FALSE (user.getSiblingFile ("inner.zvrp").exists());
            ASSERT_EQ (boxCount(), 1u);
            EXPECT_EQ (box (0).getIconType(), juce::MessageBoxIconType::WarningIcon);
        }
    }

    TEST_F (PresetMenuTest, SaveAsKeepsATypedNameInsideTheFolderWhateverItsFirstCharacter)
    {
        // juce::File takes a name that starts with "~" for a path of its own; JUCE's own chooser gives
        // such a typed name as one ("~typed").
        const auto inside = [this] (const juce::String& fileName) { return juce::File (user.getFullPathName() + "/" + fileName); };
        // Where the name would land if it were taken relative to the working directory.
        const auto strayed = juce::File (juce::File::getCurrentWorkingDirectory().getFullPathName() + "/~draft.zvrp");

        for (const auto& [typed, saved] : std::vector<std::pair<juce::String, juce::String>> {
                 { "~draft", "~draft.zvrp" },
                 { "~draft.zvrp", "~draft.zvrp" },
                 { "~", "~.zvrp" },
                 { "a..b", "a..b.zvrp" },
                 { "~..", "~...zvrp" },
                 { "~typed", "~typed.zvrp" } })
        {
            SCOPED_TRACE (typed);
            // "~draft.zvrp" comes up twice, and a file left from the first time would bring up the
            // question about replacing it.
            inside (saved).deleteFile();
            startCase();
            openEditor();
            varo::test::setInUnits (*processor, tilt, 4.0f);
            const auto before = user.getNumberOfChildFiles (juce::File::findFiles);

            run (savePresetAs);
            // One case hands over "~typed" as a file of its own, the others a path inside the
            // folder; both have to end in the user folder.
            services.answerChooser (typed == "~typed" ? juce::File (typed) : inside (typed));
            EXPECT_DOUBLE_EQ (storedTilt (inside (saved)), 4.0);
            EXPECT_EQ (user.getNumberOfChildFiles (juce::File::findFiles), before + 1);
            EXPECT_EQ (selectedFile(), inside (saved));
            EXPECT_FALSE (strayed.exists());
            // Removed so that one stray file does not fail the cases after it.
            strayed.deleteFile();
            // Saving under a new name is silent, unlike Save Preset with its "Saved!".
            ASSERT_EQ (boxCount(), 0u);
        }

        // A name that would make a hidden file could never be listed.
        startCase();
        const auto before = user.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*");
        run (savePresetAs);
        services.answerChooser (inside (".draft"));
        EXPECT_EQ (user.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), before);
        ASSERT_EQ (boxCount(), 1u);
        EXPECT_EQ (box (0).getMessage(), "\".draft\" cannot be used as a preset name.");
    }

    TEST_F (PresetMenuTest, GoToPresetFolderOpensOnlyAnExistingFolder)
    {
        openEditor();
        run (goToPresetFolder);
        ASSERT_EQ (services.openedDocuments.size(), 1);
        EXPECT_EQ (services.openedDocuments[0], user);

        const auto removed = root.getChildFile ("removed");
        // The setting is changed to a folder that was never created, so the command has to look
        // before opening, and the count of opened documents stays at 1.
        ASSERT_TRUE (manager().setSetting ("USER_PRESETS", removed.getFullPathName()).wasOk());
        ASSERT_EQ (manager().getUserPresetsDirectory(), removed);
        run (goToPresetFolder);
        EXPECT_EQ (services.openedDocuments.size(), 1);
        EXPECT_FALSE (removed.exists());
    }

    TEST_F (PresetMenuTest, UserManualOpensThePdfOrReportsItMissingInsideAnEditor)
    {
        // A plain component takes the editor's place, so there is no editor to attach the alert
        // to.
        openEditor (false);
        run (userManual);
        EXPECT_TRUE (boxCount() == 0) << "no editor, no alert";

        const auto manuals = zeltra::File::getCompanyCommonApplicationDataDirectory ("User Manuals");
        // The test writes a manual there later, so the folder has to lie within the temporary
        // home.
        EXPECT_TRUE (manuals.isAChildOf (root));

        openEditor();
        run (userManual);
        EXPECT_TRUE (services.openedDocuments.isEmpty());
        ASSERT_EQ (boxCount(), 1u);
        EXPECT_EQ (box (0).getTitle(), "Varo");
        EXPECT_EQ (box (0).getMessage(), "User Manual not found");
        EXPECT_EQ (box (0).getIconType(), juce::MessageBoxIconType::WarningIcon);
        EXPECT_EQ (box (0).getAssociatedComponent(), editor.get());

        const auto manual = manuals.getChildFile ("Varo Manual.pdf");
        ASSERT_TRUE (manual.replaceWithText ("%PDF-1.4"));
        run (userManual);
        ASSERT_EQ (services.openedDocuments.size(), 1);
        EXPECT_EQ (services.openedDocuments[0], manual);
        EXPECT_EQ (boxCount(), 1u);
    }

    TEST_F (PresetMenuTest, VisitOpensTheMakersPageAndOtherCodesDoNothing)
    {
        openEditor();
        // The codes run from 1 to 5, so 0 and 6 lie just outside on either side.
        for (const int code : { 0, 6, 99, -1 })
            run (code);
        EXPECT_TRUE (services.openedURLs.isEmpty());
        EXPECT_TRUE (services.choosers.empty());
        EXPECT_TRUE (boxCount() == 0);

        run (visitWebPage);
        ASSERT_EQ (services.openedURLs.size(), 1);
        EXPECT_EQ (services.openedURLs[0], juce::URL (zeltra::BuildSettings::homePage).toString (true));
    }

    TEST_F (PresetMenuTest, AnswersArrivingAfterTheMenuIsGoneAreIgnored)
    {
        const auto warm = user.getChildFile ("Warm.zvrp");
        openEditor();
        choose (warm);
        varo::test::setInUnits (*processor, tilt, 9.0f);
        // The copy of the handler outlives the menu, so the call after closing has to notice that
        // the menu is gone.
        auto handler = menu->action (0);
        run (savePreset);
        run (savePresetAs);
        ASSERT_EQ (boxCount(), 1u);
        ASSERT_EQ (services.choosers.size(), 1u);

        closeEditor();
        pump();
        // YES would write 9 over Warm's 3, the chooser's answer would create "Late.zvrp", and the
        // kept handler would open a second chooser. None of this may happen.
        services.answerMessageBox (0);
        services.answerChooser (user.getChildFile ("Late"));
        handler (savePresetAs);

        EXPECT_DOUBLE_EQ (storedTilt (warm), 3.0);
        EXPECT_FALSE (user.getChildFile ("Late.zvrp").exists());
        EXPECT_EQ (services.choosers.size(), 1u);
        EXPECT_EQ (boxCount(), 1u);
    }
} // namespace
