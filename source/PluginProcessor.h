#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <zeltra_core/zeltra_core.h>
#include <zeltra_data_structures/zeltra_data_structures.h>

#include "ProcessorChain.h"

#include <atomic>

/** The object a host loads, one per plug-in instance: it owns the parsed embedded documents, the
    layout registry, the product attributes, the parameter store with the state tree, and the chain. */
class VaroAudioProcessor : public juce::AudioProcessor,
                           public juce::AudioProcessorValueTreeState::Listener
{
public:
    VaroAudioProcessor();
    ~VaroAudioProcessor() override;

    const juce::String getName() const override;

    /** Host thread. When preparing fails, blocks pass through unchanged until a later call succeeds. */
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;

    /** Audio thread. Until a prepare has succeeded, blocks pass through unchanged. */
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

    /** Message thread. */
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    /** Host threads or the message thread. Neither waits for the message thread, editor open or not: a
        host thread works on the model's copy of the state (see zeltra::Model). */
    void getStateInformation (juce::MemoryBlock& destination) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layout) const override;

    /** Whichever thread changes the parameter: the message thread, a host thread, or with VST3 the audio thread. */
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    /** The name reported for the single program; hosts and the VST3 validator reject an empty one. */
    static constexpr const char* programName = "Default";

    /** The embedded documents, parsed once; nothing changes them. */
    const juce::XmlElement& getParameterLayout() const noexcept { return *parameterLayout; }
    const juce::XmlElement& getInterfaceLayout() const noexcept { return *interfaceLayout; }

    zeltra::View::Manager& getViewManager() noexcept { return viewManager; }
    const zeltra::Parameter::Manager& getParameterManager() const noexcept { return parameterManager; }
    zeltra::Model& getModel() noexcept { return model; }
    const zeltra::Model& getModel() const noexcept { return model; }
    ProcessorChain& getProcessorChain() noexcept { return processorChain; }
    const ProcessorChain& getProcessorChain() const noexcept { return processorChain; }

    /** The rate, block size and channel count of the last prepareToPlay. */
    const juce::dsp::ProcessSpec& getSpec() const noexcept { return spec; }

    /** Whether the last prepareToPlay succeeded, so that blocks run through the chain. */
    bool isChainPrepared() const noexcept { return chainPrepared.load (std::memory_order_acquire); }

private:
    template <typename Sample>
    void process (juce::AudioBuffer<Sample>& buffer) noexcept;

    // Shared by every instance of the process, and kept alive by each.
    const std::shared_ptr<const juce::XmlElement> parameterLayout;
    const std::shared_ptr<const juce::XmlElement> interfaceLayout;
    zeltra::View::Manager viewManager;
    const zeltra::Parameter::Manager parameterManager;
    zeltra::Model model;
    ProcessorChain processorChain;
    juce::AudioProcessorParameter* const bypassParameter;
    juce::dsp::ProcessSpec spec {};
    std::atomic<bool> chainPrepared { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VaroAudioProcessor)
};
