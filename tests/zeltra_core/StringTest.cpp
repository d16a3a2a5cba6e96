/*
 * Pins down the exact output of the text helpers that build identifiers, titles, units, file
 * names, labels and SVG ids. Helpers with many edge cases are driven by value tables in which one
 * row becomes one test; the rest are checked with direct calls. The tests share no state, so their
 * order does not matter. Rows with empty text matter because the results differ by helper: some
 * give back an empty string, others only the fixed part.
 */
#include <gtest/gtest.h>
#include <zeltra_core/zeltra_core.h>

namespace
{
    namespace Str = zeltra::String;

    struct ValidIDCase
    {
        const char* text;
        bool upper;
        const char* expected;
    };

    class ValidID : public ::testing::TestWithParam<ValidIDCase>
    {};

    TEST_P (ValidID, GivesTheIdentifierForm)
    {
        const auto& c = GetParam();
        // The table holds raw UTF-8 bytes, and juce::String's plain char constructor is meant for
        // ASCII, so both sides are decoded explicitly.
        const auto id = Str::toValidID (juce::String::fromUTF8 (c.text), c.upper);

        EXPECT_EQ (id, juce::String::fromUTF8 (c.expected));

        // Whatever the input: no leading digit, "." or "-", and none of the replaced characters.
        if (id.isNotEmpty())
        {
            EXPECT_FALSE (juce::String ("0123456789.-").containsChar (id[0])) << id;
        }
        // Tab is missing from this set because it is not replaced: the table expects it to come
        // through unchanged.
        EXPECT_FALSE (id.containsAnyOf (" .`~!@#$%^&*()-=+[]{}\\|;:'\",<>/?")) << id;
    }

    // Markup characters are escaped before replacement: "&" becomes "&amp;", whose "&" and ";"
    // then turn into underscores, which with the two spaces gives "Tom__amp__Jerry". The
    // underscore left by the final "!" is trimmed, as in "wow". A leading digit, "." or "-" earns
    // one extra underscore, so "-6 dB" has two in front: one for the "-" itself and one as prefix.
    INSTANTIATE_TEST_SUITE_P (String, ValidID, ::testing::Values (ValidIDCase { "USER PRESETS", false, "USER_PRESETS" }, ValidIDCase { "High Pass Frequency", false, "High_Pass_Frequency" }, ValidIDCase { "High Pass Frequency", true, "HIGH_PASS_FREQUENCY" }, ValidIDCase { "1st band", false, "_1st_band" }, ValidIDCase { "-6 dB", false, "__6_dB" }, ValidIDCase { ".hidden", false, "__hidden" }, ValidIDCase { "Tom & Jerry!", false, "Tom__amp__Jerry" }, ValidIDCase { "a<b>c", false, "a_lt_b_gt_c" }, ValidIDCase { "serif:id", false, "serif_id" }, ValidIDCase { "wow!!", false, "wow" }, ValidIDCase { "tab\there", false, "tab\there" }, ValidIDCase { "caf\xc3\xa9 au lait", false, "caf\xc3\xa9_au_lait" }, ValidIDCase { "", false, "" }));

    TEST (String, UpperCaseUnderscoreIsTheUpperValidID)
    {
        EXPECT_EQ (Str::toUpperCaseUnderscore ("equaliser tilt"), "EQUALISER_TILT");
        EXPECT_EQ (Str::toUpperCaseUnderscore ("1st band"), Str::toValidID ("1st band", true));
    }

    struct TextCase
    {
        const char* text;
        const char* expected;
    };

    class TitleCase : public ::testing::TestWithParam<TextCase>
    {};

    TEST_P (TitleCase, CapitalisesEveryWordAndKeepsSeparators)
    {
        EXPECT_EQ (Str::toTitleCase (GetParam().text), GetParam().expected);
    }

    // Each separator character becomes exactly one space, so "\r\n" gives two and a tab gives one.
    // Runs and leading spaces are not collapsed, and letters after the first of a word are
    // lowered.
    INSTANTIATE_TEST_SUITE_P (String, TitleCase, ::testing::Values (TextCase { "high pass", "High Pass" }, TextCase { "EQUALISER", "Equaliser" }, TextCase { "hpf", "Hpf" }, TextCase { "tab\tsep", "Tab Sep" }, TextCase { "line\r\nbreak", "Line  Break" }, TextCase { "a  b", "A  B" }, TextCase { " lead", " Lead" }, TextCase { "", "" }));

    class Unit : public ::testing::TestWithParam<TextCase>
    {};

    TEST_P (Unit, CorrectsDecibelAndHertzSpellings)
    {
        EXPECT_EQ (Str::toUnit (GetParam().text), GetParam().expected);
    }

