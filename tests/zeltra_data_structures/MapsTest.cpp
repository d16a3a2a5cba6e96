/*
 * Checks the option maps, which translate between integer codes and display names. One
 * parameterised suite runs the same checks over a table of expected contents, and separate tests
 * cover menus, sharing between threads and odd maps. Looking up a name with get throws when it is
 * unknown, find returns an empty optional, and getCodeOrDefault falls back to the code of the
 * map's default. Names must match exactly, including case.
 */
#include <gtest/gtest.h>
#include <zeltra_data_structures/zeltra_data_structures.h>

#include <thread>

namespace
{
    using namespace zeltra::Map;

    // Pairs a shared map with the full content and default it is expected to have. The name also
    // labels the test.
    struct MapCase
    {
        const char* name;
        const Instance* map;
        std::vector<std::pair<int, juce::String>> entries;
        juce::String defaultValue;
    };

    // The default is not tied to the first entry: UIscale expects its third name, and Page, whose
    // codes start at 0, its second.
    const MapCase maps[] {
        { "Appearance", &Appearance::instance(), { { 1, "LIGHT" }, { 2, "DARK" }, { 3, "DESKTOP" } }, "LIGHT" },
        { "Orientation", &Orientation::instance(), { { 1, "LANDSCAPE" }, { 2, "PORTRAIT" } }, "LANDSCAPE" },
        { "UIscale", &UIscale::instance(), { { 1, "MINI" }, { 2, "SMALL" }, { 3, "MEDIUM" }, { 4, "LARGE" }, { 5, "HUGE" } }, "MEDIUM" },
        { "Page", &Page::instance(), { { 0, "A" }, { 1, "B" } }, "B" },
        { "Action", &Action::instance(), { { 1, "Save Preset" }, { 2, "Save Preset As..." }, { 3, "Go to Preset Folder" }, { 4, "User Manual" }, { 5, "Visit Zeltra" } }, "Save Preset" },
    };

    class OptionMap : public ::testing::TestWithParam<MapCase>
    {};

    TEST_P (OptionMap, HoldsItsCodesAndNamesAndDefault)
    {
        const auto& c = GetParam();
        // Comparing the whole map also catches entries that were added without being listed here.
        EXPECT_EQ (c.map->map, (std::map<int, juce::String> (c.entries.begin(), c.entries.end())));
        EXPECT_EQ (c.map->getDefaultValue(), c.defaultValue);

        for (const auto& [code, name] : c.entries)
            EXPECT_EQ (c.map->get (name), code) << name;
    }

    TEST_P (OptionMap, ForeignNamesThrowOutOfRangeWithTheFixedText)
    {
        const auto& c = GetParam();
        // Three near misses for each map: for Page these are "a", the empty string and "A " with a
        // trailing space.
        for (const auto& name : { c.entries.front().second.toLowerCase(), juce::String(), c.entries.front().second + " " })
        {
            try
            {
                // Caught by hand rather than with EXPECT_THROW, because the message is compared
                // too, including its two spaces.
                c.map->get (name);
                ADD_FAILURE() << "no exception for \"" << name << "\"";
            }
            catch (const std::out_of_range& e)
            {
                EXPECT_STREQ (e.what(), "map::at:  key not found");
            }
        }
    }

    // GoogleTest builds test names from this result, so each name in the table must be unique and
    // made of letters, digits or underscores.
    INSTANTIATE_TEST_SUITE_P (Maps, OptionMap, ::testing::ValuesIn (maps), [] (const auto& info) { return std::string (info.param.name); });

    TEST (Maps, AppearanceNamesByCode)
    {
        EXPECT_EQ (Appearance::get (1), "LIGHT");
        EXPECT_EQ (Appearance::get (2), "DARK");
        EXPECT_EQ (Appearance::get (3), "DESKTOP");
        EXPECT_EQ (Appearance::instance().get ("DESKTOP"), 3);

        // The codes just outside the range 1 to 3, and a negative one, must throw rather than
        // yield an empty name.
        for (const int code : { 0, 4, -1 })
        {
            try
            {
                Appearance::get (code);
                ADD_FAILURE() << "no exception for " << code;
            }
            catch (const std::out_of_range& e)
            {
                EXPECT_STREQ (e.what(), "map::at:  key not found");
            }
        }

        EXPECT_THROW (Appearance::instance().get ("desktop"), std::out_of_range);
        EXPECT_THROW (Appearance::instance().get ("Dark"), std::out_of_range);
    }

