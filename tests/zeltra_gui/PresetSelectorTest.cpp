/*
 * Exercises a preset selector against the state of a real processor, with preset files written to
 * disk by the tests themselves. A test typically writes files, builds the widgets with
 * openEditor(), picks an item by its file through choose(), then compares parameter values, page
 * values, the PRESET node and the combo box. Parameters change at once, but the tree is written
 * later and some widget work arrives as messages, so flushParameters() and pump() have to run
 * before a step that depends on either. Calling openEditor() twice over the same processor stands
 * for a user closing and reopening the window.
 */
#include <PluginProcessor.h>
#include <ProductParameters.h>
#include <TemporaryHome.h>
#include <zeltra_gui/zeltra_gui.h>

namespace
{
    // The raw XML strings further down spell this ID out again, so a change here has to be made
    // there too.
    constexpr auto tilt = "EQUALISER_TILT";

    // The assertions return from this helper alone, not from the calling test, so a failed write
    // is reported and the test still runs on.
    void writePreset (const juce::File& file, float tiltValue)
    {
        juce::XmlElement root ("VARO");
        auto* param = root.createNewChildElement ("PARAM");
        param->setAttribute ("id", tilt);
        param->setAttribute ("value", tiltValue);
        // The target folder may not exist yet, for instance factory "Bass" for "Bass/Deep.zvrp",
        // and writing the XML needs it in place.
        ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE (root.writeTo (file));
    }

    /** A top bar holding the preset selector and the page selector, bound to a processor's state as the
        editor's panels bind them. Closing and opening it again is what reopening the editor does. */
    class PresetSelectorTest : public varo::test::TemporaryHome
    {
    protected:
        void SetUp() override
        {
            // The base set-up comes before the processor and its two preset folders are created;
            // TearDown() undoes the steps in the reverse order.
            TemporaryHome::SetUp();
            processor = std::make_unique<VaroAudioProcessor>();
            factory = manager().getFactoryDefaultPresetsDirectory ("All");
            user = manager().getUserPresetsDirectory();
        }

        void TearDown() override
        {
            // The widgets are built on the processor's model, so they have to go before the
            // processor does.
            closeEditor();
            processor.reset();
            TemporaryHome::TearDown();
        }

        void openEditor()
        {
            // Dropping the previous widgets first lets a second call act as a reopening, while the
            // processor and its state live on.
            closeEditor();
            rows.add (std::make_unique<zeltra::Owner<juce::Component>>());
            // Up comes first, so getButton (0) is the one that steps to the previous item.
            auto made = std::make_unique<zeltra::PresetSelector> (model(), manager().getDefaultPreset(), juce::Colours::red, std::initializer_list<std::unique_ptr<juce::Button>> { std::make_unique<zeltra::Buttons::Up>(), std::make_unique<zeltra::Buttons::Down>() });
            // The raw pointer has to be taken before the move, which leaves made empty. From then
            // on rows[0] owns the selector.
            selector = made.get();
            rows[0].add (std::move (made));
            rows[0].add (std::make_unique<zeltra::PageSelector> (model(), std::make_unique<zeltra::Buttons::CopyAB>()));
            panel = std::make_unique<zeltra::Panel> (rows, model());
            panel->setSize (400, 60);
            pump();
        }

        void closeEditor()
        {
            // The panel was built from the rows, so it is destroyed before their components. The
            // selector pointer is cleared last because emptying the rows leaves it with nothing to
            // point at.
            panel.reset();
            rows = {};
            selector = nullptr;
        }

        // Runs the message loop for 30 ms so that queued work, such as posted clicks and
        // asynchronous change messages, is delivered before the next check.
        static void pump() { juce::MessageManager::getInstance()->runDispatchLoopUntil (30); }

        zeltra::Model& model() { return processor->getModel(); }
        const zeltra::Parameter::Manager& manager() { return processor->getParameterManager(); }
        juce::ValueTree presetNode() { return zeltra::ValueTree::getChildWithID (model().state, "PRESET"); }
        // Reads the live parameter rather than the tree, so a value just loaded is visible here
        // without a flush.
        float tiltValue() { return model().getRawParameterValue (tilt)->load(); }

