/*
 * Pins the style sheet's colours, fonts and lookup tables to values written out here, so that a
 * changed or misplaced entry fails. The two colour schemes are compared row by row with a table of
 * plain numbers, and checks on size and keys catch an entry too many or too few. The tables come
 * from static getters that return references, and the last test compares their addresses across
 * threads instead of their contents.
 */
#include <CustomStyleSheet.h>
#include <gtest/gtest.h>
#include <zeltra_font/zeltra_font.h>

#include <set>
#include <thread>

namespace
{
    // Keeps the keys and drops the colours. A std::set is ordered, so two schemes compare equal
    // whatever order their own containers use.
    std::set<int> idsOf (const CustomStyleSheet::ColourScheme& scheme)
    {
        std::set<int> ids;
        for (const auto& [id, colour] : scheme)
            ids.insert (id);
        return ids;
    }

    // Colours are ARGB with alpha first: 0xff1a1a1a is opaque and 0x00000000 fully transparent.
    struct SchemeEntry
    {
        int colourId;
        juce::uint32 dark, light;
    };

    // Written from the palette's numbers, so a mistyped member shows up as a wrong value.
    const SchemeEntry schemeEntries[] {
        { 0x1005700, 0xff1a1a1a, 0xffe6e6e6 },
        { 0x1005701, 0xffff7cbc, 0xffff7cbc },
        { 0x1000102, 0xff999999, 0xff6f6f6f },
        { 0x1000103, 0xffe6e6e6, 0xff000000 },
        { 0x1000700, 0xff212121, 0xffcccccc },
        { 0x1000600, 0xff999999, 0xff434343 },
        { 0x1000601, 0xffe6e6e6, 0xff000000 },
        { 0x1000900, 0xff6f6f6f, 0xff6f6f6f },
        { 0x1000800, 0xffe6e6e6, 0xffe6e6e6 },
        { 0x1000b00, 0xff212121, 0xffcccccc },
        { 0x1000a00, 0xff999999, 0xff262626 },
        { 0x1000c00, 0x00000000, 0x00000000 },
        { 0x1000e00, 0xff999999, 0xff262626 },
        { 0x1000281, 0xff999999, 0xff262626 },
        { 0x1001200, 0xff212121, 0xffcccccc },
        { 0x1001300, 0xff999999, 0xff999999 },
        { 0x1001310, 0xff6f6f6f, 0xff6f6f6f },
        { 0x1000200, 0xff262626, 0xffcccccc },
        { 0x1000201, 0xff999999, 0xff1a1a1a },
        { 0x1000205, 0x00000000, 0x00000000 },
        { 0x1000202, 0xff6f6f6f, 0xff6f6f6f },
    };
} // namespace

TEST (StyleSheet, NamedColoursHoldTheirValues)
{
    const std::pair<juce::Colour, juce::uint32> colours[] {
        { CustomStyleSheet::dreamSetting, 0xffff7cbc },
        { CustomStyleSheet::ruthlessEmpress, 0xff5424a1 },
        { CustomStyleSheet::black, 0xff000000 },
        { CustomStyleSheet::blackWash, 0xff0d0d0d },
        { CustomStyleSheet::pianoBlack, 0xff1a1a1a },
        { CustomStyleSheet::lead, 0xff212121 },
        { CustomStyleSheet::nero, 0xff262626 },
        { CustomStyleSheet::onyx, 0xff434343 },
        { CustomStyleSheet::shadows, 0xff6f6f6f },
        { CustomStyleSheet::walrus, 0xff999999 },
        { CustomStyleSheet::ironFist, 0xffcccccc },
        { CustomStyleSheet::placebo, 0xffe6e6e6 },
    };
    for (const auto& [colour, argb] : colours)
        EXPECT_EQ (colour.getARGB(), argb);
}

TEST (StyleSheet, BothSchemesHoldTheSameTwentyOneColourIdsWithTheirColours)
{
    const auto& dark = CustomStyleSheet::getDarkColours();
    const auto& light = CustomStyleSheet::getLightColours();
    // Together with the equal key sets and the 21 rows above, this leaves no room for an ID that
    // is not checked. A new colour ID needs a row there and a new count here.
    ASSERT_EQ (dark.size(), 21u);
    EXPECT_EQ (idsOf (dark), idsOf (light));

    for (const auto& entry : schemeEntries)
    {
        // Shows the ID in hexadecimal, as the table writes it, when a check fails.
        SCOPED_TRACE (juce::String::toHexString (entry.colourId).toStdString());
        // at() throws for a missing key, so its presence is asserted first. The light scheme
        // relies on the comparison of key sets above.
        ASSERT_EQ (dark.count (entry.colourId), 1u);
        EXPECT_EQ (dark.at (entry.colourId).getARGB(), entry.dark);
        EXPECT_EQ (light.at (entry.colourId).getARGB(), entry.light);
    }

    // The JUCE IDs the table names must be those the numbers stand for.
    EXPECT_EQ (dark.at (juce::ComboBox::outlineColourId), juce::Colours::transparentBlack);
    EXPECT_EQ (light.at (juce::TextEditor::outlineColourId), juce::Colours::transparentBlack);
    EXPECT_EQ (light.at (juce::ResizableWindow::backgroundColourId), CustomStyleSheet::placebo);
}

