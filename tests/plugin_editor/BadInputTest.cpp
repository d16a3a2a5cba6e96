// The editor against what users, hosts and other programs leave behind: unusable settings files,
// strange preset folders and host states naming pages and presets that do not exist.
#include <BadSettingsFiles.h>
#include <PluginEditor.h>
#include <ProcessorInTemporaryHome.h>

#include <gtest/gtest.h>

#include <map>

namespace varo::test
{
    namespace
    {
        // Item codes for the function that the preset menu's action() returns. They are plain
        // numbers, so they have to stay in step with the menu's own numbering.
        constexpr int savePresetCode = 1, goToPresetFolderCode = 3;

        // Fixture around one editor of the processor that the base class sets up. The preset tests
        // open the editor, run menu items, answer dialogs through services, and compare
        // filesOutsideThePresetFolders() from before and after.
        class BadInputTest : public ProcessorInTemporaryHome
        {
        protected:
            void TearDown() override
            {
                // The editor works on the processor, so it goes first; a JUCE editor must not
                // outlive its processor.
                editor.reset();
                ProcessorInTemporaryHome::TearDown();
            }

            // Runs the message loop for the given time, so that changes JUCE delivers by message
            // arrive before a test looks at their result.
            static void pump (int milliseconds = 50) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }

            zeltra::Model& model() { return processor->getModel(); }
            const zeltra::Parameter::Manager& parameters() { return model().getParameterManager(); }
            juce::File settingsFile() { return parameters().getUserSettings(); }

            /** Opens a fresh editor and puts it through what a host does with it; nothing may throw. */
            VaroAudioProcessorEditor& openAndExercise()
            {
                // Closes the old editor first. With the reset below alone, createEditor() would
                // run while the old one still exists.
                editor.reset();
                EXPECT_NO_THROW (editor.reset (dynamic_cast<VaroAudioProcessorEditor*> (processor->createEditor())));
                // The cast gives null for an editor of another class, and EXPECT_NO_THROW lets the
                // code run on after a failure. ASSERT macros need a function returning void, so
                // this throws, which GoogleTest reports as a failed test.
                if (editor == nullptr)
                    throw std::runtime_error ("no editor");

                // The factor ends at 1.0 again, so later size checks are not affected by it. The
                // image is at least 1 by 1, which leaves an editor of size zero to the size checks
                // below.
                EXPECT_NO_THROW ({
                    editor->setScaleFactor (1.5f);
                    editor->setScaleFactor (1.0f);
                    editor->resized();
                    juce::Image image (juce::Image::ARGB, std::max (1, editor->getWidth()), std::max (1, editor->getHeight()), true);
                    juce::Graphics g (image);
                    editor->paintEntireComponent (g, true);
                });
                pump();
                EXPECT_GT (editor->getWidth(), 0);
                EXPECT_GT (editor->getHeight(), 0);
                return *editor;
            }

            zeltra::Button::PresetMenu* presetMenu() const
            {
                return editor != nullptr ? dynamic_cast<zeltra::Button::PresetMenu*> (editor->findPanelControl (0, "presetMenu")) : nullptr;
            }

            /** Every file under the temporary root outside the preset folders and the settings file, with
                its size and modification time. */
            std::map<juce::String, juce::String> filesOutsideThePresetFolders()
            {
                const auto userFolder = parameters().getUserPresetsDirectory();
                const auto defaultFolder = parameters().getDefaultPresetsDirectory();
                std::map<juce::String, juce::String> files;
                // noCycles is what ends the walk when a symbolic link under the root leads back to
                // one of its parent folders.
                for (const auto& entry : juce::RangedDirectoryIterator (root, true, "*", juce::File::findFiles | juce::File::ignoreHiddenFiles, juce::File::FollowSymlinks::noCycles))
                {
                    const auto file = entry.getFile();
                    // isAChildOf() is true below a folder, not for the folder's own path. When
                    // USER_PRESETS names a plain file such as notes.txt, that file stays in the
                    // result and a change to it is noticed.
                    if (file == settingsFile() || file.isAChildOf (userFolder) || file.isAChildOf (defaultFolder))
                        continue;
                    // The 12 characters of notes.txt give "12@" and a time in milliseconds. New or
                    // deleted files change the keys, rewritten ones the value, even at equal size
                    // if the time differs.
                    files[file.getFullPathName()] = juce::String (entry.getFileSize()) + "@" + juce::String (entry.getModificationTime().toMilliseconds());
                }
                return files;
            }

