/*
 * Drives a ProcessorChain through small hosts and checks how it takes parameter changes, fades its
 * master bypass, switches its stages and processes audio. The tests set parameters, prepare, push
 * blocks through and read the stages back through the chain's getters. Templated helpers run
 * separate chains on equal input, so that block and single-sample paths, mono and stereo, or
 * poisoned and clean runs can be compared sample by sample. The last tests use a parameter that
 * acts while it is read and a hook called on each pass, so another thread parks values at a known
 * moment instead of depending on timing.
 */
#include "AllocationCounter.h"
#include "ChainHost.h"

#include <StubProcessor.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <thread>

namespace
{
    using varo::test::ChainHost;
    using varo::test::ScopedAllocationCounter;

    // A snapshot of which stages are switched off, where true means bypassed. Keeping the four
    // flags in one value lets a single EXPECT_EQ check them together, so a stage that switches
    // when it should not fails the same check as one that does not switch when it should.
    struct StageStates
    {
        // The brace initialisers in the tests rely on this order: { false, false, true, false }
        // means that only the low-pass is off.
        bool tilt, highPass, lowPass, gain;
        bool operator== (const StageStates&) const = default;
    };

    // GoogleTest finds this operator by argument-dependent lookup and uses it when a comparison
    // fails. Without it the message would show the struct as raw bytes.
    std::ostream& operator<< (std::ostream& stream, const StageStates& s)
    {
        return stream << "tilt " << s.tilt << ", high-pass " << s.highPass << ", low-pass " << s.lowPass << ", gain " << s.gain;
    }

    // Reads one channel's copy of each stage, the left one by default. The channels hold separate
    // objects, so a test that cares about the right channel has to ask for channel 1 as well.
    StageStates bypassOf (const ProcessorChain& chain, std::size_t channel = 0)
    {
        return { chain.getTilt()[channel].isBypassed(), chain.getHighPass()[channel].isBypassed(), chain.getLowPass()[channel].isBypassed(), chain.getGain()[channel].isBypassed() };
    }

    /** Samples until the master fade is inaudible for certain: the ramp, the mixers' glide and a block. */
    int fullFade (double rate) { return static_cast<int> (std::floor (rate * 0.15000000596046448) + std::floor (rate * 0.05)) + 512; }

    TEST (ProcessorChain, TakesTheMasterBypassOnlyAboveOneHalf)
    {
        ChainHost host;
        host.prepareToPlay (44100.0, 256);

        // Calls the chain directly, so it gets exactly 0.5 and 0.51. The comparison is strict: 0.5
        // itself still counts as not bypassed.
        host.chain.parameterChanged ("BYPASS", 0.5f);
        EXPECT_FALSE (host.chain.getDryWetMixer().isBypassed());
        host.chain.parameterChanged ("BYPASS", 0.51f);
        EXPECT_TRUE (host.chain.getDryWetMixer().isBypassed());
    }

    TEST (ProcessorChain, FadesOverFifteenHundredthsOfASecondAtEveryRate)
    {
        // The length is the rate times 0.15, cut down to whole samples. 22050 Hz shows the
        // cutting: 3307.5 becomes 3307, not 3308.
        for (const auto& [rate, samples] : std::vector<std::pair<double, int>> { { 44100.0, 6615 }, { 48000.0, 7200 }, { 96000.0, 14400 }, { 22050.0, 3307 } })
        {
            ChainHost host;
            host.prepareToPlay (rate, 512);
            EXPECT_EQ (host.chain.getDryWetMixer().getRampLength(), samples) << rate;
        }
    }

    TEST (ProcessorChain, MasterBypassKeepsTheStagesRunningUntilTheFadeHasEnded)
    {
        ChainHost host;
        // Both filters are switched on before the prepare, so all four stages are running at the
        // start and each of them has a change to show when the master bypass takes hold.
        host.set ("HIGH_PASS_BYPASS", 0.0f);
        host.set ("LOW_PASS_BYPASS", 0.0f);
        host.prepareToPlay (44100.0, 256);
        const StageStates running { false, false, false, false }, off { true, true, true, true };
        ASSERT_EQ (bypassOf (host.chain), running);

        host.set ("BYPASS", 1.0f);
        // 256 samples are a small part of the 6615-sample fade at 44.1 kHz. The processed signal
        // is still mixed in, so stopping a stage here would be heard as a jump.
        host.run<float> (256);
        EXPECT_EQ (bypassOf (host.chain), running) << "switched off while the fade is still heard";
        EXPECT_LT (host.chain.getDryWetMixer().getMix(), 1.0f);

        // At 44.1 kHz this runs 6615 + 2205 + 512 = 9332 samples: the ramp, the glide of the
        // mixers behind it, and one spare block for a switch-off that is only decided at a block
        // boundary.
        host.run<float> (fullFade (44100.0));
        EXPECT_EQ (host.chain.getDryWetMixer().getMix(), 0.0f);
        EXPECT_EQ (bypassOf (host.chain), off);
        EXPECT_EQ (bypassOf (host.chain, 1), off);

        host.set ("BYPASS", 0.0f);
        // One block is enough to prove the order: the stages have to be running before the mix
        // leaves 0, or the fade in would bring up a signal that no stage has processed.
        host.run<float> (256);
        EXPECT_EQ (bypassOf (host.chain), running) << "the stages must be back as soon as the fade in starts";
        EXPECT_GT (host.chain.getDryWetMixer().getMix(), 0.0f);
    }

    TEST (ProcessorChain, AReleaseHalfWayTurnsTheFadeAroundOverAFullLength)
    {
        ChainHost host;
        // Blocks of one sample let the test stop the fade at an exact sample, so the counts below
        // are not rounded up to a block length.
        host.prepareToPlay (44100.0, 1);

        host.set ("BYPASS", 1.0f);
        // 3307 of 6615 samples put the mix just beside one half, hence the tolerance of 0.01.
        host.run<double> (3307, 1);
        const auto midway = host.chain.getDryWetMixer().getMix();
        EXPECT_NEAR (midway, 0.5f, 0.01f);

        host.set ("BYPASS", 0.0f);
        // The way back takes a whole 6615 samples from the midpoint, not just the 3308 that were
        // left. After 6613 samples the mix must still be below 1, and the two samples that follow
        // make 6615 and must land on exactly 1.
        host.run<double> (6614 - 1, 1);
        EXPECT_LT (host.chain.getDryWetMixer().getMix(), 1.0f);
        EXPECT_GT (host.chain.getDryWetMixer().getMix(), midway);
        host.run<double> (2, 1);
        EXPECT_EQ (host.chain.getDryWetMixer().getMix(), 1.0f);
    }

