namespace zeltra::String
{
    juce::String toValidID (juce::StringRef text, bool upper)
    {
        const auto* begin = text.text.getAddress();
        const auto* end = begin + std::strlen (begin);

        std::string escaped;
        escaped.reserve (static_cast<size_t> (end - begin));
        escape (begin, end, std::back_inserter (escaped));

        auto result = juce::String::fromUTF8 (escaped.data(), static_cast<int> (escaped.size())).removeCharacters ("!");

        if (const auto first = result[0]; juce::CharacterFunctions::isDigit (first) || first == '.' || first == '-')
            result = "_" + result;

        static constexpr const char* replaced = " .`~!@#$%^&*()-=+[]{}\\|;:'\",<>/?";
        result = result.replaceCharacters (replaced, juce::String::repeatedString ("_", static_cast<int> (std::strlen (replaced))));

        return upper ? result.toUpperCase() : result;
    }

    juce::String toUpperCaseUnderscore (juce::StringRef text)
    {
        return toValidID (text, false).toUpperCase();
    }

    juce::String toTitleCase (juce::StringRef text)
    {
        juce::StringArray words;
        words.addTokens (text, " \t\r\n", "");

        for (auto& word : words)
        {
            const auto lower = word.toLowerCase();
            word = lower.substring (0, 1).toUpperCase() + lower.substring (1);
        }

        return words.joinIntoString (" ");
    }

    juce::String toUnit (juce::StringRef text)
    {
        juce::String result (text);

        if (result.containsIgnoreCase ("db"))
            result = result.replace ("db", "dB", true);

        if (result.containsIgnoreCase ("hz"))
            result = result.replace ("hz", "Hz", true);

        return result;
    }

    juce::String toFileName (juce::StringRef name, juce::StringRef extension)
    {
        return juce::String (name) + "." + juce::String (extension).removeCharacters ("*.");
    }

    juce::String toFileExtension (juce::StringRef extension)
    {
        const juce::String ext (extension);
        return ext.contains ("*.") ? ext : "*." + ext;
    }

    juce::String appendWithSpace (juce::StringRef a, juce::StringRef b)
    {
        return juce::String (a) + " " + juce::String (b);
    }

    juce::String prependWithUnderscore (juce::StringRef text, juce::StringRef prefix)
    {
        return juce::String (prefix) + "_" + juce::String (text);
    }

    juce::String getPreColon (juce::StringRef text)
    {
        return juce::String (text).upToFirstOccurrenceOf (":", false, false).trim();
    }

    juce::String getPostColon (juce::StringRef text)
    {
        return juce::String (text).fromFirstOccurrenceOf (":", false, false).trim();
    }

    juce::String replaceholder (juce::StringRef text, juce::StringRef name, juce::StringRef value)
    {
        if (text.isEmpty())
            return value;

        return juce::String (text).replace ("%%" + juce::String (name) + "%%", value);
    }

    juce::String toSVGid (juce::StringRef type, juce::StringRef name)
    {
        return juce::String (type) + ":-" + juce::String (name).replace (" ", "-");
    }

    bool isPlainFileName (juce::StringRef name)
    {
        const juce::String text (name);

        return text.isNotEmpty()
               && text != "." && text != ".."
               && ! text.containsAnyOf ("/\\:");
    }
} // namespace zeltra::String
