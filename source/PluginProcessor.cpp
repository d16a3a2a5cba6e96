#include "PluginProcessor.h"
#include "PluginEditor.h"

#include <condition_variable>
#include <memory>
#include <mutex>

namespace
{
    // Long enough for a busy message thread (a layout, a settings write, a sanitizer build's paint) to
    // come between two messages, short enough not to pass for a hung host.
    constexpr int messageThreadTimeoutMilliseconds = 5000;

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

    /** Holds the message thread between two messages while it lives, once it got there within the
        time-out. juce::MessageManagerLock waits without end, and a message thread that waits for the
        calling thread (a host stopping its worker) would never get there. Host threads. */
    class MessageThreadHold
    {
    public:
        explicit MessageThreadHold (int timeoutMilliseconds)
            : rendezvous (std::make_shared<Rendezvous>())
        {
            const auto posted = juce::MessageManager::callAsync ([rendezvous = rendezvous] {
                std::unique_lock lock (rendezvous->mutex);
                if (rendezvous->stage == Stage::abandoned)
                    return;
                rendezvous->stage = Stage::held;
                rendezvous->changed.notify_all();
                rendezvous->changed.wait (lock, [&rendezvous] { return rendezvous->stage == Stage::released; });
            });

            std::unique_lock lock (rendezvous->mutex);
            held = posted && rendezvous->changed.wait_for (lock, std::chrono::milliseconds (timeoutMilliseconds), [this] {
                return rendezvous->stage == Stage::held;
            });
            if (! held)
                rendezvous->stage = Stage::abandoned;
        }

        ~MessageThreadHold()
        {
            if (! held)
                return;
            {
                const std::scoped_lock lock (rendezvous->mutex);
                rendezvous->stage = Stage::released;
            }
            rendezvous->changed.notify_all();
        }

    private:
        enum class Stage
        {
            waiting,
            held,
            released,
            abandoned
        };

        struct Rendezvous
        {
            std::mutex mutex;
            std::condition_variable changed;
            Stage stage = Stage::waiting;
        };

        std::shared_ptr<Rendezvous> rendezvous;
        bool held = false;

        JUCE_DECLARE_NON_COPYABLE (MessageThreadHold)
    };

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
    // Counted before its constructor reads the state tree, so that from then on host threads wait for
    // the message thread; a host thread already inside a save or restore finishes first.
    const juce::ScopedLock lock (editorsLock);
    ++openEditors;

    // JUCE's format layers show no editor when they get none.
    auto* editor = answerGuarded<juce::AudioProcessorEditor*> (nullptr, [this] {
        return new VaroAudioProcessorEditor (*this);
    });

    if (editor != nullptr)
        editor->addComponentListener (this);
    else
        --openEditors;

    return editor;
}

void VaroAudioProcessor::componentBeingDeleted (juce::Component& component)
{
    // Comes from the editor's base class, after everything of the editor that reads the tree is gone.
    component.removeComponentListener (this);
    const juce::ScopedLock lock (editorsLock);
    --openEditors;
}

// An open editor reads and binds to the state tree on the message thread without a lock (painting,
// layout, bound values, rebinding after a restore), and a host thread's save flushes parameter values
// into that tree while a restore replaces it. So while an editor is open, a host thread does its work
// with the message thread held between messages. Without an editor nothing on the message thread reads
// the tree outside the state locks, and host threads never wait for it. A message thread that does not
// come within the time-out is taken to be waiting for this thread, so not reading the tree either: the
// work then goes ahead rather than hang the host.
template <typename Function>
void VaroAudioProcessor::accessStateFromHost (Function&& function)
{
    // The message thread itself, or a thread that already holds it.
    const auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    if (messageManager == nullptr || messageManager->currentThreadHasLockedMessageManager())
    {
        function();
        return;
    }

    {
        const juce::ScopedLock lock (editorsLock);
        if (openEditors == 0)
        {
            function();
            return;
        }
    }

    const MessageThreadHold messageThread (messageThreadTimeoutMilliseconds);
    function();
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
        accessStateFromHost ([this, &destination] {
            juce::MemoryBlock written;
            if (model.writeState (written))
                destination = std::move (written);
        });
    });
}

void VaroAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 0)
        return;

    doGuarded ([this, data, sizeInBytes] {
        accessStateFromHost ([this, data, sizeInBytes] { model.restoreState (data, sizeInBytes); });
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
