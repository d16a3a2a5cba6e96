/*
 * Pushes one 64-sample stereo block through a high-pass filter, a tilt, a gain and a dry/wet mixer
 * and requires the allocation count to stay at zero. Everything is built, given its rate and
 * changed first. The counter starts after that, so pulling the published settings, processing per
 * sample and per block, mixing, bypassing and resetting all fall inside the counted stretch.
 */
#include "AllocationCounter.h"
#include "DspTestSupport.h"

#include <zeltra_dsp/zeltra_dsp.h>

#include "Varo.h"

namespace
{
    using namespace zeltra::dsp;

    TEST (AudioPath, PullingSettingsProcessingAndMixingAllocateNothing)
    {
        // Without a working counter the count would prove nothing, so the test is skipped instead
        // of passing.
        if (! varo::test::ScopedAllocationCounter::isAvailable())
            GTEST_SKIP() << "allocation counting is off in this build";

        Channel::Processor<Filter::RBJ, Filter::Type, Filter::Pole> highPass (2, Filter::Type::highPass, Filter::Pole::two);
        Channel::Processor<Varo> tilt (2);
        Channel::Processor<PurestGain> gain (2);
        DryWetMixer mixer;
        highPass.setSampleRate (48000.0);
        tilt.setSampleRate (48000.0);
        gain.setSampleRate (48000.0);
        mixer.prepare ({ 48000.0, 64, 2 });
        juce::AudioBuffer<float> buffer (2, 64);
        buffer.clear();

        // Parameter side, before the count: designing may do anything it likes.
        tilt.change ([] (Varo& v) { v.setTilt (6.0f); });
        highPass.change ([] (Filter::RBJ& f) { f.setFrequency (80.0f); });
        gain.change ([] (PurestGain& g) { g.setGain (-6.0); });
        mixer.setBypassed (true);

        // Anything added below this line is counted; new setup belongs above it.
        const varo::test::ScopedAllocationCounter counter;

        highPass.pullSettings();
        tilt.pullSettings();
        gain.pullSettings();
        mixer.pushDrySamples (juce::dsp::AudioBlock<const float> (buffer));

        for (int n = 0; n < 64; ++n)
        {
            mixer.updateMix();
            auto l = 0.5, r = -0.5;
            highPass.process (l, r);
            tilt[0].process (l);
            tilt[1].process (r);
            buffer.setSample (0, n, static_cast<float> (l));
            buffer.setSample (1, n, static_cast<float> (r));
        }

        gain[0].process (buffer.getWritePointer (0), 64);
        gain[1].process (buffer.getWritePointer (1), 64);
        auto block = juce::dsp::AudioBlock<float> (buffer);
        mixer.mixWetSamples (block);
        // Bypassing and the non-finite check sit inside the count, so neither may allocate.
        tilt.setBypassed (true);
        highPass.resetNonFiniteElements();

        EXPECT_EQ (counter.getCount(), 0u);
    }
} // namespace