TEST (StyleSheet, SchemesByAppearanceAreCopiesOfTheSchemeTables)
{
    const auto& schemes = CustomStyleSheet::getColourSchemes();
    ASSERT_EQ (schemes.size(), 2u);
    // Compares the contents, so a scheme reached by its name must match the one from its own
    // getter.
    EXPECT_EQ (schemes.at ("DARK"), CustomStyleSheet::getDarkColours());
    EXPECT_EQ (schemes.at ("LIGHT"), CustomStyleSheet::getLightColours());
    EXPECT_THROW (schemes.at ("DESKTOP"), std::out_of_range);
    // Keys are case-sensitive, and at() throws for a name that is not there. Callers have to pass
    // exactly "DARK" or "LIGHT".
    EXPECT_THROW (schemes.at ("dark"), std::out_of_range);
}

TEST (StyleSheet, KnobLabelAndShadowTables)
{
    const auto& knobs = CustomStyleSheet::getKnobColours();
    // With the three keys found below, this size means that no other knob has a colour of its own.
    EXPECT_EQ (knobs.size(), 3u);
    for (const auto* id : { "knob_EQUALISER_TILT", "knob_EQUALISER_FREQUENCY", "knob_EQUALISER_Q" })
        EXPECT_EQ (knobs.at (id), CustomStyleSheet::dreamSetting) << id;
    // These knobs have no entry, so code that looks up a knob's colour has to handle a missing
    // key.
    for (const auto* id : { "knob_HIGH_PASS_FREQUENCY", "knob_LOW_PASS_FREQUENCY", "knob_OUTPUT" })
        EXPECT_EQ (knobs.count (id), 0u) << id;

    EXPECT_EQ (CustomStyleSheet::getLabelColours().at ("LIGHT"), CustomStyleSheet::ruthlessEmpress);
    EXPECT_EQ (CustomStyleSheet::getLabelColours().at ("DARK"), CustomStyleSheet::dreamSetting);
    EXPECT_FLOAT_EQ (CustomStyleSheet::getShadowOpacity().at ("LIGHT"), 0.25f);
    EXPECT_FLOAT_EQ (CustomStyleSheet::getShadowOpacity().at ("DARK"), 0.4f);
}

TEST (StyleSheet, FontsNameTheEmbeddedTypefaces)
{
    const auto& fonts = CustomStyleSheet::getFonts();
    ASSERT_EQ (fonts.size(), 5u);
    // "title" is a second name for the bold typeface, which gives five names for four typefaces.
    const std::pair<const char*, juce::Typeface::Ptr> expected[] {
        { "OpenSans-Regular", zeltra::Fonts::OpenSansRegular },
        { "OpenSans-Medium", zeltra::Fonts::OpenSansMedium },
        { "OpenSans-Semibold", zeltra::Fonts::OpenSansSemiBold },
        { "OpenSans-Bold", zeltra::Fonts::OpenSansBold },
        { "title", zeltra::Fonts::OpenSansBold },
    };
    for (const auto& [name, typeface] : expected)
    {
        // Two null pointers would compare equal, so a typeface that failed to load has to be ruled
        // out first.
        ASSERT_NE (typeface, nullptr) << name;
        EXPECT_EQ (fonts.at (name), typeface) << name;
    }
}

TEST (StyleSheet, EveryThreadSharesTheSameTables)
{
    // One set of tables for the process, whichever thread an editor is built on.
    const auto tables = [] {
        // Takes addresses, not copies: tables kept per thread would hold equal contents and still
        // fail the comparison.
        return std::vector<const void*> { &CustomStyleSheet::getColourSchemes(), &CustomStyleSheet::getDarkColours(), &CustomStyleSheet::getKnobColours(), &CustomStyleSheet::getFonts() };
    };
    const auto here = tables();
    std::vector<const void*> there;
    // The join in the same statement makes sure the other thread has finished writing its list
    // before it is read.
    std::thread ([&] { there = tables(); }).join();
    EXPECT_EQ (there, here);
}
