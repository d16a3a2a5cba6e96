/*
 * Turns the XML parameter description into the layout that JUCE's parameter store takes, and
 * derives names, IDs, defaults, units, choices and value texts from its rows. getRows supplies the
 * rows; get makes the groups, then one parameter per row through makeParameter, and orders the
 * groups by platform. The text functions given to the parameters hold copies of the row's
 * attributes, so they do not need the XML afterwards. Nothing is kept between calls, and a null
 * root or row gives an empty or neutral result.
 */
#include <limits>

namespace zeltra::Parameter
{
    namespace
    {
        using Id = Identifier<juce::StringRef>;
        using ParameterLayout = juce::AudioProcessorValueTreeState::ParameterLayout;

        // Ignores the case of the tag and takes the first match. A null parent gives null, so
        // lookups can be nested without a test at each level.
        const juce::XmlElement* firstChildNamed (const juce::XmlElement* parent, juce::StringRef name)
        {
            if (parent == nullptr)
                return nullptr;
            for (const auto* child : parent->getChildIterator())
                if (child->getTagName().equalsIgnoreCase (name))
                    return child;
            return nullptr;
        }

        // Looks two levels down, from the root's attribute element to the named element inside it.
        // A missing level or attribute gives an empty string.
        juce::String attributeOf (const juce::XmlElement* root, juce::StringRef element, juce::StringRef attributeName)
        {
            if (const auto* found = firstChildNamed (firstChildNamed (root, Id::attribute), element))
                return found->getStringAttribute (attributeName);
            return {};
        }

        // A decimal as the description has always been read (leading number, 0 when none), narrowed to
        // float. A text such as "nan" or "inf", or a number beyond float, counts as no number, so it never
        // reaches a range or default.
        float readDecimal (const juce::XmlElement& row, juce::StringRef attributeName)
        {
            const auto value = row.getStringAttribute (attributeName).getDoubleValue();
            // The size is tested while the value is still a double, because narrowing a number
            // that float cannot hold is undefined. 1e39, for example, becomes 0.
            if (! std::isfinite (value) || std::abs (value) > (double) std::numeric_limits<float>::max())
                return 0.0f;
            return static_cast<float> (value);
        }

        // The decimal truncated to int, as int and choice rows read their ends; nothing when it is not
        // finite or int cannot hold it, where the conversion would be undefined.
        std::optional<int> readDecimalAsInteger (const juce::XmlElement& row, juce::StringRef attributeName)
        {
            const auto value = row.getStringAttribute (attributeName).getDoubleValue();
            // The bounds are open and lie one beyond int's ends, since truncation drops the
            // fraction: 2147483647.9 passes and becomes 2147483647, while 2147483648 is refused. A
            // double holds both bounds exactly.
            if (! std::isfinite (value)
                || value <= (double) std::numeric_limits<int>::min() - 1.0
                || value >= (double) std::numeric_limits<int>::max() + 1.0)
                return std::nullopt;
            return static_cast<int> (value);
        }

        // Stops at the first character that is not a digit, so "3.9" gives 3; a missing attribute
        // gives 0.
        int readInteger (const juce::XmlElement& row, juce::StringRef attributeName)
        {
            return row.getStringAttribute (attributeName).getIntValue();
        }

        // A missing end reads as 0 and so counts as present. What fails is an end such as 3e9,
        // which int cannot hold.
        bool hasIntegerEnds (const juce::XmlElement& row)
        {
            return readDecimalAsInteger (row, Id::min).has_value() && readDecimalAsInteger (row, Id::max).has_value();
        }

        // The value texts of int and choice rows compare against their ends read as decimals.
        void requireIntegerEnds (const juce::XmlElement& row)
        {
            if (! hasIntegerEnds (row))
                throw std::out_of_range ("Parameter " + Layout::getParameterID (&row).toStdString()
                                         + ": \"min\" and \"max\" must be numbers that an int can hold");
        }

        juce::String groupIDFor (const juce::String& groupText)
        {
            return zeltra::String::toValidID (groupText, false).toUpperCase();
        }

