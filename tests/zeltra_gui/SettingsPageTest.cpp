/*
 * Drives the settings page as a user would and checks both what it shows and what reaches the
 * settings file. The fixture gives each test a temporary home, a parameter manager and pages built
 * from it; choices made in the controls are then read back through that manager or from the XML
 * itself. The tests cover first start, delayed rows, layout, hand-edited, damaged and duplicated
 * settings, and failed writes. Many effects arrive through the message loop, so the loop is pumped
 * between an action and its check. A last test outside the fixture binds a single choice box to a
 * value tree.
 */
#include <BadSettingsFiles.h>
#include <FileSizeLimit.h>
#include <ProductParameters.h>
#include <TemporaryHome.h>
#include <zeltra_gui/zeltra_gui.h>

namespace
{
    using varo::test::TemporaryHome;

    // Runs the message loop for 50 ms so that queued callbacks are delivered. JUCE Value changes,
    // for one, reach their listeners asynchronously, and checking without this could see the old
    // state.
    void pump() { juce::MessageManager::getInstance()->runDispatchLoopUntil (50); }

    class SettingsPageTest : public TemporaryHome
    {
    protected:
        void SetUp() override
        {
            // The base goes first, so that the temporary home is in place before the parameter
            // manager is made.
            TemporaryHome::SetUp();
            description = varo::test::parseParameterDescription();
            parameters = std::make_unique<zeltra::Parameter::Manager> (description.get());
        }

        // Takes things down in the reverse order of use: the page was built from the parameters,
        // and the parameters hold a pointer to the description, which lives on until the fixture
        // itself is destroyed.
        void TearDown() override
        {
            page.reset();
            parameters.reset();
            TemporaryHome::TearDown();
        }

        zeltra::Settings::Manager::OptionMaps optionMaps()
        {
            // Deliberately built in another order than the rows take.
            zeltra::Settings::Manager::OptionMaps maps;
            // The const_cast removes const from a map that instance() hands out, so the page is
            // given the map itself and a test must not alter its contents.
            maps.emplace ("UI_SCALE", const_cast<zeltra::Map::UIscale&> (zeltra::Map::UIscale::instance()));
            maps.emplace ("ORIENTATION", const_cast<zeltra::Map::Orientation&> (zeltra::Map::Orientation::instance()));
            maps.emplace ("APPEARANCE", const_cast<zeltra::Map::Appearance&> (zeltra::Map::Appearance::instance()));
            return maps;
        }

        std::unique_ptr<zeltra::Settings::Manager> makePage()
        {
            std::unique_ptr<zeltra::Settings::Manager> made;
            // A failure here is recorded but does not stop the test, so the result may still be
            // null when it is returned.
            EXPECT_TRUE (zeltra::Settings::Manager::initialised (*parameters, optionMaps(), made));
            pump();
            return made;
        }

        juce::File settingsFile() const { return parameters->getUserSettings(); }

        juce::String setting (const juce::String& name) const
        {
            // The fallback is a text that no test writes, so a missing setting can't be mistaken
            // for one with an empty value.
            return parameters->getDefaultValueForSettings (name, "<unset>");
        }

        // Looks a row up by component ID and not by index, so tests don't depend on row order. A
        // missing box throws, which GoogleTest reports as a failure of that test, and the
        // reference cast throws too if the box has another type.
        zeltra::ComboBox& box (zeltra::Settings::Manager& p, const juce::String& id)
        {
            for (auto& b : p.comboBoxes)
                if (b->getComponentID() == id)
                    return dynamic_cast<zeltra::ComboBox&> (*b);
            throw std::runtime_error ("no box " + id.toStdString());
        }

        void writeSettingsFile (const juce::String& text)
        {
            // ASSERT leaves only this helper; the calling test records the failure and goes on.
            ASSERT_TRUE (settingsFile().replaceWithText (text));
        }

        // Members are destroyed in reverse order, so page, parameters, description is also the
        // order if TearDown has not run.
        std::unique_ptr<juce::XmlElement> description;
        std::unique_ptr<zeltra::Parameter::Manager> parameters;
        std::unique_ptr<zeltra::Settings::Manager> page;
    };

