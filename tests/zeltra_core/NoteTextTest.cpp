/*
 * Checks how typed text becomes note names and MIDI numbers in zeltra::String, and how
 * zeltra::Pitch converts between frequency, number and name. The two do not mirror each other:
 * Pitch::midiToName writes "C-1" and "G12", which toNoteName turns down when typed. Typed text
 * without a note gives an empty name and -1, while hzToMidi gives an empty optional.
 */
#include <gtest/gtest.h>
#include <zeltra_core/zeltra_core.h>

namespace
{
    namespace S = zeltra::String;
    namespace Pitch = zeltra::Pitch;

    struct NoteCase
    {
        const char* typed;
        const char* name; // empty: no note
        // -1 stands for no note but is also a real result: "Cb-1" is B-2 with number -1. Just the
        // name, or isNoteName, tells them apart.
        int midi;
    };

    void PrintTo (const NoteCase& c, std::ostream* os)
    {
        *os << "\"" << c.typed << "\"";
    }

    class NoteText : public ::testing::TestWithParam<NoteCase>
    {};

    TEST_P (NoteText, NormalisesAndNumbers)
    {
        const auto& c = GetParam();
        const auto typed = juce::String::fromUTF8 (c.typed);

        EXPECT_EQ (S::toNoteName (typed), juce::String::fromUTF8 (c.name)) << c.typed;
        EXPECT_EQ (S::toMidiNoteNumber (typed), c.midi) << c.typed;
        EXPECT_EQ (S::isNoteName (typed), *c.name != 0) << c.typed;
    }

    // Numbers follow 12 * (octave + 1) + semitone, so F#12 is 12 * 13 + 6 = 162. An octave of two
    // characters is accepted after an accidental only, hence "C#-1" passes and "C-1" does not. The
    // last literal is split because the 4 would otherwise be read as part of the hex escape.
    INSTANTIATE_TEST_SUITE_P (
        Notes,
        NoteText,
        ::testing::Values (
            NoteCase { "C4", "C4", 60 },
            NoteCase { "A4", "A4", 69 },
            NoteCase { "d4", "D4", 62 },
            NoteCase { "c#4", "C#4", 61 },
            NoteCase { "DB4", "Db4", 61 },
            NoteCase { "db4", "Db4", 61 },
            NoteCase { "Bb3", "Bb3", 58 },
            NoteCase { "C#-1", "C#-1", 1 },
            NoteCase { "G12", "", -1 },
            NoteCase { "F#12", "F#12", 162 },
            // A well-formed name may lie above the highest note; callers range-check the number.
            NoteCase { "G#13", "G#13", 176 },
            NoteCase { "E#4", "F4", 65 },
            NoteCase { "Fb4", "E4", 64 },
            // Cb and B# cross the B-C boundary, so their octave moves.
            NoteCase { "Cb4", "B3", 59 },
            NoteCase { "B#3", "C4", 60 },
            NoteCase { "Cb-1", "B-2", -1 },
            NoteCase { "X4", "X4", 59 },
            // Two characters are a note only with an octave digit.
            NoteCase { "Ab", "", -1 },
            NoteCase { "Hz", "", -1 },
            NoteCase { "440", "", -1 },
            NoteCase { "1k", "", -1 },
            NoteCase { "2kHz", "", -1 },
            NoteCase { "C", "", -1 },
            NoteCase { "C10", "", -1 },
            NoteCase { "C-1", "", -1 },
            NoteCase { "C#4x", "", -1 },
            NoteCase { "C#123", "", -1 },
            NoteCase { "", "", -1 },
            NoteCase { "\xc3\xa9", "", -1 },
            NoteCase { "\xc3\xa9#4", "C4", 60 },
            NoteCase { "A\xc4\xb0"
                       "4",
                       "",
                       -1 }));

    TEST (NoteText, SharpAndFlatNeedThreeCharacters)
    {
        EXPECT_TRUE (S::isSharp ("C#4"));
        EXPECT_FALSE (S::isSharp ("C#"));
        EXPECT_TRUE (S::isFlat ("Db4"));
        // Unlike toNoteName, isFlat does not accept a capital B as the flat sign.
        EXPECT_FALSE (S::isFlat ("DB4"));
        EXPECT_FALSE (S::isFlat ("Db"));
        EXPECT_FALSE (S::isFlat (""));
    }

    TEST (NumberText, NumericAndKiloValues)
    {
        // Just the characters are looked at, so empty text and "01234567890.-" pass although
        // neither is a number.
        for (const auto* text : { "", "12.5", "-3", "01234567890.-" })
            EXPECT_TRUE (S::isNumeric (text)) << text;

        // U+0130 and U+0131 end in the bytes of "0" and "1".
        for (const auto* text : { "1e3", "2k", " 1", "\xc4\xb0", "\xc4\xb1" })
            EXPECT_FALSE (S::isNumeric (juce::String::fromUTF8 (text))) << text;

        // What stands before the k need not be a number, as "x-k" shows, but it must not be empty.
        for (const auto* text : { "2k", "1.5K", "2kHz", "2.5KHZ", "x-k" })
            EXPECT_TRUE (S::isKiloValue (text)) << text;

        for (const auto* text : { "k", "kHz", "2kH", "2khzz", "2", "", "Hz", "k2k" })
            EXPECT_FALSE (S::isKiloValue (text)) << text;
    }

    TEST (Pitch, FrequencyNoteAndName)
    {
        EXPECT_EQ (Pitch::hzToMidi (440.0), 69);
        // A# is about 466.164 Hz, so this value lies just below 70 and has to be rounded, not cut
        // off, to get there.
        EXPECT_EQ (Pitch::hzToMidi (466.16), 70);
        EXPECT_DOUBLE_EQ (Pitch::midiToHz (69), 440.0);
        EXPECT_DOUBLE_EQ (Pitch::midiToHz (81), 880.0);
        EXPECT_EQ (Pitch::midiToName (60), "C4");
        EXPECT_EQ (Pitch::midiToName (0), "C-1");
        EXPECT_EQ (Pitch::midiToName (163), "G12");
        EXPECT_EQ (Pitch::hzToName (440.0), "A4");

        // Includes 0 and 163, the lowest and highest notes that have a name.
        for (const auto note : { 0, 60, 69, 127, 163 })
            EXPECT_EQ (Pitch::hzToMidi (Pitch::midiToHz (note)), note) << note;

        for (const auto note : { -1, 164, std::numeric_limits<int>::min(), std::numeric_limits<int>::max() })
            EXPECT_EQ (Pitch::midiToName (note), "") << note;
    }

    TEST (Pitch, FrequenciesWithoutANoteGiveNone)
    {
        // 1 Hz would be about note -36 and 1e30 lies far above 163. Zero, negative, infinite and
        // NaN inputs have no usable logarithm, so they must be caught before a conversion to int.
        for (const auto hz : { 0.0, -440.0, 1.0, 1.0e30, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max() })
        {
            EXPECT_FALSE (Pitch::hzToMidi (hz).has_value()) << hz;
            EXPECT_EQ (Pitch::hzToName (hz), "") << hz;
        }
    }
} // namespace