    // Only the letters of the decibel and hertz parts change. The "K" of "KHZ" and the "FS" of
    // "DBFS" keep the case they came with.
    INSTANTIATE_TEST_SUITE_P (String, Unit, ::testing::Values (TextCase { "hz", "Hz" }, TextCase { "khz", "kHz" }, TextCase { "KHZ", "KHz" }, TextCase { "DBFS", "dBFS" }, TextCase { "db/hz", "dB/Hz" }, TextCase { "Q", "Q" }, TextCase { "", "" }));

    TEST (String, FileNamesAndPatterns)
    {
        // The extension may be given as a pattern or bare; both lead to a single dot. A dot
        // already in the name is kept, so "a.b" is not treated as having an extension to replace.
        EXPECT_EQ (Str::toFileName ("INIT", "*.zvrp"), "INIT.zvrp");
        EXPECT_EQ (Str::toFileName ("a.b", "zvrp"), "a.b.zvrp");
        EXPECT_EQ (Str::toFileName ("", "*.zvrp"), ".zvrp");
        EXPECT_EQ (Str::toFileExtension ("zvrp"), "*.zvrp");
        EXPECT_EQ (Str::toFileExtension ("*.zvrp"), "*.zvrp");
    }

    TEST (String, LabelsSplitAtTheFirstColon)
    {
        EXPECT_EQ (Str::getPreColon ("knob: equaliser tilt"), "knob");
        EXPECT_EQ (Str::getPostColon ("knob: equaliser tilt"), "equaliser tilt");
        // Only the first colon splits, so later ones stay in the second part. Without a colon the
        // whole text counts as the first part and the second is empty. Both parts are trimmed.
        EXPECT_EQ (Str::getPostColon ("a:b:c"), "b:c");
        EXPECT_EQ (Str::getPreColon ("  plain  "), "plain");
        EXPECT_EQ (Str::getPostColon ("plain"), "");
    }

    TEST (String, ElementIDsAndJoins)
    {
        EXPECT_EQ (Str::toSVGid ("knob", "equaliser tilt"), "knob:-equaliser-tilt");
        EXPECT_EQ (Str::toSVGid ("LAYOUT", "LANDSCAPE"), "LAYOUT:-LANDSCAPE");
        // Spaces turn into hyphens only in the second argument; the type in front keeps its own.
        EXPECT_EQ (Str::toSVGid ("my type", "a b"), "my type:-a-b");
        // The second argument ends up in front here, whereas appendWithSpace joins its arguments
        // in the order given.
        EXPECT_EQ (Str::prependWithUnderscore ("EQUALISER_TILT", "knob"), "knob_EQUALISER_TILT");
        EXPECT_EQ (Str::appendWithSpace ("High", "Pass"), "High Pass");
    }

    TEST (String, ReplaceholderFillsEveryOccurrence)
    {
        EXPECT_EQ (Str::replaceholder ("w=%%svgWidth%%;h=%%svgWidth%%", "svgWidth", "30"), "w=30;h=30");
        // An empty text stands for the placeholder alone, so the replacement itself comes back.
        // The name between the percent signs is matched with case.
        EXPECT_EQ (Str::replaceholder ("", "svgWidth", "30"), "30");
        EXPECT_EQ (Str::replaceholder ("no placeholder", "svgWidth", "30"), "no placeholder");
        EXPECT_EQ (Str::replaceholder ("%%SVGWIDTH%%", "svgWidth", "30"), "%%SVGWIDTH%%");
    }

    struct PlainNameCase
    {
        const char* name;
        bool plain;
    };

    class PlainFileName : public ::testing::TestWithParam<PlainNameCase>
    {};

    TEST_P (PlainFileName, AcceptsOnlyNamesThatStayInTheirFolder)
    {
        EXPECT_EQ (Str::isPlainFileName (juce::String::fromUTF8 (GetParam().name)), GetParam().plain) << GetParam().name;
    }

    // Both slashes and the colon are refused wherever they occur, whatever platform runs the test.
    // Dots are refused only when the whole name is "." or "..", which is why "..x" passes.
    INSTANTIATE_TEST_SUITE_P (String, PlainFileName, ::testing::Values (PlainNameCase { "INIT", true }, PlainNameCase { "My Preset 2", true }, PlainNameCase { "a.b", true }, PlainNameCase { "..x", true }, PlainNameCase { "Caf\xc3\xa9", true }, PlainNameCase { "", false }, PlainNameCase { ".", false }, PlainNameCase { "..", false }, PlainNameCase { "../../x", false }, PlainNameCase { "sub/name", false }, PlainNameCase { "sub\\name", false }, PlainNameCase { "C:name", false }, PlainNameCase { "/etc/passwd", false }));

    TEST (String, CopyrightSymbolIsOneCharacter)
    {
        const auto& symbol = Str::copyrightSymbol;
        // One character but two bytes in UTF-8: a literal decoded byte by byte would have length 2
        // and fail here.
        EXPECT_EQ (symbol.length(), 1);
        EXPECT_EQ (symbol[0], static_cast<juce::juce_wchar> (0x00a9));
        EXPECT_STREQ (symbol.toRawUTF8(), "\xc2\xa9");
    }
} // namespace