        // Finds an item by its file, because two items may share a name. The list is refreshed
        // first so that files written after openEditor() are found. The result 0 can mean "not
        // found" because a JUCE combo box reserves that ID for "nothing selected".
        int itemOf (const juce::File& file)
        {
            selector->refreshComboBoxItems();
            for (int i = 0; i < selector->getComboBox().getNumItems(); ++i)
                if (const auto id = selector->getComboBox().getItemId (i); selector->getFileOfItem (id) == file)
                    return id;
            return 0;
        }

        // Selects as a user would. The notification is synchronous, so loading has been attempted
        // by the time this returns. If the file has no item, the assertion leaves the selection as
        // it was.
        void choose (const juce::File& file)
        {
            const auto id = itemOf (file);
            ASSERT_NE (id, 0) << file.getFullPathName();
            selector->getComboBox().setSelectedId (id, juce::sendNotificationSync);
        }

        // With nothing selected the ID is 0, for which the tests expect an empty juce::File.
        juce::File selectedFile() { return selector->getFileOfItem (selector->getComboBox().getSelectedId()); }

        // Looks up the page by its ID, then the tilt entry inside it. The result stays a juce::var
        // so that two readings can be compared without a conversion.
        juce::var pageValue (const juce::String& page)
        {
            return zeltra::ValueTree::getChildWithID (zeltra::ValueTree::getChildWithID (model().state, page), tilt)["value"];
        }

        // Members are destroyed in reverse order of declaration, so the panel goes first, then the
        // rows, then the processor they are built on. Keep this order when adding members.
        std::unique_ptr<VaroAudioProcessor> processor;
        juce::File factory, user;
        zeltra::Panel::Rows rows;
        std::unique_ptr<zeltra::Panel> panel;
        // Not owned: it points into rows[0] and is valid only between openEditor() and
        // closeEditor().
        zeltra::PresetSelector* selector = nullptr;
    };

    TEST_F (PresetSelectorTest, TheFirstSelectorWritesTheDefaultPresetOnceWithEveryDefault)
    {
        // Moves the tilt off its default before a selector exists. If the current state were
        // written instead of the defaults, the file would hold 6 here and the comparison below
        // would fail.
        varo::test::setInUnits (*processor, tilt, 6.0f);
        openEditor();

        const auto init = manager().getDefaultPresetsDirectory().getChildFile ("INIT.zvrp");
        const auto written = juce::XmlDocument::parse (init);
        ASSERT_NE (written, nullptr);

        std::map<juce::String, double> defaults;
        for (const auto* row : zeltra::Parameter::Layout::getRows (model().getParameterLayout()))
            defaults[zeltra::Parameter::Layout::getParameterID (row)] = row->getDoubleAttribute ("default");

        int params = 0;
        for (const auto* element : written->getChildWithTagNameIterator ("PARAM"))
        {
            ++params;
            const auto id = element->getStringAttribute ("id");
            EXPECT_NE (id, "BYPASS");
            // This has to stop the test on an unknown ID, since defaults[id] would otherwise
            // insert a 0 and compare against that.
            ASSERT_EQ (defaults.count (id), 1u) << id;
            EXPECT_DOUBLE_EQ (element->getDoubleAttribute ("value"), defaults[id]) << id;
        }
        // One less than the layout has, because BYPASS is left out of the file.
        EXPECT_EQ (params, (int) defaults.size() - 1);
        // The file holds plain PARAM values; the state's page data and its other parameter nodes
        // stay out of it.
        EXPECT_EQ (written->getChildByName ("PAGE"), nullptr);
        EXPECT_EQ (written->getChildByName ("PARAMETER"), nullptr);
        EXPECT_FALSE (init.getParentDirectory().findChildFiles (juce::File::findFiles, false, "*.tmp", juce::File::FollowSymlinks::no).size() > 0);

        // A recognisable text without values takes the file's place, so a second selector that
        // wrote the defaults again would be noticed.
        ASSERT_TRUE (init.replaceWithText ("<VARO/>"));
        openEditor();
        EXPECT_EQ (init.loadFileAsString(), "<VARO/>");
    }

