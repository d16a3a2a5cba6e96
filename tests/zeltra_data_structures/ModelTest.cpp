/*
 * Checks how the model keeps parameters, state tree, preset file and settings in step. A parameter
 * change notifies the processor and, on flushParameters, is copied into the root's node and the
 * current page and compared with the preset file to set the dirty mark. Tests call the flush
 * themselves, so they need not wait for it. DirtyMarkTest saves a real preset first and then
 * points the PRESET node at various files. The remaining tests cover broken descriptions, absent
 * panel nodes, the desktop's dark mode and use from another thread.
 */
#include "ModelFixture.h"

#include <sys/stat.h>
#include <thread>

namespace varo::test
{
    namespace
    {
        // In the order in which the state's children are expected; the first test compares them
        // index by index.
        const juce::StringArray parameterIDs { "BYPASS", "EQUALISER_FREQUENCY", "EQUALISER_Q", "EQUALISER_TILT", "HIGH_PASS_BYPASS", "HIGH_PASS_FREQUENCY", "LOW_PASS_BYPASS", "LOW_PASS_FREQUENCY", "OUTPUT" };
    }

    TEST_F (ModelTest, FreshStateHoldsRootVersionAndNineParametersAtDefaults)
    {
        EXPECT_EQ (state().getType().toString(), "VARO");
        EXPECT_EQ (state()["version"].toString(), "1.0.0");
        // Stops the test on a wrong count, so that the loop below pairs each id with an existing
        // child.
        ASSERT_EQ (state().getNumChildren(), parameterIDs.size());

        for (int i = 0; i < parameterIDs.size(); ++i)
        {
            const auto child = state().getChild (i);
            EXPECT_TRUE (child.hasType ("PARAM"));
            EXPECT_EQ (child["id"].toString(), parameterIDs[i]);
            auto& p = parameter (parameterIDs[i]);
            // getDefaultValue is normalised to 0..1, while the node holds units, so the default is
            // converted before the comparison.
            EXPECT_FLOAT_EQ ((float) (double) child["value"], p.convertFrom0to1 (p.getDefaultValue())) << parameterIDs[i];
        }
    }

    // The description is data: one that the layout reader refuses must not take the host down.
    TEST_F (ModelTest, SurvivesAParameterDescriptionThatCannotBeRead)
    {
        // One row has a type and the other a taper that the reader refuses. Each is added to an
        // otherwise good description, and the result is no parameters at all, not the good ones
        // without the bad.
        for (const auto* row : { R"(<PARAM group="master" name="output" type="complex" min="-15" max="15" default="0" taper="linear"/>)",
                                 R"(<PARAM group="master" name="output" type="float" min="-15" max="15" default="0" taper="cubic"/>)" })
        {
            SCOPED_TRACE (row);
            auto description = parseParameterDescription();
            ASSERT_NE (description, nullptr);
            // addChildElement takes ownership of the raw pointer, hence the release.
            description->getChildByName ("PARAMETER")->addChildElement (juce::parseXML (juce::String (row)).release());
            // Shows that the reader really throws for this row, so the construction below proves
            // that the exception does not get out. It has to come first, because the description
            // is moved away next.
            EXPECT_ANY_THROW (zeltra::Parameter::Layout::get (description.get()));

            // The new processor is built before the old one is destroyed, so two exist for a
            // moment. From here on model() and state() mean the new one.
            processor = std::make_unique<ModelProcessor> (std::move (description));
            EXPECT_EQ (processor->getParameters().size(), 0);
            EXPECT_EQ (state().getType().toString(), "VARO");
            EXPECT_EQ (state()["version"].toString(), "1.0.0");

            juce::MemoryBlock saved;
            // Saving, restoring and making a preset must still work on a state that has no
            // parameter nodes.
            EXPECT_TRUE (model().writeState (saved));
            EXPECT_TRUE (model().restoreState (saved.getData(), (int) saved.getSize()));
            EXPECT_NE (model().getPresetXml(), nullptr);
        }
    }

    TEST_F (ModelTest, ParameterChangesReachTheProcessorInTheirOwnUnits)
    {
        set ("OUTPUT", -6.0f);
        ASSERT_FALSE (processor->changes.empty());
        EXPECT_EQ (processor->changes.back().first, "OUTPUT");
        EXPECT_NEAR (processor->changes.back().second, -6.0f, 1.0e-4f);

        processor->changes.clear();
        // The second call checks that removing a listener that is already gone does no harm.
        model().removeListener();
        model().removeListener();
        set ("OUTPUT", 3.0f);
        EXPECT_TRUE (processor->changes.empty());
    }

