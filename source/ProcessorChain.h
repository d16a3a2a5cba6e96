#pragma once

#include <zeltra_core/zeltra_core.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <zeltra_dsp/zeltra_dsp.h>

#include "Varo.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

/** The plug-in's signal stages for every channel: high-pass, tilt equaliser, low-pass and output
    gain, and the master bypass crossfade to a dry copy.

    Parameter changes arrive on any thread (the message thread, a host thread, and with VST3 the
    audio thread itself). Each one is parked in its own atomic slot; whichever caller gets the
    producer lock without waiting works off the parked changes and publishes complete stage
    settings, which the audio thread installs at the start of its next block. So no caller of
    parameterChanged ever waits, and the audio thread sees each change whole.

    The audio thread (the thread that last called process) works off at most one pass of what was
    parked when it took the lock, so a host that keeps automating cannot keep it busy with
    coefficient maths; what arrives meanwhile is worked off by the parameter side or at the start
    of the next block.
*/
class ProcessorChain
{
public:
    class ChannelGain : public zeltra::dsp::Channel::Processor<zeltra::dsp::PurestGain>
    {
    public:
        using Processor::Processor;
    };

    class ChannelTilt : public zeltra::dsp::Channel::Processor<Varo>
    {
    public:
        using Processor::Processor;

        void setSampleRate (double newRate) override { Processor::setSampleRate (newRate); }
    };

    class ChannelFilter : public zeltra::dsp::Channel::Processor<zeltra::dsp::Filter::RBJ,
                                                                 zeltra::dsp::Filter::Type,
                                                                 zeltra::dsp::Filter::Pole>
    {
    public:
        using Processor::Processor;
    };

    /** The parameters the chain acts on, in the order their slots are worked off. */
    static constexpr std::array<const char*, 9> parameterIDs {
        "BYPASS",
        "EQUALISER_TILT",
        "EQUALISER_FREQUENCY",
        "EQUALISER_Q",
        "HIGH_PASS_FREQUENCY",
        "HIGH_PASS_BYPASS",
        "LOW_PASS_FREQUENCY",
        "LOW_PASS_BYPASS",
        "OUTPUT"
    };

    explicit ProcessorChain (juce::AudioProcessor& owner);

    /** Host thread. Suspends the owner's processing for the whole of it. */
    void prepare (const juce::dsp::ProcessSpec& newSpec);

    /** Any thread; never waits. Non-finite values and IDs the chain does not know are ignored. */
    void parameterChanged (const juce::String& parameterID, float newValue);

    /** Any thread: pushes every parameter's current value through its callback. A value that
        another caller parks while this runs is newer and wins. */
    void refreshCalculationFromParameters();

    /** Audio thread: processes the buffer in place, in pieces no longer than the prepared block size. */
    template <typename Sample>
    void process (juce::AudioBuffer<Sample>& buffer) noexcept;

    const juce::dsp::ProcessSpec& getSpec() const noexcept { return spec; }
    const ChannelGain& getGain() const noexcept { return *gain; }
    const ChannelTilt& getTilt() const noexcept { return *tilt; }
    const ChannelFilter& getHighPass() const noexcept { return *highPass; }
    const ChannelFilter& getLowPass() const noexcept { return *lowPass; }
    const zeltra::dsp::DryWetMixer& getDryWetMixer() const noexcept { return dryWetMixer; }

    /** The high-pass and low-pass filters' own switches, as last set. */
    bool isHighPassSwitchedOff() const noexcept { return highPassOff.load (std::memory_order_relaxed); }
    bool isLowPassSwitchedOff() const noexcept { return lowPassOff.load (std::memory_order_relaxed); }

private:
    using Slot = std::size_t;

    /** A parked value and the park that put it there, in one word, so a refresh can tell whether
        a caller parked a newer value after it read the parameter. */
    static std::uint64_t packParked (std::uint32_t sequence, float value) noexcept;
    static float unpackParked (std::uint64_t word) noexcept;

    void park (Slot slot, float value) noexcept;
    void parkCurrentValues() noexcept;
    void publishParked();
    void workOffParkedChanges();
    bool isAudioThread() const noexcept;

    template <typename Sample>
    void processPiece (const juce::dsp::AudioBlock<Sample>& block) noexcept;

    void pickUpSettings() noexcept;
    void updateStageBypass (bool evenIfUnchanged) noexcept;
    void clearPoisonedHistories() noexcept;