    TEST_F (PresetSelectorTest, WithoutAWritableDefaultPresetTheSelectorOnlyShowsItsText)
    {
        // A folder under the default preset's name prevents a file from being written there.
        ASSERT_TRUE (manager().getDefaultPresetsDirectory().getChildFile ("INIT.zvrp").createDirectory().wasOk());
        writePreset (user.getChildFile ("Warm.zvrp"), 3.0f);
        openEditor();

        EXPECT_FALSE ((bool) selector->onAttach);
        // In JUCE, setText() selects an item with the same text if there is one. A working
        // selector could therefore load the 3 from Warm.zvrp here; the tilt has to stay at 0.
        selector->getComboBox().setText ("Warm", juce::sendNotificationSync);
        EXPECT_EQ (tiltValue(), 0.0f);
        EXPECT_EQ (presetNode()["file"].toString(), "");
    }

    // Both files are called Warm and differ only in folder and value, 3 against -4, so the tilt
    // tells which one was read.
    TEST_F (PresetSelectorTest, TheChosenItemsOwnFileIsLoadedEvenWhenAFactoryPresetSharesItsName)
    {
        writePreset (factory.getChildFile ("Warm.zvrp"), 3.0f);
        writePreset (user.getChildFile ("Warm.zvrp"), -4.0f);
        openEditor();
        // Set beforehand so that the check for a clean preset below proves that loading resets the
        // flag.
        presetNode().setProperty ("isDirty", true, nullptr);

        choose (user.getChildFile ("Warm.zvrp"));
        EXPECT_FLOAT_EQ (tiltValue(), -4.0f);
        EXPECT_EQ (presetNode()["value"].toString(), "Warm");
        EXPECT_EQ (presetNode()["file"].toString(), user.getChildFile ("Warm.zvrp").getFullPathName());
        EXPECT_FALSE ((bool) presetNode()["isDirty"]);

        choose (factory.getChildFile ("Warm.zvrp"));
        EXPECT_FLOAT_EQ (tiltValue(), 3.0f);
        EXPECT_EQ (presetNode()["file"].toString(), factory.getChildFile ("Warm.zvrp").getFullPathName());
    }

    TEST_F (PresetSelectorTest, LoadingAPresetGivesBothPagesItsValues)
    {
        writePreset (user.getChildFile ("Warm.zvrp"), 3.0f);
        openEditor();
        // The page data does not exist before the first load, so that load has to create it and
        // the second one has to overwrite it. Both cases are checked without a flush in between.
        ASSERT_FALSE (model().state.getChildWithName ("PAGE").isValid());

        choose (user.getChildFile ("Warm.zvrp"));
        ASSERT_TRUE (model().state.getChildWithName ("PAGE").isValid());
        EXPECT_DOUBLE_EQ ((double) pageValue ("A"), 3.0);
        EXPECT_DOUBLE_EQ ((double) pageValue ("B"), 3.0);

        writePreset (user.getChildFile ("Cold.zvrp"), -2.0f);
        choose (user.getChildFile ("Cold.zvrp"));
        EXPECT_DOUBLE_EQ ((double) pageValue ("A"), -2.0);
        EXPECT_DOUBLE_EQ ((double) pageValue ("B"), -2.0);
    }

    /** A preset file as a user's disk may hold it, none of whose values can be used. */
    struct BrokenPreset
    {
        const char* name;
        juce::String text;
        bool newer = false; // names a later product version
    };

