#include "PluginProcessor.h"
#include "PluginEditor.h"

#include <memory>

namespace
{
    juce::XmlElement parseEmbedded (const char* fileName)
    {
        // The documents are part of the build; an empty element stands in should one ever be missing
        // or fail to load, so the host still gets a processor (without parameters) instead of an exception.
        try
        {
            const BinaryData::Raw raw (fileName);
            const auto text = juce::String::createStringFromData (raw.data, raw.size);

            if (auto parsed = juce::XmlDocument::parse (text))
                return std::move (*parsed);
        }
        catch (const std::exception&)
        {
        }

        jassertfalse;
        return juce::XmlElement ("EMPTY");
    }

    // The documents never change, so every instance in the process reads one parse of each: parsing
    // them was two thirds of constructing a processor. Hosts may construct on any thread; the first
    // construction parses, under the static's own guard.
    std::shared_ptr<const juce::XmlElement> embeddedParameterLayout()
    {
        static const auto parsed = std::make_shared<const juce::XmlElement> (parseEmbedded ("ParameterLayout.xml"));
        return parsed;
    }

    std::shared_ptr<const juce::XmlElement> embeddedInterfaceLayout()
    {
        static const auto parsed = std::make_shared<const juce::XmlElement> (parseEmbedded ("InterfaceLayout.svg"));
        return parsed;
    }

    // Nothing may throw into the host: a call that fails does nothing, or gives the fallback answer.
    template <typename Function>
    void doGuarded (Function&& function) noexcept
    {
        try
        {
            function();
        }
        catch (...)
        {
            jassertfalse;
        }
    }

    template <typename Result, typename Function>
    Result answerGuarded (Result fallback, Function&& function) noexcept
    {
        try
        {
            return function();
        }
        catch (...)
        {
            jassertfalse;
            return fallback;
        }
    }

    bool isMonoOrStereo (const juce::AudioChannelSet& set)
    {
        return set == juce::AudioChannelSet::mono() || set == juce::AudioChannelSet::stereo();
    }
} // namespace

VaroAudioProcessor::VaroAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameterLayout (embeddedParameterLayout()),
      interfaceLayout (embeddedInterfaceLayout()),
      viewManager (parameterLayout, interfaceLayout),
      parameterManager (parameterLayout.get()),
      model (*this, parameterManager, viewManager),
      processorChain (*this),
      bypassParameter (model.getParameter (zeltra::Identifier<juce::String>::bypass))
{
}

VaroAudioProcessor::~VaroAudioProcessor() = default;

const juce::String VaroAudioProcessor::getName() const { return zeltra::projectName; }

void VaroAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    const auto wasSuspended = isSuspended();

    try
    {
        spec.sampleRate = sampleRate;
        spec.maximumBlockSize = static_cast<juce::uint32> (std::max (1, maximumExpectedSamplesPerBlock));
        spec.numChannels = static_cast<juce::uint32> (std::max (0, getTotalNumInputChannels()));

        processorChain.prepare (spec);
        chainPrepared.store (true, std::memory_order_release);
    }
    catch (...)
    {
        // A chain prepared half-way is never run: blocks pass through unchanged until a prepare
        // succeeds. The chain suspends processing while it prepares; a failure must not leave the
        // host's audio muted for good.
        chainPrepared.store (false, std::memory_order_release);
        suspendProcessing (wasSuspended);
        jassertfalse;
    }
}

void VaroAudioProcessor::releaseResources() {}

template <typename Sample>
void VaroAudioProcessor::process (juce::AudioBuffer<Sample>& buffer) noexcept
{
    const juce::ScopedNoDenormals noDenormals;

    for (auto ch = getTotalNumInputChannels(); ch < getTotalNumOutputChannels(); ++ch)
        buffer.clear (ch, 0, buffer.getNumSamples());

    if (chainPrepared.load (std::memory_order_acquire))
        processorChain.process (buffer);

    setLatencySamples (0);
}

void VaroAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) { process (buffer); }
void VaroAudioProcessor::processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer&) { process (buffer); }

void VaroAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) { setLatencySamples (0); }
void VaroAudioProcessor::processBlockBypassed (juce::AudioBuffer<double>&, juce::MidiBuffer&) { setLatencySamples (0); }

bool VaroAudioProcessor::supportsDoublePrecisionProcessing() const { return true; }
double VaroAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool VaroAudioProcessor::acceptsMidi() const { return false; }
bool VaroAudioProcessor::producesMidi() const { return false; }
bool VaroAudioProcessor::isMidiEffect() const { return false; }

juce::AudioProcessorParameter* VaroAudioProcessor::getBypassParameter() const { return bypassParameter; }

juce::AudioProcessorEditor* VaroAudioProcessor::createEditor()
{
    // The editor binds to the tree, so a restore a host thread made just now goes in first.
    doGuarded ([this] { model.applyPendingRestore(); });

    // JUCE's format layers show no editor when they get none.
    return answerGuarded<juce::AudioProcessorEditor*> (nullptr, [this] {
#ifdef VARO_BENCHMARK_GENERIC_EDITOR
        // The benchmarks' baseline: this processor as a plain JUCE plug-in would show it.
        return new juce::GenericAudioProcessorEditor (*this);
#else
            return new VaroAudioProcessorEditor (*this);
#endif
    });
}

bool VaroAudioProcessor::hasEditor() const { return true; }

int VaroAudioProcessor::getNumPrograms() { return 1; }
int VaroAudioProcessor::getCurrentProgram() { return 0; }
void VaroAudioProcessor::setCurrentProgram (int) {}

const juce::String VaroAudioProcessor::getProgramName (int)
{
    return answerGuarded (juce::String(), [] { return juce::String (programName); });
}

void VaroAudioProcessor::changeProgramName (int, const juce::String&) {}

void VaroAudioProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    // A failed save leaves the block as the host gave it.
    doGuarded ([this, &destination] {
        juce::MemoryBlock written;
        if (model.writeState (written))
            destination = std::move (written);
    });
}

void VaroAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 0)
        return;

    doGuarded ([this, data, sizeInBytes] {
        model.restoreState (data, sizeInBytes);
    });
}

bool VaroAudioProcessor::isBusesLayoutSupported (const BusesLayout& layout) const
{
    return answerGuarded (false, [&layout] {
        const auto mainOutput = layout.outputBuses.isEmpty() ? juce::AudioChannelSet() : layout.getMainOutputChannelSet();
        const auto mainInput = layout.inputBuses.isEmpty() ? juce::AudioChannelSet() : layout.getMainInputChannelSet();

        return isMonoOrStereo (mainOutput) && mainInput == mainOutput;
    });
}

void VaroAudioProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    doGuarded ([&] { processorChain.parameterChanged (parameterID, newValue); });
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VaroAudioProcessor();
}