    juce::AudioProcessor& processor;
    const std::size_t numChannels;
    const std::array<juce::String, parameterIDs.size()> ids;
    juce::dsp::ProcessSpec spec { 44100.0, 1024, 2 };
    zeltra::Function::Map<juce::String, void> callbacks;
    std::unique_ptr<ChannelGain> gain;
    std::unique_ptr<ChannelTilt> tilt;
    std::unique_ptr<ChannelFilter> highPass;
    std::unique_ptr<ChannelFilter> lowPass;
    zeltra::dsp::DryWetMixer dryWetMixer;

    // Parameter side: parked values, the set of slots waiting, and the lock that serialises their publication.
    std::array<std::atomic<std::uint64_t>, parameterIDs.size()> parked {};
    std::atomic<std::uint32_t> parkSequence { 0 };
    std::atomic<std::uint32_t> waiting { 0 };
    std::atomic<juce::Thread::ThreadID> audioThread { nullptr };
    std::mutex producerLock;
    std::atomic<bool> highPassOff { true }, lowPassOff { true };

    // Audio side, also written by prepare while processing is suspended.
    bool prepared = false;
    bool stagesOffForBypass = false;
    bool highPassBypassed = false, lowPassBypassed = false;

    static_assert (std::atomic<std::uint64_t>::is_always_lock_free && std::atomic<std::uint32_t>::is_always_lock_free
                   && std::atomic<juce::Thread::ThreadID>::is_always_lock_free);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProcessorChain)
};

//==============================================================================
template <typename Sample>
void ProcessorChain::process (juce::AudioBuffer<Sample>& buffer) noexcept
{
    const auto channels = std::min ({ static_cast<std::size_t> (buffer.getNumChannels()),
                                      static_cast<std::size_t> (spec.numChannels),
                                      numChannels });

    if (! prepared || channels == 0 || buffer.getNumSamples() <= 0)
        return;

    // VST3 calls parameterChanged on this thread just before the block; that is how it is recognised.
    audioThread.store (juce::Thread::getCurrentThreadId(), std::memory_order_relaxed);

    // Changes parked while the last pass held the lock; at most one pass here.
    if (waiting.load (std::memory_order_relaxed) != 0)
        publishParked();

    const juce::dsp::AudioBlock<Sample> whole (buffer.getArrayOfWritePointers(), channels, static_cast<std::size_t> (buffer.getNumSamples()));
    const auto pieceLength = static_cast<std::size_t> (std::max (1u, spec.maximumBlockSize));

    // The dry copy holds one prepared block; longer host blocks are taken in pieces so none is cut short.
    for (std::size_t start = 0; start < whole.getNumSamples(); start += pieceLength)
        processPiece (whole.getSubBlock (start, std::min (pieceLength, whole.getNumSamples() - start)));
}

template <typename Sample>
void ProcessorChain::processPiece (const juce::dsp::AudioBlock<Sample>& block) noexcept
{
    pickUpSettings();
    updateStageBypass (false);

    dryWetMixer.pushDrySamples (juce::dsp::AudioBlock<const Sample> (block));

    const auto numSamples = block.getNumSamples();
    const auto channels = block.getNumChannels();

    // The filters run in double whatever the host's precision; a float sample is rounded once, when written back.
    if (channels == 1)
    {
        auto* mono = block.getChannelPointer (0);

        for (std::size_t n = 0; n < numSamples; ++n)
        {
            dryWetMixer.updateMix();
            auto x = static_cast<double> (mono[n]);
            (*highPass)[0].process (x);
            (*tilt)[0].process (x);
            (*lowPass)[0].process (x);
            mono[n] = static_cast<Sample> (x);
        }
    }
    else
    {
        auto* left = block.getChannelPointer (0);
        auto* right = block.getChannelPointer (1);

        for (std::size_t n = 0; n < numSamples; ++n)
        {
            dryWetMixer.updateMix();
            auto l = static_cast<double> (left[n]);
            auto r = static_cast<double> (right[n]);
            highPass->process (l, r);
            (*tilt)[0].process (l);
            (*tilt)[1].process (r);
            lowPass->process (l, r);
            left[n] = static_cast<Sample> (l);
            right[n] = static_cast<Sample> (r);
        }
    }

    for (std::size_t ch = 0; ch < channels; ++ch)
        (*gain)[ch].process (block.getChannelPointer (ch), static_cast<int> (numSamples));

    dryWetMixer.mixWetSamples (block);

    clearPoisonedHistories();
}