    // Carries a list of parameter IDs into each test instance, which hands it to ChainHost as the
    // order of its parameters. The fixture needs no state of its own, as the test body builds its
    // host.
    class FilterSwitches : public ::testing::TestWithParam<juce::StringArray>
    {
    };

    // Whatever the parameter order, a filter is off exactly when its own switch or the master says so.
    TEST_P (FilterSwitches, FollowTheirOwnSwitchAfterPrepareAndAfterAMasterRelease)
    {
        ChainHost host (GetParam());
        // The two filters get opposite switches. With equal ones, a chain that mixed up the
        // filters or applied one switch to both would still pass.
        host.set ("HIGH_PASS_BYPASS", 0.0f);
        host.set ("LOW_PASS_BYPASS", 1.0f);
        const StageStates ownSwitches { false, false, true, false };

        host.prepareToPlay (48000.0, 512);
        EXPECT_EQ (bypassOf (host.chain), ownSwitches) << "after prepare";

        host.set ("BYPASS", 1.0f);
        // The whole fade has to run first, because the stages go off only at its end. From here
        // the low-pass is off for two reasons, its own switch and the master.
        host.run<float> (fullFade (48000.0), 512);
        EXPECT_EQ (bypassOf (host.chain), (StageStates { true, true, true, true }));

        // Releasing the master must bring back the high-pass, tilt and gain but leave the low-pass
        // off. Simply switching everything on again would fail the check after this block.
        host.set ("BYPASS", 0.0f);
        host.run<float> (512, 512);
        EXPECT_EQ (bypassOf (host.chain), ownSwitches) << "after the master's release";

        // The new rate makes the chain take its parameters once more. The master's value comes at
        // a different place in the two orders, and must not overrule a filter's own switch in
        // either.
        host.prepareToPlay (44100.0, 512);
        EXPECT_EQ (bypassOf (host.chain), ownSwitches) << "after a second prepare";
        host.chain.refreshCalculationFromParameters();
        host.run<float> (512, 512);
        EXPECT_EQ (bypassOf (host.chain), ownSwitches) << "after a refresh";
    }

    // Runs the fixture's test once for each of the two orders. The test body is only a pattern
    // until this line supplies its values.
    INSTANTIATE_TEST_SUITE_P (WindowsAndMacOrders, FilterSwitches, ::testing::Values (ChainHost::windowsOrder, ChainHost::macOrder));

    TEST (ProcessorChain, APrepareWhileBypassedStartsOnTheDryCopyWithTheStagesOff)
    {
        ChainHost host;
        // Set before the prepare, so there is no earlier sound to fade from. The chain must start
        // at a mix of 0 with no ramp running, instead of letting the processed signal through for
        // the first 0.15 seconds.
        host.set ("BYPASS", 1.0f);
        host.prepareToPlay (44100.0, 256);

        EXPECT_EQ (host.chain.getDryWetMixer().getMix(), 0.0f);
        EXPECT_FALSE (host.chain.getDryWetMixer().getRamp().isSmoothing());
        EXPECT_EQ (bypassOf (host.chain), (StageStates { true, true, true, true }));
    }

    // A prepare for a new rate alone keeps the stored spec for the mixers and the ramp, leaves the
    // output gain as it was prepared, and moves only the filters to the new rate.
    TEST (ProcessorChain, PreparingForARateAloneMovesOnlyTheFilters)
    {
        ChainHost host;
        host.set ("HIGH_PASS_BYPASS", 0.0f);
        host.set ("EQUALISER_TILT", 6.0f);
        host.prepareToPlay (48000.0, 256);

        // Taken at 48 kHz with the high-pass on and a tilt of 6, so that a recalculation has
        // something to change. The copies are compared with the state after each of the two
        // prepares below.
        const auto highPassBefore = host.chain.getHighPass()[0].getSettings();
        const auto tiltBefore = host.chain.getTilt()[0].getSettings();
        // This overload takes a rate alone. Given the rate already in use it must leave the
        // revision as it was, which shows that the settings were not worked out again, even to the
        // same result.
        host.chain.prepare (48000.0);
        EXPECT_EQ (host.chain.getHighPass()[0].getSettings(), highPassBefore) << "the same rate changes nothing";
        EXPECT_EQ (host.chain.getTilt()[0].getSettings().revision, tiltBefore.revision);

        host.chain.prepare (96000.0);
        // The spec, the mixer and the output gain stay at 48 kHz although the filters move to 96
        // kHz. The ramp therefore keeps its 7200 samples, where a ramp that followed the new rate
        // would have 14400.
        EXPECT_EQ (host.chain.getSpec().sampleRate, 48000.0);
        EXPECT_EQ (host.chain.getSpec().maximumBlockSize, 256u);
        EXPECT_EQ (host.chain.getDryWetMixer().getSampleRate(), 48000.0);
        EXPECT_EQ (host.chain.getDryWetMixer().getRampLength(), 7200);
        for (std::size_t ch = 0; ch < 2; ++ch)
        {
            EXPECT_EQ (host.chain.getGain()[ch].getSampleRate(), 48000.0);
            EXPECT_EQ (host.chain.getTilt()[ch].getSampleRate(), 96000.0);
            EXPECT_EQ (host.chain.getHighPass()[ch].getSampleRate(), 96000.0);
            EXPECT_EQ (host.chain.getLowPass()[ch].getSampleRate(), 96000.0);
        }
        EXPECT_NE (host.chain.getHighPass()[0].getSettings(), highPassBefore) << "coefficients for the new rate";

        // A block after the change of rate shows that the high-pass is still switched on once
        // audio runs again, and not only directly after the prepare.
        host.run<float> (512);
        EXPECT_FALSE (host.chain.getHighPass()[0].isBypassed());
    }

    TEST (ProcessorChain, PreparingForARateWhileBypassedStartsOnTheDryCopy)
    {
        ChainHost host;
        host.prepareToPlay (44100.0, 256);
        // The bypass comes after the full prepare this time and no block runs before the next one,
        // so the fade it asks for has not progressed. Preparing for a rate must jump to the end of
        // that fade, to a mix of 0 with the ramp at rest.
        host.set ("BYPASS", 1.0f);
        host.chain.prepare (88200.0);

        EXPECT_EQ (host.chain.getDryWetMixer().getMix(), 0.0f);
        EXPECT_FALSE (host.chain.getDryWetMixer().getRamp().isSmoothing());
    }