        // Builds one host parameter from a row, with the ID and name that the public lookups also
        // give. Throws std::out_of_range for a choice or int row whose ends int cannot hold.
        std::unique_ptr<juce::RangedAudioParameter> makeParameter (const juce::XmlElement& row)
        {
            const juce::ParameterID parameterID { Layout::getParameterID (&row), readInteger (row, Id::versionHint) };
            const auto name = Layout::getParameterName (&row);
            const auto type = zeltra::Map::AudioParameter::instance().get (row.getStringAttribute (Id::type));

            // Must come before the switch: stringFromValue<int> gives an empty function for such
            // ends, and the parameter would then be made without its labels and unit.
            if (type == zeltra::Map::AudioParameter::choice || type == zeltra::Map::AudioParameter::integer)
                requireIntegerEnds (row);

            switch (type)
            {
                case zeltra::Map::AudioParameter::floatingPoint:
                {
                    const auto minimum = readDecimal (row, Id::min);
                    const auto maximum = readDecimal (row, Id::max);
                    const auto defaultValue = readDecimal (row, Id::Default);
                    const auto taper = Taper::Map::instance().get (row.getStringAttribute (Id::taper));

                    // The "dB" attribute matters only for tapers other than skew and linear, and
                    // "centre" only for skew.
                    juce::NormalisableRange<float> range;
                    if (taper == Taper::Map::skew)
                        range = juce::NormalisableRange<float> (minimum, maximum, 0.0f, Taper::skewForCentre (minimum, maximum, readDecimal (row, Id::centre)));
                    else if (taper == Taper::Map::linear)
                        range = juce::NormalisableRange<float> (minimum, maximum);
                    else if (row.getBoolAttribute (Id::dB))
                        range = Taper::getDecibelNormalisableRange (minimum, maximum, static_cast<std::size_t> (taper));
                    else
                        range = Taper::getNormalisableRange (minimum, maximum, static_cast<std::size_t> (taper));
                    // Set after the branches so that it applies to whichever range was chosen. A
                    // missing interval reads as 0, which JUCE treats as continuous.
                    range.interval = readDecimal (row, Id::interval);

                    // Typed text that reads as no number keeps the default rather than handing the range NaN.
                    auto fromText = [defaultValue] (const juce::String& text) {
                        // Letters without a number read as 0 here; the test below catches text
                        // that reads as NaN, such as "nan".
                        const auto value = text.getFloatValue();
                        return std::isnan (value) ? defaultValue : value;
                    };

                    return std::make_unique<juce::AudioParameterFloat> (parameterID, name, range, defaultValue, juce::AudioParameterFloatAttributes().withStringFromValueFunction (Layout::stringFromValue<float> (&row)).withValueFromStringFunction (std::move (fromText)));
                }

                case zeltra::Map::AudioParameter::boolean:
                    // Both directions use the row's two labels, so a text shown for the value can
                    // also be typed in.
                    return std::make_unique<juce::AudioParameterBool> (parameterID, name, row.getBoolAttribute (Id::Default), juce::AudioParameterBoolAttributes().withStringFromValueFunction (Layout::stringFromValue<bool> (&row)).withValueFromStringFunction (Layout::boolFromString (&row)));

                case zeltra::Map::AudioParameter::choice:
                    // The default is an index into the choices: with "A|B|C", a default of 1
                    // selects B.
                    return std::make_unique<juce::AudioParameterChoice> (parameterID, name, Layout::getChoices (&row), readInteger (row, Id::Default), juce::AudioParameterChoiceAttributes().withStringFromValueFunction (Layout::stringFromValue<int> (&row)));

                case zeltra::Map::AudioParameter::integer:
                default:
                    return std::make_unique<juce::AudioParameterInt> (parameterID, name, readInteger (row, Id::min), readInteger (row, Id::max), readInteger (row, Id::Default), juce::AudioParameterIntAttributes().withStringFromValueFunction (Layout::stringFromValue<int> (&row)));
            }
        }

