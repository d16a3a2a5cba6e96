/*
 * Checks the dry/wet mixer at two levels: single updateMix() steps show the length, slope and
 * starting point of the bypass ramp, and whole blocks sent through runBlock() show what is heard.
 * Each case prepares its mixer with a spec from specAt(), two channels and 512 samples, which the
 * test buffers match. Calling setBypassed() before prepare() gives a settled mixer, calling it
 * afterwards starts a fade, so the order of those two calls decides what a case measures.
 */
#include "DspTestSupport.h"

#include <zeltra_dsp/zeltra_dsp.h>

namespace
{
    using zeltra::dsp::DryWetMixer;

    juce::dsp::ProcessSpec specAt (double sampleRate, juce::uint32 blockSize = 512)
    {
        return { sampleRate, blockSize, 2 };
    }

    class MixerRampLength : public testing::TestWithParam<std::pair<double, int>>
    {
    };

    // The product is cut, not rounded: 22050 * 0.15 is 3307.5 and must give 3307. The other rates
    // come out whole, such as 44100 * 0.15 = 6615.
    TEST_P (MixerRampLength, IsTheFloorOfRateTimesFifteenHundredths)
    {
        DryWetMixer mixer;
        mixer.prepare (specAt (GetParam().first));
        EXPECT_EQ (mixer.getRampLength(), GetParam().second);
    }

    INSTANTIATE_TEST_SUITE_P (Rates,
                              MixerRampLength,
                              testing::Values (std::pair { 44100.0, 6615 },
                                               std::pair { 48000.0, 7200 },
                                               std::pair { 96000.0, 14400 },
                                               std::pair { 22050.0, 3307 },
                                               std::pair { 88200.0, 13230 },
                                               std::pair { 192000.0, 28800 }));

    TEST (DryWetMixer, BypassFadesOverTheRampAndTurnsBackFromWhereItStands)
    {
        DryWetMixer mixer;
        mixer.prepare (specAt (44100.0));
        EXPECT_EQ (mixer.getMix(), 1.0f);

        mixer.setBypassed (true);
        int steps = 0;

        // The cap of 10000 ends the loop if the mix does not reach zero, so a broken ramp fails
        // the count below instead of hanging the test.
        while (mixer.getMix() > 0.0f && steps < 10000)
        {
            mixer.updateMix();
            ++steps;
        }

        EXPECT_EQ (steps, 6615);

        mixer.setBypassed (false);

        // 3000 of 6615 steps bring the mix to about 0.45, well inside the ramp.
        for (int n = 0; n < 3000; ++n)
            mixer.updateMix();

        const auto midway = mixer.getMix();
        mixer.setBypassed (true);
        mixer.updateMix();
        EXPECT_LT (mixer.getMix(), midway);

        // Starts at one because the step that proved the turn above already belongs to this ramp.
        steps = 1;

        while (mixer.getMix() > 0.0f && steps < 10000)
        {
            mixer.updateMix();
            ++steps;
        }

        EXPECT_EQ (steps, 6615); // a full ramp from the midway value
    }

    TEST (DryWetMixer, ThePresentTargetAgainChangesNothing)
    {
        DryWetMixer mixer;
        mixer.prepare (specAt (48000.0));
        mixer.setBypassed (true);

        for (int n = 0; n < 100; ++n)
            mixer.updateMix();

        const auto value = mixer.getMix();
        mixer.setBypassed (true);
        mixer.updateMix();
        // A restarted ramp would spread the remaining 0.986 over 7200 steps and so move about
        // 1.9e-6 less than 1/7200 per step, which a tolerance of 1e-6 still tells apart.
        EXPECT_NEAR (value - mixer.getMix(), 1.0f / 7200.0f, 1e-6f);
    }

    TEST (DryWetMixer, PreparingWhileBypassedStartsDryWithNoFade)
    {
        DryWetMixer mixer;
        // Bypass is set first, so prepare() has to take the dry end as its starting value and the
        // following updateMix() must not move it.
        mixer.setBypassed (true);
        mixer.prepare (specAt (48000.0));
        mixer.updateMix();

        EXPECT_EQ (mixer.getMix(), 0.0f);
        EXPECT_FALSE (mixer.getRamp().isSmoothing());
        EXPECT_TRUE (mixer.isFullyDry());
    }