    // Where a text carries a number for the tilt, it is far from the 3 or 4 in force when it is
    // chosen, so even a partial load would show. The newer flag picks which of the two messages is
    // expected.
    std::vector<BrokenPreset> brokenPresets()
    {
        // 5000 nested tags that are never closed. They follow a usable tilt entry, so a reader
        // that kept what it had parsed before giving up would load 9.
        juce::String deep, padding;
        for (int i = 0; i < 5000; ++i)
            deep << "<a>";
        // The padding alone is as long as the cap, so the markup around it pushes the document
        // over. It sits in an XML comment, leaving size as the sole reason to refuse the file.
        padding = juce::String::repeatedString ("x", (int) zeltra::File::maximumDocumentSize);

        return {
            { "empty", "" },
            { "junk", "EQUALISER_TILT = 9" },
            { "non-finite value", R"(<VARO><PARAM id="EQUALISER_TILT" value="nan"/><PARAM id="OUTPUT" value="inf"/></VARO>)" },
            { "value beyond any float", R"(<VARO><PARAM id="EQUALISER_TILT" value="1e300"/></VARO>)" },
            { "too deep", "<VARO><PARAM id=\"EQUALISER_TILT\" value=\"9\"/>" + deep },
            { "DOCTYPE", R"(<!DOCTYPE VARO [<!ENTITY nine "9">]><VARO><PARAM id="EQUALISER_TILT" value="&nine;"/></VARO>)" },
            { "over the size cap", R"(<VARO><PARAM id="EQUALISER_TILT" value="9"/><!--)" + padding + "--></VARO>" },
            { "wrong-case ids", R"(<varo><param id="equaliser_tilt" value="9"/></varo>)" },
            { "wrong-case attributes", R"(<VARO><PARAM ID="EQUALISER_TILT" VALUE="9"/></VARO>)" },
            { "no values", "<VARO/>" },
            { "from a later version", R"(<VARO version="9.0.0"><PARAM id="TILT_AMOUNT" value="9"/></VARO>)", true },
        };
    }

    // Runs each broken text twice, from a clean and from a dirty preset, because what has to be
    // restored differs: a selected item in the first case, a bare name with nothing selected in
    // the second.
    TEST_F (PresetSelectorTest, APresetThatCannotBeLoadedLeavesTheSelectionAndSaysSo)
    {
        const auto warm = user.getChildFile ("Warm.zvrp"), broken = user.getChildFile ("Broken.zvrp");
        writePreset (warm, 3.0f);
        writePreset (broken, 9.0f);

        for (const bool dirty : { false, true })
        {
            for (const auto& kind : brokenPresets())
            {
                SCOPED_TRACE (juce::String (kind.name) + (dirty ? ", from a dirty preset" : ""));
                // The file is made loadable again for each round and spoilt only after Warm is in
                // place, so a round does not inherit the previous text.
                writePreset (broken, 9.0f);
                openEditor();
                choose (warm);
                // Brings the tree up to date with the loaded values now, so that no delayed write
                // is mistaken for an effect of the broken file.
                model().flushParameters();
                if (dirty)
                {
                    varo::test::setInUnits (*processor, tilt, 4.0f);
                    model().flushParameters();
                    openEditor(); // shows the dirty preset's name with nothing selected
                }
                // The tilt is 3 in the clean rounds and 4 in the dirty ones. Taking both readings
                // here lets the same checks serve either case.
                const auto tiltBefore = tiltValue();
                const auto pageBBefore = pageValue ("B");
                ASSERT_TRUE (broken.replaceWithText (kind.text));
                // Boxes collect over the rounds, so they are cleared to count just those raised by
                // the next choice.
                services.messageBoxes.clear();

                choose (broken);
                EXPECT_FLOAT_EQ (tiltValue(), tiltBefore);
                EXPECT_EQ (pageValue ("B"), pageBBefore);
                EXPECT_EQ (presetNode()["value"].toString(), "Warm");
                EXPECT_EQ (presetNode()["file"].toString(), warm.getFullPathName());
                EXPECT_EQ ((bool) presetNode()["isDirty"], dirty);
                EXPECT_EQ (selectedFile(), dirty ? juce::File() : warm);
                if (dirty)
                {
                    EXPECT_EQ (selector->getComboBox().getTextWhenNothingSelected(), "Warm");
                }

                pump(); // a late change message must not undo what was restored
                EXPECT_EQ (presetNode()["value"].toString(), "Warm");
                // Stops the test if the count is wrong, because the first entry is read on the
                // next line.
                ASSERT_EQ (services.messageBoxes.size(), 1u);
                const auto& options = services.messageBoxes[0].options;
                EXPECT_EQ (options.getTitle(), "Broken");
                EXPECT_EQ (options.getMessage(), kind.newer ? zeltra::Text::newerPresetVersion ("Varo") : zeltra::Text::presetNotLoaded ("Varo"));
                EXPECT_EQ (options.getIconType(), juce::MessageBoxIconType::WarningIcon);
            }
        }
    }

