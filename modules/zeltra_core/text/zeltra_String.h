#pragma once

namespace zeltra::String
{
    /** Copies [begin, end) to out, writing the XML specials &, < and > as entities. */
    template <typename InputIt, typename OutputIt>
    OutputIt escape (InputIt begin, InputIt end, OutputIt out)
    {
        for (; begin != end; ++begin)
        {
            switch (*begin)
            {
                case '&':
                    for (auto c : { '&', 'a', 'm', 'p', ';' })
                        *out++ = c;
                    break;
                case '<':
                    for (auto c : { '&', 'l', 't', ';' })
                        *out++ = c;
                    break;
                case '>':
                    for (auto c : { '&', 'g', 't', ';' })
                        *out++ = c;
                    break;
                default:
                    *out++ = *begin;
                    break;
            }
        }
        return out;
    }

    /** The punctuation that identifier and address forms of a name leave out or replace. */
    inline constexpr const char* punctuation = " .`~!@#$%^&*()-=+[]{}\\|;:'\",<>/?";

    /** The identifier form of a display text: "High Pass Frequency" gives "High_Pass_Frequency",
        or "HIGH_PASS_FREQUENCY" with upper set. Never starts with a digit, "." or "-". */
    juce::String toValidID (juce::StringRef text, bool upper = false);

    /** The upper-case identifier form: the parameter-ID form of a display name. */
    juce::String toUpperCaseUnderscore (juce::StringRef text);

    /** Each word lower-cased with its first character upper-cased; every separator becomes one space. */
    juce::String toTitleCase (juce::StringRef text);

    /** Unit spellings corrected: "db" in any case becomes "dB", "hz" becomes "Hz". */
    juce::String toUnit (juce::StringRef text);

    /** name + "." + the extension without any "*" or "." ("INIT", "*.zvrp" gives "INIT.zvrp"). */
    juce::String toFileName (juce::StringRef name, juce::StringRef extension);

    /** The extension as a file pattern: unchanged when it holds "*.", else "*." + extension. */
    juce::String toFileExtension (juce::StringRef extension);

    juce::String appendWithSpace (juce::StringRef a, juce::StringRef b);

    /** prefix + "_" + text ("EQUALISER_TILT", "knob" gives "knob_EQUALISER_TILT"). */
    juce::String prependWithUnderscore (juce::StringRef text, juce::StringRef prefix);

    /** The trimmed part before the first ":", or the whole text trimmed when there is none. */
    juce::String getPreColon (juce::StringRef text);

    /** The trimmed part after the first ":", or empty when there is none. */
    juce::String getPostColon (juce::StringRef text);

    /** text with every "%%name%%" replaced by value; value itself when text is empty. */
    juce::String replaceholder (juce::StringRef text, juce::StringRef name, juce::StringRef value);

    /** The element ID that the layout drawings carry for a label "type: name": type + ":-" + name
        with the name's spaces turned into "-". */
    juce::String toSVGid (juce::StringRef type, juce::StringRef name);

    /** True when a name read from outside (a preset name, a setting) can stand as a file name inside a
        folder without reaching anywhere else: not empty, not "." or "..", and without "/", "\\" or ":". */
    bool isPlainFileName (juce::StringRef name);

    /** The text with every control character (line breaks, tabs, the C0 and C1 codes, the line and
        paragraph separators) as a space: for a name from outside drawn on one line. */
    juce::String toSingleLine (const juce::String& text);

    /** The words of the text split at spaces, tabs and line ends; quotes mean nothing and runs of
        whitespace give no empty words. */
    juce::StringArray toWords (juce::StringRef text);

    /** The trimmed text in identifier form, "_" turned into "-", lower-cased: "high pass (Hz)" gives
        "high-pass--hz-". */
    juce::String toLowerCaseHyphen (juce::StringRef text);

    /** The text in identifier form, lower-cased (not trimmed): "high pass (Hz)" gives "high_pass__hz_". */
    juce::String toLowerCaseUnderscore (juce::StringRef text);

    /** The title-case words run together, in identifier form: "high pass (Hz)" gives "HighPass_hz_". */
    juce::String toPascalCase (juce::StringRef text);

    /** toPascalCase with its first character lower-cased: "high pass (Hz)" gives "highPass_hz_". */
    juce::String toCamelCase (juce::StringRef text);

    juce::String toFirstUpperCase (juce::StringRef text);
    juce::String toFirstLowerCase (juce::StringRef text);

    /** The words of the text joined by single spaces, each word that is one of the acronyms in any case
        written in upper case: "lpf filter" gives "LPF filter". */
    juce::String toUpperCaseAcronyms (juce::StringRef text);

    /** The part before the last "."; the whole name when it has none (unlike juce::File). */
    juce::String removeExtension (juce::StringRef fileName);

    /** The part after the last "."; the whole name when it has none (unlike juce::File). */
    juce::String getExtension (juce::StringRef fileName);

    /** first, the platform's path separator, second. Plain text: outside names must not reach a path
        through it unchecked. */
    juce::String joinPath (juce::StringRef first, juce::StringRef second);

    /** first + "_" + second. */
    juce::String appendWithUnderscore (juce::StringRef first, juce::StringRef second);

    /** The file name of an image's alternative version: "knob.png" gives "knob_alt.png", "knob" gives
        "knob_alt.knob". */
    juce::String toAlternativeFileName (juce::StringRef fileName);

    juce::String fromBool (bool flag);

    inline const juce::StringArray acronyms { "hpf", "lpf", "hf", "hmf", "mf", "lmf", "lf", "eq" };
    inline const juce::StringArray sharps { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    inline const juce::StringArray flats { "C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B" };
    inline const juce::String copyrightSymbol { juce::String::charToString (0x00a9) };
} // namespace zeltra::String
