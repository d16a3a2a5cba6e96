// What the preset lists show of folders that are large, linked or oddly named.
#include <PaintedImage.h>
#include <PluginProcessor.h>
#include <TemporaryHome.h>
#include <zeltra_gui/zeltra_gui.h>

#include <fcntl.h>
#include <unistd.h>

namespace
{
    // Tests compare whole notes with this text, so it has to match the list's wording exactly.
    constexpr auto cutShortNote = "Too many files: the list is cut short";

    /** Creates an empty file by its name's bytes, as any program may name one. */
    void makeRawFile (const juce::File& folder, const std::string& name)
    {
        // The path is joined as bytes and opened through POSIX, because juce::File reads a leading
        // "~" as a path of its own and its strings are meant to hold valid UTF-8.
        const auto path = folder.getFullPathName().toStdString() + "/" + name;
        const auto fd = ::open (path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        ASSERT_GE (fd, 0) << path;
        ::close (fd);
    }

    void touch (const juce::File& file)
    {
        ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE (file.replaceWithText ("<VARO/>"));
    }

    // The target need not exist yet: one test links to "m" before a later touch() creates it.
    void link (const juce::File& target, const juce::File& linkFile)
    {
        ASSERT_TRUE (linkFile.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE (target.createSymbolicLink (linkFile, true)) << linkFile.getFullPathName();
    }

    // Keeps the order of the files and drops those outside the folder. The check goes by path, so
    // a file reached through a link inside the folder counts as part of it.
    juce::StringArray relativePaths (const juce::Array<juce::File>& files, const juce::File& folder)
    {
        juce::StringArray paths;
        for (const auto& file : files)
            if (file.isAChildOf (folder))
                paths.add (file.getRelativePathFrom (folder));
        return paths;
    }

    /** The texts of the menu's disabled notes (section headers), sub-menus included, one a line. */
    juce::String notesOf (const juce::PopupMenu& menu)
    {
        juce::StringArray notes;
        for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
            if (it.getItem().isSectionHeader)
                notes.add (it.getItem().text);
        return notes.joinIntoString ("\n");
    }

    // Names come in the order of the menu, a sub-menu before those nested in it, as in "z" and
    // then "deep".
    juce::StringArray subMenusOf (const juce::PopupMenu& menu)
    {
        juce::StringArray names;
        for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
            if (it.getItem().subMenu != nullptr)
                names.add (it.getItem().text);
        return names;
    }

    // Scans a factory and a user folder into a plain combo box. The third folder lies outside both
    // and serves as a link's target. A test fills the folders first, because list() reads them
    // when it is called.
    class PresetList : public varo::test::TemporaryHome
    {
    protected:
        void SetUp() override
        {
            TemporaryHome::SetUp();
            factory = root.getChildFile ("factory/All");
            user = root.getChildFile ("user");
            outside = root.getChildFile ("outside");
            ASSERT_TRUE (factory.createDirectory().wasOk());
            ASSERT_TRUE (user.createDirectory().wasOk());
            ASSERT_TRUE (outside.createDirectory().wasOk());
        }

        juce::Array<juce::File> list()
        {
            return zeltra::ComboBox::addPresetsToComboBox (&box, factory, user, "*.zvrp");
        }

        juce::File factory, user, outside;
        juce::ComboBox box;
    };

    TEST_F (PresetList, LinksIntoOrAboveThePresetFoldersAreNotFollowedAndHideNothing)
    {
        // Each link sorts before the real folders, so a link that ate the scan would hide them.
        link (juce::File ("/"), user.getChildFile ("a root"));
        // The root contains the user folder itself, so following this link would lead back here
        // and round again.
        link (root, user.getChildFile ("a temporary folder"));
        link (factory, user.getChildFile ("a factory"));
        link (user.getChildFile ("m"), user.getChildFile ("a m again"));
        link (user, factory.getChildFile ("a user"));
        touch (user.getChildFile ("Own.zvrp"));
        touch (user.getChildFile ("m/One.zvrp"));
        touch (user.getChildFile ("z/deep/Two.zvrp"));
        touch (factory.getChildFile ("Init.zvrp"));

        const auto files = list();

        EXPECT_EQ (relativePaths (files, factory), juce::StringArray ({ "Init.zvrp" }));
        // The names run m, Own, z without regard to case; by plain bytes the capital O would come
        // first.
        EXPECT_EQ (relativePaths (files, user), juce::StringArray ({ "m/One.zvrp", "Own.zvrp", "z/deep/Two.zvrp" }));
        // One factory file and three user files make 4, so nothing came from outside both folders,
        // which relativePaths() would have dropped silently.
        EXPECT_EQ (files.size(), 4);
        EXPECT_EQ (subMenusOf (*box.getRootMenu()), juce::StringArray ({ "User Presets", "m", "z", "deep" }));
        EXPECT_EQ (notesOf (*box.getRootMenu()), "");
    }

    TEST_F (PresetList, AFollowedLinkGetsNoMoreThanItsShare)
    {
        // The linked folder alone could fill the list, and "a linked" sorts before "b" and
        // "Own.zvrp", so without a limit on its share it would crowd them out.
        for (int i = 0; i < zeltra::Menu::maximumEntriesListed + 1000; ++i)
            makeRawFile (outside, "x" + std::to_string (i) + ".zvrp");
        link (outside, user.getChildFile ("a linked"));
        touch (user.getChildFile ("b/Mine.zvrp"));
        touch (user.getChildFile ("Own.zvrp"));

        const auto files = list();

        const auto listedThroughLink = relativePaths (files, user.getChildFile ("a linked")).size();
        // Unlike a link into the preset folders, this one leads outside them and is followed.
        EXPECT_GT (listedThroughLink, 0);
        EXPECT_LE (listedThroughLink, zeltra::Menu::maximumEntriesListed / 2);
        EXPECT_TRUE (files.contains (user.getChildFile ("b/Mine.zvrp")));
        EXPECT_TRUE (files.contains (user.getChildFile ("Own.zvrp")));
        EXPECT_EQ (notesOf (*box.getRootMenu()), cutShortNote);
    }

    TEST_F (PresetList, AFullListTakesTheFirstNamesOfEachFolderInOrderAndSaysItIsCut)
    {
        juce::StringArray all;
        for (int i = 0; i < zeltra::Menu::maximumEntriesListed + 100; ++i)
        {
            all.add ("p" + juce::String (i) + ".zvrp");
            makeRawFile (user, all[i].toStdString());
        }
        // The order is by text without regard to case, so p10.zvrp comes before p2.zvrp and the
        // names cut off need not be the last ones created.
        all.sort (true);
        all.removeRange (zeltra::Menu::maximumEntriesListed, all.size());

        const auto files = list();
        EXPECT_EQ (relativePaths (files, user), all);

        // The note ends the user list; it takes no item ID, so stepping passes it by.
        const juce::PopupMenu::Item* last = nullptr;
        for (juce::PopupMenu::MenuItemIterator it (*box.getRootMenu(), true); it.next();)
            last = &it.getItem();
        ASSERT_NE (last, nullptr);
        EXPECT_TRUE (last->isSectionHeader);
        EXPECT_EQ (last->text, cutShortNote);
        EXPECT_EQ (box.getNumItems(), zeltra::Menu::maximumEntriesListed);
    }

    TEST_F (PresetList, AListThatFitsHasNoNote)
    {
        // Exactly the maximum still fits; the note belongs to the first file beyond it.
        for (int i = 0; i < zeltra::Menu::maximumEntriesListed; ++i)
            makeRawFile (user, "p" + std::to_string (i) + ".zvrp");

        EXPECT_EQ (list().size(), zeltra::Menu::maximumEntriesListed);
        EXPECT_EQ (notesOf (*box.getRootMenu()), "");
    }

    TEST_F (PresetList, EachLimitCutsTheScanSaysSoAndKeepsTheDefaultPreset)
    {
        // The root's own files come first; INIT sorts last among them.
        for (int i = 0; i < 20; ++i)
            makeRawFile (user, "a" + std::to_string (100 + i) + ".zvrp");
        makeRawFile (user, "INIT.zvrp");
        for (const auto* sub : { "f1", "f2", "f3", "f4" })
            touch (user.getChildFile (sub).getChildFile ("In.zvrp"));

        // One set of limits with the counts it should leave, out of 21 files in the user folder
        // and one in each of four sub-folders.
        struct Case
        {
            const char* name;
            zeltra::Menu::ScanOptions options;
            int rootFiles, subFolderFiles; // listed, INIT included in the root's; at most so many when cut by reading
        };
        const auto init = user.getChildFile ("INIT.zvrp");
        // A limit of 5 listed files leaves four of the "a" files and INIT, and nothing for the
        // sub-folders. A limit of 3 folders covers the user folder and two of the four
        // sub-folders, so all 21 root files and 2 others remain. Without limits of its own the
        // last case lists all 25.
        const std::vector<Case> cases {
            { "listed", { init, 8, 5, 100, 100 }, 5, 0 },
            { "read", { init, 8, 5000, 10, 100 }, 11, 0 }, // the first ten entries in the directory's order, and INIT
            { "folders", { init, 8, 5000, 1000, 3 }, 21, 2 },
            { "none", { init }, 21, 4 },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.name);
            int runningID = 1;
            juce::PopupMenu menu;
            const auto files = zeltra::Menu::addFiles (runningID, &menu, user, "*.zvrp", nullptr, c.options);

            int rootFiles = 0;
            for (const auto& file : files)
                rootFiles += file.getParentDirectory() == user ? 1 : 0;
            // Ten entries in the directory's own order may include sub-folders, so the number of
            // files among them varies. With two sub-folders read, eight files remain and INIT
            // makes at most nine.
            if (c.options.maximumRead < 100)
                EXPECT_LE (rootFiles, c.rootFiles);
            else
                EXPECT_EQ (rootFiles, c.rootFiles);
            EXPECT_EQ (files.size() - rootFiles, c.subFolderFiles);
            EXPECT_TRUE (files.contains (init));
            EXPECT_EQ (notesOf (menu), c.subFolderFiles == 4 ? "" : cutShortNote);
        }
    }

    TEST_F (PresetList, NamesJuceCannotReadAreCountedAndOddNamesOpenTheirOwnFile)
    {
        makeRawFile (user, "ok.zvrp");
        makeRawFile (user, "~draft.zvrp"); // a leading "~" means the home folder to juce::File
        makeRawFile (user, "bad \xff\xfe.zvrp");
        makeRawFile (user, "notes \xff.txt"); // not a preset: not counted
        // The byte 0xff never occurs in UTF-8, so this folder's name cannot be read either; it and
        // "bad" make the 2 in the note.
        ASSERT_EQ (::mkdir ((user.getFullPathName().toStdString() + "/folder \xff").c_str(), 0755), 0);

        const auto files = list();

        EXPECT_EQ (relativePaths (files, user), juce::StringArray ({ "ok.zvrp", "~draft.zvrp" }));
        // A "~draft.zvrp" taken for a path of its own would lead to another place than the user
        // folder.
        for (const auto& file : files)
            EXPECT_TRUE (file.existsAsFile() && file.getParentDirectory() == user) << file.getFullPathName();
        EXPECT_EQ (notesOf (*box.getRootMenu()), "Not listed: 2 names that cannot be read");
    }

    //==============================================================================
    /** The editor's own list, over a user folder that is also the default presets folder. */
    class PresetListOfTheEditor : public varo::test::TemporaryHome
    {
    protected:
        void SetUp() override
        {
            TemporaryHome::SetUp();
            processor = std::make_unique<VaroAudioProcessor>();
        }

        void TearDown() override
        {
            selector.reset();
            processor.reset();
            TemporaryHome::TearDown();
        }

        std::unique_ptr<VaroAudioProcessor> processor;
        std::unique_ptr<zeltra::PresetSelector> selector;
    };

    TEST_F (PresetListOfTheEditor, AFullFolderListsItsFirstNamesAndInit)
    {
        const auto& manager = processor->getParameterManager();
        const auto user = manager.getUserPresetsDirectory();
        // The default preset must lie in the same folder that is filled, or INIT would not compete
        // with the other files for a place.
        ASSERT_EQ (user, manager.getDefaultPresetsDirectory());
        ASSERT_TRUE (user.createDirectory().wasOk());

        // Every name sorts before INIT, which comes last in the folder's order.
        constexpr int count = zeltra::Menu::maximumEntriesListed + 100;
        juce::StringArray first;
        for (int i = 0; i < count; ++i)
        {
            char name[32];
            // Padding to six digits makes the order by text the same as the order by number, so
            // the expected names can be collected as they are made. One place less than the
            // maximum is collected, to leave room for INIT.
            std::snprintf (name, sizeof (name), "a%06d.zvrp", i);
            makeRawFile (user, name);
            if (i < zeltra::Menu::maximumEntriesListed - 1)
                first.add (name);
        }

        selector = std::make_unique<zeltra::PresetSelector> (processor->getModel(), "INIT", juce::Colours::red, std::initializer_list<std::unique_ptr<juce::Button>> {});
        ASSERT_TRUE (user.getChildFile ("INIT.zvrp").existsAsFile());

        first.add ("INIT.zvrp");
        EXPECT_EQ (relativePaths (selector->getPresetFiles(), user), first);
        EXPECT_EQ (notesOf (*selector->getComboBox().getRootMenu()), cutShortNote);
    }

    //==============================================================================
    /** The runs of glyphs that painting the box drew, with their bounds. */
    std::vector<std::pair<int, juce::Rectangle<float>>> textRunsOf (juce::Component& component)
    {
        // Glyph counts and bounds are compared, not the characters, so equal lists mean runs of
        // equal length in the same places.
        std::vector<std::pair<int, juce::Rectangle<float>>> runs;
        for (const auto& operation : varo::test::paint (component).ofKind (varo::test::DrawOperation::Kind::text))
            runs.emplace_back (operation.glyphCount, operation.getBounds());
        return runs;
    }

    TEST (PresetNameInTheBox, ControlCharactersShowAsSpacesAndALongNameIsCut)
    {
        zeltra::Font::Manager fonts;
        fonts.add (zeltra::LookAndFeel::Omni::getPlatformFontName(), zeltra::Fonts::OpenSansBold);
        zeltra::LookAndFeel::Omni omni (fonts);
        zeltra::ComboBox box ("PRESET", "", {});
        box.setLookAndFeel (&omni);
        box.setSize (160, 24);
        auto& inner = box.getComboBox();
        // The first two names differ only in a line break and a tab where the second has spaces,
        // so they should paint alike.
        inner.addItem ("first line\nsecond\tline", 1);
        inner.addItem ("first line second line", 2);
        const auto longName = juce::String::repeatedString ("A very long preset name ", 12).trimEnd();
        inner.addItem (longName, 3);

        inner.setSelectedId (2, juce::dontSendNotification);
        const auto plain = textRunsOf (box);
        inner.setSelectedId (1, juce::dontSendNotification);
        EXPECT_EQ (textRunsOf (box), plain);
        varo::test::writeReferenceImage (varo::test::paint (box).image, "preset-box-name-with-line-break");

        // A dirty preset's name is shown as the text for nothing selected.
        inner.setSelectedId (0, juce::dontSendNotification);
        inner.setTextWhenNothingSelected ("first line second line");
        const auto plainPlaceholder = textRunsOf (box);
        // Two empty lists would also be equal, so some text has to have been painted.
        ASSERT_FALSE (plainPlaceholder.empty());
        inner.setTextWhenNothingSelected ("first line\nsecond\tline");
        EXPECT_EQ (textRunsOf (box), plainPlaceholder);

        inner.setSelectedId (3, juce::dontSendNotification);
        const auto cut = textRunsOf (box);
        varo::test::writeReferenceImage (varo::test::paint (box).image, "preset-box-long-name");
        // A single run is expected, not a wrapped name. Without spaces the name has 12 times 19,
        // or 228, characters; fewer glyphs than that show that it was cut, whether or not spaces
        // are counted.
        ASSERT_EQ (cut.size(), 1u);
        EXPECT_LT (cut[0].first, longName.removeCharacters (" ").length());
        EXPECT_LE (cut[0].second.getRight(), (float) inner.getRight());

        box.setLookAndFeel (nullptr);
    }
} // namespace