    TEST_F (SettingsPageTest, AFirstStartWritesTheDefaultsThenThePanelHeight)
    {
        page = makePage();
        const auto document = juce::parseXML (settingsFile());
        ASSERT_NE (document, nullptr);
        EXPECT_EQ (document->getTagName(), "VARO");
        EXPECT_EQ (document->getStringAttribute ("version"), "1.0.0");

        juce::StringArray names;
        // Tag and value are joined in file order, so the comparison covers the order of the
        // settings as well as their content.
        for (auto* child : document->getChildByName ("SETTINGS")->getChildIterator())
            names.add (child->getTagName() + "=" + child->getStringAttribute ("value"));
        const juce::StringArray expected { "USER_PRESETS=" + parameters->getDefaultPresetsDirectory().getFullPathName(),
                                           "PRESET=INIT",
                                           "APPEARANCE=LIGHT",
                                           "ORIENTATION=LANDSCAPE",
                                           "UI_SCALE=MEDIUM",
                                           "PANEL_HEIGHT=24" };
        EXPECT_EQ (names.joinIntoString ("\n"), expected.joinIntoString ("\n"));

        // Control 0 is the panel height stepper and control 1 the folder browser.
        auto& stepper = dynamic_cast<zeltra::SliderIncDec&> (*page->controls[0]);
        EXPECT_EQ (stepper.slider->getValue(), 24.0);
        EXPECT_EQ (page->getWidth(), 450);
        EXPECT_EQ (page->getHeight(), 320);
    }

    // The editor's page makes its rows when first shown: until then it has only its title, heading and
    // separator, but the settings file is already what the rows' binding writes. Shown, or refreshed for
    // the dialog, it ends as a page made with its rows at once: the same rows, children and file.
    TEST_F (SettingsPageTest, APageWhoseRowsWaitMakesThemOnceWhenShownOrRefreshed)
    {
        // Reduces a page to the IDs and bounds of its children in order, so that two pages can be
        // compared as text.
        const auto describe = [] (const zeltra::Settings::Manager& p) {
            juce::StringArray children;
            for (auto* child : p.getChildren())
                children.add (child->getComponentID() + " " + child->getBounds().toString());
            return children.joinIntoString ("\n");
        };

        // A page made with its rows at once serves as the reference for both children and file.
        page = makePage();
        const auto expectedChildren = describe (*page);
        const auto expectedFile = settingsFile().loadFileAsString();
        page.reset();
        // Without the file, the delayed page has to write its own defaults, so matching content
        // can't be left over from the reference page.
        ASSERT_TRUE (settingsFile().deleteFile());

        for (const auto* way : { "shown", "refreshed" })
        {
            SCOPED_TRACE (way);
            ASSERT_TRUE (zeltra::Settings::Manager::initialised (*parameters, optionMaps(), page, zeltra::Settings::Manager::Rows::whenShown));
            EXPECT_FALSE (page->hasRows());
            EXPECT_TRUE (page->controls.empty());
            EXPECT_TRUE (page->comboBoxes.empty());
            EXPECT_EQ (page->getNumChildComponents(), 3);
            EXPECT_EQ (settingsFile().loadFileAsString(), expectedFile);

            juce::Component window;
            // The window is never put on the desktop; becoming a visible child is enough to make
            // the rows.
            if (juce::String (way) == "shown")
                window.addAndMakeVisible (*page);
            else
                page->refresh (*parameters, true);
            pump();

            EXPECT_TRUE (page->hasRows());
            EXPECT_EQ (describe (*page), expectedChildren);
            EXPECT_EQ (settingsFile().loadFileAsString(), expectedFile);

            // The rows exist by now, so asking for them again must add nothing. The same goes for
            // showing the page, which in the "refreshed" pass happens here for the first time.
            page->addRows();
            window.addAndMakeVisible (*page);
            EXPECT_EQ (describe (*page), expectedChildren);
            // The page is taken out of its parent before it is deleted, and the file is removed so
            // that the second pass starts from the same state as the first.
            window.removeChildComponent (page.get());
            page.reset();
            ASSERT_TRUE (settingsFile().deleteFile());
        }
    }

