#include "PluginProcessor.h"

namespace
{
    juce::XmlElement parseEmbedded (const char* fileName)
    {
        const BinaryData::Raw raw (fileName);
        const auto text = juce::String::createStringFromData (raw.data, raw.size);

        // The documents are part of the build; an empty element stands in should one ever be missing.
        if (auto parsed = juce::XmlDocument::parse (text))
            return std::move (*parsed);

        jassertfalse;
        return juce::XmlElement ("EMPTY");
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
      parameterLayout (parseEmbedded ("ParameterLayout.xml")),
      interfaceLayout (parseEmbedded ("InterfaceLayout.svg")),
      viewManager (&parameterLayout, &interfaceLayout),
      parameterManager (&parameterLayout),
      model (*this, parameterManager, viewManager),
      processorChain (*this)
{
}

VaroAudioProcessor::~VaroAudioProcessor() = default;

const juce::String VaroAudioProcessor::getName() const { return "Varo"; }

void VaroAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    spec.sampleRate = sampleRate;
    spec.maximumBlockSize = static_cast<juce::uint32> (std::max (1, maximumExpectedSamplesPerBlock));
    spec.numChannels = static_cast<juce::uint32> (std::max (0, getTotalNumInputChannels()));

    processorChain.prepare (spec);
}

void VaroAudioProcessor::releaseResources() {}

template <typename Sample>
void VaroAudioProcessor::process (juce::AudioBuffer<Sample>& buffer) noexcept
{
    const juce::ScopedNoDenormals noDenormals;

    for (auto ch = getTotalNumInputChannels(); ch < getTotalNumOutputChannels(); ++ch)
        buffer.clear (ch, 0, buffer.getNumSamples());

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

juce::AudioProcessorParameter* VaroAudioProcessor::getBypassParameter() const
{
    return model.getParameter ("BYPASS");
}

juce::AudioProcessorEditor* VaroAudioProcessor::createEditor()
{
    // Until the product's own editor exists, the host gets JUCE's generic one over the same parameters.
    return new juce::GenericAudioProcessorEditor (*this);
}

bool VaroAudioProcessor::hasEditor() const { return true; }

int VaroAudioProcessor::getNumPrograms() { return 1; }
int VaroAudioProcessor::getCurrentProgram() { return 0; }
void VaroAudioProcessor::setCurrentProgram (int) {}
const juce::String VaroAudioProcessor::getProgramName (int) { return programName; }
void VaroAudioProcessor::changeProgramName (int, const juce::String&) {}

void VaroAudioProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    // Nothing may throw into the host; a failed save leaves the block as the host gave it.
    try
    {
        juce::MemoryBlock written;
        model.writeState (written);
        destination = std::move (written);
    }
    catch (...)
    {
        jassertfalse;
    }
}

void VaroAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 0)
        return;

    try
    {
        model.restoreState (data, sizeInBytes);
    }
    catch (...)
    {
        jassertfalse;
    }
}

bool VaroAudioProcessor::isBusesLayoutSupported (const BusesLayout& layout) const
{
    const auto mainOutput = layout.outputBuses.isEmpty() ? juce::AudioChannelSet() : layout.getMainOutputChannelSet();
    const auto mainInput = layout.inputBuses.isEmpty() ? juce::AudioChannelSet() : layout.getMainInputChannelSet();

    return isMonoOrStereo (mainOutput) && mainInput == mainOutput;
}

void VaroAudioProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    processorChain.parameterChanged (parameterID, newValue);
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VaroAudioProcessor();
}