            // Creates missing parent folders too. A failed ASSERT leaves just this function: the
            // test is marked as failed but goes on.
            static void makeFile (const juce::File& file, const juce::String& text = "<VARO/>")
            {
                ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());
                ASSERT_TRUE (file.replaceWithText (text));
            }

            std::unique_ptr<VaroAudioProcessorEditor> editor;
        };

        // Swaps in one settings file after another and expects one of two outcomes: files flagged
        // keptByteForByte give an editor that is not built, the others a built one with a usable
        // bar height.
        TEST_F (BadInputTest, SettingsFilesOfEveryKindGiveAnEditorAndLoseNothing)
        {
            struct Case
            {
                BadSettingsFile file;
                juce::StringArray keptSettings; // name=value pairs the file still holds afterwards
            };
            // Of the shared kinds, just the one without UI_SCALE has pairs to check: MEDIUM has to
            // be filled in while DARK stays. The others get an empty list.
            std::vector<Case> cases;
            for (const auto& kind : badSettingsFiles())
                cases.push_back ({ kind, juce::String (kind.name) == "without UI_SCALE" ? juce::StringArray { "APPEARANCE=DARK", "UI_SCALE=MEDIUM" } : juce::StringArray {} });
            // The file spells names as ui_scale or Orientation and the pairs ask in capitals, so
            // names must be found in any letter case, while values come back as written.
            // PANEL_HEIGHT has no pair, because 100000 must be brought into the range checked
            // below.
            cases.push_back ({ { "foreign values in any case",
                                 [] (const juce::File& f) {
                                     f.replaceWithText (R"(<VARO version="1.0.0"><settings><ui_scale value="Gigantic"/><Orientation value="portrait"/>)"
                                                        R"(<APPEARANCE value="Desktop"/><PANEL_HEIGHT value="100000"/><PRESET value="../../x"/></settings></VARO>)");
                                 },
                                 false },
                               { "UI_SCALE=Gigantic", "ORIENTATION=portrait", "APPEARANCE=Desktop", "PRESET=../../x" } });
            cases.push_back ({ { "empty and negative numbers",
                                 [] (const juce::File& f) { f.replaceWithText (R"(<VARO version="1.0.0"><SETTINGS><UI_SCALE value=""/><PANEL_HEIGHT value="-7"/></SETTINGS></VARO>)"); },
                                 false },
                               {} });

            for (const auto& c : cases)
            {
                SCOPED_TRACE (c.file.name);
                // Closed before the file is swapped, so the last case's editor is not there to act
                // on the new one.
                editor.reset();
                const auto file = settingsFile();
                file.deleteRecursively();
                c.file.make (file);
                const auto before = bytesOf (file);

                // An unreadable file gives the fixed-size message; anything readable gives the editor.
                const auto& opened = openAndExercise();
                EXPECT_EQ (opened.isBuilt(), ! c.file.keptByteForByte);
                if (c.file.keptByteForByte)
                {
                    EXPECT_EQ (opened.getWidth(), VaroAudioProcessorEditor::emptyWidth);
                    EXPECT_EQ (opened.getHeight(), VaroAudioProcessorEditor::emptyHeight);
                    expectKeptByteForByte (c.file, file, before);
                }
                else
                {
                    // Whatever the file says, the bars keep a height the layout can use.
                    const auto panelHeight = parameters().getPanelHeight();
                    EXPECT_TRUE (panelHeight >= 20 && panelHeight <= 32) << panelHeight;
                }

                // Splits at the first "=": "PRESET=../../x" asks for PRESET and expects "../../x".
                // The fallback "<unset>" makes a lost setting easy to see in the failure.
                for (const auto& pair : c.keptSettings)
                    EXPECT_EQ (parameters().getDefaultValueForSettings (pair.upToFirstOccurrenceOf ("=", false, false), "<unset>"),
                               pair.fromFirstOccurrenceOf ("=", false, false));
            }
        }

        // Makes one folder after another the user's preset folder, then lists it, opens it and
        // saves in place. They are all built up front, so that while one is in use the others
        // count as outside and are watched.
        TEST_F (BadInputTest, PresetFoldersOfEveryKindListOnlyPresetsAndNothingIsWrittenElsewhere)
        {
            const auto gone = root.getChildFile ("gone");
            const auto aFile = root.getChildFile ("notes.txt");
            const auto cyclic = root.getChildFile ("cyclic");
            const auto mixed = root.getChildFile ("mixed");
            const auto huge = root.getChildFile ("huge");

            makeFile (aFile, "not a folder");
            makeFile (cyclic.getChildFile ("a/One.zvrp"));
            // a/loop leads to a itself and a/up to its parent, so a search that follows links
            // could meet One.zvrp again as a/loop/One.zvrp or a/up/a/One.zvrp. The case expects it
            // once.
            ASSERT_TRUE (cyclic.getChildFile ("a").createSymbolicLink (cyclic.getChildFile ("a/loop"), true));
            ASSERT_TRUE (cyclic.createSymbolicLink (cyclic.getChildFile ("a/up"), true));
            // Just Real.zvrp may be listed from here. The other entries have another extension,
            // are hidden or, like Folder.zvrp, are a folder with a preset's extension.
            makeFile (mixed.getChildFile ("Real.zvrp"));
            makeFile (mixed.getChildFile ("readme.txt"), "text");
            makeFile (mixed.getChildFile ("Sub/take.wav"), "RIFF");
            makeFile (mixed.getChildFile (".Hidden.zvrp"));
            ASSERT_TRUE (mixed.getChildFile ("Folder.zvrp").createDirectory().wasOk());
            ASSERT_TRUE (huge.createDirectory().wasOk());
            for (int i = 0; i < zeltra::Menu::maximumEntriesListed + 50; ++i)
                ASSERT_TRUE (huge.getChildFile ("p" + juce::String (i) + ".zvrp").create().wasOk());

            struct Case
            {
                const char* name;
                juce::File folder;
                juce::StringArray listedUserPresets; // relative to the folder; not checked for the huge one
            };
            const std::vector<Case> cases {
                { "missing", gone, {} },
                { "a file", aFile, {} },
                { "cyclic through symlinks", cyclic, { "a/One.zvrp" } },
                { "with non-preset files", mixed, { "Real.zvrp" } },
                { "huge", huge, {} },
            };

            for (const auto& c : cases)
            {
                SCOPED_TRACE (c.name);
                // Has to come before the snapshot, because this setting decides which files the
                // snapshot leaves out.
                ASSERT_TRUE (parameters().setSetting ("USER_PRESETS", c.folder.getFullPathName()).wasOk());
                const auto before = filesOutsideThePresetFolders();
                services.openedDocuments.clear();

                auto& opened = openAndExercise();
                ASSERT_TRUE (opened.isBuilt());
                auto* selector = dynamic_cast<zeltra::PresetSelector*> (opened.findPanelControl (0, "PRESET"));
                ASSERT_NE (selector, nullptr);
                selector->refreshComboBoxItems(); // what a press on the list does

                juce::StringArray listed;
                // The selector may also hold presets from elsewhere, so only those below the
                // tested folder are collected, with relative paths to match the table.
                for (const auto& file : selector->getPresetFiles())
                {
                    EXPECT_TRUE (file.hasFileExtension (".zvrp") && file.existsAsFile()) << file.getFullPathName();
                    if (file.isAChildOf (c.folder))
                        listed.add (file.getRelativePathFrom (c.folder));
                }
                if (c.folder != huge)
                    EXPECT_EQ (listed, c.listedUserPresets);
                else
                    EXPECT_LE (listed.size(), zeltra::Menu::maximumEntriesListed);

                // The folder action opens only a real folder; saving the preset in place writes only there.
                auto* menu = presetMenu();
                ASSERT_NE (menu, nullptr);
                menu->action (0) (goToPresetFolderCode);
                EXPECT_EQ (services.openedDocuments.size(), c.folder.isDirectory() ? 1 : 0);
                menu->action (0) (savePresetCode);
                // Saying yes takes the way that leads to writing. One answer may bring up another
                // box, so this repeats until none is left; choosers then get an empty answer.
                while (services.answerMessageBox (zeltra::MessageBox::yesButton))
                {
                }
                while (services.answerChooser ({}))
                {
                }
                pump();

                EXPECT_FALSE (gone.exists());
                EXPECT_EQ (aFile.loadFileAsString(), "not a folder");
                EXPECT_EQ (filesOutsideThePresetFolders(), before);
            }
        }

        // A second processor builds each state. The tested one receives it once with an editor
        // open and once before opening, then saves in place.
        TEST_F (BadInputTest, HostStatesNamingForeignPagesAndPresetsOpenAndSaveNowhereElse)
        {
            const auto outside = root.getChildFile ("outside");
            ASSERT_TRUE (outside.createDirectory().wasOk());

            struct Case
            {
                const char* name;
                std::map<juce::String, juce::String> values; // node ID -> "value"
                juce::String presetFile;
            };
            // Name and file are tried apart: "../../evil" and "sub/evil" come through the name
            // alone, while the plain name "evil" is paired with a full path outside the folders.
            const std::vector<Case> cases {
                { "a page that does not exist", { { "PAGE", "C" } }, {} },
                { "a preset name climbing out", { { "PRESET", "../../evil" } }, {} },
                { "a preset file outside the folders", { { "PRESET", "evil" } }, outside.getChildFile ("evil.zvrp").getFullPathName() },
                { "a drive letter", { { "PRESET", "C:\\evil" } }, "C:\\evil.zvrp" },
                { "a separator in the name", { { "PRESET", "sub/evil" } }, {} },
                { "panel values in other cases", { { "APPEARANCE", "desktop" }, { "ORIENTATION", "portrait" }, { "UI_SCALE", "gigantic" } }, {} },
            };

            for (const auto& c : cases)
            {
                for (const auto whileOpen : { true, false })
                {
                    SCOPED_TRACE (juce::String (c.name) + (whileOpen ? ", restored while open" : ", restored before opening"));
                    juce::MemoryBlock state;
                    {
                        VaroAudioProcessor other;
                        std::unique_ptr<juce::AudioProcessorEditor> (other.createEditor()).reset(); // makes the panel nodes
                        for (const auto& [id, value] : c.values)
                            zeltra::ValueTree::getChildWithID (other.getModel().state, id).setProperty ("value", value, nullptr);
                        if (c.presetFile.isNotEmpty())
                            zeltra::ValueTree::getChildWithID (other.getModel().state, "PRESET").setProperty ("file", c.presetFile, nullptr);
                        other.getStateInformation (state);
                    }

                    // Taken after the second processor is gone, so files it wrote count as already
                    // there.
                    const auto before = filesOutsideThePresetFolders();
                    if (whileOpen)
                    {
                        openAndExercise();
                        EXPECT_NO_THROW (processor->setStateInformation (state.getData(), (int) state.getSize()));
                        pump (100);
                        EXPECT_NO_THROW (editor->resized());
                    }
                    else
                    {
                        EXPECT_NO_THROW (processor->setStateInformation (state.getData(), (int) state.getSize()));
                        pump (100);
                        openAndExercise();
                    }
                    ASSERT_TRUE (editor->isBuilt());

                    // Saving in place never follows the state out of the preset folders.
                    auto* menu = presetMenu();
                    ASSERT_NE (menu, nullptr);
                    menu->action (0) (savePresetCode);
                    while (services.answerMessageBox (zeltra::MessageBox::yesButton))
                    {
                    }
                    while (services.answerChooser ({}))
                    {
                    }
                    pump();

                    EXPECT_EQ (filesOutsideThePresetFolders(), before);
                    // Counts folders as well; the snapshot lists files only and would miss an
                    // empty folder.
                    EXPECT_EQ (outside.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
                    EXPECT_FALSE (root.getChildFile ("evil.zvrp").exists());
                    EXPECT_FALSE (home.getParentDirectory().getChildFile ("evil.zvrp").exists());
                    // The pass that restores before opening has to start without an editor, so
                    // none may be left over from this one.
                    editor.reset();
                }
            }
        }
    } // namespace
} // namespace varo::test
