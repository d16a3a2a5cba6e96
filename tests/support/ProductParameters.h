#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace varo::test
{
    /** An embedded document, found by the name of the file it was made from and parsed; null when no
        such item is embedded or it is no XML. */
    std::unique_ptr<juce::XmlElement> parseEmbedded (const char* fileName);

    /** The product's own parameter description, the embedded "ParameterLayout.xml". */
    std::unique_ptr<juce::XmlElement> parseParameterDescription();

    /** The processor's parameter with that ID; null, and a test failure, when it has none. */
    juce::RangedAudioParameter* findParameter (const juce::AudioProcessor& processor, const juce::String& id);

    /** Sets a parameter from a value in its own units (dB, Hz, Q, 0 or 1 for switches), as a host or
        the editor does: normalised through the range and taper of `units`, the host told. `units` is
        the parameter itself, or its twin in another instance when the target knows no units (a hosted
        plug-in's parameter). */
    void setInUnits (juce::AudioProcessorParameter& target, const juce::RangedAudioParameter& units, float value);
    void setInUnits (juce::RangedAudioParameter& parameter, float value);

    /** The same for the processor's parameter with that ID; a test failure when it has none. */
    void setInUnits (const juce::AudioProcessor& processor, const juce::String& id, float value);

    /** A parameter's current value in its own units. */
    float valueInUnits (const juce::RangedAudioParameter& parameter);
} // namespace varo::test