        // The number, a space and the unit, or a label at either end of the range.
        template <typename T, typename Number>
        std::function<juce::String (T, int)> numberText (const juce::XmlElement& row, T minimum, T maximum, Number&& numberToText)
        {
            // Read here rather than inside the function below, which copies them and can therefore
            // outlive the row.
            const auto minLabel = row.getStringAttribute (Id::minLabel);
            const auto maxLabel = row.getStringAttribute (Id::maxLabel);
            const auto unit = zeltra::String::toUnit (row.getStringAttribute (Id::unit));

            // The second argument is JUCE's maximum text length, which is not applied.
            return [=] (T value, int) -> juce::String {
                // Only an exact match takes a label: with a minimum of 0 labelled "Off", 0 shows
                // "Off" but 0.001 shows its number. The minimum is tested first, so its label wins
                // when both ends are equal.
                if (minLabel.isNotEmpty() && juce::exactlyEqual (value, minimum))
                    return minLabel;
                if (maxLabel.isNotEmpty() && juce::exactlyEqual (value, maximum))
                    return maxLabel;
                return numberToText (value) + " " + unit;
            };
        }
    } // namespace

    ParameterLayout Layout::get (const juce::XmlElement* root)
    {
        // The order of the groups depends on the platform, so this overload passes on the one it
        // is running on.
        return get (root, Platform::get().getOS());
    }

    ParameterLayout Layout::get (const juce::XmlElement* root, Platform::OS os)
    {
        ParameterLayout layout;
        // These pointers refer into the caller's XML, which must stay unchanged until the layout
        // is built.
        const auto rows = getRows (root);

        // Groups in order of first appearance; texts that differ only in case share a group.
        std::vector<std::pair<juce::String, std::unique_ptr<juce::AudioProcessorParameterGroup>>> groups;
        // Captures the vector by reference, so each search sees the groups added so far.
        auto findGroup = [&groups] (const juce::String& text) {
            return std::find_if (groups.begin(), groups.end(), [&text] (const auto& entry) { return entry.first.equalsIgnoreCase (text); });
        };

        // All groups exist before any parameter is made, so the second pass can use the result of
        // findGroup without testing for the end. A group takes its title from the first spelling
        // met.
        for (const auto* row : rows)
        {
            const auto text = row->getStringAttribute (Id::group);
            if (text.isNotEmpty() && findGroup (text) == groups.end())
                groups.emplace_back (text,
                                     std::make_unique<juce::AudioProcessorParameterGroup> (groupIDFor (text),
                                                                                           zeltra::String::toTitleCase (text),
                                                                                           "|"));
        }

        for (const auto* row : rows)
        {
            // An exception from here leaves the function before anything is returned, so the
            // caller never gets a partial layout.
            auto parameter = makeParameter (*row);
            const auto text = row->getStringAttribute (Id::group);
            if (text.isEmpty())
                layout.add (std::move (parameter));
            else
                findGroup (text)->second->addChild (std::move (parameter));
        }

        // Hosts that address parameters by index (VST2) and saved projects rely on these orders.
        if (os != Platform::OS::windows)
            std::reverse (groups.begin(), groups.end());

        // Parameters without a group are already in the layout and so come before all groups. Rows
        // A (group Osc), B (no group), C (group Filter) and D (group osc) give B, Osc with A and
        // D, then Filter with C on Windows; elsewhere Filter comes before Osc.
        for (auto& entry : groups)
            layout.add (std::move (entry.second));
        return layout;
    }

    template <typename T>
    const T Layout::getProduct (const juce::XmlElement* root, juce::StringRef attributeName)
    {
        return attributeOf (root, Id::product, attributeName);
    }

    template <typename T>
    const T Layout::getPreset (const juce::XmlElement* root, juce::StringRef attributeName)
    {
        return attributeOf (root, Id::preset, attributeName);
    }