    TEST_F (SettingsPageTest, RowsComeInAFixedOrderAndLayOutOnTheGrid)
    {
        page = makePage();
        juce::StringArray ids, labels;
        for (size_t i = 0; i < page->comboBoxes.size(); ++i)
        {
            ids.add (page->comboBoxes[i]->getComponentID());
            labels.add (dynamic_cast<juce::Label&> (*page->comboBoxLabels[i]).getText());
        }
        // PRESET has no entry in optionMaps() and still comes first; the other three follow in an
        // order different from the one they were added in.
        EXPECT_EQ (ids, (juce::StringArray { "PRESET", "APPEARANCE", "ORIENTATION", "UI_SCALE" }));
        EXPECT_EQ (labels, (juce::StringArray { "PRESET", "APPEARANCE", "ORIENTATION", "UI SCALE" }));
        EXPECT_EQ (dynamic_cast<juce::Label&> (*page->controlLabels[0]).getText(), "PANEL HEIGHT");
        EXPECT_EQ (dynamic_cast<juce::Label&> (*page->controlLabels[1]).getText(), "USER PRESETS");
        EXPECT_EQ (page->defaultsLabel->getText(), "DEFAULT FOR NEW INSTANCE");

        // The folder's path is shown in the small path font, however often the box is given text.
        auto& path = dynamic_cast<zeltra::PathBrowser&> (*page->controls[1]);
        ASSERT_TRUE (path.textEditor->getText().isNotEmpty());
        // A TextEditor applies setFont to text added afterwards, so the font is set before the
        // text here. Equal text heights then show that the path really is drawn in that font and
        // not just that the font was set.
        juce::TextEditor reference;
        reference.setFont (juce::FontOptions (zeltra::Settings::Manager::pathFontHeight));
        reference.setText (path.textEditor->getText());
        EXPECT_EQ (path.textEditor->getTextHeight(), reference.getTextHeight());
        EXPECT_EQ (path.textEditor->getFont().getHeight(), zeltra::Settings::Manager::pathFontHeight);

        auto& appearance = box (*page, "APPEARANCE");
        EXPECT_EQ (appearance.getComboBox().getNumItems(), 3);
        EXPECT_EQ (appearance.getComboBox().getItemText (2), "DESKTOP");

        // The page is 450 wide with a margin of 16 on each side, which leaves 418.
        EXPECT_EQ (page->title->getBounds(), juce::Rectangle<int> (16, 16, 418, 28));
        EXPECT_EQ (page->controlLabels[0]->getBounds(), juce::Rectangle<int> (16, 72, 125, 28));
        // The label ends at 16 + 125 = 141, where the control starts, and the control ends at 141
        // + 293 = 434, the right margin. It is 20 high in a row of 28, so it sits 4 lower, at 76
        // instead of 72.
        EXPECT_EQ (page->controls[0]->getBounds(), juce::Rectangle<int> (141, 76, 293, 20));
        EXPECT_EQ (page->separator->getBounds(), juce::Rectangle<int> (16, 128, 418, 28));
        // 188 is a row top of 184 plus the same 4; 184 lies 56, or two rows of 28, below the
        // separator's 128.
        EXPECT_EQ (page->comboBoxes[0]->getBounds(), juce::Rectangle<int> (141, 188, 293, 20));

        // Too small a page clips the rows without negative sizes.
        page->setSize (40, 50);
        // At a width of 40 the margins leave 40 - 32 = 8, far less than the 125 of a label, so
        // plain subtraction would give the controls a negative width.
        for (auto* child : page->getChildren())
            EXPECT_TRUE (child->getWidth() >= 0 && child->getHeight() >= 0);
    }

