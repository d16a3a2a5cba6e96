/*
 * Checks that each listed identifier holds one and the same text as a juce::String, a
 * juce::Identifier and a juce::StringRef. A macro reads a member from the three instantiations of
 * the template into a table row, and a parameterised test compares each row with its expected
 * text. A last test covers the settings key made from an identifier with a space.
 */
#include <gtest/gtest.h>
#include <zeltra_base/zeltra_base.h>
#include <zeltra_core/zeltra_core.h> // toValidID, which turns identifiers into settings keys

namespace
{
    template <typename T>
    using Id = zeltra::Identifier<T>;

    struct Case
    {
        // The C++ name, used to name the test; it can differ from the text, as font_family does
        // from "font-family".
        const char* member;
        juce::String asString;
        juce::Identifier asIdentifier;
        // Does not own its characters, so the text it was made from must live as long as the table
        // is used.
        juce::StringRef asStringRef;
        const char* expected;
    };

// One token gives both the member's name as text and the three values, so a row cannot mix two
// members.
#define ZELTRA_ID_CASE(member, text) \
    Case { #member, Id < juce::String> ::member, Id < juce::Identifier> ::member, Id < juce::StringRef> ::member, text }

    // The texts that are easiest to get wrong: spaces, case, underscores, hyphens and renamed members.
    const Case cases[] {
        ZELTRA_ID_CASE (UIscale, "UI_SCALE"),
        ZELTRA_ID_CASE (userPresets, "USER PRESETS"),
        ZELTRA_ID_CASE (panelHeight, "PANEL_HEIGHT"),
        ZELTRA_ID_CASE (desktop, "desktop"),
        ZELTRA_ID_CASE (all, "All"),
        ZELTRA_ID_CASE (applicationSupport, "Application Support"),
        ZELTRA_ID_CASE (defaultPresets, "Default Presets"),
        ZELTRA_ID_CASE (userManuals, "User Manuals"),
        ZELTRA_ID_CASE (panelTop, "panel_top"),
        ZELTRA_ID_CASE (panelBottom, "panel_bottom"),
        ZELTRA_ID_CASE (panel, "PANEL"),
        ZELTRA_ID_CASE (interface, "INTERFACE"),
        ZELTRA_ID_CASE (serifID, "serif:id"),
        ZELTRA_ID_CASE (font_family, "font-family"),
        ZELTRA_ID_CASE (font_size, "font-size"),
        ZELTRA_ID_CASE (Default, "default"),
        ZELTRA_ID_CASE (floatingPoint, "float"),
        ZELTRA_ID_CASE (boolean, "bool"),
        ZELTRA_ID_CASE (integer, "int"),
        ZELTRA_ID_CASE (master, "MASTER"),
        ZELTRA_ID_CASE (circle, "circle"),
        ZELTRA_ID_CASE (viewBox, "viewBox"),
        ZELTRA_ID_CASE (log45, "log45"),
        ZELTRA_ID_CASE (A, "A"),
        ZELTRA_ID_CASE (isDirty, "isDirty"),
    };
#undef ZELTRA_ID_CASE

    class IdentifierForms : public ::testing::TestWithParam<Case>
    {};

    TEST_P (IdentifierForms, HoldOneTextInEveryForm)
    {
        const auto& c = GetParam();
        EXPECT_EQ (c.asString, c.expected);
        EXPECT_EQ (c.asIdentifier.toString(), c.expected);
        EXPECT_EQ (juce::String (c.asStringRef), c.expected);
        // JUCE compares identifiers by the address of their pooled text, so one built at run time
        // must reach the same pool entry.
        EXPECT_TRUE (c.asIdentifier == juce::Identifier (c.asString));
    }

    // The member becomes the end of the test's name, as in
    // Identifier/IdentifierForms.HoldOneTextInEveryForm/UIscale. GoogleTest needs these names to
    // be unique, so give a member one row only.
    INSTANTIATE_TEST_SUITE_P (Identifier, IdentifierForms, ::testing::ValuesIn (cases), [] (const auto& info) { return std::string (info.param.member); });

    TEST (Identifier, SettingsKeyOfUserPresetsHasNoSpace)
    {
        EXPECT_EQ (zeltra::String::toValidID (Id<juce::StringRef>::userPresets, true), "USER_PRESETS");
    }
} // namespace
