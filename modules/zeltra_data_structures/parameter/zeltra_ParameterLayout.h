#pragma once

namespace zeltra::Parameter
{
    /** Builds the host parameters and reads the product attributes from the parameter description
        (root element with ATTRIBUTE/PRODUCT, ATTRIBUTE/PRESET and one PARAMETER child whose children are
        the parameter rows). Element names are found without regard to case, attribute names exactly; a
        missing element or attribute reads as empty, 0 or false. No state. */
    struct Layout
    {
        /** One host parameter per row, grouped by the rows' "group" texts, in the order this platform's
            deliverable has always had: rows without a group first, then the groups. Throws std::out_of_range
            "map::at:  key not found" for an unknown "type", or an unknown "taper" on a float row, and
            std::out_of_range for an int or choice row whose "min" or "max" is not a finite number that an
            int can hold. */
        static juce::AudioProcessorValueTreeState::ParameterLayout get (const juce::XmlElement* root);

        /** The same with the group order of the given platform: on Windows the groups follow the first
            appearance of their texts, everywhere else the reverse of that. */
        static juce::AudioProcessorValueTreeState::ParameterLayout get (const juce::XmlElement* root, Platform::OS os);

        /** An attribute of ATTRIBUTE/PRODUCT; empty when anything on the way is missing. */
        template <typename T = juce::String>
        static const T getProduct (const juce::XmlElement* root, juce::StringRef attributeName);

        /** An attribute of ATTRIBUTE/PRESET; empty when anything on the way is missing. */
        template <typename T = juce::String>
        static const T getPreset (const juce::XmlElement* root, juce::StringRef attributeName);

        /** "Group Name" in title case, or "Name" alone for the master group. */
        static juce::String getParameterName (const juce::XmlElement* row);

        /** The row's parameter ID: group and name as an upper-case identifier (HIGH_PASS_FREQUENCY; OUTPUT
            for the master group; _NAME for a row without a group). */
        static juce::String getParameterID (const juce::XmlElement* row);

        /** The row's "choices" split at every "|"; empty items between separators stay. */
        static juce::StringArray getChoices (const juce::XmlElement* row);

        /** The value-to-text function of a row for parameters of value type T (float, int or bool; int also
            serves choice rows); an empty function when the row's type has no text form for T, or for an int or
            choice row whose "min" or "max" no int can hold. */
        template <typename T>
        static std::function<juce::String (T, int)> stringFromValue (const juce::XmlElement* row);

        /** The text-to-value function of a bool row: its maxLabel gives true and its minLabel false (ignoring
            case), so the texts the parameter shows read back as what they show; anything else as JUCE reads it. */
        static std::function<bool (const juce::String&)> boolFromString (const juce::XmlElement* row);

        /** The element children of the first PARAMETER element, in document order; text between them is
            no row. None when there is no PARAMETER element. */
        static juce::Array<const juce::XmlElement*> getRows (const juce::XmlElement* root);

        /** A row's "default" as a finite number; nothing when the attribute is missing or not a finite
            number, so that callers can tell a missing default from 0. */
        static std::optional<double> getDefaultValue (const juce::XmlElement* row);

        /** Parameter ID (as the host parameters carry it) -> default (0 where getDefaultValue has none),
            for every row in document order; a repeated ID keeps its first row's default. Empty without a
            PARAMETER element. The one table that every default preset is written from. */
        static std::unordered_map<juce::String, juce::var> getDefaultValues (const juce::XmlElement* root);

        /** The row's name as an upper-case identifier (toValidID of getParameterName) -> its "unit", for
            every row in document order; a repeated name keeps its first row's unit. Empty without a
            PARAMETER element. What the controls of a parameter show as its unit. */
        static std::unordered_map<juce::String, juce::String> getUnits (const juce::XmlElement* root);
    };

    extern template const juce::String Layout::getProduct<juce::String> (const juce::XmlElement*, juce::StringRef);
    extern template const juce::String Layout::getPreset<juce::String> (const juce::XmlElement*, juce::StringRef);
    extern template std::function<juce::String (float, int)> Layout::stringFromValue<float> (const juce::XmlElement*);
    extern template std::function<juce::String (int, int)> Layout::stringFromValue<int> (const juce::XmlElement*);
    extern template std::function<juce::String (bool, int)> Layout::stringFromValue<bool> (const juce::XmlElement*);
} // namespace zeltra::Parameter