    /** Runs one block through the mixer: dry copy, ramp steps, "processing", mix. */
    template <typename Sample>
    void runBlock (DryWetMixer& mixer, juce::AudioBuffer<Sample>& buffer, Sample processedGain)
    {
        // The block is a view of the buffer's own memory, so mixWetSamples() finds the scaled
        // samples there as the wet signal. The dry samples have to be pushed before the loop
        // overwrites them.
        juce::dsp::AudioBlock<Sample> block (buffer);
        mixer.pushDrySamples (juce::dsp::AudioBlock<const Sample> (buffer));

        for (int n = 0; n < buffer.getNumSamples(); ++n)
        {
            // One step per sample position, not per channel, or a stereo buffer would run the ramp
            // at twice its speed.
            mixer.updateMix();

            for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                buffer.getWritePointer (ch)[n] *= processedGain;
        }

        mixer.mixWetSamples (block);
    }

    template <typename Sample>
    void expectSteadyMix (bool bypassed)
    {
        DryWetMixer mixer;
        mixer.setBypassed (bypassed);
        mixer.prepare (specAt (48000.0));
        const auto input = varo::test::noise (2 * 512, 2);
        juce::AudioBuffer<Sample> buffer (2, 512);

        for (int block = 0; block < 4; ++block)
        {
            // Refilled for each block, since runBlock() leaves its result in the buffer.
            for (int ch = 0; ch < 2; ++ch)
                for (int n = 0; n < 512; ++n)
                    buffer.setSample (ch, n, static_cast<Sample> (input[(size_t) (ch * 512 + n)]));

            runBlock (mixer, buffer, static_cast<Sample> (0.5));

            for (int ch = 0; ch < 2; ++ch)
            {
                for (int n = 0; n < 512; ++n)
                {
                    const auto in = static_cast<Sample> (input[(size_t) (ch * 512 + n)]);
                    ASSERT_EQ (buffer.getSample (ch, n), bypassed ? in : in * static_cast<Sample> (0.5));
                }
            }
        }
    }

    TEST (DryWetMixer, SteadyOutputIsExactlyTheProcessedOrTheDrySignal)
    {
        expectSteadyMix<float> (false);
        expectSteadyMix<float> (true);
        expectSteadyMix<double> (false);
        expectSteadyMix<double> (true);
    }

    TEST (DryWetMixer, FullyDryOnlyOnceTheWeightsHaveGlidedThere)
    {
        DryWetMixer mixer;
        mixer.prepare (specAt (44100.0, 512));
        juce::AudioBuffer<float> buffer (2, 512);
        buffer.clear();
        mixer.setBypassed (true);

        int samples = 0;

        while (! mixer.isFullyDry() && samples < 44100)
        {
            runBlock (mixer, buffer, 1.0f);
            samples += 512;
        }

        // The ramp (6615), then the mixers' own glide (2205) from the start of the block in which
        // the ramp ended, counted in whole blocks.
        EXPECT_GE (samples, 6615 + 2205 - 512);
        // The ramp ends in the 13th block, which starts at 6144, and 6144 + 2205 = 8349 samples
        // need 17 blocks, or 8704. The bounds 8308 and 9332 admit 17 or 18 blocks.
        EXPECT_LE (samples, 6615 + 2205 + 512);

        // From then on the processed path is not heard at all.
        const auto input = varo::test::noise (512, 8);

        for (int ch = 0; ch < 2; ++ch)
            for (int n = 0; n < 512; ++n)
                buffer.setSample (ch, n, static_cast<float> (input[(size_t) n]));

        // With a gain of two, a remaining wet share would change the output, so equality means it
        // comes from the dry copy alone.
        runBlock (mixer, buffer, 2.0f);

        for (int n = 0; n < 512; ++n)
            ASSERT_EQ (buffer.getSample (1, n), static_cast<float> (input[(size_t) n]));

        // A single ramp step upwards must end the fully dry state, before another block is mixed.
        mixer.setBypassed (false);
        mixer.updateMix();
        EXPECT_FALSE (mixer.isFullyDry());
    }
} // namespace
