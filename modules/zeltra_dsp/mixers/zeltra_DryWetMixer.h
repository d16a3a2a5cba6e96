#pragma once

namespace zeltra::dsp
{
    /** The master bypass crossfade: a dry copy of each block, mixed back with the processed block by
        a wet proportion that ramps linearly between 1 (processed only) and 0 (dry only).

        Any thread may switch the bypass; only the audio thread moves the ramp, so its target, step
        and count always change together, between two samples.
    */
    class DryWetMixer
    {
    public:
        DryWetMixer();

        /** Resets and prepares both mixers and puts the ramp at the bypass state, with no fade.
            Call only while no audio is processed. */
        void prepare (const juce::dsp::ProcessSpec& spec);

        /** Any thread: the audio thread turns the ramp towards it at its next step. */
        void setBypassed (bool shouldBeBypassed) noexcept { bypassed.store (shouldBeBypassed, std::memory_order_relaxed); }
        bool isBypassed() const noexcept { return bypassed.load (std::memory_order_relaxed); }

        /** Audio thread, once per sample: one step of the ramp. */
        void updateMix() noexcept
        {
            const auto wanted = isBypassed() ? 0.0f : 1.0f;

            if (wanted != ramp.getTargetValue())
                ramp.setTargetValue (wanted);

            const auto value = ramp.getNextValue();

            if (value != lastMix)
            {
                lastMix = value;
                mixChanged = true;
            }
        }

        /** Audio thread: the steps of as many samples; the same as as many calls of updateMix(). */
        void updateMix (int numSamples) noexcept
        {
            const auto wanted = isBypassed() ? 0.0f : 1.0f;

            // Standing at its target, a step changes nothing.
            if (wanted == ramp.getTargetValue() && ! ramp.isSmoothing())
                return;

            for (int n = 0; n < numSamples; ++n)
                updateMix();
        }

        /** Audio thread: copies the block as the dry signal. */
        void pushDrySamples (const juce::dsp::AudioBlock<const float>& block) noexcept { floatMixer.pushDrySamples (block); }
        void pushDrySamples (const juce::dsp::AudioBlock<const double>& block) noexcept { doubleMixer.pushDrySamples (block); }

        /** Audio thread: scales the processed block by the wet weight and adds the weighted dry copy. */
        void mixWetSamples (const juce::dsp::AudioBlock<float>& block) noexcept { mix (floatMixer, block); }
        void mixWetSamples (const juce::dsp::AudioBlock<double>& block) noexcept { mix (doubleMixer, block); }

        /** The last wet proportion handed to the mixers' weights. */
        float getMix() const noexcept { return lastMix; }

        const juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>& getRamp() const noexcept { return ramp; }

        /** Samples of a full fade at the prepared rate. */
        int getRampLength() const noexcept { return rampLength; }

        /** True once the dry copy alone is heard: the ramp stands at 0 and the mixers' weights have
            glided there. From then on the processed path can change without being heard. */
        bool isFullyDry() const noexcept
        {
            return lastMix == 0.0f && ! mixChanged && ! ramp.isSmoothing() && samplesSinceMixChange >= weightGlideLength;
        }

        double getSampleRate() const noexcept { return sampleRate; }

        /** Duration of the mixers' own weight glide. */
        static constexpr double weightGlideSeconds = 0.05;

    private:
        template <typename Sample>
        void mix (juce::dsp::DryWetMixer<Sample>& mixer, const juce::dsp::AudioBlock<Sample>& block) noexcept
        {
            // The mixers move their weights only while mixing, so handing them the newest proportion
            // once per block is the same as handing it every sample.
            if (mixChanged)
            {
                floatMixer.setWetMixProportion (lastMix);
                doubleMixer.setWetMixProportion (static_cast<double> (lastMix));
                mixChanged = false;
                samplesSinceMixChange = 0;
            }

            mixer.mixWetSamples (block);
            samplesSinceMixChange = std::min (samplesSinceMixChange + static_cast<int> (block.getNumSamples()), weightGlideLength);
        }

        float lastMix = 1.0f;
        juce::dsp::DryWetMixer<float> floatMixer;
        juce::dsp::DryWetMixer<double> doubleMixer;
        std::atomic<bool> bypassed { false };
        float rampSeconds = 0.15f;
        double sampleRate = 44100.0;
        juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> ramp;
        int rampLength = 0;
        bool mixChanged = false;
        int weightGlideLength = 0;
        int samplesSinceMixChange = 0;

        JUCE_DECLARE_NON_COPYABLE (DryWetMixer)
    };
} // namespace zeltra::dsp