    // The template bodies are visible only in this source file, so a further result type needs its
    // own instantiation here, or callers will not link.
    template const juce::String Layout::getProduct<juce::String> (const juce::XmlElement*, juce::StringRef);
    template const juce::String Layout::getPreset<juce::String> (const juce::XmlElement*, juce::StringRef);

    // The group precedes the name except for the master group, whose rows carry the name alone.
    // getParameterID builds on this text, so changing it also changes the IDs that stored sessions
    // rely on.
    juce::String Layout::getParameterName (const juce::XmlElement* row)
    {
        if (row == nullptr)
            return {};

        const auto name = zeltra::String::toTitleCase (row->getStringAttribute (Id::name));
        const auto group = zeltra::String::toTitleCase (row->getStringAttribute (Id::group));
        // A row without a group is named like one of the master group, not with a leading space.
        return group.isEmpty() || group.equalsIgnoreCase (Id::master) ? name : group + " " + name;
    }

    // Keeps "no default" apart from a default of 0: "0" gives 0 and "-6 dB" gives -6, while "on"
    // or a missing attribute gives nothing.
    std::optional<double> Layout::getDefaultValue (const juce::XmlElement* row)
    {
        if (row == nullptr || ! row->hasAttribute (Id::Default))
            return std::nullopt;

        // Trimmed because the test below looks at the first character, which a leading space would
        // make fail.
        const auto text = row->getStringAttribute (Id::Default).trim();
        const auto value = text.getDoubleValue();

        // getDoubleValue reads text that holds no number as 0; only a leading number counts.
        if (! std::isfinite (value) || text.isEmpty() || ! (juce::CharacterFunctions::isDigit (text[0]) || text[0] == '-' || text[0] == '+' || text[0] == '.'))
            return std::nullopt;

        return value;
    }

    std::unordered_map<juce::String, juce::var> Layout::getDefaultValues (const juce::XmlElement* root)
    {
        std::unordered_map<juce::String, juce::var> defaults;

        // When two rows share an ID the first one stays, as try_emplace does not overwrite. A row
        // whose default holds no number is entered as 0.0.
        for (const auto* row : getRows (root))
            defaults.try_emplace (getParameterID (row), getDefaultValue (row).value_or (0.0));

        return defaults;
    }

    std::unordered_map<juce::String, juce::String> Layout::getUnits (const juce::XmlElement* root)
    {
        std::unordered_map<juce::String, juce::String> units;

        // Stores the attribute as written, whereas numberText passes it through toUnit. The first
        // row with a given key wins.
        for (const auto* row : getRows (root))
            units.try_emplace (zeltra::String::toValidID (getParameterName (row), false).toUpperCase(), row->getStringAttribute (Id::unit));

        return units;
    }

    juce::String Layout::getParameterID (const juce::XmlElement* row)
    {
        if (row == nullptr)
            return {};

        // IDs have always been made from the group, a space and the name, so a row without a group has
        // the ID "_NAME"; stored sessions address their parameters by it.
        const auto name = getParameterName (row);
        // The leading space separates an ungrouped row from a master row of the same name, since
        // getParameterName gives both the same text.
        const auto text = row->getStringAttribute (Id::group).isEmpty() ? " " + name : name;
        return zeltra::String::toValidID (text, false).toUpperCase();
    }

    // The position in the list is the parameter's value, so the order matters. An empty place
    // between two bars stays as an empty entry and later choices keep their index.
    juce::StringArray Layout::getChoices (const juce::XmlElement* row)
    {
        juce::StringArray choices;
        if (row != nullptr)
            choices.addTokens (row->getStringAttribute (Id::choices), "|", "");
        return choices;
    }

