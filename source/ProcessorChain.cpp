#include "ProcessorChain.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
    bool isOn (float switchValue) noexcept { return switchValue > 0.5f; }

    std::size_t mainOutputChannels (const juce::AudioProcessor& processor)
    {
        const auto layout = processor.getBusesLayout();
        return layout.outputBuses.isEmpty() ? 0 : static_cast<std::size_t> (layout.getMainOutputChannels());
    }

    template <std::size_t... index>
    std::array<juce::String, sizeof...(index)> toStrings (std::index_sequence<index...>)
    {
        return { juce::String (ProcessorChain::parameterIDs[index])... };
    }
} // namespace

ProcessorChain::ProcessorChain (juce::AudioProcessor& owner)
    : processor (owner),
      numChannels (mainOutputChannels (owner)),
      ids (toStrings (std::make_index_sequence<parameterIDs.size()>()))
{
    using zeltra::dsp::Filter::Pole;
    using zeltra::dsp::Filter::RBJ;
    using zeltra::dsp::Filter::Type;

    callbacks.add ("BYPASS", [this] (float value) { dryWetMixer.setBypassed (isOn (value)); });

    tilt = std::make_unique<ChannelTilt> (numChannels);
    callbacks.add ("EQUALISER_TILT", [this] (float value) { tilt->change ([value] (Varo& model) { model.setTilt (value); }); });
    callbacks.add ("EQUALISER_FREQUENCY", [this] (float value) { tilt->change ([value] (Varo& model) { model.setFrequency (value); }); });
    callbacks.add ("EQUALISER_Q", [this] (float value) { tilt->change ([value] (Varo& model) { model.setQ (value); }); });

    highPass = std::make_unique<ChannelFilter> (numChannels, Type::highPass, Pole::two);
    callbacks.add ("HIGH_PASS_FREQUENCY", [this] (float value) { highPass->change ([value] (RBJ& model) { model.setFrequency (value); }); });
    callbacks.add ("HIGH_PASS_BYPASS", [this] (float value) { highPassOff.store (isOn (value), std::memory_order_relaxed); });

    lowPass = std::make_unique<ChannelFilter> (numChannels, Type::lowPass, Pole::two);
    callbacks.add ("LOW_PASS_FREQUENCY", [this] (float value) { lowPass->change ([value] (RBJ& model) { model.setFrequency (value); }); });
    callbacks.add ("LOW_PASS_BYPASS", [this] (float value) { lowPassOff.store (isOn (value), std::memory_order_relaxed); });

    gain = std::make_unique<ChannelGain> (numChannels);
    callbacks.add ("OUTPUT", [this] (float value) { gain->change ([value] (zeltra::dsp::PurestGain& model) { model.setGain (value); }); });

    jassert (callbacks.size() == parameterIDs.size());
}

void ProcessorChain::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    prepareStages (newSpec, newSpec.sampleRate, true, 2);
}

void ProcessorChain::prepare (double newSampleRate)
{
    prepareStages (spec, newSampleRate, false, 1);
}

juce::RangedAudioParameter* ProcessorChain::getParameter (const juce::String& parameterID) const
{
    // A parameter without a range must not hide a ranged one of the same ID further on.
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            if (ranged->getParameterID().equalsIgnoreCase (parameterID))
                return ranged;

    return nullptr;
}

void ProcessorChain::prepareStages (juce::dsp::ProcessSpec mixerSpec, double stageRate, bool prepareGain, int refreshPasses)
{
    {
        // Parameter changes arriving meanwhile stay parked and are worked off below.
        const std::lock_guard producer (producerLock);

        // While suspended no block runs, so the audio side may be written directly.
        const auto wasSuspended = processor.isSuspended();
        processor.suspendProcessing (true);

        spec = mixerSpec;

        if (prepareGain)
            gain->setSampleRate (stageRate);

        dryWetMixer.prepare (spec);
        tilt->setSampleRate (stageRate);
        highPass->setSampleRate (stageRate);
        lowPass->setSampleRate (stageRate);

        // A history poisoned by a non-finite input must not outlive a new start.
        highPass->reset();
        tilt->reset();
        lowPass->reset();

        for (int pass = 0; pass < refreshPasses; ++pass)
        {
            parkCurrentValues();
            workOffParkedChanges();
        }

        pickUpSettings();
        updateStageBypass (true);

        prepared = true;
        processor.suspendProcessing (wasSuspended);
    }

    // A change parked by a caller that found the lock taken has not been worked off yet.
    publishParked();
}

void ProcessorChain::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (! std::isfinite (newValue))
        return;

    for (Slot slot = 0; slot < ids.size(); ++slot)
    {
        if (parameterID == ids[slot])
        {
            park (slot, newValue);
            publishParked();
            return;
        }
    }
}

