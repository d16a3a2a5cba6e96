/*
 * Checks the plugin editor's size, look and panel controls on a processor that lives in a
 * temporary home. The tests open an editor through the fixture, change the state tree, the
 * settings file, a control or the host's saved state, and compare the outcome with fixed values.
 * The state tree belongs to the processor and outlives an editor, so closing and reopening shows
 * what was kept. Changes that travel by message need pump() before their result is read.
 */
#include <PluginEditor.h>
#include <ProcessorInTemporaryHome.h>

#include <gtest/gtest.h>

namespace varo::test
{
    namespace
    {
        class EditorTest : public ProcessorInTemporaryHome
        {
        protected:
            void TearDown() override
            {
                editor.reset();
                ProcessorInTemporaryHome::TearDown();
            }

            zeltra::Model& model() { return processor->getModel(); }

            VaroAudioProcessorEditor& open()
            {
                // createEditor() runs before reset() drops the old editor, so on a repeated call
                // both exist for a moment. Tests that need the old one gone first reset it
                // themselves.
                editor.reset (dynamic_cast<VaroAudioProcessorEditor*> (processor->createEditor()));
                if (editor == nullptr)
                    throw std::runtime_error ("no editor");
                return *editor;
            }

            // Looked up afresh on each call, because a host restore may put another tree in place
            // and a stored node would still belong to the old one.
            juce::ValueTree node (const juce::String& id) { return zeltra::ValueTree::getChildWithID (model().state, id); }

            // Also works before an editor has made the panel nodes: it then adds the node itself,
            // and an editor opened later finds it and keeps its value.
            void setNode (const juce::String& id, const juce::String& value)
            {
                auto existing = node (id);
                if (! existing.isValid())
                {
                    existing = juce::ValueTree ("PARAM");
                    existing.setProperty ("id", id, nullptr);
                    model().state.getOrCreateChildWithName ("PARAMETER", nullptr).appendChild (existing, nullptr);
                }
                existing.setProperty ("value", value, nullptr);
            }

            juce::File settingsFile() const { return processor->getModel().getParameterManager().getUserSettings(); }

            static void pump (int milliseconds = 50) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }

            // Allows one pixel either way, since sizes come from fractional scales, such as a
            // width of 998.4 at MEDIUM.
            static void expectSize (const juce::Component& c, int width, int height)
            {
                EXPECT_NEAR (c.getWidth(), width, 1);
                EXPECT_NEAR (c.getHeight(), height, 1);
            }

            std::unique_ptr<VaroAudioProcessorEditor> editor;
        };

        // Collects the panel IDs in tree order and compares them as a list, so a wrong order or a
        // duplicate fails as well as a missing node. The second half changes two nodes and
        // reopens, to show that defaults do not replace them.
        TEST_F (EditorTest, FreshStateGainsPanelNodesInOrderAndExistingNodesWin)
        {
            open();
            ASSERT_TRUE (editor->isBuilt());

            const auto parameters = model().state.getChildWithName ("PARAMETER");
            juce::StringArray panelIds;
            for (const auto& child : parameters)
                if (juce::StringArray { "APPEARANCE", "ORIENTATION", "PRESET", "PAGE", "UI_SCALE" }.contains (child["id"].toString()))
                    panelIds.add (child["id"].toString());
            EXPECT_EQ (panelIds, (juce::StringArray { "APPEARANCE", "ORIENTATION", "PRESET", "PAGE", "UI_SCALE" }));

            EXPECT_EQ (node ("APPEARANCE")["value"].toString(), "LIGHT");
            EXPECT_EQ (node ("ORIENTATION")["value"].toString(), "LANDSCAPE");
            EXPECT_EQ (node ("PRESET")["value"].toString(), "INIT");
            EXPECT_TRUE (node ("PRESET").hasProperty ("file"));
            EXPECT_TRUE (node ("PRESET").hasProperty ("isDirty"));
            EXPECT_EQ (node ("PAGE")["value"].toString(), "A");
            EXPECT_EQ (node ("UI_SCALE")["value"].toString(), "MEDIUM");
            EXPECT_TRUE (node ("UI_SCALE").hasProperty ("desktop"));

            // A second editor of the same instance finds the nodes and keeps what the first left there.
            node ("UI_SCALE").setProperty ("value", "LARGE", nullptr);
            node ("PAGE").setProperty ("value", "B", nullptr);
            const auto count = parameters.getNumChildren();
            open();
            ASSERT_TRUE (editor->isBuilt());
            EXPECT_EQ (parameters.getNumChildren(), count);
            EXPECT_EQ (node ("UI_SCALE")["value"].toString(), "LARGE");
            EXPECT_EQ (node ("PAGE")["value"].toString(), "B");
            // This is the LARGE landscape size, so the kept value is used for the layout and not
            // just stored.
            expectSize (*editor, 1123, 372);
        }