    TEST (ProcessorChain, FindsParametersIgnoringCaseAndKeepsAText)
    {
        ChainHost host;
        // The lookup ignores case, but the parameter it returns still reports its ID in the
        // spelling it was declared with. The ASSERT guards the dereference on the next line: going
        // on with a null pointer would crash the test program.
        ASSERT_NE (host.chain.getParameter ("output"), nullptr);
        EXPECT_EQ (host.chain.getParameter ("output")->getParameterID(), "OUTPUT");
        EXPECT_EQ (host.chain.getParameter ("High_Pass_Frequency")->getParameterID(), "HIGH_PASS_FREQUENCY");
        EXPECT_EQ (host.chain.getParameter ("GAIN"), nullptr);
        EXPECT_EQ (host.chain.getParameter (""), nullptr);

        EXPECT_TRUE (host.chain.getText().isEmpty());
        host.chain.setText ("tilt at 1 kHz");
        EXPECT_EQ (host.chain.getText(), "tilt at 1 kHz");
    }

    TEST (ProcessorChain, LimitsTheTiltToTwentyDecibelsAndIgnoresARepeat)
    {
        ChainHost host;
        host.prepareToPlay (48000.0, 256);

        // Goes straight to the chain, so the 30 does not pass through the parameter's own range
        // and the chain's limit is what gets tested.
        host.chain.parameterChanged ("EQUALISER_TILT", 30.0f);
        host.run<float> (256);
        for (std::size_t ch = 0; ch < 2; ++ch)
        {
            // The tilt is made of two shelves with opposite gains, so limiting 30 to 20 has to
            // show as +20 in the high one and -20 in the low one, on both channels.
            EXPECT_EQ (host.chain.getTilt()[ch].getHighShelf().getGain(), 20.0f);
            EXPECT_EQ (host.chain.getTilt()[ch].getLowShelf().getGain(), -20.0f);
        }

        // The revision counts changes of the model's settings. The second 30 is limited to the 20
        // already in use, so it must not cost a recalculation.
        const auto revision = host.chain.getTilt().getModel().getSettings().revision;
        host.chain.parameterChanged ("EQUALISER_TILT", 30.0f);
        EXPECT_EQ (host.chain.getTilt().getModel().getSettings().revision, revision);
    }

    TEST (ProcessorChain, AHighPassCutOffSetWhileOffIsUsedWhenSwitchedOn)
    {
        ChainHost host;
        host.prepareToPlay (48000.0, 256);
        host.set ("HIGH_PASS_FREQUENCY", 200.0f);
        host.run<float> (256);

        // A filter built by hand serves as the reference: the same type, two poles, the same rate
        // and the same frequency must give the same settings, without the test having to spell out
        // coefficients.
        zeltra::dsp::Filter::RBJ expected (zeltra::dsp::Filter::Type::highPass, zeltra::dsp::Filter::Pole::two);
        expected.setSampleRate (48000.0);
        // The product's taper cannot land on 200 Hz exactly; the filter gets what the parameter holds.
        expected.setFrequency (host.parameters.getRawParameterValue ("HIGH_PASS_FREQUENCY")->load());
        EXPECT_TRUE (host.chain.getHighPass()[0].isBypassed());
        // The high-pass is still off here but already holds the new settings, and so does the
        // right channel. Switching it on therefore starts with the right cut-off and not with one
        // left over from before.
        EXPECT_EQ (host.chain.getHighPass()[1].getSettings(), expected.getSettings());

        host.set ("HIGH_PASS_BYPASS", 0.0f);
        host.run<float> (256);
        EXPECT_FALSE (host.chain.getHighPass()[0].isBypassed());
        EXPECT_EQ (host.chain.getHighPass()[0].getSettings(), expected.getSettings());
    }

    TEST (ProcessorChain, IgnoresUnknownIDsAndNonFiniteValues)
    {
        ChainHost host;
        host.set ("OUTPUT", 3.0f);
        host.set ("EQUALISER_TILT", 6.0f);
        host.prepareToPlay (44100.0, 256);

        // Each of these has to leave the chain as it was. The ID "output" shows that
        // parameterChanged matches case exactly, unlike getParameter. A NaN for BYPASS must not
        // count as above one half.
        for (const auto& [id, value] : std::vector<std::pair<juce::String, float>> {
                 { "UNKNOWN", 1.0f },
                 { "output", -6.0f },
                 { "OUTPUT", std::numeric_limits<float>::quiet_NaN() },
                 { "OUTPUT", std::numeric_limits<float>::infinity() },
                 { "EQUALISER_TILT", -std::numeric_limits<float>::infinity() },
                 { "HIGH_PASS_FREQUENCY", std::numeric_limits<float>::quiet_NaN() },
                 { "BYPASS", std::numeric_limits<float>::quiet_NaN() } })
            host.chain.parameterChanged (id, value);

        // A block runs before the checks, so that a bad value that had only been parked would have
        // reached its stage by now.
        host.run<float> (256);
        EXPECT_EQ (host.chain.getGain()[0].getGain(), 3.0);
        EXPECT_EQ (host.chain.getTilt()[0].getTilt(), 6.0f);
        // This host never sets the high-pass frequency, so 5 is the value it started with, while
        // the gain and tilt must still hold the 3 and 6 set above.
        EXPECT_EQ (host.chain.getHighPass()[0].getFrequency(), 5.0f);
        EXPECT_FALSE (host.chain.getDryWetMixer().isBypassed());
    }

    /** The processed output of a sine with every stage audible. */
    template <typename Sample>
    std::vector<Sample> processed (int channels, int numSamples, double rate = 44100.0, int blockSize = 512)
    {
        ChainHost host;
        if (channels == 1)
            host.setBusesLayout ({ { juce::AudioChannelSet::mono() }, { juce::AudioChannelSet::mono() } });
        // Filters, tilt and gain are all moved away from neutral. A stage that does nothing would
        // hide a difference between the runs that are compared.
        host.set ("HIGH_PASS_BYPASS", 0.0f);
        host.set ("LOW_PASS_BYPASS", 0.0f);
        host.set ("LOW_PASS_FREQUENCY", 5000.0f);
        host.set ("EQUALISER_TILT", 8.0f);
        host.set ("OUTPUT", -3.0f);
        host.prepareToPlay (rate, blockSize);

        std::vector<Sample> left;
        juce::AudioBuffer<Sample> buffer (channels, blockSize);
        // Works in whole blocks, so the result can be longer than asked for: 88200 samples in
        // blocks of 512 give 173 blocks, or 88576 samples. Callers that count from the end must
        // use the size of the result.
        for (int done = 0; done < numSamples; done += blockSize)
        {
            // The channel number is added to the phase, so left and right carry different samples
            // and a mix-up of the channels cannot go unnoticed.
            for (int n = 0; n < blockSize; ++n)
                for (int ch = 0; ch < channels; ++ch)
                    buffer.setSample (ch, n, static_cast<Sample> (0.5 * std::sin (juce::MathConstants<double>::twoPi * 1000.0 * (done + n) / rate + ch)));
            host.chain.process (buffer);
            left.insert (left.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + blockSize);
        }
        return left;
    }