    TEST (Maps, ForeignNamesFallBackToTheDefaultWithoutThrowing)
    {
        EXPECT_EQ (UIscale::instance().getCodeOrDefault ("HUGE"), 5);
        // The lower-case name is unknown, so the result is 3, the code of the default MEDIUM.
        EXPECT_EQ (UIscale::instance().getCodeOrDefault ("huge"), 3);
        EXPECT_EQ (UIscale::instance().getCodeOrDefault (""), 3);
        EXPECT_EQ (Page::instance().getCodeOrDefault ("C"), 1);
        EXPECT_EQ (Appearance::instance().find ("desktop"), std::nullopt);
        EXPECT_EQ (Appearance::instance().find ("DESKTOP"), 3);
    }

    TEST (Maps, EveryThreadSharesTheOneInstanceOfEachMap)
    {
        // Editors of several instances may run on different threads of a host: they must share one
        // table, not build one of their own each (a per-thread or per-call copy).
        const std::vector<const Instance*> here { &Appearance::instance(), &UIscale::instance(), &Action::instance() };
        std::vector<const Instance*> there;
        // The join ends the thread before its vector is read, so the comparison of addresses below
        // has no race.
        std::thread ([&there] { there = { &Appearance::instance(), &UIscale::instance(), &Action::instance() }; }).join();
        EXPECT_EQ (there, here);
    }

    struct MenuItem
    {
        int id;
        juce::String text;
        bool separator;
    };

    // Flattens a menu into plain records that can be compared. It also checks on the way that each
    // real item is enabled and not ticked.
    std::vector<MenuItem> itemsOf (const juce::PopupMenu& menu)
    {
        std::vector<MenuItem> items;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            items.push_back ({ item.itemID, item.text, item.isSeparator });
            EXPECT_TRUE (item.isSeparator || (item.isEnabled && ! item.isTicked));
        }
        return items;
    }

    TEST (Maps, OnlyTheActionMapHasAMenu)
    {
        // The casts give the elements one common pointer type, without which the braced list could
        // not be deduced.
        for (const Instance* map : { static_cast<const Instance*> (&Appearance::instance()), static_cast<const Instance*> (&Orientation::instance()), static_cast<const Instance*> (&UIscale::instance()), static_cast<const Instance*> (&Page::instance()) })
        {
            EXPECT_TRUE (itemsOf (map->getMenu (false)).empty());
            EXPECT_TRUE (itemsOf (map->getMenu (true)).empty());
        }
    }

    TEST (Maps, ActionMenuListsTheActionsWithSeparatorsAfterTheSecondFourthAndFifth)
    {
        const auto describe = [] (const std::vector<MenuItem>& items) {
            juce::StringArray parts;
            // Writes an item as its ID and text, and a separator as dashes, so one string shows
            // order, IDs and separators together.
            for (const auto& item : items)
                parts.add (item.separator ? juce::String ("---") : juce::String (item.id) + " " + item.text);
            return parts.joinIntoString ("|");
        };

        EXPECT_EQ (describe (itemsOf (Action::instance().getMenu (false))),
                   "1 Save Preset|2 Save Preset As...|---|3 Go to Preset Folder|4 User Manual|---|5 Visit Zeltra|---");
        // The flag turns the texts to upper case but leaves IDs and separators as they are.
        EXPECT_EQ (describe (itemsOf (Action::instance().getMenu (true))),
                   "1 SAVE PRESET|2 SAVE PRESET AS...|---|3 GO TO PRESET FOLDER|4 USER MANUAL|---|5 VISIT ZELTRA|---");
    }

    // The second entry for code 2 is dropped, because emplace does not overwrite an existing key.
    // "same" stays under both 3 and 7, and a std::map walks its keys in ascending order, so 3 is
    // met first although 7 went in earlier.
    struct Duplicated : public Instance
    {
        Duplicated()
        {
            map.emplace (7, "same");
            map.emplace (3, "same");
            map.emplace (2, "other");
            map.emplace (2, "ignored");
        }
    };

    TEST (Maps, TheLowestCodeWinsAndAMissingCodeOneHasNoDefault)
    {
        const Duplicated map;
        EXPECT_EQ (map.get ("same"), 3);
        EXPECT_EQ (map.get ("other"), 2);
        EXPECT_THROW (map.get ("ignored"), std::out_of_range);
        // The base class takes its default from code 1, which this map lacks. The fallback for an
        // unknown name needs that default, so it throws as well.
        EXPECT_THROW (map.getDefaultValue(), std::out_of_range);
        EXPECT_THROW (map.getCodeOrDefault ("missing"), std::out_of_range);

        const Instance empty;
        EXPECT_THROW (empty.get ("anything"), std::out_of_range);
    }
} // namespace
