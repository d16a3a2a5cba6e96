#pragma once

namespace zeltra::Pitch
{
    // Equal temperament around concert A.
    inline constexpr double referenceHz = 440.0;
    inline constexpr int referenceNote = 69;
    inline constexpr int notesPerOctave = 12;

    /** The notes a name or a frequency may stand for: MIDI note 0 (C-1) up to 163 (G12). */
    inline constexpr int lowestNote = 0;
    inline constexpr int highestNote = 163;

    constexpr bool isInRange (int note) noexcept
    {
        return note >= lowestNote && note <= highestNote;
    }

    /** The nearest note (halves to even) of a frequency; none for a frequency that is not positive and
        finite or whose note lies outside 0 to 163. */
    std::optional<int> hzToMidi (double hz) noexcept;

    /** The frequency of a note number; any number gives a value, callers check isInRange. */
    double midiToHz (int note) noexcept;

    /** The sharp name and octave of a note ("C4" for 60); empty outside 0 to 163. */
    juce::String midiToName (int note);

    /** The sharp name of the note nearest a frequency; empty where hzToMidi gives none. */
    juce::String hzToName (double hz);
} // namespace zeltra::Pitch
