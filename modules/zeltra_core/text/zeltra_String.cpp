/*
 * Turns display texts into identifiers, file names, labels and other spellings, each function
 * returning a new string and keeping no state. toValidID is the centre of the identifier family:
 * the upper-case, lower-case, hyphen, Pascal and camel forms prepare its input or recase its
 * output. toWords and toTitleCase split at the same separators but treat runs of them differently.
 * The file name helpers are plain text operations that never touch the disk.
 */
namespace zeltra::String
{
    // The steps depend on their order: escape, drop "!", guard the first character, then turn
    // punctuation into "_". Since "&" is escaped first, "A&B" becomes "A&amp;B" and ends as
    // "A_amp_B". Distinct texts can share an identifier: "a b" and "a.b" both give "a_b". Changing
    // any step changes the identifiers of existing names.
    juce::String toValidID (juce::StringRef text, bool upper)
    {
        // Works on the raw UTF-8 bytes. The escaped characters are ASCII, which never occurs
        // inside a multi-byte sequence, so other characters pass through whole.
        const auto* begin = text.text.getAddress();
        const auto* end = begin + std::strlen (begin);

        std::string escaped;
        escaped.reserve (static_cast<size_t> (end - begin));
        escape (begin, end, std::back_inserter (escaped));

        auto result = juce::String::fromUTF8 (escaped.data(), static_cast<int> (escaped.size())).removeCharacters ("!");

        // Runs after "!" is dropped, so "!3" is caught and gives "_3". It also precedes the
        // replacement below, so "-3dB" gets its prefix first and ends as "__3dB". Empty text reads
        // as character 0 here and stays empty.
        if (const auto first = result[0]; juce::CharacterFunctions::isDigit (first) || first == '.' || first == '-')
            result = "_" + result;

        // replaceCharacters pairs the two strings position by position, so the row of "_" is made
        // exactly as long as the punctuation set.
        result = result.replaceCharacters (punctuation, juce::String::repeatedString ("_", static_cast<int> (std::strlen (punctuation))));

        return upper ? result.toUpperCase() : result;
    }

    juce::String toUpperCaseUnderscore (juce::StringRef text)
    {
        return toValidID (text, false).toUpperCase();
    }

    juce::StringArray toWords (juce::StringRef text)
    {
        juce::StringArray words;
        words.addTokens (text, " \t\r\n", "");
        words.removeEmptyStrings();
        return words;
    }

    juce::String toTitleCase (juce::StringRef text)
    {
        // Unlike toWords, this keeps the empty tokens between adjacent separators, so "high  pass"
        // with two spaces keeps both.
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
        // Every "." in the extension goes, not just a leading one: "tar.gz" becomes "targz".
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
        // Empty text counts as a template made of the placeholder alone.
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

    // Each control character becomes exactly one space, so the number of characters stays the same
    // and a CR LF pair leaves two spaces.
    juce::String toSingleLine (const juce::String& text)
    {
        const auto isControl = [] (juce::juce_wchar c) {
            return c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0x2028 || c == 0x2029;
        };

        // Looks for a first control character and stops there; text without one is returned
        // without building a new string.
        auto any = false;
        for (auto p = text.getCharPointer(); ! p.isEmpty() && ! any;)
            any = isControl (p.getAndAdvance());
        if (! any)
            return text;

        juce::String line;
        // The source's byte count is enough room, since a space takes one byte and replaces a
        // character of at least one.
        line.preallocateBytes (text.getNumBytesAsUTF8());
        for (auto p = text.getCharPointer(); ! p.isEmpty();)
        {
            const auto c = p.getAndAdvance();
            line += isControl (c) ? (juce::juce_wchar) ' ' : c;
        }
        return line;
    }

    juce::String toLowerCaseHyphen (juce::StringRef text)
    {
        // Trimming comes first, as outer spaces would otherwise turn into hyphens. The "_" put
        // before a leading digit is turned too: "3 band" gives "-3-band".
        return toValidID (juce::String (text).trim()).replaceCharacter ('_', '-').toLowerCase();
    }

    juce::String toLowerCaseUnderscore (juce::StringRef text)
    {
        return toValidID (text).toLowerCase();
    }

    juce::String toPascalCase (juce::StringRef text)
    {
        // The spaces must go before toValidID, which would make each one a "_".
        return toValidID (toTitleCase (text).removeCharacters (" "));
    }

    juce::String toCamelCase (juce::StringRef text)
    {
        // Where toValidID has put "_" in front, lower-casing the first character changes nothing:
        // "3 band" stays "_3Band".
        return toFirstLowerCase (toPascalCase (text));
    }

    juce::String toFirstUpperCase (juce::StringRef text)
    {
        const juce::String s (text);
        return s.substring (0, 1).toUpperCase() + s.substring (1);
    }

    juce::String toFirstLowerCase (juce::StringRef text)
    {
        const juce::String s (text);
        return s.substring (0, 1).toLowerCase() + s.substring (1);
    }

    juce::String toUpperCaseAcronyms (juce::StringRef text)
    {
        auto words = toWords (text);

        for (auto& word : words)
        {
            for (const auto& acronym : acronyms)
            {
                // Compares the whole word, so "lpf," with its comma attached is left as typed.
                if (word.equalsIgnoreCase (acronym))
                {
                    word = acronym.toUpperCase();
                    break;
                }
            }
        }

        return words.joinIntoString (" ");
    }

    juce::String removeExtension (juce::StringRef fileName)
    {
        return juce::String (fileName).upToLastOccurrenceOf (".", false, false);
    }

    juce::String getExtension (juce::StringRef fileName)
    {
        return juce::String (fileName).fromLastOccurrenceOf (".", false, false);
    }

    juce::String joinPath (juce::StringRef first, juce::StringRef second)
    {
        return juce::String (first) + juce::File::getSeparatorString() + juce::String (second);
    }

    juce::String appendWithUnderscore (juce::StringRef first, juce::StringRef second)
    {
        return juce::String (first) + "_" + juce::String (second);
    }

    juce::String toAlternativeFileName (juce::StringRef fileName)
    {
        // Both halves split at the last ".", so earlier dots stay in the name: "knob.big.png"
        // gives "knob.big_alt.png".
        return toFileName (appendWithUnderscore (removeExtension (fileName), Identifier<juce::String>::alt), getExtension (fileName));
    }

    juce::String fromBool (bool flag)
    {
        return flag ? "true" : "false";
    }
} // namespace zeltra::String