    TEST_F (SettingsPageTest, AChoiceIsWrittenAtOnceAndOnlyItsOwnSettingChanges)
    {
        page = makePage();
        auto second = makePage(); // another instance's page, loaded now

        box (*page, "APPEARANCE").getComboBox().setSelectedId (3, juce::sendNotificationSync);
        pump();
        EXPECT_EQ (setting ("APPEARANCE"), "DESKTOP");

        // This page was loaded before APPEARANCE changed. If it wrote back everything it had
        // loaded, it would undo the other page's choice.
        box (*second, "ORIENTATION").getComboBox().setSelectedId (2, juce::sendNotificationSync);
        pump();
        EXPECT_EQ (setting ("ORIENTATION"), "PORTRAIT");
        EXPECT_EQ (setting ("APPEARANCE"), "DESKTOP"); // the other page's change survives

        auto& stepper = dynamic_cast<zeltra::SliderIncDec&> (*page->controls[0]);
        // 32 is the top of the stepper's range, so this also covers the upper limit.
        stepper.slider->setValue (32.0, juce::sendNotificationSync);
        pump();
        EXPECT_EQ (setting ("PANEL_HEIGHT"), "32");
        EXPECT_EQ (parameters->getPanelHeight(), 32);
    }

    TEST_F (SettingsPageTest, HandEditedNamesAndValuesInAnyCase)
    {
        page = makePage();
        // The old page is closed before the file is replaced, so it can't write its own state over
        // the new text.
        page.reset();
        // The element names vary in case, UI_SCALE holds a value that isn't in its list, and
        // ORIENTATION and USER_PRESETS are missing, so the page has to add to an existing
        // lower-case settings element.
        writeSettingsFile (R"(<?xml version="1.0"?><VARO version="1.0.0"><settings>
            <appearance value="dark"/><UI_SCALE value="gigantic"/><PRESET value="init"/><PANEL_HEIGHT value="30"/>
            </settings></VARO>)");

        page = makePage();
        EXPECT_EQ (box (*page, "APPEARANCE").getComboBox().getText(), "DARK");
        // The box shows the default for the unknown value, while the file goes on holding
        // "gigantic", as checked below.
        EXPECT_EQ (box (*page, "UI_SCALE").getComboBox().getText(), "MEDIUM");
        EXPECT_EQ (dynamic_cast<zeltra::SliderIncDec&> (*page->controls[0]).slider->getValue(), 30.0);

        const auto document = juce::parseXML (settingsFile());
        ASSERT_NE (document, nullptr);
        EXPECT_EQ (document->getNumChildElements(), 1); // no second SETTINGS element
        EXPECT_EQ (setting ("UI_SCALE"), "gigantic"); // kept until the user chooses
        EXPECT_EQ (setting ("APPEARANCE"), "dark");

        // The default preset must match its file's name exactly.
        ASSERT_TRUE (parameters->getDefaultPresetsDirectory().getChildFile ("INIT.zvrp").replaceWithText ("<VARO/>"));
        page->refresh (*parameters, true);
        pump();
        // The setting says "init" and the file is INIT.zvrp, so nothing matches, and ID 0 is how a
        // JUCE ComboBox reports that no item is selected.
        EXPECT_EQ (box (*page, "PRESET").getComboBox().getSelectedId(), 0);
    }

    TEST_F (SettingsPageTest, RefreshingRebindsToTheReloadedNodes)
    {
        page = makePage();
        // Changed through the parameter manager and not through the page, so the page can learn of
        // it only by reloading in refresh().
        ASSERT_TRUE (parameters->setSetting ("ORIENTATION", "PORTRAIT").wasOk());
        ASSERT_TRUE (parameters->getDefaultPresetsDirectory().getChildFile ("INIT.zvrp").replaceWithText ("<VARO/>"));

        // Refreshing twice checks that a box bound to reloaded nodes can be bound again.
        for (int opening = 0; opening < 2; ++opening)
        {
            page->refresh (*parameters, true);
            pump();
        }
        EXPECT_EQ (box (*page, "ORIENTATION").getComboBox().getText(), "PORTRAIT");
        EXPECT_EQ (box (*page, "PRESET").getComboBox().getText(), "INIT");

        box (*page, "UI_SCALE").getComboBox().setSelectedId (5, juce::sendNotificationSync);
        pump();
        EXPECT_EQ (setting ("UI_SCALE"), "HUGE");
        // The page's own tree is read here as well as the file: a box still bound to a node from
        // before the reload would leave this one unchanged.
        const auto node = page->tree.tree->getChildWithName ("SETTINGS").getChildWithName ("UI_SCALE");
        EXPECT_EQ (node["value"].toString(), "HUGE"); // the live node, not an orphan
        EXPECT_EQ (setting ("ORIENTATION"), "PORTRAIT");
    }