    TEST_F (PresetSelectorTest, SteppingOntoAPresetThatCannotBeLoadedStaysAndSaysSoOnce)
    {
        const auto warm = user.getChildFile ("Warm.zvrp"), broken = user.getChildFile ("Spoilt.zvrp");
        writePreset (warm, 3.0f);
        ASSERT_TRUE (broken.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE (broken.replaceWithText ("junk"));
        openEditor();
        choose (warm);
        model().flushParameters();
        services.messageBoxes.clear();

        // A triggered click is posted as a message, so the step itself happens inside the
        // following pump().
        selector->getButton (0).triggerClick(); // the item just before Warm
        pump();
        EXPECT_EQ (selectedFile(), warm);
        EXPECT_EQ (presetNode()["value"].toString(), "Warm");
        EXPECT_FLOAT_EQ (tiltValue(), 3.0f);
        EXPECT_EQ (services.messageBoxes.size(), 1u);
    }

    // Three entries, three outcomes: the tilt takes -4, the "nan" for OUTPUT is refused, and the
    // lower-case "output" matches no parameter. Since the state then differs from the file, the
    // preset counts as dirty, but no message box appears.
    TEST_F (PresetSelectorTest, APresetWithSomeUnusableValuesLoadsTheRestAndIsDirty)
    {
        const auto partly = user.getChildFile ("Partly.zvrp");
        ASSERT_TRUE (partly.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE (partly.replaceWithText (R"(<VARO><PARAM id="EQUALISER_TILT" value="-4"/><PARAM id="OUTPUT" value="nan"/><PARAM id="output" value="2"/></VARO>)"));
        openEditor();
        // A value that is neither the one in the file nor left untouched: staying at 6 shows that
        // the refused entry was skipped and that the 2 under "output" was not applied.
        varo::test::setInUnits (*processor, "OUTPUT", 6.0f);

        choose (partly);
        EXPECT_FLOAT_EQ (tiltValue(), -4.0f);
        EXPECT_FLOAT_EQ (model().getRawParameterValue ("OUTPUT")->load(), 6.0f);
        EXPECT_EQ (selectedFile(), partly);
        EXPECT_EQ (presetNode()["file"].toString(), partly.getFullPathName());
        EXPECT_TRUE ((bool) presetNode()["isDirty"]);
        EXPECT_TRUE ((bool) selector->getDirtyMarker().getValueObject().getValue());
        EXPECT_DOUBLE_EQ ((double) pageValue ("B"), -4.0);
        EXPECT_TRUE (services.messageBoxes.empty());
    }

    TEST_F (PresetSelectorTest, AFileThatVanishedChangesNothing)
    {
        writePreset (user.getChildFile ("Gone.zvrp"), 3.0f);
        openEditor();
        presetNode().setProperty ("isDirty", true, nullptr);
        const auto fileBefore = presetNode()["file"].toString();

        // The ID is taken while the file still exists and then used directly. Going through
        // choose() would refresh the list after the deletion and find no item to select.
        const auto gone = itemOf (user.getChildFile ("Gone.zvrp"));
        ASSERT_TRUE (user.getChildFile ("Gone.zvrp").deleteFile());
        selector->getComboBox().setSelectedId (gone, juce::sendNotificationSync);

        EXPECT_EQ (tiltValue(), 0.0f);
        EXPECT_EQ (presetNode()["file"].toString(), fileBefore);
        EXPECT_TRUE ((bool) presetNode()["isDirty"]);
        // No page data means that no load took place, since loading a preset creates it.
        EXPECT_FALSE (model().state.getChildWithName ("PAGE").isValid());
    }

    // Covers a file directly in the user folder and one in a factory subfolder, as the selected
    // item has to be found again by its file in both places.
    TEST_F (PresetSelectorTest, ReopeningShowsTheCurrentPresetWithoutLoadingIt)
    {
        for (const auto& file : { user.getChildFile ("Warm.zvrp"), factory.getChildFile ("Bass/Deep.zvrp") })
        {
            writePreset (file, 3.0f);
            openEditor();
            choose (file);
            // The store writes the loaded values into the tree later; that must happen before the file changes.
            model().flushParameters();
            pump();

            // Since then page B was set apart, and the file changed on disk: a reload would show in both.
            zeltra::ValueTree::getChildWithID (zeltra::ValueTree::getChildWithID (model().state, "B"), tilt).setProperty ("value", 11.0, nullptr);
            // A reload on reopening would turn the tilt from 3 to 9 and page B from 11 to 9.
            writePreset (file, 9.0f);

            openEditor();
            EXPECT_FLOAT_EQ (tiltValue(), 3.0f) << file.getFullPathName();
            EXPECT_DOUBLE_EQ ((double) pageValue ("B"), 11.0);
            EXPECT_EQ (presetNode()["file"].toString(), file.getFullPathName());
            EXPECT_FALSE ((bool) presetNode()["isDirty"]);
            EXPECT_EQ (selectedFile(), file);
            EXPECT_FALSE ((bool) selector->getDirtyMarker().getValueObject().getValue());
        }
    }

    TEST_F (PresetSelectorTest, ReopeningADirtyPresetShowsItsNameWithNothingSelected)
    {
        writePreset (user.getChildFile ("Warm.zvrp"), 3.0f);
        openEditor();
        choose (user.getChildFile ("Warm.zvrp"));
        // Set straight in the state, so the reopened selector can learn of it from there and
        // nowhere else.
        presetNode().setProperty ("isDirty", true, nullptr);

        openEditor();
        EXPECT_EQ (selector->getComboBox().getSelectedId(), 0);
        EXPECT_EQ (selector->getComboBox().getTextWhenNothingSelected(), "Warm");
        EXPECT_TRUE ((bool) selector->getDirtyMarker().getValueObject().getValue());
    }

    // The preset name comes from saved state and may hold anything, such as parent steps, absolute
    // paths, drive prefixes, subfolders or nothing. Such a name is kept as text but must not be
    // turned into a file.
    TEST_F (PresetSelectorTest, ANameThatIsNoPlainFileNameNeverBecomesAPath)
    {
        const auto outside = root.getChildFile ("outside");
        for (const auto* name : { "../outside", "/tmp/outside", "C:\\outside", "C:outside", "sub/outside", "..", "" })
        {
            presetNode().setProperty ("file", "", nullptr);
            openEditor();
            presetNode().setProperty ("value", name, nullptr);
            // Cleared again right before reopening, so a path found afterwards can only have been
            // derived from this name.
            presetNode().setProperty ("file", "", nullptr);

            openEditor();
            EXPECT_EQ (presetNode()["file"].toString(), "") << name;
            EXPECT_EQ (presetNode()["value"].toString(), name);
            EXPECT_EQ (selector->getComboBox().getSelectedId(), 0) << name;
        }
        EXPECT_FALSE (outside.exists());
    }

    // A name without path parts does get a file: "Unsaved" becomes Unsaved.zvrp in the user
    // folder. The path is only recorded, not created on disk, and the missing file makes the
    // preset dirty.
    TEST_F (PresetSelectorTest, APlainNameLeadsIntoTheUserFolderAndIsDirtyWhenItHasNoFile)
    {
        openEditor();
        presetNode().setProperty ("value", "Unsaved", nullptr);

        openEditor();
        EXPECT_EQ (presetNode()["file"].toString(), user.getChildFile ("Unsaved.zvrp").getFullPathName());
        EXPECT_TRUE ((bool) presetNode()["isDirty"]);
        EXPECT_FALSE (user.getChildFile ("Unsaved.zvrp").exists());
    }

    TEST_F (PresetSelectorTest, ARefreshKeepsTheSelectedFileSelected)
    {
        writePreset (user.getChildFile ("Beta.zvrp"), 3.0f);
        openEditor();
        choose (user.getChildFile ("Beta.zvrp"));

        // Adding a file may renumber the items, so the selection has to follow the file and not
        // the old ID.
        writePreset (user.getChildFile ("Alpha.zvrp"), 1.0f);
        selector->refreshComboBoxItems();
        EXPECT_EQ (selectedFile(), user.getChildFile ("Beta.zvrp"));
        EXPECT_EQ (selector->getComboBox().getText(), "Beta");

        ASSERT_TRUE (user.getChildFile ("Beta.zvrp").deleteFile());
        selector->refreshComboBoxItems();
        // With its file gone the preset has no item left, yet its name stays on show and the
        // loaded values remain in force.
        EXPECT_EQ (selector->getComboBox().getSelectedId(), 0);
        EXPECT_EQ (selector->getComboBox().getTextWhenNothingSelected(), "Beta");
        EXPECT_FLOAT_EQ (tiltValue(), 3.0f);
    }

    TEST_F (PresetSelectorTest, TheDotShowsOnlyWhileDirtyOverTheLeftEndOfTheList)
    {
        openEditor();
        // The marker is a square as wide as the selector is high, so 200 by 20 gives a 20 by 20
        // area at the left.
        selector->setBounds (0, 0, 200, 20);
        auto& marker = selector->getDirtyMarker();
        EXPECT_EQ (marker.getBounds(), juce::Rectangle<int> (0, 0, 20, 20));
        // Starts with the opposite of the expected answer, so the check proves that the call
        // filled it in.
        bool self = true, children = false;
        marker.getInterceptsMouseClicks (self, children);
        EXPECT_FALSE (self); // presses reach the list below

        // Paints the marker onto a transparent image and reads the middle pixel. An alpha of 0
        // therefore means that nothing was drawn there.
        const auto centre = [&marker] {
            juce::Image image (juce::Image::ARGB, 20, 20, true);
            juce::Graphics g (image);
            marker.paint (g);
            return image.getPixelAt (10, 10);
        };

        marker.getValueObject() = false;
        EXPECT_EQ (centre().getAlpha(), 0);
        marker.getValueObject() = true;
        EXPECT_EQ (centre(), juce::Colours::red);
        EXPECT_EQ (centre().getAlpha(), 255);
    }
} // namespace

namespace
{
    TEST_F (PresetSelectorTest, TheNameStaysInsetAfterTheLookAndFeelChanges)
    {
        openEditor();
        selector->setBounds (0, 0, 200, 20);

        // Searches the children anew on each call, because a change of look replaces the label and
        // a stored pointer would dangle. Without a label it returns an empty rectangle.
        const auto labelBounds = [this] {
            for (auto* child : selector->getComboBox().getChildren())
                if (auto* label = dynamic_cast<juce::Label*> (child))
                    return label->getBounds();
            return juce::Rectangle<int>();
        };

        // The combo box's own layout gives the full width, and the selector's layout then insets
        // the label by its height on both sides. For instance, a label at x 1 that is 170 wide and
        // 18 high moves to x 19 and becomes 134 wide.
        selector->getComboBox().resized();
        const auto full = labelBounds();
        selector->resized();
        const auto inset = labelBounds();
        EXPECT_EQ (inset, juce::Rectangle<int> (full.getX() + full.getHeight(), full.getY(), full.getWidth() - 2 * full.getHeight(), full.getHeight()));

        // The combo box makes a new label for the new look, laid out over its whole width.
        juce::LookAndFeel_V4 other;
        selector->setLookAndFeel (&other);
        pump();
        EXPECT_EQ (labelBounds(), inset);

        // The inset has to be worked out from the full width each time; a second layout must not
        // narrow the label further.
        selector->resized();
        EXPECT_EQ (labelBounds(), inset);
        // The look is a local object that ends with this test, while the selector lives on until
        // TearDown(), so it has to be detached here.
        selector->setLookAndFeel (nullptr);
    }
} // namespace
