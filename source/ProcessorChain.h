#pragma once

#include <zeltra_base/zeltra_base.h>
#include <zeltra_dsp/zeltra_dsp.h>

#include "Varo.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>

// Named only by reference here: juce_audio_processors brings JUCE's GUI modules, which the audio
// road's headers keep out.
namespace juce
{
    class AudioProcessor;
    class RangedAudioParameter;
} // namespace juce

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

    // The features the chain relies on switch themselves off silently when a stage type lacks the
    // method, so a renamed method must fail here instead.
    static_assert (zeltra::dsp::Channel::Publishable<Varo> && zeltra::dsp::Channel::Publishable<zeltra::dsp::Filter::RBJ> && zeltra::dsp::Channel::Publishable<zeltra::dsp::PurestGain>);
    static_assert (zeltra::dsp::Channel::RecoversFromNonFinite<Varo> && zeltra::dsp::Channel::RecoversFromNonFinite<zeltra::dsp::Filter::RBJ>);
    static_assert (zeltra::dsp::Channel::SeedsPerChannel<zeltra::dsp::PurestGain>);
    static_assert (zeltra::dsp::Channel::ProcessesPairs<zeltra::dsp::PurestGain, float> && zeltra::dsp::Channel::ProcessesPairs<zeltra::dsp::PurestGain, double>);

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

    /** Host thread: prepares again for another sample rate, as prepare does, except that the
        stored spec stays (the dry/wet mixers and the bypass ramp are made for it), the output
        gain keeps its own preparation, and the parameters are pushed through once. */
    void prepare (double newSampleRate);

    /** The first ranged parameter of the owner whose ID matches, ignoring case; null when none. */
    juce::RangedAudioParameter* getParameter (const juce::String& parameterID) const;

    /** A text the chain keeps for its owner; empty until set. Not read by the chain itself. */
    void setText (const juce::String& newText) { text = newText; }
    const juce::String& getText() const noexcept { return text; }

    /** Any thread; never waits. Non-finite values and IDs the chain does not know are ignored. */
    void parameterChanged (const juce::String& parameterID, float newValue);

    /** Any thread: pushes every parameter's current value through its callback. A value that
        another caller parks while this runs is newer and wins. */
    void refreshCalculationFromParameters();

    /** Audio thread: processes the buffer in place, in pieces no longer than the prepared block size.
        Each stage runs over the whole piece with its state held in registers, and the two channels
        of a stereo pair run side by side when their stages stand alike (they always do unless a
        caller set one channel's elements directly): the same samples as processSampleBySample. */
    template <typename Sample>
    void process (juce::AudioBuffer<Sample>& buffer) noexcept;

    /** Audio thread: as process, with every stage one sample at a time; the reference the block
        paths are held to. */
    template <typename Sample>
    void processSampleBySample (juce::AudioBuffer<Sample>& buffer) noexcept;

    const juce::dsp::ProcessSpec& getSpec() const noexcept { return spec; }
    const ChannelGain& getGain() const noexcept { return *gain; }
    const ChannelTilt& getTilt() const noexcept { return *tilt; }
    const ChannelFilter& getHighPass() const noexcept { return *highPass; }
    const ChannelFilter& getLowPass() const noexcept { return *lowPass; }
    const zeltra::dsp::DryWetMixer& getDryWetMixer() const noexcept { return dryWetMixer; }

    /** Test seam: a function called after each pass over the parked changes, on the thread making
        the pass, while it holds the hand-over; a test can park a change there, in the middle of
        the work. Null, and never called, unless a test sets it; set it only while no other thread
        uses the chain. */
    using PassHook = void (*) (void* context);
    void setPassHook (PassHook newHook, void* newContext) noexcept
    {
        passHook = newHook;
        passHookContext = newContext;
    }

    /** The high-pass and low-pass filters' own switches, as last set. */
    bool isHighPassSwitchedOff() const noexcept { return highPassOff.load (std::memory_order_relaxed); }
    bool isLowPassSwitchedOff() const noexcept { return lowPassOff.load (std::memory_order_relaxed); }

