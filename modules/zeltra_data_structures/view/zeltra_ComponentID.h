#pragma once

namespace zeltra::View
{
    /** A component ID is its component type, "_" and what the component stands for: a host parameter's ID
        for the layout drawing's controls ("knob_EQUALISER_TILT"), a name in other drawings ("logo_zeltra").
        Everything that splits an ID does it here, at the first "_". */
    struct ComponentID
    {
        ComponentID() = delete;

        /** The part before the first "_"; the whole ID when it has none. */
        static juce::String getType (juce::StringRef componentID)
        {
            return juce::String (componentID).upToFirstOccurrenceOf ("_", false, false);
        }

        /** The part after the first "_" ("knob_HIGH_PASS_FREQUENCY" gives "HIGH_PASS_FREQUENCY"); empty
            when the ID has no "_". */
        static juce::String getParameterID (juce::StringRef componentID)
        {
            return juce::String (componentID).fromFirstOccurrenceOf ("_", false, false);
        }
    };
} // namespace zeltra::View