    TEST_F (ModelTest, WritingARootParamNodeDoesNotMoveItsParameter)
    {
        // Values travel from parameter to node, not back: with 5 written into the node, the
        // parameter stays at its default of 0 and the processor hears nothing.
        node ("OUTPUT").setProperty ("value", 5.0, nullptr);
        EXPECT_FLOAT_EQ (valueOf ("OUTPUT"), 0.0f);
        EXPECT_TRUE (processor->changes.empty());
    }

    TEST_F (ModelTest, FlushCopiesParameterIntoCurrentPageOnly)
    {
        addPanel ("A");
        addPages();
        // The pages were copied while OUTPUT was 0, so after the flush the 3 must be in the root
        // and page A, with page B still at 0.
        set ("OUTPUT", 3.0f);
        model().flushParameters();

        const auto pageA = zeltra::ValueTree::getChildWithID (state().getChildWithName ("PAGE"), "A");
        const auto pageB = zeltra::ValueTree::getChildWithID (state().getChildWithName ("PAGE"), "B");
        EXPECT_NEAR ((double) zeltra::ValueTree::getChildWithID (pageA, "OUTPUT")["value"], 3.0, 1.0e-4);
        EXPECT_NEAR ((double) zeltra::ValueTree::getChildWithID (pageB, "OUTPUT")["value"], 0.0, 1.0e-9);
        EXPECT_NEAR ((double) node ("OUTPUT")["value"], 3.0, 1.0e-4);
    }

    TEST_F (ModelTest, EmptyPageNameCopiesNothing)
    {
        // An empty current page matches neither A nor B, so the flush has no page to copy into.
        addPanel ("");
        addPages();
        set ("OUTPUT", 3.0f);
        model().flushParameters();

        for (const auto* page : { "A", "B" })
        {
            const auto pageNode = zeltra::ValueTree::getChildWithID (state().getChildWithName ("PAGE"), page);
            EXPECT_NEAR ((double) zeltra::ValueTree::getChildWithID (pageNode, "OUTPUT")["value"], 0.0, 1.0e-9) << page;
        }
    }

    //==============================================================================
    class DirtyMarkTest : public ModelTest
    {
    protected:
        // Leaves a preset on disk with OUTPUT at 2 and a PRESET node that names it, unmarked.
        // OUTPUT is set before the save so that the file holds 2, and the file is called INIT
        // because the name in the node has to match the file's.
        void SetUp() override
        {
            ModelTest::SetUp();
            addPanel();
            presets = root.getChildFile ("presets");
            ASSERT_TRUE (presets.createDirectory().wasOk());
            presetFile = presets.getChildFile ("INIT.zvrp");
            set ("OUTPUT", 2.0f);
            ASSERT_TRUE (model().savePreset (presetFile));
            usePresetFile (presetFile);
        }

        // The dirty check compares only when the name equals the file's name without its
        // extension, so a test that switches files must normally pass a fitting name. The mark is
        // reset last, so each case starts unmarked.
        void usePresetFile (const juce::File& file, const juce::String& name = "INIT")
        {
            auto preset = node ("PRESET");
            preset.setProperty ("value", name, nullptr);
            preset.setProperty ("file", file.getFullPathName(), nullptr);
            preset.setProperty ("isDirty", false, nullptr);
        }

        bool isDirty() { return (bool) node ("PRESET")["isDirty"]; }

        // The comparison with the file happens in the flush, so setting the parameter alone would
        // not show a mark yet.
        void change (float output)
        {
            set ("OUTPUT", output);
            model().flushParameters();
        }

        juce::File presets, presetFile;
    };

    TEST_F (DirtyMarkTest, MarksOnceAValueDiffersFromTheFileAndNeverClears)
    {
        // The file holds 2: an equal value leaves the mark off, 4 sets it, and going back to 2
        // does not take it away.
        change (2.0f);
        EXPECT_FALSE (isDirty());
        change (4.0f);
        EXPECT_TRUE (isDirty());
        change (2.0f);
        EXPECT_TRUE (isDirty());
    }

    TEST_F (DirtyMarkTest, NameThatIsNotTheFilesNeverMarks)
    {
        // The value 4 differs from the file's 2, so only the name that does not match INIT.zvrp
        // keeps the mark off.
        usePresetFile (presetFile, "Other");
        change (4.0f);
        EXPECT_FALSE (isDirty());
    }