    TEST_F (SettingsPageTest, BadSettingsFilesBuildAPageAndLoseNothing)
    {
        for (const auto& c : varo::test::badSettingsFiles())
        {
            SCOPED_TRACE (c.name);
            const auto file = settingsFile();
            // deleteRecursively removes a directory as well as a plain file, so whatever the
            // previous case left at this path is gone before the next one is made.
            file.deleteRecursively();
            c.make (file);
            // Taken before the page opens the file, because this is what the comparison afterwards
            // has to match.
            const auto before = varo::test::bytesOf (file);

            EXPECT_NO_THROW (page = makePage());
            ASSERT_NE (page, nullptr);
            EXPECT_EQ (page->comboBoxes.size(), 4u);

            // A case either keeps its file byte for byte or ends with usable settings, where
            // UI_SCALE reads as MEDIUM.
            if (c.keptByteForByte)
                varo::test::expectKeptByteForByte (c, file, before);
            else
                EXPECT_EQ (setting ("UI_SCALE"), "MEDIUM");
            // Assigning a new page would destroy the old one only after the new one was built, so
            // the old page is dropped here, before the next file is put in place.
            page.reset();
        }
        // Depends on the order of badSettingsFiles(): the last entry must be one whose APPEARANCE
        // is DARK and survives, so a new case must not simply be added at the end.
        EXPECT_EQ (setting ("APPEARANCE"), "DARK"); // the last file's own setting survived
    }

    TEST_F (SettingsPageTest, ThePanelHeightShowsWhatReadersTakeAndIsWrittenOnlyWhenChanged)
    {
        struct Case
        {
            const char* text;
            int shown;
        };

        // Text without a number and empty text give the default 24, 24.7 loses its fraction, a
        // leading space is skipped, and numbers outside the range are limited: 100 becomes 32 and
        // -3 becomes 20.
        for (const auto& c : { Case { "abc", 24 }, Case { "24.7", 24 }, Case { " 26", 26 }, Case { "100", 32 }, Case { "-3", 20 }, Case { "", 24 }, Case { "28", 28 } })
        {
            SCOPED_TRACE (juce::String ("\"") + c.text + "\"");
            page.reset();
            // The other five settings are all present, so the page has no default to add, and a
            // changed file could come only from the panel height.
            writeSettingsFile (juce::String (R"(<?xml version="1.0" encoding="UTF-8"?><VARO version="1.0.0"><SETTINGS><USER_PRESETS value=")")
                               + parameters->getDefaultPresetsDirectory().getFullPathName()
                               + R"("/><PRESET value="INIT"/><APPEARANCE value="LIGHT"/><ORIENTATION value="LANDSCAPE"/><UI_SCALE value="MEDIUM"/><PANEL_HEIGHT value=")"
                               + c.text + R"("/></SETTINGS></VARO>)");
            const auto before = settingsFile().loadFileAsString();

            page = makePage();
            page->refresh (*parameters, true);
            pump();
            auto& stepper = dynamic_cast<zeltra::SliderIncDec&> (*page->controls[0]);
            EXPECT_EQ (stepper.slider->getValue(), (double) c.shown);
            // The stepper and the parameter manager must read the same text as the same number;
            // otherwise the page would show a height that isn't in use.
            EXPECT_EQ (parameters->getPanelHeight(), c.shown);
            EXPECT_EQ (settingsFile().loadFileAsString(), before) << "opening the page writes nothing";

            // The choice has to differ from the value shown and stay in range: "abc" shows 24 and
            // gets 25, while "100" shows 32, the maximum, and gets 31.
            const auto chosen = c.shown == 32 ? 31 : c.shown + 1;
            stepper.slider->setValue ((double) chosen, juce::sendNotificationSync);
            pump();
            EXPECT_EQ (setting ("PANEL_HEIGHT"), juce::String (chosen));
        }
    }