    // T has to fit the row's type: float for floating point, int for int and choice, bool for
    // boolean. Any other pairing gives an empty function, as does a null row.
    template <typename T>
    std::function<juce::String (T, int)> Layout::stringFromValue (const juce::XmlElement* row)
    {
        if (row == nullptr)
            return {};

        const auto type = row->getStringAttribute (Id::type);

        if constexpr (std::is_same_v<T, float>)
        {
            // The ends are read just as makeParameter reads them for the range, so the labels are
            // compared with the same floats.
            if (type == Id::floatingPoint)
                return numberText<float> (*row, readDecimal (*row, Id::min), readDecimal (*row, Id::max), [] (float value) { return juce::String (value); });
        }
        else if constexpr (std::is_same_v<T, int>)
        {
            // A row that get refuses has no text either.
            if ((type != Id::integer && type != Id::choice) || ! hasIntegerEnds (*row))
                return {};

            // Dereferencing needs no further test, because hasIntegerEnds has already confirmed
            // both ends.
            const auto minimum = *readDecimalAsInteger (*row, Id::min);
            const auto maximum = *readDecimalAsInteger (*row, Id::max);

            if (type == Id::integer)
                return numberText<int> (*row, minimum, maximum, [] (int value) { return juce::String (value); });

            const auto choices = getChoices (row);
            // For a choice the ends are indices. With "A|B|C", ends 0 and 2 and a maximum label
            // "Full", index 2 shows "Full" and index 1 shows "B" followed by the unit. JUCE gives
            // an empty string for an index outside the list.
            return numberText<int> (*row, minimum, maximum, [choices] (int index) { return choices[index]; });
        }
        else if constexpr (std::is_same_v<T, bool>)
        {
            if (type == Id::boolean)
            {
                const auto minLabel = row->getStringAttribute (Id::minLabel);
                const auto maxLabel = row->getStringAttribute (Id::maxLabel);
                return [minLabel, maxLabel] (bool value, int) -> juce::String {
                    if (value)
                        return maxLabel.isNotEmpty() ? maxLabel : juce::String ("ON");
                    return minLabel.isNotEmpty() ? minLabel : juce::String ("OFF");
                };
            }
        }

        return {};
    }

    template std::function<juce::String (float, int)> Layout::stringFromValue<float> (const juce::XmlElement*);
    template std::function<juce::String (int, int)> Layout::stringFromValue<int> (const juce::XmlElement*);
    template std::function<juce::String (bool, int)> Layout::stringFromValue<bool> (const juce::XmlElement*);

    // Inverse of the bool texts above. A null row has no labels, which leaves only the general
    // words and numbers.
    std::function<bool (const juce::String&)> Layout::boolFromString (const juce::XmlElement* row)
    {
        const auto minLabel = row != nullptr ? row->getStringAttribute (Id::minLabel) : juce::String();
        const auto maxLabel = row != nullptr ? row->getStringAttribute (Id::maxLabel) : juce::String();

        return [minLabel, maxLabel] (const juce::String& text) {
            const auto trimmed = text.trim();
            // Labels go before the general words so that they can override them: with a minimum
            // label "On" and a maximum label "Bypassed", typing "on" gives false.
            if (maxLabel.isNotEmpty() && trimmed.equalsIgnoreCase (maxLabel))
                return true;
            if (minLabel.isNotEmpty() && trimmed.equalsIgnoreCase (minLabel))
                return false;

            // JUCE's own reading of a bool parameter's text.
            const auto lower = text.toLowerCase();
            for (const char* word : { "on", "yes", "true" })
                if (lower == word)
                    return true;
            for (const char* word : { "off", "no", "false" })
                if (lower == word)
                    return false;
            // Anything left is read as a number: "2" gives true, and text without a leading number
            // reads as 0 and gives false.
            return text.getIntValue() != 0;
        };
    }

    // Gives the rows in document order, which decides the order of parameters and groups and which
    // of two equal keys is kept. Text between the elements is left out. The XML tree still owns
    // the rows.
    juce::Array<const juce::XmlElement*> Layout::getRows (const juce::XmlElement* root)
    {
        juce::Array<const juce::XmlElement*> rows;
        if (const auto* parameters = firstChildNamed (root, Id::parameter))
            for (const auto* row : parameters->getChildIterator())
                if (! row->isTextElement())
                    rows.add (row);
        return rows;
    }
} // namespace zeltra::Parameter