private:
    using Slot = std::size_t;

    /** A parked value and the park that put it there, in one word, so a refresh can tell whether
        a caller parked a newer value after it read the parameter. */
    static std::uint64_t packParked (std::uint32_t sequence, float value) noexcept;
    static float unpackParked (std::uint64_t word) noexcept;

    /** The one preparation body: the mixers and the ramp for mixerSpec, which becomes the stored
        spec, the filters for stageRate, the output gain too when asked, and the given number of
        pushes of every parameter's current value. */
    void prepareStages (juce::dsp::ProcessSpec mixerSpec, double stageRate, bool prepareGain, int refreshPasses);

    void park (Slot slot, float value) noexcept;
    void parkCurrentValues() noexcept;
    void publishParked();
    void workOffParkedChanges();
    bool isAudioThread() const noexcept;

    enum class Path
    {
        blocks,
        samples
    };

    template <typename Sample>
    void processWith (juce::AudioBuffer<Sample>& buffer, Path path) noexcept;

    template <typename Sample>
    void processPiece (const juce::dsp::AudioBlock<Sample>& block, Path path) noexcept;

    template <typename Sample>
    void filterSampleBySample (const juce::dsp::AudioBlock<Sample>& block, bool stepMix) noexcept;

    template <typename Sample>
    void filterInBlocks (const juce::dsp::AudioBlock<Sample>& block) noexcept;

    /** Samples per channel the fused filter pass copies into its own frame at a time. */
    static constexpr int filterChunk = 64;

    template <typename Lane, bool highPassOn, bool tiltOn, bool lowPassOn, bool tiltRamping, typename Sample>
    static void runFilters (Sample* const* channels, int numSamples, zeltra::dsp::Filter::RBJ* const* highPasses, Varo* const* tilts, zeltra::dsp::Filter::RBJ* const* lowPasses) noexcept;

    template <typename Lane, typename Sample, std::size_t... stages>
    static constexpr auto filterRuns (std::index_sequence<stages...>) noexcept
    {
        return std::array { &runFilters<Lane, (stages & 4u) != 0, (stages & 2u) != 0, (stages & 1u) != 0, (stages & 8u) != 0, Sample>... };
    }

    /** Clears the samples from the first non-finite one to the end; nothing when all are finite. */
    template <typename Sample>
    static void silenceFromFirstNonFinite (Sample* samples, int numSamples) noexcept;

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
    juce::String text;

    // Parameter side: parked values, the set of slots waiting, and the lock that serialises their publication.
    std::array<std::atomic<std::uint64_t>, parameterIDs.size()> parked {};
    std::atomic<std::uint32_t> parkSequence { 0 };
    std::atomic<std::uint32_t> waiting { 0 };
    std::atomic<juce::Thread::ThreadID> audioThread { nullptr };
    std::mutex producerLock;
    std::atomic<bool> highPassOff { true }, lowPassOff { true };
    PassHook passHook = nullptr;
    void* passHookContext = nullptr;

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
    processWith (buffer, Path::blocks);
}

template <typename Sample>
void ProcessorChain::processSampleBySample (juce::AudioBuffer<Sample>& buffer) noexcept
{
    processWith (buffer, Path::samples);
}

template <typename Sample>
void ProcessorChain::processWith (juce::AudioBuffer<Sample>& buffer, Path path) noexcept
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
        processPiece (whole.getSubBlock (start, std::min (pieceLength, whole.getNumSamples() - start)), path);
}

template <typename Sample>
void ProcessorChain::processPiece (const juce::dsp::AudioBlock<Sample>& block, Path path) noexcept
{
    pickUpSettings();
    updateStageBypass (false);

    dryWetMixer.pushDrySamples (juce::dsp::AudioBlock<const Sample> (block));

    const auto numSamples = static_cast<int> (block.getNumSamples());
    const auto channels = block.getNumChannels();

    if (path == Path::samples)
    {
        filterSampleBySample (block, true);

        for (std::size_t ch = 0; ch < channels; ++ch)
            (*gain)[ch].process (block.getChannelPointer (ch), numSamples);
    }
    else
    {
        // The ramp does not depend on the samples, so its steps may all be taken first.
        dryWetMixer.updateMix (numSamples);
        filterInBlocks (block);

        std::size_t ch = 0;

        if (channels > 1)
        {
            gain->processBlock (block.getChannelPointer (0), block.getChannelPointer (1), numSamples);
            ch = 2;
        }

        for (; ch < channels; ++ch)
            (*gain)[ch].process (block.getChannelPointer (ch), numSamples);
    }

    dryWetMixer.mixWetSamples (block);

    // A non-finite sample handed on would poison everything after the plug-in (a reverb, the
    // master bus). A non-finite input, or a finite one too large for the stages, shows from its
    // own sample on to the end of the piece; that part of the channel goes silent, and the
    // stages start clean at the next piece.
    for (std::size_t ch = 0; ch < channels; ++ch)
        silenceFromFirstNonFinite (block.getChannelPointer (ch), numSamples);

    clearPoisonedHistories();
}

template <typename Sample>
void ProcessorChain::silenceFromFirstNonFinite (Sample* samples, int numSamples) noexcept
{
    // x - x is 0 for a finite x and NaN for any other, and a NaN stays in a sum; the sums run over
    // whole vectors of samples, so the look costs well under a cycle per sample.
    Sample total {};
    int n = 0;

#if defined(__GNUC__)
    // Four sums of one register each, so the loop keeps them in registers.
    typedef Sample Vector __attribute__ ((vector_size (16)));
    constexpr int lanes = static_cast<int> (sizeof (Vector) / sizeof (Sample));
    const auto differenceAt = [samples] (int index) noexcept {
        Vector v;
        std::memcpy (&v, samples + index, sizeof (Vector));
        return v - v;
    };
    Vector a {}, b {}, c {}, d {};

    for (; n + 4 * lanes <= numSamples; n += 4 * lanes)
    {
        a += differenceAt (n);
        b += differenceAt (n + lanes);
        c += differenceAt (n + 2 * lanes);
        d += differenceAt (n + 3 * lanes);
    }

    const auto sums = (a + b) + (c + d);

    for (int k = 0; k < lanes; ++k)
        total += sums[k];
#endif

    for (; n < numSamples; ++n)
        total += samples[n] - samples[n];

    if (total == Sample {})
        return;

    auto* const end = samples + numSamples;
    std::fill (std::find_if (samples, end, [] (Sample x) { return ! std::isfinite (x); }), end, Sample {});
}

