/*
 * Checks the helpers that turn one spelling of a name or file name into another. A table pairs
 * each converter, held as a function pointer, with an input and the text it must give, and one
 * parameterised test runs all the rows. Two plain tests cover very short texts and helpers whose
 * signatures do not fit the table.
 */
#include <gtest/gtest.h>
#include <zeltra_core/zeltra_core.h>

namespace
{
    namespace S = zeltra::String;

    struct Conversion
    {
        // Only a function with exactly this signature fits a row, which is why the joining and
        // flag helpers are tested separately.
        juce::String (*convert) (juce::StringRef);
        const char* name;
        const char* input;
        const char* expected;
    };

    // GoogleTest finds this through the namespace of Conversion, so it must stay beside the type;
    // without it a parameter would be printed as raw bytes.
    void PrintTo (const Conversion& c, std::ostream* os)
    {
        *os << c.name << " \"" << c.input << "\"";
    }

    class CaseConversion : public ::testing::TestWithParam<Conversion>
    {};

    TEST_P (CaseConversion, GivesTheExpectedSpelling)
    {
        const auto& c = GetParam();
        // Both texts are decoded as UTF-8 because one row holds accented letters as byte escapes,
        // which juce::String's plain char constructor does not accept.
        EXPECT_EQ (c.convert (juce::String::fromUTF8 (c.input)), juce::String::fromUTF8 (c.expected)) << c.name << " of \"" << c.input << "\"";
    }

    // In "high pass (Hz)" the space and the opening bracket each become a hyphen, hence the double
    // one in "high-pass--hz-". The Pascal and camel forms drop the space but turn brackets into
    // underscores, and a leading digit gains one too. Acronyms change only as whole words, so
    // "Lpfx" stays, while runs of white space shrink to one space and vanish at the end. A name
    // without a dot counts as its own extension, which is how "knob" becomes "knob_alt.knob".
    INSTANTIATE_TEST_SUITE_P (
        CaseText,
        CaseConversion,
        ::testing::Values (
            Conversion { S::toLowerCaseHyphen, "toLowerCaseHyphen", "high pass (Hz)", "high-pass--hz-" },
            Conversion { S::toLowerCaseUnderscore, "toLowerCaseUnderscore", "high pass (Hz)", "high_pass__hz_" },
            Conversion { S::toPascalCase, "toPascalCase", "high pass (Hz)", "HighPass_hz_" },
            Conversion { S::toCamelCase, "toCamelCase", "high pass (Hz)", "highPass_hz_" },
            // Only the hyphen form trims.
            Conversion { S::toLowerCaseHyphen, "toLowerCaseHyphen", "  Gain ", "gain" },
            Conversion { S::toLowerCaseUnderscore, "toLowerCaseUnderscore", " Gain", "_gain" },
            Conversion { S::toPascalCase, "toPascalCase", "2 band eq", "_2BandEq" },
            Conversion { S::toFirstUpperCase, "toFirstUpperCase", "gain Stage", "Gain Stage" },
            Conversion { S::toFirstLowerCase, "toFirstLowerCase", "Gain Stage", "gain Stage" },
            Conversion { S::toFirstUpperCase, "toFirstUpperCase", "gain \xc3\xa9t\xc3\xa9", "Gain \xc3\xa9t\xc3\xa9" },
            Conversion { S::toUpperCaseAcronyms, "toUpperCaseAcronyms", "lpf filter", "LPF filter" },
            Conversion { S::toUpperCaseAcronyms, "toUpperCaseAcronyms", "Lpfx  Hmf\teq\r\n", "Lpfx HMF EQ" },
            Conversion { S::removeExtension, "removeExtension", "knob.png", "knob" },
            Conversion { S::removeExtension, "removeExtension", "a.b.png", "a.b" },
            Conversion { S::removeExtension, "removeExtension", "knob", "knob" },
            Conversion { S::getExtension, "getExtension", "a.b.png", "png" },
            Conversion { S::getExtension, "getExtension", "knob", "knob" },
            Conversion { S::toAlternativeFileName, "toAlternativeFileName", "knob.png", "knob_alt.png" },
            Conversion { S::toAlternativeFileName, "toAlternativeFileName", "a.b.png", "a.b_alt.png" },
            Conversion { S::toAlternativeFileName, "toAlternativeFileName", "knob", "knob_alt.knob" }));

    TEST (CaseText, EmptyAndOneLetterTextsAreSafe)
    {
        for (auto* convert : { S::toFirstUpperCase, S::toFirstLowerCase, S::toPascalCase, S::toCamelCase, S::toUpperCaseAcronyms, S::toLowerCaseHyphen })
        {
            EXPECT_EQ (convert (""), "");
            // Only the length is compared, since the letter's case depends on the converter: "X"
            // from toFirstUpperCase, "x" from toFirstLowerCase.
            EXPECT_EQ (convert ("x").length(), 1);
        }
    }

    TEST (CaseText, JoinsNamesAndFlags)
    {
        EXPECT_EQ (S::appendWithUnderscore ("knob", "alt"), "knob_alt");
        // The separator comes from JUCE because it differs by platform: a slash on Linux and
        // macOS, a backslash on Windows.
        EXPECT_EQ (S::joinPath ("Presets", "INIT.zvrp"), "Presets" + juce::File::getSeparatorString() + "INIT.zvrp");
        EXPECT_EQ (S::fromBool (true), "true");
        EXPECT_EQ (S::fromBool (false), "false");
    }
} // namespace
