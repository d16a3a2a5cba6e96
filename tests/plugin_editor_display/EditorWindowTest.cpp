// The editor in a top-level window, as a host shows it: these run under the virtual display.
#include <MenuOnScreen.h>
#include <PluginEditor.h>
#include <ProcessorInTemporaryHome.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace varo::test
{
    namespace
    {
        // JUCE delivers triggered clicks, asynchronous updates and timer ticks through the message
        // loop, and nothing runs that loop while a test body executes. Checks that depend on such
        // work therefore come after a pump, 80 ms long unless told otherwise.
        void pump (int milliseconds = 80) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }

        /** Pumps the message loop until the condition holds or about two seconds have passed. */
        bool waitUntil (const std::function<bool()>& condition)
        {
            for (int attempt = 0; attempt < 200; ++attempt)
            {
                if (condition())
                    return true;
                pump (10);
            }
            // One last check after the final pump, since that pump may be the one that makes the
            // condition true. The caller gets false on a timeout, and no test failure is recorded
            // here.
            return condition();
        }

        struct Size
        {
            int width, height;
        };

        // The editor's sizes on the 1920 x 1080 virtual screen of scripts/test: the layout's larger side
        // (1560) fits 0.8 of the screen's smaller side, s = 0.8 x 1080 / 1560 x (1 - 0.1 x (5 - k)), and
        // the size is the layout scaled by s with both bars added. Index: UI-scale code - 1.
        constexpr Size landscapeAt24[] { { 518, 198 }, { 605, 222 }, { 691, 247 }, { 778, 272 }, { 864, 297 } };
        // In portrait the long side becomes the height, so the bars add to the larger number. At
        // code 5, s = 0.8 x 1080 / 1560 = 0.554, which turns 1560 into 864, and two bars of 24
        // give 912. The width of 249 has no bar in it, whereas in landscape the bars add to the
        // smaller number.
        constexpr Size portraitAt24[] { { 150, 566 }, { 174, 653 }, { 199, 739 }, { 224, 826 }, { 249, 912 } };
        constexpr int virtualScreenWidth = 1920, virtualScreenHeight = 1080;

        // Each test starts with an open, focused editor and may delete it and call openEditor()
        // again. The processor and the recording services come from the base fixture, so the same
        // instance outlives the editors made here.
        class EditorWindowTest : public ProcessorInTemporaryHome
        {
        protected:
            void SetUp() override
            {
                ProcessorInTemporaryHome::SetUp();
                // Set before openEditor(), so the editor's creation and first layout already run
                // with the flag on.
                services.usesRealDisplay = true;

                openEditor();
            }

            void TearDown() override
            {
                // Menus go first, while the editor they were opened from still exists. The editor
                // must then be deleted before the base fixture takes the processor down, because a
                // JUCE processor expects its editor to be gone by then. The pump in between
                // delivers messages that the closing windows left behind.
                juce::PopupMenu::dismissAllActiveMenus();
                editor.reset();
                pump();
                ProcessorInTemporaryHome::TearDown();
            }

            void openEditor()
            {
                // createEditor() hands over ownership. An editor of another type makes the cast
                // null, which the next check reports. The argument is evaluated before reset()
                // deletes the old editor, so the tests that reopen clear the pointer first and
                // never have two editors at once.
                editor.reset (dynamic_cast<VaroAudioProcessorEditor*> (processor->createEditor()));
                ASSERT_NE (editor, nullptr);
                ASSERT_TRUE (editor->isBuilt());
                // Gives the editor a native window of its own, which makes it the top-level
                // component that clickAt() searches and gives expectSize() a peer to measure.
                editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
                editor->setVisible (true);

                // Without a window manager nothing has the focus, and an open menu closes itself unless
                // the pointer is over it; the window takes the focus as a user's click would give it.
                editor->setWantsKeyboardFocus (true);
                editor->toFront (true);
                pump();
                editor->grabKeyboardFocus();
                pump();
            }

            /** Whether the screen is the one whose editor sizes the tables hold. */
            bool isOnTheVirtualScreen() const
            {
                // The qualified Services:: call runs the base class's own version even where the
                // fixture's services type overrides it, so the answer describes the actual
                // display.
                const auto area = static_cast<const zeltra::Platform::Services&> (services).Services::getPrimaryDisplayUserArea();
                // The match is exact. With no display, another resolution or a desktop panel that
                // takes part of the area, this is false and the tests that compare table sizes
                // skip themselves.
                return area.has_value() && area->getWidth() == virtualScreenWidth && area->getHeight() == virtualScreenHeight;
            }

            zeltra::Model& model() { return processor->getModel(); }
            juce::String stateValue (const juce::String& id) { return zeltra::ValueTree::getChildWithID (model().state, id)["value"].toString(); }
            // Writes straight into the live state tree, with no undo manager. ValueTree tells its
            // listeners only when the value differs from the old one, so setting the same text
            // again triggers nothing.
            void setStateValue (const juce::String& id, const juce::String& value) { zeltra::ValueTree::getChildWithID (model().state, id).setProperty ("value", value, nullptr); }
            juce::File userPresets() { return model().getParameterManager().getUserPresetsDirectory(); }

            /** Clicks whatever button the part's window (the editor or a dialog) shows at the part's centre. */
            void clickAt (juce::Component& part)
            {
                // The part may sit in a dialog, which is a top-level window apart from the editor,
                // so the search starts from the window that holds the part.
                auto* window = part.getTopLevelComponent();
                const auto centre = window->getLocalPoint (&part, part.getLocalBounds().getCentre());
                // Hit-testing from the window finds the component a mouse would reach. A control
                // that is hidden, or whose centre is covered by something else, is therefore not
                // clicked by way of its pointer.
                auto* hit = window->getComponentAt (centre);
                ASSERT_NE (hit, nullptr);
                // The hit is the deepest component at that point and can be a child drawn inside
                // the button, in which case the nearest enclosing button is taken.
                auto* button = dynamic_cast<juce::Button*> (hit);
                if (button == nullptr)
                    button = hit->findParentComponentOfClass<juce::Button>();
                ASSERT_NE (button, nullptr) << "no button at " << centre.toString();
                // triggerClick() only posts the click; the pump after it is what makes the
                // button's handler run before this method returns.
                button->triggerClick();
                pump();
            }

            // The member hides the free function of the same name, so the full qualification is
            // needed; without it the call would look up this member again.
            juce::Component* findOtherWindow() const { return varo::test::findOtherWindow (editor.get()); }
            juce::Component* waitForOtherWindow() const { return varo::test::waitForOtherWindow (editor.get()); }

            /** Clicks the control and returns the menu window it opens. A menu whose window has not the
                focus closes at its next tick, and on a busy machine the focus can be elsewhere for a moment:
                the window takes it again before each click, and the click is repeated a few times. */
            juce::Component* openMenuOf (juce::Component& control)
            {
                for (int attempt = 0; attempt < 5; ++attempt)
                {
                    editor->toFront (true);
                    editor->grabKeyboardFocus();
                    pump();
                    clickAt (control);
                    if (auto* menu = waitForOtherWindow())
                        return menu;
                }
                // Five clicks without a menu end in null, so callers must check the result before
                // using it.
                return nullptr;
            }

            /** Opens the menu of the control and chooses the item that many steps down. The keys go in at
                once, with no message loop in between. */
            void chooseFromMenu (juce::Component& control, int stepsDown)
            {
                // Steps count the items that the Down key stops at, starting from nothing
                // highlighted: 1 is the first selectable item, and headers and separators do not
                // count.
                auto* menu = openMenuOf (control);
                ASSERT_NE (menu, nullptr) << "the click opens the menu";
                // The keys go directly to the menu component, so the system's keyboard focus plays
                // no part. A turn of the message loop between them could let the menu close itself
                // and leave this pointer dangling.
                for (int i = 0; i < stepsDown; ++i)
                    menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
                menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
                // The menu window has to be gone before the next click, or it would be mistaken
                // for a newly opened one. The pump that follows lets the chosen item's action run,
                // as menu results arrive asynchronously.
                ASSERT_TRUE (waitUntil ([this] { return findOtherWindow() == nullptr; }));
                pump();
            }

            juce::Component& control (size_t bar, const juce::String& id)
            {
                auto* found = editor->findPanelControl (bar, id);
                // A method that returns a reference can neither return null nor use the ASSERT
                // macros, which need a void function. GoogleTest catches the exception and fails
                // the test with the missing id as the message.
                if (found == nullptr)
                    throw std::runtime_error (id.toStdString());
                return *found;
            }

            // One pixel of tolerance absorbs rounding of the scaled layout. The peer is measured
            // as well as the component, which shows that the native window followed the editor's
            // new size.
            void expectSize (Size expected)
            {
                EXPECT_NEAR (editor->getWidth(), expected.width, 1);
                EXPECT_NEAR (editor->getHeight(), expected.height, 1);
                ASSERT_NE (editor->getPeer(), nullptr);
                EXPECT_NEAR (editor->getPeer()->getBounds().getWidth(), expected.width, 1);
                EXPECT_NEAR (editor->getPeer()->getBounds().getHeight(), expected.height, 1);
            }

            /** Every file under the temporary root with its size and modification time. */
            std::map<juce::String, juce::String> filesUnderRoot() const
            {
                // Maps the full path to a stamp such as "120@1700000000000", size then
                // milliseconds. Comparing two of these maps shows new and rewritten files, even
                // where a rewrite kept the length. Hidden files are left out.
                std::map<juce::String, juce::String> files;
                for (const auto& entry : juce::RangedDirectoryIterator (root, true, "*", juce::File::findFiles | juce::File::ignoreHiddenFiles, juce::File::FollowSymlinks::noCycles))
                    files[entry.getFile().getFullPathName()] = juce::String (entry.getFileSize()) + "@" + juce::String (entry.getModificationTime().toMilliseconds());
                return files;
            }

            std::unique_ptr<VaroAudioProcessorEditor> editor;
        };

        TEST_F (EditorWindowTest, SizesFollowScaleOrientationAndPanelHeightOnTheVirtualScreen)
        {
            if (! isOnTheVirtualScreen())
                GTEST_SKIP() << "the sizes are those of the " << virtualScreenWidth << " x " << virtualScreenHeight << " virtual screen that scripts/test starts";
            auto& parameters = model().getParameterManager();
            for (const auto* orientation : { "LANDSCAPE", "PORTRAIT" })
            {
                // The map pairs a numeric code with the name stored in the state. The codes have
                // to run from 1 to 5, since code - 1 indexes the size tables.
                for (const auto& [code, scale] : zeltra::Map::UIscale::instance().map)
                {
                    // 24 is the bar height the tables are made for; 32 checks that the bars grow
                    // by a fixed amount, independent of the UI scale.
                    for (const auto panelHeight : { 24, 32 })
                    {
                        SCOPED_TRACE (juce::String (orientation) + " " + scale + " " + juce::String (panelHeight));
                        ASSERT_TRUE (parameters.setSetting ("PANEL_HEIGHT", juce::String (panelHeight)).wasOk());
                        setStateValue ("ORIENTATION", orientation);
                        setStateValue ("UI_SCALE", scale);
                        pump();
                        // Between the passes for 24 and 32 the orientation and scale keep their
                        // values, so the state sends no change. The direct call makes sure a
                        // layout with the new panel height has run before the size is read.
                        editor->resized();
                        pump();

                        const auto atDefault = (juce::String (orientation) == "LANDSCAPE" ? landscapeAt24 : portraitAt24)[code - 1];
                        // Both bars grow, hence the factor of two: landscape at code 3 is 247 high
                        // with bars of 24 and 247 + 2 x 8 = 263 with bars of 32. The width stays
                        // at 691.
                        expectSize ({ atDefault.width, atDefault.height + 2 * (panelHeight - 24) });

                        // The view starts just below the top bar, whatever the scale.
                        auto* view = editor->getView();
                        ASSERT_NE (view, nullptr);
                        // getLocalArea() converts through any transform on the view, so the result
                        // is in the editor's own pixels and can be compared with the bar height.
                        EXPECT_NEAR (editor->getLocalArea (view, view->getLocalBounds()).getY(), panelHeight, 1);
                    }
                }
            }
        }

        // A host state carries the desktop scale of the host that saved it: a broken number, or the 2.0 of
        // a 200 % screen. Restored with the editor open, the running scale stays, and so does the size.
        TEST_F (EditorWindowTest, RestoredDesktopScalesLeaveTheRunningOneAndTheSize)
        {
            if (! isOnTheVirtualScreen())
                GTEST_SKIP() << "the sizes are those of the " << virtualScreenWidth << " x " << virtualScreenHeight << " virtual screen that scripts/test starts";
            const auto medium = landscapeAt24[2];
            // Confirms the starting size first, so a difference inside the loop can be put down to
            // the restored value.
            expectSize (medium);

            juce::MemoryBlock fresh;
            processor->getStateInformation (fresh);
            const auto infinity = std::numeric_limits<double>::infinity();
            // The list covers numbers far too small and far too large, a plausible 2.0, zero, a
            // negative, infinity, not-a-number and text. For all of them the expected outcome is
            // the same: the scale stays 1.0.
            for (const juce::var restored : { juce::var (0.1), juce::var (0.01), juce::var (0.001), juce::var (1.0e-6), juce::var (1.0e-30), juce::var (1000.0), juce::var (2.0), juce::var (0.0), juce::var (-1.0), juce::var (infinity), juce::var (std::numeric_limits<double>::quiet_NaN()), juce::var ("big") })
            {
                SCOPED_TRACE (restored.toString());
                // Parsed from the saved bytes on each pass because ValueTree objects share their
                // data when copied; an edit to a copy would carry over into the next pass.
                auto tree = juce::ValueTree::readFromData (fresh.getData(), fresh.getSize());
                zeltra::ValueTree::getChildWithID (tree, "UI_SCALE").setProperty ("desktop", restored, nullptr);

                juce::MemoryBlock state;
                {
                    // The inner scope matters: the stream trims the block to the written length
                    // when it is destroyed, so state.getSize() is right only after the closing
                    // brace.
                    juce::MemoryOutputStream stream (state, false);
                    tree.writeToStream (stream);
                }
                processor->setStateInformation (state.getData(), (int) state.getSize());
                pump();

                EXPECT_FLOAT_EQ (model().getDesktopScale(), 1.0f);
                expectSize (medium);
            }
        }

        // The host's own scale survives a restore; a number no host gives counts as 1.0; and at any scale the
        // editor, shown scaled by it, stays within the screen's usable area.
        TEST_F (EditorWindowTest, TheRunningHostScaleSurvivesARestoreAndTheEditorStaysOnTheScreen)
        {
            if (! isOnTheVirtualScreen())
                GTEST_SKIP() << "the sizes are those of the " << virtualScreenWidth << " x " << virtualScreenHeight << " virtual screen that scripts/test starts";
            juce::MemoryBlock atOne;
            // Saved while the scale is 1.0, so restoring it at 1.5 would pull the scale back if
            // the stored number were taken over.
            processor->getStateInformation (atOne);

            editor->setScaleFactor (1.5f);
            processor->setStateInformation (atOne.getData(), (int) atOne.getSize());
            pump();
            EXPECT_FLOAT_EQ (model().getDesktopScale(), 1.5f);
            // Returns to 1.0 before the next part, which starts from the unscaled MEDIUM size.
            editor->setScaleFactor (1.0f);
            pump();

            model().setDesktopScale (1000.0f);
            editor->resized();
            EXPECT_FLOAT_EQ (model().getDesktopScale(), 1.0f);
            expectSize (landscapeAt24[2]);

            // The tallest layout at the largest host scale: its bars alone, five times over, would push the
            // scaled drawing off the screen.
            setStateValue ("ORIENTATION", "PORTRAIT");
            setStateValue ("UI_SCALE", "HUGE");
            // Portrait at HUGE is 912 high unscaled, and twice that, 1824, no longer fits 1080.
            // The editor must shrink instead: at 2.0 it may be at most 540 high, at 5.0 at most
            // 216. The lower bound of 100 rules out meeting the limit by collapsing.
            for (const auto hostScale : { 1.0f, 2.0f, 3.5f, 5.0f })
            {
                SCOPED_TRACE (hostScale);
                model().setDesktopScale (hostScale);
                editor->resized();
                pump();
                EXPECT_GT (editor->getHeight(), 100);
                EXPECT_LE ((float) editor->getWidth() * hostScale, (float) virtualScreenWidth);
                EXPECT_LE ((float) editor->getHeight() * hostScale, (float) virtualScreenHeight);
            }
        }

        TEST_F (EditorWindowTest, ClicksOnTheBarsChangeStateAndSize)
        {
            if (! isOnTheVirtualScreen())
                GTEST_SKIP() << "the sizes are those of the " << virtualScreenWidth << " x " << virtualScreenHeight << " virtual screen that scripts/test starts";
            expectSize (landscapeAt24[2]);
            // A cast to a reference throws std::bad_cast when the control has another type, which
            // ends the test here and not at a later use.
            auto& pages = dynamic_cast<zeltra::PageSelector&> (control (1, "PAGE"));
            auto& scale = dynamic_cast<zeltra::Button::Options&> (control (1, "UI_SCALE"));

            struct Step
            {
                const char* what;
                std::function<void()> act;
                const char* stateID;
                const char* expected;
                Size size;
            };
            // The order counts, as each step starts from the state the one before it left. The
            // orientation and appearance buttons toggle, so a second click undoes the first, and
            // the later landscape sizes hold only because the second step turned the editor back.
            // The lambdas refer to locals of this test and must not outlive it.
            const std::vector<Step> steps {
                { "orientation to portrait", [&] { clickAt (control (0, "ORIENTATION")); }, "ORIENTATION", "PORTRAIT", portraitAt24[2] },
                { "orientation back", [&] { clickAt (control (0, "ORIENTATION")); }, "ORIENTATION", "LANDSCAPE", landscapeAt24[2] },
                { "dark appearance", [&] { clickAt (control (0, "APPEARANCE")); }, "APPEARANCE", "DARK", landscapeAt24[2] },
                { "light appearance", [&] { clickAt (control (0, "APPEARANCE")); }, "APPEARANCE", "LIGHT", landscapeAt24[2] },
                { "page B", [&] { clickAt (pages.getButton (1)); }, "PAGE", "B", landscapeAt24[2] },
                { "page A", [&] { clickAt (pages.getButton (0)); }, "PAGE", "A", landscapeAt24[2] },
                // The menu: a header, a separator, then MINI to HUGE; nothing is highlighted at first.
                { "scale HUGE from the menu", [&] { chooseFromMenu (scale, 5); }, "UI_SCALE", "HUGE", landscapeAt24[4] },
                { "scale MINI from the menu", [&] { chooseFromMenu (scale, 1); }, "UI_SCALE", "MINI", landscapeAt24[0] },
            };

            for (const auto& step : steps)
            {
                SCOPED_TRACE (step.what);
                step.act();
                // The result can be ignored because the next line checks the same value and prints
                // it on failure. The size is read after a further pump, since the window may
                // follow the state change a little later.
                waitUntil ([&] { return stateValue (step.stateID) == step.expected; });
                EXPECT_EQ (stateValue (step.stateID), step.expected);
                pump();
                expectSize (step.size);
            }
        }

        TEST_F (EditorWindowTest, BothDialogsOpenAndCloseAndTheAboutBoxAnimatesOnlyWhileOpen)
        {
            // Collects the animations afresh on each call from the about box's direct children.
            const auto animations = [this] {
                std::vector<zeltra::Animation::Common*> found;
                for (auto* child : editor->getAboutBox()->getChildren())
                    if (auto* animation = dynamic_cast<zeltra::Animation::Common*> (child))
                        found.push_back (animation);
                return found;
            };
            // Without at least one animation the timer loops below would run zero times and pass
            // without checking anything.
            ASSERT_FALSE (animations().empty());

            for (const auto* id : { "SETTINGS", "aboutBox" })
            {
                SCOPED_TRACE (id);
                auto& dialog = dynamic_cast<zeltra::Button::Dialog&> (control (0, id));
                const auto about = juce::String (id) == "aboutBox";

                // The second round shows that closing leaves the dialog in a state from which it
                // opens again.
                for (int opening = 0; opening < 2; ++opening)
                {
                    clickAt (*dialog.button);
                    ASSERT_TRUE (dialog.isOpen());
                    EXPECT_TRUE (waitUntil ([&] { return dialog.window != nullptr && dialog.window->isShowing(); }));
                    EXPECT_TRUE (dialog.content.isShowing());
                    // The wait above is a non-fatal check, so the pointer is tested again before
                    // it is dereferenced.
                    ASSERT_NE (dialog.window, nullptr);
                    EXPECT_EQ (dialog.window->getName(), about ? "Varo" : "SETTINGS") << "the native title bar's text";
                    if (about)
                    {
                        for (auto* animation : animations())
                            EXPECT_TRUE (animation->isTimerRunning());
                    }

                    // Takes the path of the title bar's close button. Closing finishes
                    // asynchronously and the window may go with it, so the checks afterwards ask
                    // the dialog and its content, not the window.
                    dialog.window->closeButtonPressed();
                    EXPECT_TRUE (waitUntil ([&] { return ! dialog.isOpen(); }));
                    EXPECT_FALSE (dialog.content.isShowing());
                    if (about)
                    {
                        for (auto* animation : animations())
                            EXPECT_FALSE (animation->isTimerRunning());
                    }
                }
            }
            EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
        }

        TEST_F (EditorWindowTest, ThePanelHeightStepperInTheSettingsDialogGrowsTheWindow)
        {
            auto& dialog = dynamic_cast<zeltra::Button::Dialog&> (control (0, "SETTINGS"));
            clickAt (*dialog.button);
            ASSERT_TRUE (waitUntil ([&] { return dialog.window != nullptr && dialog.window->isShowing(); }));

            // The panel-height stepper is expected to be the first control on the page. at()
            // throws if the page has none, and a first control of another type gives null.
            auto* stepper = dynamic_cast<zeltra::SliderIncDec*> (editor->getSettingsPage()->controls.at (0).get());
            ASSERT_NE (stepper, nullptr);
            ASSERT_EQ (stepper->slider->getValue(), 24.0);
            const auto before = editor->getBounds();
            auto* view = editor->getView();
            const auto viewTop = editor->getLocalArea (view, view->getLocalBounds()).getY();

            // Each click adds 1, taking 24 to 32. The button lies in the dialog's window, which
            // clickAt() finds by itself.
            for (int click = 0; click < 8; ++click)
                clickAt (*stepper->getIncrementButton());
            // Two bars, 8 pixels taller each, make 16.
            EXPECT_TRUE (waitUntil ([&] { return editor->getHeight() == before.getHeight() + 16; }));

            EXPECT_EQ (stepper->slider->getValue(), 32.0);
            EXPECT_EQ (model().getParameterManager().getPanelHeight(), 32);
            EXPECT_EQ (editor->getWidth(), before.getWidth());
            EXPECT_EQ (editor->getHeight(), before.getHeight() + 16);
            // Just one of the two bars lies above the view, so its top moves by 8 and not by 16.
            EXPECT_NEAR (editor->getLocalArea (view, view->getLocalBounds()).getY(), viewTop + 8, 1);

            dialog.window->closeButtonPressed();
            EXPECT_TRUE (waitUntil ([&] { return ! dialog.isOpen(); }));
        }

        TEST_F (EditorWindowTest, DeletedWithADialogOpen)
        {
            for (const auto* id : { "SETTINGS", "aboutBox" })
            {
                SCOPED_TRACE (id);
                auto& dialog = dynamic_cast<zeltra::Button::Dialog&> (control (0, id));
                clickAt (*dialog.button);
                ASSERT_TRUE (dialog.isOpen());
                if (juce::String (id) == "SETTINGS")
                {
                    // A modal window keeps input from the other components, so the first dialog's
                    // modal state ends before the second is opened. The about box gets no such
                    // call and is still open when the editor is deleted.
                    dialog.window->exitModalState (0);
                    pump();
                }
            }

            editor.reset();
            // The longer pump gives asynchronous clean-up time to run after the deletion; a
            // callback that still reached for the editor would show up here.
            pump (200);
            EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);

            // The instance opens a fresh editor afterwards.
            openEditor();
        }

        TEST_F (EditorWindowTest, DeletedWithAMenuOpen)
        {
            for (const auto& [bar, id] : std::vector<std::pair<size_t, const char*>> { { 0, "presetMenu" }, { 1, "UI_SCALE" } })
            {
                SCOPED_TRACE (id);
                ASSERT_NE (openMenuOf (control (bar, id)), nullptr) << "the click opens the menu";

                // Deletes the editor while its menu is open, so a choice made afterwards has no
                // editor left to act on.
                editor.reset();
                pump (200);

                // A menu still on screen answers nowhere.
                if (auto* menu = findOtherWindow())
                {
                    // Down and Return choose the first item. In the preset menu that is Save
                    // Preset, which with a live editor brings up a message box; the empty
                    // recordings checked below show that the choice had no such effect.
                    menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
                    menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
                }
                juce::PopupMenu::dismissAllActiveMenus();
                pump (200);
                EXPECT_EQ (findOtherWindow(), nullptr);
                EXPECT_TRUE (services.choosers.empty());
                EXPECT_TRUE (services.messageBoxes.empty());

                // The next pass looks up its control in a live editor, so a new one is needed
                // before the loop goes on.
                openEditor();
            }
        }

        TEST_F (EditorWindowTest, ThePresetMenusFiveActionsReachTheSeamAndWriteOnlyPresets)
        {
            auto& menu = control (0, "presetMenu");
            auto& selector = dynamic_cast<zeltra::PresetSelector&> (control (0, "PRESET"));
            const auto settingsFile = model().getParameterManager().getUserSettings();
            // Taken before the first action, as the comparison at the end can only see what
            // changes after this point.
            const auto before = filesUnderRoot();

            // Save Preset: INIT exists, so it asks first; YES rewrites it and reports it.
            const auto init = model().getCurrentPresetFile();
            ASSERT_TRUE (init.existsAsFile());
            // Replaces the preset with a stub that has no PARAM in it. Finding PARAM after the YES
            // answer then proves that the file was really written again.
            ASSERT_TRUE (init.replaceWithText ("<VARO/>"));
            chooseFromMenu (menu, 1);
            ASSERT_EQ (services.messageBoxes.size(), 1u);
            EXPECT_EQ (services.messageBoxes[0].options.getTitle(), "Preset INIT already exists.");
            EXPECT_EQ (services.messageBoxes[0].options.getIconType(), juce::MessageBoxIconType::QuestionIcon);
            ASSERT_TRUE (services.answerMessageBox (zeltra::MessageBox::yesButton));
            EXPECT_TRUE (init.loadFileAsString().contains ("PARAM"));
            ASSERT_EQ (services.messageBoxes.size(), 2u);
            EXPECT_EQ (services.messageBoxes[1].options.getTitle(), "INIT");
            EXPECT_EQ (services.messageBoxes[1].options.getMessage(), "Saved!");
            EXPECT_EQ (services.messageBoxes[1].options.getAssociatedComponent(), editor.get());

            // Save Preset As...: the chooser starts in the user folder; a name without extension gets it.
            chooseFromMenu (menu, 2);
            ASSERT_EQ (services.choosers.size(), 1u);
            EXPECT_EQ (services.choosers[0].request.title, "Save preset as");
            EXPECT_EQ (services.choosers[0].request.start, userPresets());
            ASSERT_TRUE (services.answerChooser (userPresets().getChildFile ("Mine")));
            pump();
            EXPECT_TRUE (userPresets().getChildFile ("Mine.zvrp").existsAsFile());
            EXPECT_EQ (selector.getComboBox().getText(), "Mine");

            // Go to Preset Folder, User Manual (missing here), Visit Zeltra.
            chooseFromMenu (menu, 3);
            EXPECT_EQ (services.openedDocuments, juce::Array<juce::File> { userPresets() });

            chooseFromMenu (menu, 4);
            ASSERT_EQ (services.messageBoxes.size(), 3u);
            EXPECT_EQ (services.messageBoxes[2].options.getTitle(), "Varo");
            EXPECT_EQ (services.messageBoxes[2].options.getMessage(), "User Manual not found");
            // Still the one folder from the step before: a missing manual leads to a message and
            // opens nothing.
            EXPECT_EQ (services.openedDocuments.size(), 1);

            chooseFromMenu (menu, 5);
            EXPECT_EQ (services.openedURLs, juce::StringArray { juce::URL (zeltra::BuildSettings::homePage).toString (true) });

            // Only the two presets and the settings file were written.
            juce::StringArray written;
            // A file counts as written if its path is new or its stamp has changed. Deleted files
            // do not appear, because the loop goes over the files that exist now.
            for (const auto& [path, stamp] : filesUnderRoot())
                if (const auto found = before.find (path); found == before.end() || found->second != stamp)
                    written.add (juce::File (path).getRelativePathFrom (root));
            written.sort (false);
            for (const auto& path : written)
            {
                const juce::File file = root.getChildFile (path);
                EXPECT_TRUE (file == settingsFile || file.isAChildOf (userPresets()) || file.isAChildOf (model().getParameterManager().getDefaultPresetsDirectory()))
                    << "written outside the preset folders: " << path;
            }
            // Without this check an empty list would pass the loop above, even if nothing had been
            // saved.
            EXPECT_TRUE (written.contains (userPresets().getChildFile ("Mine.zvrp").getRelativePathFrom (root)));
        }

        TEST_F (EditorWindowTest, AScreenshotOfEachAppearance)
        {
            const auto folder = std::getenv ("VARO_SCREENSHOT_DIR") != nullptr ? juce::File (std::getenv ("VARO_SCREENSHOT_DIR"))
                                                                               : juce::File (VARO_TEST_BUILD_DIR).getChildFile ("screenshots");
            ASSERT_TRUE (folder.createDirectory().wasOk());

            std::map<juce::String, juce::Colour> corners;
            for (const auto* appearance : { "LIGHT", "DARK" })
            {
                SCOPED_TRACE (appearance);
                // The button toggles, so it is clicked only when the state differs; a click in the
                // wanted appearance would switch away from it.
                if (stateValue ("APPEARANCE") != appearance)
                    clickAt (control (0, "APPEARANCE"));
                ASSERT_EQ (stateValue ("APPEARANCE"), appearance);
                pump (200);

                // A scale of 1.0 makes one image pixel equal one editor pixel, which the width and
                // height checks below rely on.
                const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
                const auto file = folder.getChildFile ("editor-" + juce::String (appearance).toLowerCase() + ".png");
                // JUCE's FileOutputStream appends to an existing file, so a screenshot left by an
                // earlier run has to go first. The scope that follows closes the stream, so the
                // data is on disk before the image is read back.
                file.deleteFile();
                {
                    juce::FileOutputStream stream (file);
                    ASSERT_TRUE (stream.openedOk());
                    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, stream));
                }

                const auto read = juce::ImageFileFormat::loadFrom (file);
                ASSERT_TRUE (read.isValid());
                EXPECT_EQ (read.getWidth(), editor->getWidth());
                EXPECT_EQ (read.getHeight(), editor->getHeight());
                // Below the view, inside the bottom bar's left gap: the window background.
                corners[appearance] = read.getPixelAt (1, read.getHeight() - 1);
            }
            // Compares drawn pixels, not the state, so it shows that the switch reaches the
            // painted window background.
            EXPECT_NE (corners["LIGHT"], corners["DARK"]);
        }
    } // namespace
} // namespace varo::test