        TEST_F (EditorTest, SizeFollowsScaleAndOrientation)
        {
            // Without a display the scale steps are 0.48 to 0.8 of the drawing; both bars are 24 high.
            struct Case
            {
                const char* scale;
                int landscapeWidth, landscapeHeight, portraitWidth, portraitHeight;
            };
            // The rows follow from a drawing of 1560 by 450 plus 48 for the two bars. MEDIUM is
            // 0.64: 1560 * 0.64 = 998.4 wide and 450 * 0.64 + 48 = 336 high. Portrait swaps the
            // drawing's sides but not the bars: 288 wide and 998.4 + 48 = 1046.4 high.
            const Case cases[] = {
                { "MINI", 749, 264, 216, 797 },
                { "SMALL", 874, 300, 252, 922 },
                { "MEDIUM", 998, 336, 288, 1046 },
                { "LARGE", 1123, 372, 324, 1171 },
                { "HUGE", 1248, 408, 360, 1296 },
            };

            for (const auto& c : cases)
            {
                SCOPED_TRACE (c.scale);
                setNode ("UI_SCALE", c.scale);
                // The previous pass left PORTRAIT in the processor's state, so landscape has to be
                // set again.
                setNode ("ORIENTATION", "LANDSCAPE");
                open();
                ASSERT_TRUE (editor->isBuilt());
                expectSize (*editor, c.landscapeWidth, c.landscapeHeight);

                // The orientation toggle's change resizes the open editor.
                auto* orientation = dynamic_cast<zeltra::Component*> (editor->findPanelControl (0, "ORIENTATION"));
                ASSERT_NE (orientation, nullptr);
                // Listeners of a juce::Value are told by message, hence the pump before the new
                // size is checked.
                orientation->getValueObject() = "PORTRAIT";
                pump();
                expectSize (*editor, c.portraitWidth, c.portraitHeight);
            }
        }

        // Edits PANEL_HEIGHT on disk while the editor is open, then has it lay itself out through
        // resized() and through a host scale factor. Both must pick up the new height from the
        // file.
        TEST_F (EditorTest, PanelHeightAndHostScaleReachTheSize)
        {
            open();
            expectSize (*editor, 998, 336);

            auto settings = juce::parseXML (settingsFile());
            ASSERT_NE (settings, nullptr);
            // Points into the document that settings owns, so settings has to live until the
            // second edit below is done.
            auto* height = zeltra::XML::getChildByName (settings.get(), "PANEL_HEIGHT");
            ASSERT_NE (height, nullptr);
            height->setAttribute ("value", "32");
            ASSERT_TRUE (settings->writeTo (settingsFile()));

            editor->resized();
            expectSize (*editor, 998, 352);
            ASSERT_NE (editor->getView(), nullptr);
            // The view's position is in drawing units, before scaling: a bar of 32 at scale 0.64
            // puts it at 50.
            EXPECT_EQ (editor->getView()->getY(), juce::roundToInt (32 / 0.64f));

            height->setAttribute ("value", "24");
            ASSERT_TRUE (settings->writeTo (settingsFile()));
            editor->setScaleFactor (2.0f);
            EXPECT_FLOAT_EQ (model().getDesktopScale(), 2.0f);
            // The host's factor halves the drawing, 998.4 / 2 = 499.2 and 288 / 2 = 144, while the
            // bars stay 24 each: 144 + 48 = 192.
            expectSize (*editor, 499, 192);
        }

        // Makes the change through the stepper and never calls resized(), so the open editor has
        // to follow by itself: 288 of drawing plus two bars of 32 gives 352.
        TEST_F (EditorTest, PanelHeightOnTheSettingsPageResizesTheOpenEditor)
        {
            open();
            ASSERT_NE (editor->getSettingsPage(), nullptr);
            // Made when the settings dialog first shows the page.
            EXPECT_FALSE (editor->getSettingsPage()->hasRows());
            editor->getSettingsPage()->addRows();
            zeltra::SliderIncDec* stepper = nullptr;
            for (auto* child : editor->getSettingsPage()->getChildren())
                if (child->getComponentID() == "PANEL_HEIGHT")
                    stepper = dynamic_cast<zeltra::SliderIncDec*> (child);
            ASSERT_NE (stepper, nullptr);

            stepper->slider->setValue (32.0, juce::sendNotificationSync);
            pump();
            expectSize (*editor, 998, 352);
            EXPECT_EQ (editor->getView()->getY(), juce::roundToInt (32 / 0.64f));
        }

