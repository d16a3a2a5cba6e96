/*
 * Builds the texts shown to users and the short forms derived from a product name or the build
 * year. The message functions join fixed wording with BuildSettings values and their arguments,
 * and keep no state. The product page and the product code both split the lower-cased name with
 * toWords, then part ways: one strips punctuation and joins, the other drops brand words and picks
 * letters. The Roman year runs from getBuildYear through toRoman. Its year is the compiler's
 * unless the one piece of shared state, an atomic override set by ScopedBuildYear, is non-zero.
 */
namespace zeltra::Text
{
    juce::String shopPage()
    {
        return BuildSettings::shopPage;
    }

    juce::String fftCredit()
    {
        return "FFTReal by " + BuildSettings::fftRealAuthor;
    }

    juce::String newerPresetVersion (juce::StringRef productName)
    {
        return "was made using a newer version of " + juce::String (productName)
               + "\nTo use this preset correctly, please install the newest version from: \n"
               + BuildSettings::downloadPage;
    }

    juce::String presetNotLoaded (juce::StringRef productName)
    {
        return "could not be loaded: the file is empty, damaged, too large or not a " + juce::String (productName)
               + " preset.\nThe current preset stays as it was.";
    }

    juce::String presetNotSaved (juce::StringRef reason)
    {
        return "was not saved.\n" + juce::String (reason) + ".\nAny file of that name is left as it was.";
    }

    juce::String fileAlreadyExists (juce::StringRef fileName)
    {
        return "File " + juce::String (fileName) + " already exists.";
    }

    juce::String impulseResponseNameTooLong()
    {
        return "Impulse Response file name or location is too long";
    }

    juce::String chooseShorterLocation()
    {
        return "Please choose another location with shorter name or location.";
    }

    juce::String impulseResponseFormatUnknown()
    {
        return "Impulse Response file format not recognised";
    }

    juce::String chooseAnotherFile()
    {
        return "Please choose another file.";
    }
} // namespace zeltra::Text

namespace zeltra::String
{
    juce::String toProductPage (juce::StringRef productName)
    {
        auto words = toWords (juce::String (productName).toLowerCase());

        // "-" is itself in the punctuation set, so words are stripped before they are joined:
        // "Tilt-EQ 2" ends in "tilteq-2".
        for (auto& word : words)
            word = word.removeCharacters (punctuation);

        return BuildSettings::productPages + words.joinIntoString ("-");
    }

    juce::String toProductCode (juce::StringRef productName)
    {
        const juce::String name (productName);
        const auto& tag = BuildSettings::developerTag;

        // An empty tag is "contained" in every name and has no first letter, so it marks nothing.
        const auto hasTag = tag.isNotEmpty() && name.contains (tag);
        // The tag has to match the name's case to supply the initial, while the loop below drops
        // brand words in any case.
        const auto initial = juce::CharacterFunctions::toLowerCase ((hasTag ? tag : companyName)[0]);

        auto words = toWords (name.toLowerCase());

        for (const auto& brand : { tag, companyName, BuildSettings::productLineFirst, BuildSettings::productLineSecond })
        {
            if (brand.isEmpty())
                continue;

            // Counts down so that a removal does not shift words still to be checked. Only whole
            // words go; a brand inside a longer word stays.
            for (int i = words.size(); --i >= 0;)
                if (words[i].equalsIgnoreCase (brand))
                    words.remove (i);
        }

        // The two 'x' places survive when no word is left after the brands, giving the initial
        // followed by "xxp".
        juce::juce_wchar code[] = { initial, 'x', 'x', 'p' };

        if (! words.isEmpty())
        {
            // With "tilt" and "eq" left the letters are t and e; with "tilt" alone they are t and
            // i. Words after the second play no part.
            code[1] = words[0][0];

            if (words.size() >= 2)
                code[2] = words[1][0];
            else if (words[0].length() >= 2)
                code[2] = words[0][1];
            else
                return juce::String::charToString (code[0]) + juce::String::charToString (code[1]);
        }

        juce::String result;

        for (const auto c : code)
            result += juce::String::charToString (c);

        return result;
    }

    namespace
    {
        // 0 means no override.
        std::atomic<int> buildYearOverride { 0 };

        int readCompilerBuildYear()
        {
            // __DATE__ reads "Mmm dd yyyy".
            return juce::String (__DATE__).fromLastOccurrenceOf (" ", false, false).getIntValue();
        }
    } // namespace

    int getBuildYear()
    {
        // A single load serves both the test and the result, so an override ending on another
        // thread in between cannot make this return 0.
        if (const auto year = buildYearOverride.load(); year != 0)
            return year;

        return readCompilerBuildYear();
    }

    // The exchange sets the new year and fetches the one to restore in one step. The override is
    // process-wide, so other threads see it too. Nested objects must end in reverse order, as
    // local variables do, or an outdated year is put back.
    ScopedBuildYear::ScopedBuildYear (int year)
        : previous (buildYearOverride.exchange (year))
    {
    }

    ScopedBuildYear::~ScopedBuildYear()
    {
        buildYearOverride.store (previous);
    }

    juce::String toRoman (int number)
    {
        static constexpr int largestWritable = 3999;

        if (number < 1 || number > largestWritable)
            return {};

        struct Numeral
        {
            int value;
            const char* symbol;
        };

        // Must stay in descending order with the subtractive pairs in place, because the loop
        // below takes the largest value that fits: 1994 leaves 994 after M, 94 after CM and 4
        // after XC, giving "MCMXCIV". Without the 4 entry, 4 would come out as "IIII".
        static constexpr Numeral numerals[] = { { 1000, "M" }, { 900, "CM" }, { 500, "D" }, { 400, "CD" }, { 100, "C" }, { 90, "XC" }, { 50, "L" }, { 40, "XL" }, { 10, "X" }, { 9, "IX" }, { 5, "V" }, { 4, "IV" }, { 1, "I" } };

        juce::String result;

        for (const auto& numeral : numerals)
        {
            for (; number >= numeral.value; number -= numeral.value)
                result += numeral.symbol;
        }

        return result;
    }

    juce::String getRomanYear()
    {
        return toRoman (getBuildYear());
    }

    juce::String toVersionLabel (juce::StringRef version)
    {
        return "Ver." + juce::String (version);
    }
} // namespace zeltra::String
