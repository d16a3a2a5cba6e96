/*
 * Reads the product's embedded XML and reaches a processor's parameters by ID, so that tests can
 * work in dB or Hz while the processor sees normalised values from 0 to 1. The setInUnits
 * overloads taking an ID or one parameter end in the two-parameter one, which does the conversion.
 */
#include "ProductParameters.h"

#include <gtest/gtest.h>
#include <zeltra_core/zeltra_core.h>

namespace varo::test
{
    std::unique_ptr<juce::XmlElement> parseEmbedded (const char* fileName)
    {
        const BinaryData::Raw raw (fileName);
        if (raw.data == nullptr)
            return nullptr;

        // The size is passed along, so the end of the text does not depend on a terminating zero.
        return juce::XmlDocument::parse (juce::String::createStringFromData (raw.data, raw.size));
    }

    std::unique_ptr<juce::XmlElement> parseParameterDescription() { return parseEmbedded ("ParameterLayout.xml"); }

    juce::RangedAudioParameter* findParameter (const juce::AudioProcessor& processor, const juce::String& id)
    {
        for (auto* parameter : processor.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter); ranged != nullptr && ranged->getParameterID() == id)
                return ranged;

        // Records the failure without ending the test, so callers still have to cope with the
        // null.
        ADD_FAILURE() << "no parameter " << id;
        return nullptr;
    }

    void setInUnits (juce::AudioProcessorParameter& target, const juce::RangedAudioParameter& units, float value)
    {
        target.setValueNotifyingHost (units.convertTo0to1 (value));
    }

    void setInUnits (juce::RangedAudioParameter& parameter, float value) { setInUnits (parameter, parameter, value); }

    void setInUnits (const juce::AudioProcessor& processor, const juce::String& id, float value)
    {
        // A missing ID was already reported by findParameter, so null is just skipped here.
        if (auto* parameter = findParameter (processor, id))
            setInUnits (*parameter, value);
    }

    float valueInUnits (const juce::RangedAudioParameter& parameter) { return parameter.convertFrom0to1 (parameter.getValue()); }
} // namespace varo::test