    TEST_F (SettingsPageTest, ASettingListedTwiceShowsAndWritesTheCopyReadersUse)
    {
        // The second spelling checks that the first copy is used even when only its
        // case-insensitive name matches, with an exact match further down.
        for (const auto* first : { "APPEARANCE", "appearance" })
        {
            SCOPED_TRACE (first);
            page.reset();
            // Child 0 is the APPEARANCE copy in use and child 1 the PANEL_HEIGHT in use; their
            // duplicates are children 3 and 4. With the other four settings that makes eight.
            writeSettingsFile (juce::String (R"(<?xml version="1.0" encoding="UTF-8"?><VARO version="1.0.0"><SETTINGS><)") + first
                               + R"( value="DARK"/><PANEL_HEIGHT value="30"/><UI_SCALE value="LARGE"/><APPEARANCE value="LIGHT"/><PANEL_HEIGHT value="22"/><PRESET value="INIT"/><ORIENTATION value="LANDSCAPE"/><USER_PRESETS value=")"
                               + parameters->getDefaultPresetsDirectory().getFullPathName() + R"("/></SETTINGS></VARO>)");
            const auto before = settingsFile().loadFileAsString();

            page = makePage();
            page->refresh (*parameters, true);
            pump();
            // Two boxes of evidence for the first copy: DARK and 30 come from the earlier
            // elements, LIGHT and 22 would come from the later ones.
            EXPECT_EQ (box (*page, "APPEARANCE").getComboBox().getText(), "DARK");
            EXPECT_EQ (dynamic_cast<zeltra::SliderIncDec&> (*page->controls[0]).slider->getValue(), 30.0);
            EXPECT_EQ (settingsFile().loadFileAsString(), before);
            EXPECT_EQ (setting ("APPEARANCE"), "DARK");

            box (*page, "APPEARANCE").getComboBox().setSelectedId (3, juce::sendNotificationSync);
            pump();
            EXPECT_EQ (setting ("APPEARANCE"), "DESKTOP");
            const auto document = juce::parseXML (settingsFile());
            ASSERT_NE (document, nullptr);
            const auto* settings = document->getChildByName ("SETTINGS");
            // Still eight, so the choice was written into an existing element without adding or
            // merging one.
            ASSERT_EQ (settings->getNumChildElements(), 8);
            EXPECT_EQ (settings->getChildElement (3)->getStringAttribute ("value"), "LIGHT") << "the other copy is left alone";
            EXPECT_EQ (settings->getChildElement (4)->getStringAttribute ("value"), "22");
        }
    }

    TEST_F (SettingsPageTest, AChangeThatCannotBeWrittenIsToldAndTheOldFileKept)
    {
        page = makePage();
        const auto before = settingsFile().loadFileAsString();
        // Opening the page must not have raised a box, or the count of 2 below would include it.
        ASSERT_TRUE (services.messageBoxes.empty());

        {
            // Writes are limited for as long as this object lives, so the closing brace ends the
            // simulated full disk.
            const varo::test::FileSizeLimit fullDisk;
            box (*page, "UI_SCALE").getComboBox().setSelectedId (5, juce::sendNotificationSync);
            pump();
            // Another change while the first is still unsaved tells only of itself.
            box (*page, "ORIENTATION").getComboBox().setSelectedId (2, juce::sendNotificationSync);
            pump();
        }

        EXPECT_EQ (settingsFile().loadFileAsString(), before);
        // One box per failed change: the second doesn't mention UI SCALE again, although that is
        // still unsaved.
        ASSERT_EQ (services.messageBoxes.size(), 2u);
        const auto& first = services.messageBoxes[0].options;
        EXPECT_EQ (first.getTitle(), "Varo");
        EXPECT_EQ (first.getIconType(), juce::MessageBoxIconType::WarningIcon);
        EXPECT_TRUE (first.getMessage().startsWith ("UI SCALE was not saved: ")) << first.getMessage();
        EXPECT_TRUE (first.getMessage().contains ("keeps its previous content")) << first.getMessage();
        EXPECT_TRUE (services.messageBoxes[1].options.getMessage().startsWith ("ORIENTATION was not saved: "))
            << services.messageBoxes[1].options.getMessage();
        // Read from the file, so it still gives the old value although the page already holds
        // HUGE.
        EXPECT_EQ (setting ("UI_SCALE"), "MEDIUM");

        // With room again the next change saves what is still unsaved, and says nothing.
        box (*page, "APPEARANCE").getComboBox().setSelectedId (2, juce::sendNotificationSync);
        pump();
        EXPECT_EQ (services.messageBoxes.size(), 2u);
        // Neither setting was touched again; both were still held by the page and went out with
        // the APPEARANCE change.
        EXPECT_EQ (setting ("UI_SCALE"), "HUGE");
        EXPECT_EQ (setting ("ORIENTATION"), "PORTRAIT");
        EXPECT_EQ (setting ("APPEARANCE"), "DARK");
    }

    TEST_F (SettingsPageTest, TheTitleTakesTheRegisteredFontAndAMissingOneIsHarmless)
    {
        page = makePage();
        zeltra::Font::Manager fonts;
        // Registered under the name "title", which is the one the page's title looks for.
        fonts.add ("title", zeltra::Fonts::OpenSansBold);
        zeltra::LookAndFeel::Omni omni (fonts);
        page->setLookAndFeel (&omni);
        EXPECT_EQ (page->title->font.getHeight(), 28.0f);
        EXPECT_FLOAT_EQ (page->title->font.getKerningFactor(), 0.05f);
        // setLookAndFeel takes no ownership, and the look and feel is a local declared after the
        // page was made, so the page must let go of it before the scope ends.
        page->setLookAndFeel (nullptr);

        // Without a "title" font the title falls back to a plain font of its height.
        zeltra::Font::Manager empty;
        zeltra::LookAndFeel::Omni bare (empty);
        page->setLookAndFeel (&bare);
        EXPECT_EQ (page->title->font.getHeight(), 28.0f);
        // The kerning of 0 tells the fallback from the registered font, which has 0.05; the height
        // is 28 in both cases.
        EXPECT_EQ (page->title->font.getKerningFactor(), 0.0f);
        page->setLookAndFeel (nullptr);
    }
} // namespace

