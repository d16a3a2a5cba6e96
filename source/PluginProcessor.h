#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <zeltra_core/zeltra_core.h>
#include <zeltra_data_structures/zeltra_data_structures.h>

#include "ProcessorChain.h"

/** The object a host loads, one per plug-in instance: it owns the parsed embedded documents, the
    layout registry, the product attributes, the parameter store with the state tree, and the chain. */
class VaroAudioProcessor : public juce::AudioProcessor,
                           public juce::AudioProcessorValueTreeState::Listener
{
public:
    VaroAudioProcessor();
    ~VaroAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;

    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi) override;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlockBypassed (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi) override;

    bool supportsDoublePrecisionProcessing() const override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorParameter* getBypassParameter() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destination) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layout) const override;

    void parameterChanged (const juce::String& parameterID, float newValue) override;

    /** The name reported for the single program; hosts and the VST3 validator reject an empty one. */
    static constexpr const char* programName = "Default";

    juce::XmlElement parameterLayout;
    juce::XmlElement interfaceLayout;
    zeltra::View::Manager viewManager;
    zeltra::Parameter::Manager parameterManager;
    zeltra::Model model;
    ProcessorChain processorChain;
    juce::dsp::ProcessSpec spec {};

private:
    template <typename Sample>
    void process (juce::AudioBuffer<Sample>& buffer) noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VaroAudioProcessor)
};
