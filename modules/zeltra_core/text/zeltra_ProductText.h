#pragma once

namespace zeltra::Text
{
    /** Ready-made texts for messages shown to the user. Any thread. */
    juce::String shopPage();
    juce::String fftCredit();

    /** Starts in lower case: it follows a title that names the preset. */
    juce::String newerPresetVersion (juce::StringRef productName);

    /** Start in lower case, like newerPresetVersion: a preset that cannot be loaded, and one whose save
        failed for the reason given (a sentence without its full stop), on a line of its own. */
    juce::String presetNotLoaded (juce::StringRef productName);
    juce::String presetNotSaved (juce::StringRef reason);
    juce::String fileAlreadyExists (juce::StringRef fileName);

    // Two title and message pairs: a path that is too long, and a file of unknown format.
    juce::String impulseResponseNameTooLong();
    juce::String chooseShorterLocation();
    juce::String impulseResponseFormatUnknown();
    juce::String chooseAnotherFile();
} // namespace zeltra::Text

namespace zeltra::String
{
    /** The product-pages address followed by the product's words lower-cased, stripped of punctuation
        and joined by "-": "Varo Tilt EQ" gives ".../varo-tilt-eq". */
    juce::String toProductPage (juce::StringRef productName);

    /** A four-character code: the maker's (or, for a name holding the developer tag, the tag's) initial,
        two letters from the name's words other than the brand words, and "p". A single remaining word of
        one letter gives two characters. */
    juce::String toProductCode (juce::StringRef productName);

    /** The year the library was built, read from the compiler's build date unless a ScopedBuildYear is
        in effect. Any thread. */
    int getBuildYear();

    /** Makes getBuildYear return a fixed year for the life of this object (tests only); scopes nest. */
    class ScopedBuildYear
    {
    public:
        explicit ScopedBuildYear (int year);
        ~ScopedBuildYear();

        ScopedBuildYear (const ScopedBuildYear&) = delete;
        ScopedBuildYear& operator= (const ScopedBuildYear&) = delete;

    private:
        int previous;
    };

    /** The number in Roman numerals (2025 gives "MMXXV"); empty outside 1 to 3999, which they cannot
        write in the usual way. */
    juce::String toRoman (int number);

    /** The build year in Roman numerals. */
    juce::String getRomanYear();

    /** "Ver." directly followed by the version. */
    juce::String toVersionLabel (juce::StringRef version);
} // namespace zeltra::String