    TEST_F (DirtyMarkTest, FilesThatAreNoRegularPresetNeverMarkNorBlock)
    {
        const auto fifo = presets.getChildFile ("Fifo.zvrp");
        // Opening a FIFO for reading waits until something writes to it, and nothing does here. A
        // check that simply opened the path would hang the test.
        ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
        const auto folder = presets.getChildFile ("Folder.zvrp");
        ASSERT_TRUE (folder.createDirectory().wasOk());
        const auto garbage = presets.getChildFile ("Garbage.zvrp");
        ASSERT_TRUE (garbage.replaceWithText ("not <xml"));
        const auto doctype = presets.getChildFile ("Doctype.zvrp");
        // OUTPUT is 9 in this document, a value the loop below never sets, so reading it as a
        // preset would set the mark.
        ASSERT_TRUE (doctype.replaceWithText ("<?xml version=\"1.0\"?><!DOCTYPE VARO SYSTEM \"/etc/passwd\">"
                                              "<VARO><PARAM id=\"OUTPUT\" value=\"9\"/></VARO>"));
        const auto big = presets.getChildFile ("Big.zvrp");
        {
            // Well-formed and with a differing OUTPUT, so its size is what keeps it from being
            // used: 50000 comments of 24 characters make about 1.2 million bytes. The inner scope
            // closes the stream, so the whole text is on disk before the check.
            juce::FileOutputStream out (big);
            out << "<VARO><PARAM id=\"OUTPUT\" value=\"9\"/>";
            for (int i = 0; i < 50000; ++i)
                out << "<!-- padding padding -->";
            out << "</VARO>";
        }

        const std::vector<juce::File> files { juce::File ("/dev/zero"), fifo, folder, garbage, doctype, big, presets.getChildFile ("Missing.zvrp") };
        for (size_t i = 0; i < files.size(); ++i)
        {
            const auto& file = files[i];
            // The name is taken from the file itself, so a mismatch of names cannot be the reason
            // that nothing is marked.
            usePresetFile (file, file.getFileNameWithoutExtension());
            // Alternates between 5 and 6, so each file is met by a real change of the parameter: 2
            // to 5, then 6, then 5 again.
            change (5.0f + (float) (i % 2));
            EXPECT_FALSE (isDirty()) << file.getFullPathName();
        }
    }

    TEST_F (DirtyMarkTest, RelativePathNamesNoFile)
    {
        // A relative path yields an empty juce::File, so there is nothing to compare with and 4
        // leaves the preset unmarked.
        node ("PRESET").setProperty ("file", "INIT.zvrp", nullptr);
        EXPECT_EQ (model().getCurrentPresetFile(), juce::File());
        change (4.0f);
        EXPECT_FALSE (isDirty());
    }

    // The dirty check finds the file's value by the parameter's exact ID, as loading the preset does.
    TEST_F (DirtyMarkTest, FindsTheFilesValueByTheExactID)
    {
        struct Case
        {
            const char* params;
            float output;
            bool dirty;
        };

        // With 9 under the lower-case id and 2 under the exact one, an output of 2 is clean and 9
        // is dirty; a match that ignored case could take the 9 and turn both round. In the third
        // case the exact id is absent, so there is no value to differ from.
        for (const auto& c : { Case { R"(<PARAM id="output" value="9"/><PARAM id="OUTPUT" value="2"/>)", 2.0f, false },
                               Case { R"(<PARAM id="output" value="9"/><PARAM id="OUTPUT" value="2"/>)", 9.0f, true },
                               Case { R"(<PARAM id="output" value="9"/>)", 4.0f, false } })
        {
            SCOPED_TRACE (c.params);
            // The same path gets new content, so the third case would be marked if the model still
            // compared with the 2 from the second.
            ASSERT_TRUE (presetFile.replaceWithText (juce::String ("<VARO>") + c.params + "</VARO>"));
            usePresetFile (presetFile);
            change (c.output);
            EXPECT_EQ (isDirty(), c.dirty);
        }
    }

