#pragma once

namespace zeltra::String
{
    /** The characters of a typed number: the digits, "." and "-". */
    inline constexpr const char* numberCharacters = "01234567890.-";

    /** A typed note name in the spelling of the note tables ("c#4" gives "C#4", "DB4" gives "Db4",
        "E#4" gives "F4", "Cb4" gives "B3"), or empty when the text is no note: a number, a kilo value,
        two characters without an octave digit ("Ab", "Hz"), or any other form. */
    juce::String toNoteName (juce::StringRef text);

    /** The MIDI note number of a typed note name (C4 gives 60), −1 when the text is no note. A note
        name may still lie outside 0 to 163: callers check with Pitch::isInRange. */
    int toMidiNoteNumber (juce::StringRef text);

    bool isNoteName (juce::StringRef text);

    /** At least three characters with "#" second. */
    bool isSharp (juce::StringRef text);

    /** At least three characters with a lower-case "b" second. */
    bool isFlat (juce::StringRef text);

    /** Every character is a number character; the empty text counts. */
    bool isNumeric (juce::StringRef text);

    /** A number with the kilo shorthand: ends in "k" or in "kHz" (any case) with a number character
        before the first "k" ("2k", "1.5K", "2kHz"). */
    bool isKiloValue (juce::StringRef text);
} // namespace zeltra::String