    TEST (ProcessorChain, AMonoBufferRunsThroughTheFirstElementsAsTheLeftChannelDoes)
    {
        // The vectors are compared for exact equality. That holds only if the left channel of a
        // stereo buffer depends on nothing in the right one and the mono path uses the same state
        // and arithmetic.
        EXPECT_EQ (processed<float> (1, 8192), processed<float> (2, 8192));
        EXPECT_EQ (processed<double> (1, 8192), processed<double> (2, 8192));
    }

    TEST (ProcessorChain, FloatBlocksFollowDoubleBlocksWithinAFewUlpsAndGainNoDirectCurrent)
    {
        ChainHost host;
        const auto asFloat = processed<float> (2, 44100 * 2);
        const auto asDouble = processed<double> (2, 44100 * 2);

        double worst = 0.0, sum = 0.0;
        // At 44.1 kHz the last 44100 samples hold exactly 1000 periods of the 1 kHz sine, which
        // sum to nearly nothing. What is left in the sum is direct current, and the filters have
        // had almost a second to settle before it starts.
        const std::size_t lastSecond = asFloat.size() - 44100;
        for (std::size_t n = 0; n < asFloat.size(); ++n)
        {
            worst = std::max (worst, std::abs (static_cast<double> (asFloat[n]) - asDouble[n]));
            if (n >= lastSecond)
                sum += asFloat[n];
        }

        // Between 0.5 and 1 neighbouring floats lie 2^-24 apart, so the bound is four such steps,
        // about 2.4e-7. It is absolute and not relative to each sample, as a relative one would
        // fail near the zero crossings.
        EXPECT_LT (worst, 4.0 * std::ldexp (1.0, -24)) << "a few float ulps at amplitude 0.5";
        EXPECT_LT (std::abs (sum / 44100.0), 1.0e-7) << "direct current in the float output";
    }

    /** Two chains given the same changes and input, one run block by block, the other sample by sample. */
    template <typename Sample>
    void expectBlockPathsMatchSampleBySample (int channels)
    {
        // The chains must go through the same history, since filter states, ramps and fades carry
        // over from block to block. Any change made to one host has to be made to the other before
        // either processes.
        ChainHost blocks, samples;

        for (auto* host : { &blocks, &samples })
        {
            if (channels == 1)
                host->setBusesLayout ({ { juce::AudioChannelSet::mono() }, { juce::AudioChannelSet::mono() } });
            host->set ("HIGH_PASS_BYPASS", 0.0f);
            host->set ("LOW_PASS_BYPASS", 0.0f);
            host->set ("HIGH_PASS_FREQUENCY", 120.0f);
            host->set ("LOW_PASS_FREQUENCY", 6000.0f);
            host->set ("EQUALISER_TILT", 6.0f);
            host->prepareToPlay (48000.0, 512);
        }

        // Lengths that end ramps and fades mid-block, and host blocks longer than prepared.
        const std::vector<int> lengths { 1, 7, 64, 512, 3, 480, 1000, 33, 2048, 5, 256, 441, 512, 512, 2, 777, 512, 4096, 64, 512 };
        // A fixed seed gives the same noise on each run, so a failure can be repeated. The vector
        // holds 4096 samples for the left channel followed by 4096 for the right.
        juce::Random random (11);
        std::vector<double> noise (4096 * 2);
        for (auto& x : noise)
            x = random.nextDouble() * 2.0 - 1.0;
        int position = 0;

        for (std::size_t b = 0; b < lengths.size(); ++b)
        {
            for (auto* host : { &blocks, &samples })
            {
                // The tilt changes before each block: -9, 4, -7, 4, -5 and so on. Together with
                // the output steps below, a new ramp starts even when the last one has not ended.
                host->set ("EQUALISER_TILT", b % 2 == 0 ? -9.0f + static_cast<float> (b) : 4.0f);
                host->set ("OUTPUT", static_cast<float> (b % 5) * 2.0f - 4.0f);
                if (b % 3 == 0)
                    host->set ("EQUALISER_FREQUENCY", 300.0f + 100.0f * static_cast<float> (b));
                if (b % 4 == 1)
                    host->set ("HIGH_PASS_FREQUENCY", 40.0f + 10.0f * static_cast<float> (b));
                // The blocks from 5 to 8 hold 480 + 1000 + 33 + 2048 = 3561 samples. The fade at
                // 48 kHz takes 7200, so the release at block 9 turns around a fade that is still
                // running, which both paths must do at the same sample.
                if (b == 5 || b == 14)
                    host->set ("BYPASS", 1.0f);
                if (b == 9 || b == 17)
                    host->set ("BYPASS", 0.0f);
                if (b == 11)
                    host->set ("LOW_PASS_BYPASS", 1.0f);
                // The high-pass goes off here and returns at block 16, after 512 + 2 + 777 = 1291
                // samples, while the master bypass of block 14 is in force. A filter's own switch
                // and the master are thus changed on top of each other.
                if (b == 13)
                    host->set ("HIGH_PASS_BYPASS", 1.0f);
                if (b == 16)
                    host->set ("HIGH_PASS_BYPASS", 0.0f);
            }

            const auto length = lengths[b];
            juce::AudioBuffer<Sample> viaBlocks (channels, length);
            for (int ch = 0; ch < channels; ++ch)
                for (int n = 0; n < length; ++n)
                    viaBlocks.setSample (ch, n, static_cast<Sample> (0.5 * noise[(std::size_t) ((position + n) % 4096 + ch * 4096)]));
            // Copied before either chain runs, because processing works in place and would
            // otherwise feed one chain's output to the other.
            juce::AudioBuffer<Sample> viaSamples (viaBlocks);
            position += length;

            blocks.chain.process (viaBlocks);
            samples.chain.processSampleBySample (viaSamples);

            // Demands equal samples, with no tolerance, as a small drift between the paths would
            // be carried on by the filter states. The ASSERT stops at the first difference, which
            // is the useful one, but leaves only this helper: the other sample types and channel
            // counts are still tested.
            for (int ch = 0; ch < channels; ++ch)
                for (int n = 0; n < length; ++n)
                    ASSERT_EQ (viaBlocks.getSample (ch, n), viaSamples.getSample (ch, n)) << "block " << b << ", channel " << ch << ", sample " << n;
        }
    }

    TEST (ProcessorChain, BlockPathsGiveTheSamplesOfTheSampleBySamplePath)
    {
        expectBlockPathsMatchSampleBySample<float> (2);
        expectBlockPathsMatchSampleBySample<double> (2);
        expectBlockPathsMatchSampleBySample<float> (1);
        expectBlockPathsMatchSampleBySample<double> (1);
    }