    //==============================================================================
    TEST_F (ModelTest, DarkModeFollowsTheDesktopOnlyWhenTheSettingSaysSo)
    {
        addPanel();
        // Writes the user settings file anew each time; the model takes the setting from there
        // when darkModeSettingChanged is called. A failed assertion ends only this lambda, not the
        // test.
        const auto writeAppearanceSetting = [this] (const char* appearance) {
            juce::XmlElement settings ("VARO");
            settings.setAttribute ("version", "1.0.0");
            settings.createNewChildElement ("SETTINGS")->createNewChildElement ("APPEARANCE")->setAttribute ("value", appearance);
            ASSERT_TRUE (settings.writeTo (processor->parameterManager.getUserSettings()));
        };

        // The desktop is dark while the setting says LIGHT, so the panel must stay LIGHT.
        services.darkMode = true;
        writeAppearanceSetting ("LIGHT");
        model().darkModeSettingChanged();
        EXPECT_EQ (model().getAppearance(), "LIGHT");

        writeAppearanceSetting ("DESKTOP");
        model().darkModeSettingChanged();
        EXPECT_EQ (model().getAppearance(), "DARK");

        services.darkMode = false;
        // Lower case counts as well. The panel is at DARK from the step before, so the LIGHT below
        // cannot be left over.
        writeAppearanceSetting ("desktop");
        model().darkModeSettingChanged();
        EXPECT_EQ (model().getAppearance(), "LIGHT");
    }

    TEST_F (ModelTest, MissingPanelNodesReadEmptyAndTakeNoWrites)
    {
        model().setDesktopScale (2.0f);
        model().darkModeSettingChanged();
        // The 2 written above is dropped and the scale reads as 1, not 0, so it can still be used
        // as a factor.
        EXPECT_FLOAT_EQ (model().getDesktopScale(), 1.0f);
        EXPECT_EQ (model().getOrientation(), "");
        EXPECT_EQ (model().getAppearance(), "");
        EXPECT_EQ (model().getCurrentPresetFile(), juce::File());
        // An empty preset name still gets its extension, so the result is the extension alone.
        EXPECT_EQ (model().getCurrentPresetFileName(), ".zvrp");
        // Nine are the parameter nodes of a fresh state; neither the writes nor the reads added a
        // child.
        EXPECT_EQ (state().getNumChildren(), 9);
    }

    TEST_F (ModelTest, AttachBindsParameterNodesAndPanelNodes)
    {
        addPanel();
        juce::Value output, orientation, unknown ("kept");
        model().attach (output, "OUTPUT", "value");
        model().attach (orientation, "ORIENTATION", "value");
        // No node has this id, so the value is left unbound and keeps its content.
        model().attach (unknown, "NOTHING", "value");

        EXPECT_NEAR ((double) output.getValue(), 0.0, 1.0e-9);
        EXPECT_EQ (orientation.getValue().toString(), "LANDSCAPE");
        EXPECT_EQ (unknown.getValue().toString(), "kept");

        // A write through the bound value is in the tree at once, so no message loop is needed
        // before reading it back.
        orientation = "PORTRAIT";
        EXPECT_EQ (model().getOrientation(), "PORTRAIT");

        // The node exists but lacks this property. Attaching then works the other way round and
        // stores the value's own content in the node.
        juce::Value created ("made");
        model().attach (created, "ORIENTATION", "extra");
        EXPECT_EQ (node ("ORIENTATION")["extra"].toString(), "made");
    }

    TEST_F (ModelTest, PresetFileNameIsOnlyEverAPlainName)
    {
        addPanel();
        EXPECT_EQ (model().getCurrentPresetFileName(), "INIT.zvrp");
        // A name with a path separator gives an empty file name; it is not shortened to its last
        // part, such as escape.zvrp.
        node ("PRESET").setProperty ("value", "../../escape", nullptr);
        EXPECT_EQ (model().getCurrentPresetFileName(), "");
        node ("PRESET").setProperty ("value", "dir/name", nullptr);
        EXPECT_EQ (model().getCurrentPresetFileName(), "");
    }
} // namespace varo::test

namespace varo::test
{
    // Hosts may build and destroy a processor on a thread of their own while the message thread runs.
    TEST_F (ModelTest, BuiltAndDestroyedOffTheMessageThread)
    {
        // Written by the worker and read by the test's thread, so it has to be atomic.
        std::atomic<bool> done { false };
        std::thread worker ([&done] {
            {
                ModelProcessor other;
                // One processor removes its listener before it is destroyed, the next leaves that
                // to its destructor, so both ways of ending run on the worker.
                other.model.removeListener();
            }
            {
                ModelProcessor another;
            }
            // Set after both scopes have closed, so the loop below keeps dispatching until the
            // destructors are done too.
            done = true;
        });

        // Joining at once would block the message thread, and the worker could then wait for ever
        // on work that it hands to that thread.
        while (! done)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        worker.join();
        // The fixture's own processor lived through all this and must still have its nine
        // parameter nodes.
        EXPECT_EQ (processor->model.state.getNumChildren(), 9);
    }
} // namespace varo::test
