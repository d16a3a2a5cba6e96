/*
 * Pins down the texts, addresses, product codes, Roman numerals and version labels that the
 * library builds from its constants. Expected values are put together from the same build settings
 * where they depend on them, so changing a setting does not break the tests, while changing a rule
 * does. The build year is shared state that a scope object overrides for a time, and the last
 * reading checks that it comes back.
 */
#include <gtest/gtest.h>
#include <zeltra_core/zeltra_core.h>

namespace
{
    namespace S = zeltra::String;
    namespace Settings = zeltra::BuildSettings;

    TEST (ProductText, MessagesReadAsWritten)
    {
        EXPECT_EQ (zeltra::Text::fileAlreadyExists ("INIT.zvrp"), "File INIT.zvrp already exists.");
        EXPECT_EQ (zeltra::Text::fileAlreadyExists (""), "File  already exists.");
        EXPECT_EQ (zeltra::Text::newerPresetVersion ("Varo"),
                   "was made using a newer version of Varo\nTo use this preset correctly, please install the newest version from: \n" + Settings::downloadPage);
        EXPECT_EQ (zeltra::Text::fftCredit(), "FFTReal by " + Settings::fftRealAuthor);
        EXPECT_EQ (zeltra::Text::shopPage(), Settings::shopPage);
        EXPECT_EQ (zeltra::Text::impulseResponseNameTooLong(), "Impulse Response file name or location is too long");
        EXPECT_EQ (zeltra::Text::chooseShorterLocation(), "Please choose another location with shorter name or location.");
        EXPECT_EQ (zeltra::Text::impulseResponseFormatUnknown(), "Impulse Response file format not recognised");
        EXPECT_EQ (zeltra::Text::chooseAnotherFile(), "Please choose another file.");
    }

    TEST (ProductText, AddressesFollowTheHomePage)
    {
        EXPECT_EQ (Settings::homePage, juce::String (ZELTRA_WEBSITE));
        // toProductPage() appends its segment directly, so the slash has to be part of the
        // setting.
        EXPECT_TRUE (Settings::productPages.endsWith ("/"));
        EXPECT_TRUE (zeltra::Platform::Services::checkURL (juce::URL (Settings::shopPage)).wasOk());
        EXPECT_TRUE (zeltra::Platform::Services::checkURL (juce::URL (Settings::downloadPage)).wasOk());
    }

    TEST (ProductText, ProductPageJoinsTheCleanedWords)
    {
        // Runs of blanks become one dash and blanks at the ends vanish. Symbols are dropped only
        // after that: "A & B" loses its & but keeps a dash for each blank beside it, giving
        // "a--b".
        const std::pair<const char*, const char*> cases[] = {
            { "Varo Tilt EQ", "varo-tilt-eq" },
            { "  Varo \t Tilt\r\nEQ ", "varo-tilt-eq" },
            { "A & B", "a--b" },
            { "Mr. Gain's (2)", "mr-gains-2" },
            { "", "" },
        };

        for (const auto& [name, segment] : cases)
            EXPECT_EQ (S::toProductPage (name), Settings::productPages + segment) << name;
    }

    TEST (ProductText, ProductCodeTakesInitialsOfTheNonBrandWords)
    {
        // A code starts with the maker's initial, or with the tag's if the name carries the tag in
        // its exact case.
        const auto maker = zeltra::companyName.substring (0, 1).toLowerCase();
        const auto tag = Settings::developerTag.substring (0, 1).toLowerCase();

        // The initials of the first two words that count are followed by p, so EQ adds nothing
        // here. A single word gives its first two letters instead, as Varo gives "va".
        EXPECT_EQ (S::toProductCode ("Varo Tilt EQ"), maker + "vtp");
        EXPECT_EQ (S::toProductCode ("Varo"), maker + "vap");
        EXPECT_EQ (S::toProductCode (zeltra::companyName + " Varo"), maker + "vap");
        // A one-letter word gives just that letter, without the closing p.
        EXPECT_EQ (S::toProductCode ("V"), maker + "v");
        EXPECT_EQ (S::toProductCode (""), maker + "xxp");
        // A name made up of brand words alone counts as having no words, even with one of them in
        // upper case.
        EXPECT_EQ (S::toProductCode (zeltra::companyName + " " + Settings::productLineFirst + " " + Settings::productLineSecond.toUpperCase()), maker + "xxp");
        EXPECT_EQ (S::toProductCode (Settings::developerTag + " Echo"), tag + "ecp");
        // The tag marks a name only in its own case.
        EXPECT_EQ (S::toProductCode (Settings::developerTag.toUpperCase() + " Echo Delay"), maker + "edp");
    }

    TEST (ProductText, RomanNumerals)
    {
        // The range is 1 to 3999, and numbers outside it give an empty text. 1999 is built as M,
        // CM, XC, IX.
        const std::pair<int, const char*> cases[] = {
            { 1, "I" },
            { 4, "IV" },
            { 9, "IX" },
            { 14, "XIV" },
            { 40, "XL" },
            { 90, "XC" },
            { 400, "CD" },
            { 900, "CM" },
            { 1999, "MCMXCIX" },
            { 2025, "MMXXV" },
            { 3999, "MMMCMXCIX" },
            { 0, "" },
            { -5, "" },
            { 4000, "" },
        };

        for (const auto& [number, numerals] : cases)
            EXPECT_EQ (S::toRoman (number), numerals) << number;
    }

    TEST (ProductText, BuildYearComesFromTheCompilerUnlessSet)
    {
        // The year of compilation moves on, so only a lower bound can be tested.
        EXPECT_GE (S::getBuildYear(), 2024);
        EXPECT_EQ (S::getRomanYear(), S::toRoman (S::getBuildYear()));

        {
            const S::ScopedBuildYear year (2025);
            EXPECT_EQ (S::getRomanYear(), "MMXXV");

            {
                // The inner scope hides the outer one, and when it ends the year must be 2025
                // again, not the compiler's.
                const S::ScopedBuildYear inner (1999);
                EXPECT_EQ (S::getBuildYear(), 1999);
            }

            EXPECT_EQ (S::getBuildYear(), 2025);
        }

        EXPECT_EQ (S::getRomanYear(), S::toRoman (S::getBuildYear()));
    }

    TEST (ProductText, VersionLabel)
    {
        EXPECT_EQ (S::toVersionLabel ("1.0.0"), "Ver.1.0.0");
        EXPECT_EQ (S::toVersionLabel (""), "Ver.");
    }
} // namespace
