namespace zeltra::Pitch
{
    std::optional<int> hzToMidi (double hz) noexcept
    {
        if (! std::isfinite (hz) || hz <= 0.0)
            return std::nullopt;

        // Rounded and range-checked as a double, so no value outside the range is ever made an int.
        const auto note = std::nearbyint (notesPerOctave * std::log2 (hz / referenceHz) + referenceNote);

        if (! (note >= lowestNote && note <= highestNote))
            return std::nullopt;

        return static_cast<int> (note);
    }

    double midiToHz (int note) noexcept
    {
        return referenceHz * std::exp2 ((static_cast<double> (note) - referenceNote) / notesPerOctave);
    }

    juce::String midiToName (int note)
    {
        if (! isInRange (note))
            return {};

        return String::sharps[note % notesPerOctave] + juce::String (note / notesPerOctave - 1);
    }

    juce::String hzToName (double hz)
    {
        if (const auto note = hzToMidi (hz))
            return midiToName (*note);

        return {};
    }
} // namespace zeltra::Pitch