namespace
{
    TEST (SettingsChoiceRow, ABoundValueSelectsItsItemIgnoringCaseButPresetNamesExactly)
    {
        struct Case
        {
            const char* componentID;
            const char* boundValue;
            // The ID of the item expected to be selected, or 0 when none should be.
            int selected;
        };
        const Case cases[] {
            { "UI_SCALE", "large", 4 },
            { "UI_SCALE", "LARGE", 4 },
            { "UI_SCALE", "gigantic", 0 },
            { "UI_SCALE", "", 0 },
            { "PRESET", "large", 0 },
            { "PRESET", "LARGE", 4 },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.componentID) + " " + c.boundValue);
            zeltra::ComboBox box (c.componentID, "", { std::make_unique<zeltra::Buttons::Up>(), std::make_unique<zeltra::Buttons::Down>() });
            // Both component IDs get the same UI scale items, so "large" selecting item 4 for
            // UI_SCALE and nothing for PRESET can come only from the ID.
            for (const auto& [code, name] : zeltra::Map::UIscale::instance().map)
                box.getComboBox().addItem (name, code);
            // Starts from a real selection, so an expected 0 shows that an unmatched value clears
            // the box and not that the box was empty from the start.
            box.setSelectedId (2, juce::dontSendNotification);

            juce::ValueTree node ("SETTING");
            node.setProperty ("value", "SMALL", nullptr);
            // The box is bound while the node holds "SMALL" and the tested value is set
            // afterwards, so the change travels through the binding.
            box.getValueObject().referTo (node.getPropertyAsValue ("value", nullptr));
            node.setProperty ("value", c.boundValue, nullptr);
            // A Value tells its listeners through the message loop, so the selection can't be
            // checked until the loop has run.
            juce::MessageManager::getInstance()->runDispatchLoopUntil (30);

            EXPECT_EQ (box.getComboBox().getSelectedId(), c.selected);
            EXPECT_EQ (node["value"].toString(), c.boundValue); // showing a value never rewrites it
        }
    }
} // namespace
