namespace zeltra::String
{
    namespace
    {
        bool isNumberCharacter (juce::juce_wchar c)
        {
            // strchr would read a wide character as its low byte.
            return c > 0 && c < 128 && std::strchr (numberCharacters, static_cast<int> (c)) != nullptr;
        }

        bool hasOnlyNumberCharacters (const juce::String& text)
        {
            for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
                if (! isNumberCharacter (*p))
                    return false;

            return true;
        }

        // The octave text of a note: leading digits with an optional minus; empty reads as 0. At most
        // two characters reach here, so the number stays small.
        int readOctave (const juce::String& octave)
        {
            return octave.getIntValue();
        }

        // How far an octave mark lies into a note text: past the pitch-class name.
        int findOctaveStart (const juce::String& note)
        {
            for (int i = 0; i < note.length(); ++i)
                if (isNumberCharacter (note[i]))
                    return i;

            return note.length();
        }
    } // namespace

    juce::String toNoteName (juce::StringRef text)
    {
        const juce::String typed (text);

        if (hasOnlyNumberCharacters (typed) || typed.containsAnyOf ("kK"))
            return {};

        auto name = typed.substring (0, 1).toUpperCase() + typed.substring (1);
        const auto length = name.length();

        if (length == 2)
            return juce::CharacterFunctions::isDigit (name[1]) ? name : juce::String();

        if (length != 3 && length != 4)
            return {};

        const auto octave = name.substring (2);

        if (! hasOnlyNumberCharacters (octave))
            return {};

        name = name.substring (0, 1) + name.substring (1, 2).toLowerCase() + octave;
        const auto letter = name.substring (0, 1);
        constexpr auto classes = Pitch::notesPerOctave;
        constexpr auto lastIndex = classes - 1;

        if (isFlat (name))
        {
            const auto index = flats.indexOf (letter);

            // Cb lies in the octave below its letter.
            if (index == 0)
                return flats[lastIndex] + juce::String (readOctave (octave) - 1);

            return flats[(index + classes - 1) % classes] + octave;
        }

        if (isSharp (name))
        {
            const auto index = sharps.indexOf (letter);

            // B# lies in the octave above its letter.
            if (index == lastIndex)
                return sharps[0] + juce::String (readOctave (octave) + 1);

            return sharps[(index + classes + 1) % classes] + octave;
        }

        return {};
    }

    int toMidiNoteNumber (juce::StringRef text)
    {
        const auto note = toNoteName (text);

        if (note.isEmpty())
            return -1;

        const auto octaveStart = findOctaveStart (note);
        const auto pitchClass = note.substring (0, octaveStart);
        const auto index = (isFlat (note) ? flats : sharps).indexOf (pitchClass);

        return index + Pitch::notesPerOctave * (readOctave (note.substring (octaveStart)) + 1);
    }

    bool isNoteName (juce::StringRef text)
    {
        return toNoteName (text).isNotEmpty();
    }

    bool isSharp (juce::StringRef text)
    {
        const juce::String s (text);
        return s.length() >= 3 && s[1] == '#';
    }

    bool isFlat (juce::StringRef text)
    {
        const juce::String s (text);
        return s.length() >= 3 && s[1] == 'b';
    }

    bool isNumeric (juce::StringRef text)
    {
        return hasOnlyNumberCharacters (juce::String (text));
    }

    bool isKiloValue (juce::StringRef text)
    {
        const juce::String s (text);

        // "2kHz" is the kilo form with its unit written out.
        if (! (s.endsWithIgnoreCase ("k") || s.endsWithIgnoreCase ("khz")))
            return false;

        const auto number = s.substring (0, s.indexOfIgnoreCase ("k"));
        return number.containsAnyOf (numberCharacters);
    }
} // namespace zeltra::String