        // An opening that loaded the selected preset again would overwrite edits the user had made
        // since; this would catch it.
        TEST_F (EditorTest, OpeningKeepsTheLiveValuesOfTheSelectedPreset)
        {
            open();
            editor.reset();
            auto* parameter = processor->getParameters()[0];
            // Picks the far side of the range: a default of 0.7 gives 0.1, one of 0.2 gives 0.9.
            // The edit is at least 0.4 away from the default, so a reset to the default cannot
            // pass.
            const auto edited = parameter->getDefaultValue() > 0.5f ? 0.1f : 0.9f;
            parameter->setValueNotifyingHost (edited);

            open();
            pump (100);
            EXPECT_FLOAT_EQ (parameter->getValue(), edited);
            EXPECT_EQ (node ("PAGE")["value"].toString(), "A");
        }

        // Opens once on good settings, then swaps the file for broken text with no editor open.
        // From there neither a scale factor nor a layout call may change the size, and painting
        // must still work.
        TEST_F (EditorTest, UnreadableSettingsGiveAFixedSizeMessageAndKeepTheFile)
        {
            open();
            editor.reset();
            const juce::String garbage = "<not xml";
            ASSERT_TRUE (settingsFile().replaceWithText (garbage));

            open();
            EXPECT_FALSE (editor->isBuilt());
            expectSize (*editor, VaroAudioProcessorEditor::emptyWidth, VaroAudioProcessorEditor::emptyHeight);
            editor->setScaleFactor (2.0f);
            editor->resized();
            expectSize (*editor, VaroAudioProcessorEditor::emptyWidth, VaroAudioProcessorEditor::emptyHeight);

            juce::Image image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
            juce::Graphics g (image);
            EXPECT_NO_THROW (editor->paintEntireComponent (g, true));
            EXPECT_EQ (settingsFile().loadFileAsString(), garbage);
        }

        TEST_F (EditorTest, ForeignUiScaleInSettingsFallsBackToMedium)
        {
            open();
            editor.reset();
            auto settings = juce::parseXML (settingsFile());
            ASSERT_NE (settings, nullptr);
            // Differs from HUGE in letter case alone, yet has to give MEDIUM's width of 998 and
            // not the 1248 of HUGE.
            zeltra::XML::getChildByName (settings.get(), "UI_SCALE")->setAttribute ("value", "huge");
            ASSERT_TRUE (settings->writeTo (settingsFile()));
            // A node already in the state wins over the settings, so it is removed to make the
            // next editor take its scale from the file.
            node ("UI_SCALE").getParent().removeChild (node ("UI_SCALE"), nullptr);

            open();
            ASSERT_TRUE (editor->isBuilt());
            expectSize (*editor, 998, 336);
        }

        // The saved state comes from a second processor, whose editor is opened just to create the
        // panel nodes. The tested editor stays open during the restore and has to follow the new
        // tree.
        TEST_F (EditorTest, HostRestoreWhileOpenRebindsThePanel)
        {
            juce::MemoryBlock saved;
            {
                VaroAudioProcessor other;
                auto otherEditor = std::unique_ptr<juce::AudioProcessorEditor> (other.createEditor());
                auto otherNode = zeltra::ValueTree::getChildWithID (other.getModel().state, "ORIENTATION");
                otherNode.setProperty ("value", "PORTRAIT", nullptr);
                otherEditor.reset();
                other.getStateInformation (saved);
            }

            open();
            expectSize (*editor, 998, 336);
            processor->setStateInformation (saved.getData(), (int) saved.getSize());
            pump (100);
            expectSize (*editor, 288, 1046);

            // The toggle now writes into the restored tree, the one the host saves.
            auto* orientation = dynamic_cast<zeltra::Component*> (editor->findPanelControl (0, "ORIENTATION"));
            ASSERT_NE (orientation, nullptr);
            orientation->getValueObject() = "LANDSCAPE";
            pump();
            // node() looks in the current tree, so a toggle still bound to the old one would leave
            // PORTRAIT here.
            EXPECT_EQ (node ("ORIENTATION")["value"].toString(), "LANDSCAPE");
            expectSize (*editor, 998, 336);
        }