template <typename Sample>
void ProcessorChain::filterSampleBySample (const juce::dsp::AudioBlock<Sample>& block, bool stepMix) noexcept
{
    const auto numSamples = block.getNumSamples();

    // The filters run in double whatever the host's precision; a float sample is rounded once, when written back.
    if (block.getNumChannels() == 1)
    {
        auto* mono = block.getChannelPointer (0);

        for (std::size_t n = 0; n < numSamples; ++n)
        {
            if (stepMix)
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
            if (stepMix)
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
}

template <typename Sample>
void ProcessorChain::filterInBlocks (const juce::dsp::AudioBlock<Sample>& block) noexcept
{
    using zeltra::dsp::StereoLanes;
    using zeltra::dsp::Filter::RBJ;

    const auto numSamples = static_cast<int> (block.getNumSamples());
    Sample* channels[] { block.getChannelPointer (0), block.getNumChannels() > 1 ? block.getChannelPointer (1) : nullptr };
    RBJ* highPasses[] { &(*highPass)[0], &(*highPass)[numChannels > 1 ? 1 : 0] };
    Varo* tilts[] { &(*tilt)[0], &(*tilt)[numChannels > 1 ? 1 : 0] };
    RBJ* lowPasses[] { &(*lowPass)[0], &(*lowPass)[numChannels > 1 ? 1 : 0] };

    // Which stages run, and whether the tilt's shelves are still ramping (only then do their
    // coefficients move from sample to sample).
    const auto stages = (highPasses[0]->isBypassed() ? 0u : 4u) | (tilts[0]->isBypassed() ? 0u : 2u) | (lowPasses[0]->isBypassed() ? 0u : 1u)
                        | (tilts[0]->isSteady() ? 0u : 8u);

    if (block.getNumChannels() == 1)
    {
        static constexpr auto table = filterRuns<double, Sample> (std::make_index_sequence<16>());
        table[stages](channels, numSamples, highPasses, tilts, lowPasses);
    }
    else if (RBJ::canRunTogether (*highPasses[0], *highPasses[1]) && Varo::canRunTogether (*tilts[0], *tilts[1])
             && RBJ::canRunTogether (*lowPasses[0], *lowPasses[1]))
    {
        static constexpr auto table = filterRuns<StereoLanes, Sample> (std::make_index_sequence<16>());
        table[stages](channels, numSamples, highPasses, tilts, lowPasses);
    }
    else
    {
        filterSampleBySample (block, false);
    }
}

template <typename Lane, bool highPassOn, bool tiltOn, bool lowPassOn, bool tiltRamping, typename Sample>
void ProcessorChain::runFilters (Sample* const* channels, int numSamples, zeltra::dsp::Filter::RBJ* const* highPasses, Varo* const* tilts, zeltra::dsp::Filter::RBJ* const* lowPasses) noexcept
{
    using L = zeltra::dsp::Lanes<Lane>;
    constexpr auto width = L::width;

    // All four recursions in one pass, so they overlap; each stage's state depends only on its own
    // input, so this gives the samples of one stage after the other.
    zeltra::dsp::Filter::RBJ::Runner<Lane> high (highPasses), low (lowPasses);
    Varo::Runner<Lane, tiltRamping> shelves (tilts);

    // The recursions run on a copy of the samples in this stack frame, beside the state the
    // compiler keeps here (not all of it fits in registers). Were they to run on the host's
    // buffers, a buffer lying a multiple of 4 KiB from that state would make the processor take
    // each state load for one depending on the sample store before it (4 KiB aliasing), and the
    // cost would depend on where the stack and the buffers happen to land.
    alignas (64) Lane chunk[filterChunk];

    for (int start = 0; start < numSamples; start += filterChunk)
    {
        const auto count = std::min (filterChunk, numSamples - start);

        for (int k = 0; k < count; ++k)
        {
            double values[width];

            for (std::size_t i = 0; i < width; ++i)
                values[i] = static_cast<double> (channels[i][start + k]);

            chunk[k] = L::load (values);
        }

        for (int k = 0; k < count; ++k)
        {
            auto x = chunk[k];

            if constexpr (highPassOn)
                x = high.process (x);

            if constexpr (tiltOn)
                x = shelves.process (x);

            if constexpr (lowPassOn)
                x = low.process (x);

            chunk[k] = x;
        }

        for (int k = 0; k < count; ++k)
        {
            double values[width];
            L::store (chunk[k], values);

            for (std::size_t i = 0; i < width; ++i)
                channels[i][start + k] = static_cast<Sample> (values[i]);
        }
    }

    if constexpr (highPassOn)
        high.store (highPasses);

    if constexpr (tiltOn)
        shelves.store (tilts);

    if constexpr (lowPassOn)
        low.store (lowPasses);
}