void ProcessorChain::refreshCalculationFromParameters()
{
    parkCurrentValues();
    publishParked();
}

std::uint64_t ProcessorChain::packParked (std::uint32_t sequence, float value) noexcept
{
    return (static_cast<std::uint64_t> (sequence) << 32) | std::bit_cast<std::uint32_t> (value);
}

float ProcessorChain::unpackParked (std::uint64_t word) noexcept
{
    return std::bit_cast<float> (static_cast<std::uint32_t> (word));
}

void ProcessorChain::park (Slot slot, float value) noexcept
{
    if (! std::isfinite (value))
        return;

    parked[slot].store (packParked (parkSequence.fetch_add (1, std::memory_order_relaxed) + 1, value), std::memory_order_release);
    waiting.fetch_or (1u << slot, std::memory_order_release);
}

void ProcessorChain::parkCurrentValues() noexcept
{
    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);

        if (ranged == nullptr)
            continue;

        for (Slot slot = 0; slot < ids.size(); ++slot)
        {
            if (ranged->getParameterID() != ids[slot])
                continue;

            // A caller that sets the parameter parks its value after storing it. So if the slot
            // still holds what it held before the read, no newer value was parked in between;
            // if it changed, the caller's value is at least as new as the one read and stays.
            auto before = parked[slot].load (std::memory_order_acquire);
            const auto value = ranged->convertFrom0to1 (ranged->getValue());

            if (std::isfinite (value)
                && parked[slot].compare_exchange_strong (before,
                                                         packParked (parkSequence.fetch_add (1, std::memory_order_relaxed) + 1, value),
                                                         std::memory_order_acq_rel))
                waiting.fetch_or (1u << slot, std::memory_order_release);
        }
    }
}

bool ProcessorChain::isAudioThread() const noexcept
{
    return audioThread.load (std::memory_order_relaxed) == juce::Thread::getCurrentThreadId();
}

void ProcessorChain::publishParked()
{
    // A parameter thread that holds the lock works off every parked change, including one parked
    // while it held it, because it looks again after letting go. The audio thread makes one pass
    // and leaves the rest to the parameter side or to its next block. A caller that cannot take
    // the lock leaves at once: the holder, or the next block, publishes its value.
    const auto oncePerCall = isAudioThread();

    while (waiting.load (std::memory_order_acquire) != 0)
    {
        std::unique_lock producer (producerLock, std::try_to_lock);

        if (! producer.owns_lock())
            return;

        workOffParkedChanges();

        if (oncePerCall)
            return;
    }
}

void ProcessorChain::workOffParkedChanges()
{
    // One pass over what was parked when it began; a value parked meanwhile sets its bit again.
    const auto slots = waiting.exchange (0, std::memory_order_acq_rel);

    for (Slot slot = 0; slot < ids.size(); ++slot)
        if ((slots & (1u << slot)) != 0)
            callbacks.call (ids[slot], unpackParked (parked[slot].load (std::memory_order_acquire)));

    if (passHook != nullptr)
        passHook (passHookContext);
}

void ProcessorChain::pickUpSettings() noexcept
{
    tilt->pullSettings();
    highPass->pullSettings();
    lowPass->pullSettings();
    gain->pullSettings();
}

void ProcessorChain::updateStageBypass (bool evenIfUnchanged) noexcept
{
    // A stage is off when its own switch or the master bypass says so. The master takes the stages
    // off only once the crossfade has reached the dry copy, so the fade never jumps; releasing it
    // puts them back at once, and the fade brings them in.
    const auto masterOff = dryWetMixer.isBypassed() && dryWetMixer.isFullyDry();

    if (evenIfUnchanged || masterOff != stagesOffForBypass)
    {
        stagesOffForBypass = masterOff;
        tilt->setBypassed (masterOff);
        gain->setBypassed (masterOff);
    }

    const auto highPassOffNow = masterOff || isHighPassSwitchedOff();
    const auto lowPassOffNow = masterOff || isLowPassSwitchedOff();

    if (evenIfUnchanged || highPassOffNow != highPassBypassed)
    {
        highPassBypassed = highPassOffNow;
        highPass->setBypassed (highPassOffNow);
    }

    if (evenIfUnchanged || lowPassOffNow != lowPassBypassed)
    {
        lowPassBypassed = lowPassOffNow;
        lowPass->setBypassed (lowPassOffNow);
    }
}

void ProcessorChain::clearPoisonedHistories() noexcept
{
    // One non-finite input would otherwise silence the instance for good.
    highPass->resetNonFiniteElements();
    tilt->resetNonFiniteElements();
    lowPass->resetNonFiniteElements();
}