        // A restored state may hold any text as an option value. Each becomes one of its map's names once,
        // as the state is read (foreign names and other letter cases the default), so the layout, the look
        // and the toggles agree.
        TEST_F (EditorTest, ForeignOptionValuesInARestoredStateBecomeDefaultsThatLayoutLookAndTogglesShare)
        {
            open();
            ASSERT_TRUE (editor->isBuilt());
            const auto lightBackground = editor->findColour (juce::ResizableWindow::backgroundColourId);
            // Serves as a template: each case reads its own copy and changes one value, so the
            // cases do not add up.
            juce::MemoryBlock fresh;
            processor->getStateInformation (fresh);

            struct Case
            {
                const char* id;
                juce::var restored;
                const char* normalised;
            };
            // Names must match exactly, so "portrait" and "large" fall back. The fallback can
            // differ from the value in a fresh state: PAGE starts at A, yet an unknown page
            // becomes B.
            const Case cases[] {
                { "ORIENTATION", "SIDEWAYS", "LANDSCAPE" },
                { "ORIENTATION", "portrait", "LANDSCAPE" },
                { "ORIENTATION", "PORTRAIT", "PORTRAIT" },
                { "APPEARANCE", "dark", "LIGHT" },
                { "APPEARANCE", "DESKTOP", "LIGHT" }, // the desktop is light here
                { "APPEARANCE", "DARK", "DARK" },
                { "APPEARANCE", 2, "LIGHT" },
                { "UI_SCALE", "large", "MEDIUM" },
                { "UI_SCALE", "", "MEDIUM" },
                { "PAGE", "a", "B" },
                { "PAGE", "A", "A" },
            };

            for (const auto& c : cases)
            {
                SCOPED_TRACE (juce::String (c.id) + " " + c.restored.toString());
                auto tree = juce::ValueTree::readFromData (fresh.getData(), fresh.getSize());
                zeltra::ValueTree::getChildWithID (tree, c.id).setProperty ("value", c.restored, nullptr);
                juce::MemoryBlock state;
                {
                    // The inner scope ends the stream before the block is used, because a
                    // MemoryOutputStream trims its block to the written size only when flushed or
                    // destroyed.
                    juce::MemoryOutputStream stream (state, false);
                    tree.writeToStream (stream);
                }
                processor->setStateInformation (state.getData(), (int) state.getSize());
                pump (100);

                EXPECT_EQ (node (c.id)["value"].toString(), c.normalised);

                const auto portrait = juce::String (c.normalised) == "PORTRAIT";
                expectSize (*editor, portrait ? 288 : 998, portrait ? 1046 : 336);

                auto* orientation = dynamic_cast<zeltra::Button::ToggleValue*> (editor->findPanelControl (0, "ORIENTATION"));
                auto* appearance = dynamic_cast<zeltra::Button::ToggleValue*> (editor->findPanelControl (0, "APPEARANCE"));
                ASSERT_NE (orientation, nullptr);
                ASSERT_NE (appearance, nullptr);
                EXPECT_EQ (orientation->getButton().getToggleState(), portrait);

                const auto dark = juce::String (c.normalised) == "DARK";
                EXPECT_EQ (appearance->getButton().getToggleState(), dark);
                // Toggle and colours are held to the same flag: the background differs from the
                // light one exactly when the value became DARK.
                EXPECT_EQ (editor->findColour (juce::ResizableWindow::backgroundColourId) != lightBackground, dark);
            }
        }

        // First shows that menu and editor share one chooser, then closes the editor while that
        // chooser still waits for an answer.
        TEST_F (EditorTest, SaveAsGoesThroughTheEditorsChooserWhichDiesWithTheEditor)
        {
            open();
            auto* menu = dynamic_cast<zeltra::Button::PresetMenu*> (editor->findPanelControl (0, "presetMenu"));
            ASSERT_NE (menu, nullptr);
            EXPECT_EQ (&menu->fileChooser, &editor->getFileChooser());
            EXPECT_EQ (editor->getFileChooser().owner, editor.get());

            menu->action (0) (2); // Save Preset As...
            ASSERT_EQ (services.choosers.size(), 1u);
            EXPECT_TRUE (editor->getFileChooser().isPending());

            // The answer of a chooser left open when the editor closed writes nothing.
            const auto late = model().getParameterManager().getUserPresetsDirectory().getChildFile ("Late.zvrp");
            // Destroys the panel controls too, so menu must not be used from here on.
            editor.reset();
            services.answerChooser (late);
            // Gives a write that comes by message the time to happen, so the check below would see
            // it.
            pump();
            EXPECT_FALSE (late.exists());
        }
    } // namespace
} // namespace varo::test
