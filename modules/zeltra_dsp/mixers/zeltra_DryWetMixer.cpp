/*
 * Sets up the crossfade in two stages: construction picks the linear mixing rule, then prepare
 * derives the sample counts from the rate and settles ramp and weights on the bypass state.
 */
namespace zeltra::dsp
{
    DryWetMixer::DryWetMixer()
    {
        floatMixer.setMixingRule (juce::dsp::DryWetMixingRule::linear);
        doubleMixer.setMixingRule (juce::dsp::DryWetMixingRule::linear);
        floatMixer.setWetMixProportion (1.0f);
        doubleMixer.setWetMixProportion (1.0);
        ramp.reset (0);
        ramp.setCurrentAndTargetValue (0.0f);
    }

    void DryWetMixer::prepare (const juce::dsp::ProcessSpec& spec)
    {
        floatMixer.reset();
        doubleMixer.reset();
        floatMixer.prepare (spec);
        doubleMixer.prepare (spec);

        sampleRate = spec.sampleRate;
        // At 48000 Hz the ramp takes 7200 samples and the weight glide 2400.
        rampLength = static_cast<int> (std::floor (sampleRate * static_cast<double> (rampSeconds)));
        weightGlideLength = static_cast<int> (std::floor (weightGlideSeconds * sampleRate));
        ramp.reset (rampLength);

        const auto start = isBypassed() ? 0.0f : 1.0f;
        ramp.setCurrentAndTargetValue (start);

        // The mixers start on the same proportion, with their weights already there.
        lastMix = start;
        floatMixer.setWetMixProportion (start);
        doubleMixer.setWetMixProportion (static_cast<double> (start));
        // Resetting again snaps the weights to the proportion just set, which would otherwise
        // glide in audibly.
        floatMixer.reset();
        doubleMixer.reset();
        mixChanged = false;
        // A full count lets isFullyDry() hold at once when prepared while bypassed.
        samplesSinceMixChange = weightGlideLength;
    }
} // namespace zeltra::dsp