    TEST (ProcessorChain, AHostBlockLongerThanPreparedIsMixedWholeDuringAFade)
    {
        // The host is prepared for 512 samples and then handed 4096, still fewer than the 6615 of
        // the fade, so the whole block lies inside it. Dry samples kept only for the prepared
        // length would show up as a wrong output from sample 512 on.
        ChainHost host;
        host.prepareToPlay (44100.0, 512);
        host.set ("BYPASS", 1.0f);

        // With every stage neutral the fade mixes two equal signals, so the output must equal the input.
        juce::AudioBuffer<double> buffer (2, 4096);
        for (int ch = 0; ch < 2; ++ch)
            for (int n = 0; n < 4096; ++n)
                buffer.setSample (ch, n, 0.5 * std::sin (0.01 * n));
        // The buffer is processed in place, so the input has to be kept for the comparison.
        const juce::AudioBuffer<double> input (buffer);
        host.chain.process (buffer);

        for (int ch = 0; ch < 2; ++ch)
            for (int n = 0; n < 4096; ++n)
                ASSERT_NEAR (buffer.getSample (ch, n), input.getSample (ch, n), 1.0e-9) << "sample " << n;
    }

    TEST (ProcessorChain, RecoversFromANonFiniteInputByTheNextBlock)
    {
        for (const auto poison : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
        {
            ChainHost host;
            host.set ("HIGH_PASS_BYPASS", 0.0f);
            host.set ("LOW_PASS_BYPASS", 0.0f);
            host.set ("EQUALISER_TILT", 5.0f);
            host.prepareToPlay (44100.0, 256);

            // One bad sample goes into both channels in the middle of the block. A recursive
            // filter feeds its output back into its state, so a single NaN could otherwise stay
            // there for good.
            juce::AudioBuffer<float> buffer (2, 256);
            buffer.clear();
            buffer.setSample (0, 100, poison);
            buffer.setSample (1, 100, poison);
            host.chain.process (buffer);

            // The second block is entirely finite, so a non-finite sample in its output could only
            // come from state kept from the first one.
            for (int n = 0; n < 256; ++n)
                buffer.setSample (0, n, 0.1f), buffer.setSample (1, n, 0.1f);
            host.chain.process (buffer);
            for (int ch = 0; ch < 2; ++ch)
                for (int n = 0; n < 256; ++n)
                    ASSERT_TRUE (std::isfinite (buffer.getSample (ch, n))) << "channel " << ch << ", sample " << n;
        }
    }

    /** Two blocks of a tone through a chain with every stage on; in the first, the left channel's
        sample at the given index is replaced by the poison when there is one. */
    template <typename Sample>
    std::array<juce::AudioBuffer<Sample>, 2> twoBlocksWithPoison (int index, Sample poison, bool poisoned)
    {
        ChainHost host;
        host.set ("HIGH_PASS_BYPASS", 0.0f);
        host.set ("LOW_PASS_BYPASS", 0.0f);
        host.set ("EQUALISER_TILT", 5.0f);
        host.prepareToPlay (44100.0, 256);
        // Runs the chain in before the two blocks, so that the poison meets filters already at
        // work and not ones fresh from the prepare.
        host.run<Sample> (1024);

        std::array<juce::AudioBuffer<Sample>, 2> blocks { juce::AudioBuffer<Sample> (2, 256), juce::AudioBuffer<Sample> (2, 256) };
        for (int b = 0; b < 2; ++b)
        {
            // The index counts on through both blocks, so the tone has no break between them. The
            // two channels differ by their phase.
            for (int ch = 0; ch < 2; ++ch)
                for (int n = 0; n < 256; ++n)
                    blocks[(std::size_t) b].setSample (ch, n, static_cast<Sample> (0.25 * std::sin (0.05 * (256 * b + n) + ch)));
            if (b == 0 && poisoned)
                blocks[0].setSample (0, index, poison);
            host.chain.process (blocks[(std::size_t) b]);
        }
        return blocks;
    }

    template <typename Sample>
    void expectNoNonFiniteOutput()
    {
        for (const auto poison : { std::numeric_limits<Sample>::quiet_NaN(), std::numeric_limits<Sample>::infinity(), -std::numeric_limits<Sample>::infinity() })
        {
            for (const auto index : { 0, 100, 255 })
            {
                // The clean run gets the same arguments but leaves the poison out. Both runs start
                // from a new host with the same settings, so a difference between them can only
                // come from that one sample.
                const auto clean = twoBlocksWithPoison<Sample> (index, poison, false);
                const auto output = twoBlocksWithPoison<Sample> (index, poison, true);
                // Written as a lambda because it builds strings: GoogleTest evaluates the streamed
                // message only when a check fails, so thousands of passing checks do not pay for
                // it.
                const auto where = [&] { return juce::String (poison) + " at " + juce::String (index) + (sizeof (Sample) == 4 ? " (float)" : " (double)"); };

                for (int b = 0; b < 2; ++b)
                    for (int ch = 0; ch < 2; ++ch)
                        for (int n = 0; n < 256; ++n)
                            ASSERT_TRUE (std::isfinite (output[(std::size_t) b].getSample (ch, n))) << where() << ": block " << b << ", channel " << ch << ", sample " << n;

                // What came before the poison, and the other channel, are as without it.
                for (int n = 0; n < index; ++n)
                    ASSERT_EQ (output[0].getSample (0, n), clean[0].getSample (0, n)) << where() << ": sample " << n;
                // The right channel has to match the clean run exactly in both blocks. A recovery
                // that reset or silenced both channels would keep the output finite but fail here.
                for (int b = 0; b < 2; ++b)
                    for (int n = 0; n < 256; ++n)
                        ASSERT_EQ (output[(std::size_t) b].getSample (1, n), clean[(std::size_t) b].getSample (1, n)) << where() << ": right, block " << b << ", sample " << n;

                // Finite output alone would also be given by a chain that stays silent. In the
                // second half of the next block, samples 128 to 255, the left channel must be back
                // to more than a tenth of its clean level.
                EXPECT_GT (output[1].getMagnitude (0, 128, 128), 0.1f * clean[1].getMagnitude (0, 128, 128)) << where() << ": no signal in the next block";
            }
        }
    }

    // A non-finite sample handed to the host poisons everything after the plug-in.
    TEST (ProcessorChain, ANonFiniteInputSampleNeverReachesTheOutput)
    {
        expectNoNonFiniteOutput<float>();
        expectNoNonFiniteOutput<double>();
    }

    /** The loudest output sample of both channels over noise at 0.5 in short blocks; before each
        block the filters' cut-offs jump to random values of their ranges, or, with jumps off, stay
        where they were put. */
    double peakOfNoiseThroughFilters (double rate, int blockLength, bool jumps, float highPass = 5.0f, float lowPass = 20000.0f)
    {
        ChainHost host;
        host.set ("HIGH_PASS_BYPASS", 0.0f);
        host.set ("LOW_PASS_BYPASS", 0.0f);
        host.set ("HIGH_PASS_FREQUENCY", highPass);
        host.set ("LOW_PASS_FREQUENCY", lowPass);
        host.prepareToPlay (rate, 32);

        // Noise and cut-offs come from separate generators with fixed seeds. For a given block
        // length the noise is therefore the same whether or not cut-offs are drawn, and the peaks
        // differ only through the filters.
        juce::Random noise (7), cutOffs (3);
        juce::AudioBuffer<float> buffer (2, blockLength);
        double peak = 0.0;

        // Covers half a second, rounded up to whole blocks: 11025 samples at 22050 Hz become 345
        // blocks of 32, or 11040 samples.
        for (int done = 0; done < static_cast<int> (rate / 2); done += blockLength)
        {
            if (jumps)
            {
                // The high-pass lands between 5 and 1000 Hz and the low-pass between 1000 and
                // 20000 Hz. At 22050 Hz half the rate is 11025 Hz, so part of the low-pass range
                // lies above what the rate can carry.
                host.set ("HIGH_PASS_FREQUENCY", 5.0f + 995.0f * cutOffs.nextFloat());
                host.set ("LOW_PASS_FREQUENCY", 1000.0f + 19000.0f * cutOffs.nextFloat());
            }

            for (int ch = 0; ch < 2; ++ch)
                for (int n = 0; n < blockLength; ++n)
                    buffer.setSample (ch, n, noise.nextFloat() - 0.5f);

            host.chain.process (buffer);

            for (int ch = 0; ch < 2; ++ch)
                for (int n = 0; n < blockLength; ++n)
                    peak = std::max (peak, std::abs (static_cast<double> (buffer.getSample (ch, n))));
        }

        return peak;
    }

    // A host's sample-and-hold modulation or a dense automation lane: the output stays near what
    // the filters give for the same noise when held, at the ends of their ranges or in the middle.
    TEST (ProcessorChain, CutOffJumpsBeforeShortBlocksStayNearTheSteadyPeak)
    {
        for (const auto rate : { 22050.0, 44100.0, 48000.0 })
        {
            // The loudest of three held settings is the yardstick: both filters wide open, both
            // meeting at 1000 Hz, and a band in between. One setting alone could happen to give a
            // low peak and make the jumps look worse than they are.
            const auto steady = std::max ({ peakOfNoiseThroughFilters (rate, 32, false, 5.0f, 20000.0f),
                                            peakOfNoiseThroughFilters (rate, 32, false, 1000.0f, 1000.0f),
                                            peakOfNoiseThroughFilters (rate, 32, false, 300.0f, 5000.0f) });

            // With blocks of one sample the cut-offs jump at every sample, the hardest case for
            // the filter states. Blocks of 32 leave more time to ring between jumps.
            for (const auto blockLength : { 1, 4, 32 })
            {
                const auto jumping = peakOfNoiseThroughFilters (rate, blockLength, true);
                // 3 dB is a factor of about 1.41, so a steady peak of 0.7 would allow just under
                // 0.99 with jumps.
                EXPECT_LT (20.0 * std::log10 (jumping / steady), 3.0)
                    << rate << " Hz, blocks of " << blockLength << ": steady peak " << steady << ", with jumps " << jumping;
            }
        }
    }

    TEST (ProcessorChain, ProcessesAndTakesChangesOnTheAudioThreadWithoutAllocating)
    {
        // Skips instead of passing: where nothing is counted, the count says nothing about the
        // chain.
        if (! ScopedAllocationCounter::isAvailable())
            GTEST_SKIP() << "allocations are not counted in this build";

        ChainHost host;
        host.prepareToPlay (48000.0, 256);
        juce::AudioBuffer<float> buffer (2, 256);
        juce::AudioBuffer<double> doubleBuffer (2, 256);
        buffer.clear();
        doubleBuffer.clear();

        // The IDs are built as strings here, and the buffers above, before the counter exists.
        // Made inside the loop, their own allocations would be counted against the chain.
        const std::vector<std::pair<juce::String, float>> changes {
            { "BYPASS", 1.0f },
            { "EQUALISER_TILT", 9.0f },
            { "EQUALISER_FREQUENCY", 300.0f },
            { "EQUALISER_Q", 1.0f },
            { "HIGH_PASS_FREQUENCY", 80.0f },
            { "HIGH_PASS_BYPASS", 0.0f },
            { "LOW_PASS_FREQUENCY", 3000.0f },
            { "LOW_PASS_BYPASS", 0.0f },
            { "OUTPUT", -4.0f },
            { "BYPASS", 0.0f },
            { "EQUALISER_TILT", -9.0f }
        };

        const ScopedAllocationCounter counter;
        // 66 blocks go through the 11 changes six times. The two tilt values alternate, so the
        // tilt really changes each time, and the first round also switches the filters on.
        for (std::size_t block = 0; block < 66; ++block)
        {
            // As with VST3, where automation reaches the chain on the audio thread.
            const auto& [id, value] = changes[block % changes.size()];
            host.chain.parameterChanged (id, value);
            // Now and then a non-finite input, which the chain silences and recovers from.
            if (block % 16 == 5)
                buffer.setSample (0, 7, std::numeric_limits<float>::quiet_NaN()), doubleBuffer.setSample (1, 200, std::numeric_limits<double>::infinity());
            // The buffers are not refilled, so each block processes the output of the one before.
            // A bad sample that got through would come back as input.
            host.chain.process (buffer);
            host.chain.process (doubleBuffer);
        }
        EXPECT_EQ (counter.getCount(), 0u);
    }

    //==============================================================================
    /** A parameter that lets a test act at the moment the chain has read it. */
    class InterruptedParameter : public juce::AudioParameterFloat
    {
    public:
        InterruptedParameter()
            : AudioParameterFloat (juce::ParameterID { "EQUALISER_TILT", 1 }, "Tilt", juce::NormalisableRange<float> (-15.0f, 15.0f), 0.0f)
        {
        }

        /** Runs once, on the n-th read from now (1 is the next one), after the value was taken. */
        void interruptRead (int n, std::function<void()> action)
        {
            readsLeft = n;
            interruption = std::move (action);
        }

    private:
        float getValue() const override
        {
            // The value is taken before the action runs. The caller thus gets the old value even
            // when the action sets a new one, which is the situation the test needs.
            const auto value = convertTo0to1 (get());

            // Reads are counted only while an action is waiting: with n = 2 the first read leaves
            // 1 and the second reaches 0 and runs it. The exchange empties the member before the
            // call, so reads made by the action itself cannot start it again.
            if (interruption != nullptr && --readsLeft == 0)
                std::exchange (interruption, nullptr)();

            return value;
        }

        // Both members are mutable because getValue is const but has to count down and use up the
        // action.
        mutable int readsLeft = 0;
        mutable std::function<void()> interruption;
    };

    // A parameter with an ID but no range, the kind getParameter passes over.
    class UnrangedParameter : public juce::AudioProcessorParameterWithID
    {
    public:
        explicit UnrangedParameter (const juce::String& id) : AudioProcessorParameterWithID (juce::ParameterID { id, 1 }, id) {}
        float getValue() const override { return 0.0f; }
        void setValue (float) override {}
        float getDefaultValue() const override { return 0.0f; }
        float getValueForText (const juce::String&) const override { return 0.0f; }
    };

    TEST (ProcessorChain, ParametersWithoutARangeHideNoRangedOneOfTheSameID)
    {
        class MixedHost : public varo::test::StubProcessor
        {
        public:
            MixedHost()
                : StubProcessor (BusesProperties()
                                     .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                     .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
            {
                // The unranged parameter comes first and matches the ID asked for to the letter,
                // while the ranged one differs in case. A lookup that stopped at the first match
                // would return nothing. The processor takes ownership of the parameters.
                addParameter (new UnrangedParameter ("OUTPUT"));
                addParameter (ranged = new juce::AudioParameterFloat (juce::ParameterID { "output", 1 }, "Output", -12.0f, 12.0f, 0.0f));
                addParameter (new UnrangedParameter ("TILT"));
            }

            juce::AudioParameterFloat* ranged = nullptr;
            // Members are initialised before the constructor body runs, so the chain exists before
            // the parameters are added. It can find them only by searching the processor at the
            // time of the call.
            ProcessorChain chain { *this };
        } host;

        EXPECT_EQ (host.chain.getParameter ("OUTPUT"), host.ranged);
        EXPECT_EQ (host.chain.getParameter ("tilt"), nullptr);
    }

    // With a single parameter, each pass over the parameters reads the tilt and nothing else, so
    // the n-th read stands for the n-th pass.
    class OneParameterHost : public varo::test::StubProcessor
    {
    public:
        OneParameterHost()
            : StubProcessor (BusesProperties()
                                 .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                 .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
        {
            addParameter (tilt = new InterruptedParameter());
        }

        InterruptedParameter* tilt = nullptr;
        ProcessorChain chain { *this };
    };

    // Another thread sets the parameter just after the chain's refresh read the old value: the value
    // that thread parks is the newer one and must not be overwritten by the one read.
    TEST (ProcessorChain, AValueParkedWhileTheParametersAreReadWins)
    {
        // The read number chooses the moment. A prepare goes through the parameters twice, so both
        // passes are tried, while a refresh is interrupted at its first read.
        struct Case
        {
            const char* during;
            int read;
            bool viaPrepare;
        };

        for (const auto& c : { Case { "the first pass of prepare", 1, true },
                               Case { "the second pass of prepare", 2, true },
                               Case { "a refresh", 1, false } })
        {
            OneParameterHost host;
            host.chain.prepare ({ 48000.0, 256, 2 });

            // Armed only after the first prepare, whose reads would otherwise use up the count.
            host.tilt->interruptRead (c.read, [&host] {
                // The chain sits inside getValue until this thread is joined, so the new value is
                // certain to arrive in mid-pass. If parameterChanged waited for the reading thread
                // instead of parking its value, the join would never return.
                std::thread other ([&host] {
                    host.tilt->setValueNotifyingHost (host.tilt->convertTo0to1 (9.0f));
                    host.chain.parameterChanged ("EQUALISER_TILT", 9.0f);
                });
                other.join();
            });

            if (c.viaPrepare)
                host.chain.prepare ({ 48000.0, 256, 2 });
            else
                host.chain.refreshCalculationFromParameters();

            // A block gives the chain its chance to work off what is still parked. Finding 0
            // afterwards instead of 9 would mean that the older value, read before the
            // interruption, had been applied last.
            juce::AudioBuffer<float> buffer (2, 256);
            buffer.clear();
            host.chain.process (buffer);

            EXPECT_EQ (host.chain.getTilt()[0].getTilt(), 9.0f) << c.during;
            EXPECT_EQ (host.chain.getTilt()[1].getTilt(), 9.0f) << c.during;
        }
    }

    /** Another thread sets parameters in the middle of every pass the chain makes over the parked
        changes (through the chain's pass hook), while the passing thread holds the hand-over, so
        that a thread working off without bound would certainly find new work after each pass.
        Parks at most a set number of times, and counts the passes. */
    class ParkingDuringEveryPass
    {
    public:
        // The IDs are moved into automated, so the size has to come from that member and not from
        // the emptied argument. This works because automated is declared before lastValues.
        ParkingDuringEveryPass (ChainHost& h, std::vector<juce::String> ids)
            : host (h), automated (std::move (ids)), lastValues (automated.size())
        {
            // The chain keeps a pointer to this object, which therefore has to stay where it is
            // until the destructor takes the hook out.
            host.chain.setPassHook (&pass, this);
        }

        ~ParkingDuringEveryPass() { host.chain.setPassHook (nullptr, nullptr); }

        /** Starts counting again, and parks during at most that many of the coming passes. */
        void restart (int parksAllowed)
        {
            passes = 0;
            parksLeft = parksAllowed;
        }

        int getPasses() const { return passes; }

        /** The value each parameter had when last set, in its own units. */
        float getLastValue (std::size_t index) const { return lastValues[index]; }

    private:
        // The hook is a plain function with a context pointer, so the object is handed back
        // through the context.
        static void pass (void* context)
        {
            auto& self = *static_cast<ParkingDuringEveryPass*> (context);
            // Counted before the limit is looked at, so passes during which nothing is parked are
            // counted too.
            ++self.passes;

            if (self.parksLeft <= 0)
                return;

            --self.parksLeft;

            // On a thread of its own, which finds the hand-over taken and leaves its values parked.
            std::thread other ([&self] {
                // The proportions lie between 0.1 and 0.9, clear of the ends of a range. In pass 1
                // the first ID gets 0.1 + 0.37 = 0.47, plus 0.1, or 0.57; the second gets 0.84,
                // wrapped at 0.8 to 0.04, plus 0.1, or 0.14.
                for (std::size_t i = 0; i < self.automated.size(); ++i)
                {
                    auto* parameter = self.host.parameters.getParameter (self.automated[i]);
                    const auto& range = self.host.parameters.getParameterRange (self.automated[i]);

                    // Somewhere else in the range each time, so each one costs a recalculation.
                    const auto proportion = std::fmod (0.1f + 0.37f * static_cast<float> (self.passes + static_cast<int> (i)), 0.8f) + 0.1f;
                    parameter->setValueNotifyingHost (range.convertTo0to1 (range.convertFrom0to1 (proportion)));
                    // Reads back what the parameter really holds, since it may have rounded the
                    // value it was given. The later checks compare for equality and need that
                    // number.
                    self.lastValues[i] = self.host.parameters.getRawParameterValue (self.automated[i])->load();
                }
            });
            // The passing thread waits here, so the other one can use the counters and lastValues
            // without a lock, and the values are parked before the pass goes on.
            other.join();
        }

        ChainHost& host;
        const std::vector<juce::String> automated;
        // Stays at 0 until the first park, so the values mean something only after a pass during
        // which parking was allowed.
        std::vector<float> lastValues;
        int passes = 0, parksLeft = 0;
    };

    /** Far more than any bounded work-off needs: with no bound the work would stop only here. */
    constexpr int parksWithoutBound = 50;

    // expectEveryLastValueArrived refers to these by position, so the order has to match its
    // indices 0 to 7. EQUALISER_TILT is left out because the audio thread sets it itself and its
    // value is checked separately.
    const std::vector<juce::String> automatedFromElsewhere { "EQUALISER_FREQUENCY", "EQUALISER_Q", "OUTPUT", "HIGH_PASS_FREQUENCY", "LOW_PASS_FREQUENCY", "BYPASS", "HIGH_PASS_BYPASS", "LOW_PASS_BYPASS" };

    /** After the next block every last value set must have reached its stage: none may be lost. */
    void expectEveryLastValueArrived (ChainHost& host, const ParkingDuringEveryPass& parking)
    {
        for (std::size_t ch = 0; ch < 2; ++ch)
        {
            EXPECT_EQ (host.chain.getTilt()[ch].getFrequency(), parking.getLastValue (0));
            EXPECT_EQ (host.chain.getTilt()[ch].getQ(), parking.getLastValue (1));
            EXPECT_EQ (host.chain.getGain()[ch].getGain(), static_cast<double> (parking.getLastValue (2)));
            EXPECT_EQ (host.chain.getHighPass()[ch].getFrequency(), parking.getLastValue (3));
            EXPECT_EQ (host.chain.getLowPass()[ch].getFrequency(), parking.getLastValue (4));
        }

        EXPECT_EQ (host.chain.getDryWetMixer().isBypassed(), parking.getLastValue (5) > 0.5f);
        // Asks for the filter's own switch and not whether the filter is bypassed, since the
        // master bypass, which is automated too, can also turn it off.
        EXPECT_EQ (host.chain.isHighPassSwitchedOff(), parking.getLastValue (6) > 0.5f);
        EXPECT_EQ (host.chain.isLowPassSwitchedOff(), parking.getLastValue (7) > 0.5f);
    }

    // Host threads keep automating while the audio thread works off parked changes (with VST3 it
    // receives its own block's changes too). However busy they keep the hand-over, one call on the
    // audio thread makes one pass; what they park meanwhile waits for them or for the next block.
    TEST (ProcessorChain, TheAudioThreadWorksOffAtMostOnePassPerCall)
    {
        for (const auto* call : { "its own parameter change", "the start of a block" })
        {
            const auto atBlockStart = std::string (call) == "the start of a block";
            ChainHost host;
            host.prepareToPlay (48000.0, 256);
            juce::AudioBuffer<float> buffer (2, 256);
            buffer.clear();

            // The main thread does the preparing and this thread the processing, so the chain sees
            // its audio calls coming from a thread of their own.
            std::thread audio ([&] {
                host.chain.process (buffer); // makes this the audio thread
                const juce::String tiltID ("EQUALISER_TILT");
                // Made after the first block, so the passes of the set-up are not counted.
                ParkingDuringEveryPass parking (host, automatedFromElsewhere);

                if (atBlockStart)
                {
                    // Leaves the other thread's values waiting for the block.
                    parking.restart (1);
                    // This call makes a pass, during which the other thread parks one set of
                    // values. They are left behind, so the block below has work waiting when it
                    // starts.
                    host.chain.parameterChanged (tiltID, 4.0f);
                    parking.restart (parksWithoutBound);
                    host.chain.process (buffer);
                }
                else
                {
                    parking.restart (parksWithoutBound);
                    host.chain.parameterChanged (tiltID, 4.0f);
                }

                // With no limit, each of the 50 parks would bring another pass and the count would
                // reach 51.
                EXPECT_EQ (parking.getPasses(), 1) << call << ": the audio thread kept working off what other threads parked meanwhile";

                // No more parking from here on, so the next block can finish what is left. It
                // shows that stopping after one pass only delays values and loses none, neither
                // the thread's own tilt of 4 nor the last set from elsewhere.
                parking.restart (0);
                host.chain.process (buffer);
                EXPECT_EQ (host.chain.getTilt()[0].getTilt(), 4.0f) << call;
                expectEveryLastValueArrived (host, parking);
            });
            audio.join();
        }
    }

    // The audio thread holds the hand-over (here through a prepare it runs itself) while other
    // threads keep parking changes that can never find the lock free: its work must still end.
    TEST (ProcessorChain, TheAudioThreadHoldingTheLockStopsAfterOnePass)
    {
        ChainHost host;
        host.prepareToPlay (48000.0, 256);
        juce::AudioBuffer<float> buffer (2, 256);
        buffer.clear();

        std::thread audio ([&] {
            host.chain.process (buffer); // makes this the audio thread
            ParkingDuringEveryPass parking (host, automatedFromElsewhere);
            parking.restart (parksWithoutBound);
            // Runs on the audio thread, so the limit of one pass has to hold here too, although
            // the work comes from a prepare and not from a change or a block.
            host.chain.prepare ({ 48000.0, 256, 2 });

            // Its two pushes of every parameter, then one pass over what was parked meanwhile.
            EXPECT_EQ (parking.getPasses(), 3) << "the audio thread kept working off what other threads parked meanwhile";

            parking.restart (0);
            // Values were parked in all three passes, the last of them during the final one. Those
            // are still waiting when the prepare returns and reach their stages with this block.
            host.chain.process (buffer);
            expectEveryLastValueArrived (host, parking);
        });
        audio.join();
    }
} // namespace
