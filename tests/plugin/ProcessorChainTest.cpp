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

    struct StageStates
    {
        bool tilt, highPass, lowPass, gain;
        bool operator== (const StageStates&) const = default;
    };

    std::ostream& operator<< (std::ostream& stream, const StageStates& s)
    {
        return stream << "tilt " << s.tilt << ", high-pass " << s.highPass << ", low-pass " << s.lowPass << ", gain " << s.gain;
    }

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

        host.chain.parameterChanged ("BYPASS", 0.5f);
        EXPECT_FALSE (host.chain.getDryWetMixer().isBypassed());
        host.chain.parameterChanged ("BYPASS", 0.51f);
        EXPECT_TRUE (host.chain.getDryWetMixer().isBypassed());
    }

    TEST (ProcessorChain, FadesOverFifteenHundredthsOfASecondAtEveryRate)
    {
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
        host.set ("HIGH_PASS_BYPASS", 0.0f);
        host.set ("LOW_PASS_BYPASS", 0.0f);
        host.prepareToPlay (44100.0, 256);
        const StageStates running { false, false, false, false }, off { true, true, true, true };
        ASSERT_EQ (bypassOf (host.chain), running);

        host.set ("BYPASS", 1.0f);
        host.run<float> (256);
        EXPECT_EQ (bypassOf (host.chain), running) << "switched off while the fade is still heard";
        EXPECT_LT (host.chain.getDryWetMixer().getMix(), 1.0f);

        host.run<float> (fullFade (44100.0));
        EXPECT_EQ (host.chain.getDryWetMixer().getMix(), 0.0f);
        EXPECT_EQ (bypassOf (host.chain), off);
        EXPECT_EQ (bypassOf (host.chain, 1), off);

        host.set ("BYPASS", 0.0f);
        host.run<float> (256);
        EXPECT_EQ (bypassOf (host.chain), running) << "the stages must be back as soon as the fade in starts";
        EXPECT_GT (host.chain.getDryWetMixer().getMix(), 0.0f);
    }

    TEST (ProcessorChain, AReleaseHalfWayTurnsTheFadeAroundOverAFullLength)
    {
        ChainHost host;
        host.prepareToPlay (44100.0, 1);

        host.set ("BYPASS", 1.0f);
        host.run<double> (3307, 1);
        const auto midway = host.chain.getDryWetMixer().getMix();
        EXPECT_NEAR (midway, 0.5f, 0.01f);

        host.set ("BYPASS", 0.0f);
        host.run<double> (6614 - 1, 1);
        EXPECT_LT (host.chain.getDryWetMixer().getMix(), 1.0f);
        EXPECT_GT (host.chain.getDryWetMixer().getMix(), midway);
        host.run<double> (2, 1);
        EXPECT_EQ (host.chain.getDryWetMixer().getMix(), 1.0f);
    }

    class FilterSwitches : public ::testing::TestWithParam<juce::StringArray>
    {
    };

    // Whatever the parameter order, a filter is off exactly when its own switch or the master says so.
    TEST_P (FilterSwitches, FollowTheirOwnSwitchAfterPrepareAndAfterAMasterRelease)
    {
        ChainHost host (GetParam());
        host.set ("HIGH_PASS_BYPASS", 0.0f);
        host.set ("LOW_PASS_BYPASS", 1.0f);
        const StageStates ownSwitches { false, false, true, false };

        host.prepareToPlay (48000.0, 512);
        EXPECT_EQ (bypassOf (host.chain), ownSwitches) << "after prepare";

        host.set ("BYPASS", 1.0f);
        host.run<float> (fullFade (48000.0), 512);
        EXPECT_EQ (bypassOf (host.chain), (StageStates { true, true, true, true }));

        host.set ("BYPASS", 0.0f);
        host.run<float> (512, 512);
        EXPECT_EQ (bypassOf (host.chain), ownSwitches) << "after the master's release";

        host.prepareToPlay (44100.0, 512);
        EXPECT_EQ (bypassOf (host.chain), ownSwitches) << "after a second prepare";
        host.chain.refreshCalculationFromParameters();
        host.run<float> (512, 512);
        EXPECT_EQ (bypassOf (host.chain), ownSwitches) << "after a refresh";
    }

    INSTANTIATE_TEST_SUITE_P (WindowsAndMacOrders, FilterSwitches, ::testing::Values (ChainHost::windowsOrder, ChainHost::macOrder));

    TEST (ProcessorChain, APrepareWhileBypassedStartsOnTheDryCopyWithTheStagesOff)
    {
        ChainHost host;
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

        const auto highPassBefore = host.chain.getHighPass()[0].getSettings();
        const auto tiltBefore = host.chain.getTilt()[0].getSettings();
        host.chain.prepare (48000.0);
        EXPECT_EQ (host.chain.getHighPass()[0].getSettings(), highPassBefore) << "the same rate changes nothing";
        EXPECT_EQ (host.chain.getTilt()[0].getSettings().revision, tiltBefore.revision);

        host.chain.prepare (96000.0);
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

        host.run<float> (512);
        EXPECT_FALSE (host.chain.getHighPass()[0].isBypassed());
    }

    TEST (ProcessorChain, PreparingForARateWhileBypassedStartsOnTheDryCopy)
    {
        ChainHost host;
        host.prepareToPlay (44100.0, 256);
        host.set ("BYPASS", 1.0f);
        host.chain.prepare (88200.0);

        EXPECT_EQ (host.chain.getDryWetMixer().getMix(), 0.0f);
        EXPECT_FALSE (host.chain.getDryWetMixer().getRamp().isSmoothing());
    }

    TEST (ProcessorChain, FindsParametersIgnoringCaseAndKeepsAText)
    {
        ChainHost host;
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

        host.chain.parameterChanged ("EQUALISER_TILT", 30.0f);
        host.run<float> (256);
        for (std::size_t ch = 0; ch < 2; ++ch)
        {
            EXPECT_EQ (host.chain.getTilt()[ch].getHighShelf().getGain(), 20.0f);
            EXPECT_EQ (host.chain.getTilt()[ch].getLowShelf().getGain(), -20.0f);
        }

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

        zeltra::dsp::Filter::RBJ expected (zeltra::dsp::Filter::Type::highPass, zeltra::dsp::Filter::Pole::two);
        expected.setSampleRate (48000.0);
        // The product's taper cannot land on 200 Hz exactly; the filter gets what the parameter holds.
        expected.setFrequency (host.parameters.getRawParameterValue ("HIGH_PASS_FREQUENCY")->load());
        EXPECT_TRUE (host.chain.getHighPass()[0].isBypassed());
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

        for (const auto& [id, value] : std::vector<std::pair<juce::String, float>> {
                 { "UNKNOWN", 1.0f },
                 { "output", -6.0f },
                 { "OUTPUT", std::numeric_limits<float>::quiet_NaN() },
                 { "OUTPUT", std::numeric_limits<float>::infinity() },
                 { "EQUALISER_TILT", -std::numeric_limits<float>::infinity() },
                 { "HIGH_PASS_FREQUENCY", std::numeric_limits<float>::quiet_NaN() },
                 { "BYPASS", std::numeric_limits<float>::quiet_NaN() } })
            host.chain.parameterChanged (id, value);

        host.run<float> (256);
        EXPECT_EQ (host.chain.getGain()[0].getGain(), 3.0);
        EXPECT_EQ (host.chain.getTilt()[0].getTilt(), 6.0f);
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
        host.set ("HIGH_PASS_BYPASS", 0.0f);
        host.set ("LOW_PASS_BYPASS", 0.0f);
        host.set ("LOW_PASS_FREQUENCY", 5000.0f);
        host.set ("EQUALISER_TILT", 8.0f);
        host.set ("OUTPUT", -3.0f);
        host.prepareToPlay (rate, blockSize);

        std::vector<Sample> left;
        juce::AudioBuffer<Sample> buffer (channels, blockSize);
        for (int done = 0; done < numSamples; done += blockSize)
        {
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
        EXPECT_EQ (processed<float> (1, 8192), processed<float> (2, 8192));
        EXPECT_EQ (processed<double> (1, 8192), processed<double> (2, 8192));
    }

    TEST (ProcessorChain, FloatBlocksFollowDoubleBlocksWithinAFewUlpsAndGainNoDirectCurrent)
    {
        ChainHost host;
        const auto asFloat = processed<float> (2, 44100 * 2);
        const auto asDouble = processed<double> (2, 44100 * 2);

        double worst = 0.0, sum = 0.0;
        const std::size_t lastSecond = asFloat.size() - 44100;
        for (std::size_t n = 0; n < asFloat.size(); ++n)
        {
            worst = std::max (worst, std::abs (static_cast<double> (asFloat[n]) - asDouble[n]));
            if (n >= lastSecond)
                sum += asFloat[n];
        }

        EXPECT_LT (worst, 4.0 * std::ldexp (1.0, -24)) << "a few float ulps at amplitude 0.5";
        EXPECT_LT (std::abs (sum / 44100.0), 1.0e-7) << "direct current in the float output";
    }

    /** Two chains given the same changes and input, one run block by block, the other sample by sample. */
    template <typename Sample>
    void expectBlockPathsMatchSampleBySample (int channels)
    {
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
        juce::Random random (11);
        std::vector<double> noise (4096 * 2);
        for (auto& x : noise)
            x = random.nextDouble() * 2.0 - 1.0;
        int position = 0;

        for (std::size_t b = 0; b < lengths.size(); ++b)
        {
            for (auto* host : { &blocks, &samples })
            {
                host->set ("EQUALISER_TILT", b % 2 == 0 ? -9.0f + static_cast<float> (b) : 4.0f);
                host->set ("OUTPUT", static_cast<float> (b % 5) * 2.0f - 4.0f);
                if (b % 3 == 0)
                    host->set ("EQUALISER_FREQUENCY", 300.0f + 100.0f * static_cast<float> (b));
                if (b % 4 == 1)
                    host->set ("HIGH_PASS_FREQUENCY", 40.0f + 10.0f * static_cast<float> (b));
                if (b == 5 || b == 14)
                    host->set ("BYPASS", 1.0f);
                if (b == 9 || b == 17)
                    host->set ("BYPASS", 0.0f);
                if (b == 11)
                    host->set ("LOW_PASS_BYPASS", 1.0f);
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
            juce::AudioBuffer<Sample> viaSamples (viaBlocks);
            position += length;

            blocks.chain.process (viaBlocks);
            samples.chain.processSampleBySample (viaSamples);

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
        ChainHost host;
        host.prepareToPlay (44100.0, 512);
        host.set ("BYPASS", 1.0f);

        // With every stage neutral the fade mixes two equal signals, so the output must equal the input.
        juce::AudioBuffer<double> buffer (2, 4096);
        for (int ch = 0; ch < 2; ++ch)
            for (int n = 0; n < 4096; ++n)
                buffer.setSample (ch, n, 0.5 * std::sin (0.01 * n));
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

            juce::AudioBuffer<float> buffer (2, 256);
            buffer.clear();
            buffer.setSample (0, 100, poison);
            buffer.setSample (1, 100, poison);
            host.chain.process (buffer);

            for (int n = 0; n < 256; ++n)
                buffer.setSample (0, n, 0.1f), buffer.setSample (1, n, 0.1f);
            host.chain.process (buffer);
            for (int ch = 0; ch < 2; ++ch)
                for (int n = 0; n < 256; ++n)
                    ASSERT_TRUE (std::isfinite (buffer.getSample (ch, n))) << "channel " << ch << ", sample " << n;
        }
    }

    TEST (ProcessorChain, ProcessesAndTakesChangesOnTheAudioThreadWithoutAllocating)
    {
        if (! ScopedAllocationCounter::isAvailable())
            GTEST_SKIP() << "allocations are not counted in this build";

        ChainHost host;
        host.prepareToPlay (48000.0, 256);
        juce::AudioBuffer<float> buffer (2, 256);
        juce::AudioBuffer<double> doubleBuffer (2, 256);
        buffer.clear();
        doubleBuffer.clear();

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
        for (std::size_t block = 0; block < 66; ++block)
        {
            // As with VST3, where automation reaches the chain on the audio thread.
            const auto& [id, value] = changes[block % changes.size()];
            host.chain.parameterChanged (id, value);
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
            const auto value = convertTo0to1 (get());

            if (interruption != nullptr && --readsLeft == 0)
                std::exchange (interruption, nullptr)();

            return value;
        }

        mutable int readsLeft = 0;
        mutable std::function<void()> interruption;
    };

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

            host.tilt->interruptRead (c.read, [&host] {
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

            juce::AudioBuffer<float> buffer (2, 256);
            buffer.clear();
            host.chain.process (buffer);

            EXPECT_EQ (host.chain.getTilt()[0].getTilt(), 9.0f) << c.during;
            EXPECT_EQ (host.chain.getTilt()[1].getTilt(), 9.0f) << c.during;
        }
    }

    // Host threads start automating without pause just as the audio thread's own change arrives (as
    // with VST3). The audio thread's call must return after a bounded amount of work, however busy
    // the other threads keep the hand-over, and nothing any thread set may be lost.
    TEST (ProcessorChain, TheAudioThreadWorksOffAtMostOnePassPerCall)
    {
        const std::array<juce::String, 2> automated { "EQUALISER_FREQUENCY", "HIGH_PASS_FREQUENCY" };

        // The audio thread does not always take the lock first; over a few rounds it does.
        for (int round = 0; round < 20; ++round)
        {
            ChainHost host;
            host.prepareToPlay (48000.0, 256);

            // What the stages hold unless a value is parked.
            const auto tiltFrequency = host.chain.getTilt()[0].getFrequency(), highPassFrequency = host.chain.getHighPass()[0].getFrequency();
            std::array<float, 2> lastValues {};
            std::atomic<bool> go { false }, audioDone { false }, automationGaveUp { false };
            std::vector<std::thread> automation;

            for (std::size_t t = 0; t < automated.size(); ++t)
            {
                automation.emplace_back ([&, t] {
                    while (! go.load())
                    {
                    }

                    const auto giveUpAt = juce::Time::getMillisecondCounter() + 3000;

                    for (int i = 0; ! audioDone.load(); ++i)
                    {
                        // Never the value before, so each one costs a recalculation.
                        lastValues[t] = 200.0f + static_cast<float> (i % 701);
                        host.chain.parameterChanged (automated[t], lastValues[t]);

                        if ((i & 255) == 0 && juce::Time::getMillisecondCounter() > giveUpAt)
                        {
                            automationGaveUp.store (true);
                            break;
                        }
                    }
                });
            }

            juce::AudioBuffer<float> buffer (2, 256);
            buffer.clear();
            const auto tilt = static_cast<float> (round) * 0.5f - 5.0f;

            std::thread audio ([&] {
                host.chain.process (buffer); // makes this the audio thread
                const juce::String id ("EQUALISER_TILT");
                go.store (true);
                host.chain.parameterChanged (id, tilt);
                audioDone.store (true);
            });

            audio.join();
            for (auto& thread : automation)
                thread.join();
            ASSERT_FALSE (automationGaveUp.load()) << "the audio thread kept working off the other threads' changes";

            // What is still parked is published by the next block.
            std::thread nextBlock ([&] { host.chain.process (buffer); });
            nextBlock.join();

            for (std::size_t ch = 0; ch < 2; ++ch)
            {
                EXPECT_EQ (host.chain.getTilt()[ch].getTilt(), tilt);
                EXPECT_EQ (host.chain.getTilt()[ch].getFrequency(), lastValues[0] != 0.0f ? lastValues[0] : tiltFrequency);
                EXPECT_EQ (host.chain.getHighPass()[ch].getFrequency(), lastValues[1] != 0.0f ? lastValues[1] : highPassFrequency);
            }
        }
    }

    // The audio thread holds the hand-over (here through a prepare it runs itself) while other
    // threads keep parking changes that can never find the lock free: its work must still end.
    TEST (ProcessorChain, TheAudioThreadHoldingTheLockStopsAfterOnePass)
    {
        OneParameterHost host;
        host.chain.prepare ({ 48000.0, 256, 2 });

        // Not the tilt: the host's one parameter, which prepare reads. The switches take turns.
        const std::array<juce::String, 8> automated { "EQUALISER_FREQUENCY", "EQUALISER_Q", "OUTPUT", "HIGH_PASS_FREQUENCY", "LOW_PASS_FREQUENCY", "BYPASS", "HIGH_PASS_BYPASS", "LOW_PASS_BYPASS" };
        const std::array<std::pair<float, float>, 8> ranges { { { 200.0f, 1.0f }, { 0.4f, 0.001f }, { -5.0f, 0.01f }, { 20.0f, 1.0f }, { 2000.0f, 1.0f }, { 0.0f, 1.0f }, { 0.0f, 1.0f }, { 0.0f, 1.0f } } };
        std::array<float, 8> lastValues {};
        std::atomic<bool> audioDone { false }, automationGaveUp { false };
        std::atomic<int> parks { 0 };
        std::vector<std::thread> automation;

        juce::AudioBuffer<float> buffer (2, 256);
        buffer.clear();

        std::thread audio ([&] {
            host.chain.process (buffer); // makes this the audio thread

            // Runs while this thread holds the producer lock inside prepare.
            host.tilt->interruptRead (1, [&] {
                for (std::size_t t = 0; t < automated.size(); ++t)
                {
                    automation.emplace_back ([&, t] {
                        const auto giveUpAt = juce::Time::getMillisecondCounter() + 3000;

                        for (int i = 0; ! audioDone.load(); ++i)
                        {
                            // Never the value before, so each one costs a recalculation.
                            lastValues[t] = ranges[t].first + ranges[t].second * static_cast<float> (t < 5 ? i % 601 : i % 2);
                            host.chain.parameterChanged (automated[t], lastValues[t]);

                            if (i == 0)
                                parks.fetch_add (1);

                            if ((i & 255) == 0 && juce::Time::getMillisecondCounter() > giveUpAt)
                            {
                                automationGaveUp.store (true);
                                break;
                            }
                        }
                    });
                }

                while (parks.load() < (int) automated.size())
                    std::this_thread::yield();
            });

            host.chain.prepare ({ 48000.0, 256, 2 });
            audioDone.store (true);
        });

        audio.join();
        for (auto& thread : automation)
            thread.join();
        EXPECT_FALSE (automationGaveUp.load()) << "the audio thread kept working off the other threads' changes";

        std::thread nextBlock ([&] { host.chain.process (buffer); });
        nextBlock.join();

        for (std::size_t ch = 0; ch < 2; ++ch)
        {
            EXPECT_EQ (host.chain.getTilt()[ch].getFrequency(), lastValues[0]);
            EXPECT_EQ (host.chain.getTilt()[ch].getQ(), lastValues[1]);
            EXPECT_EQ (host.chain.getGain()[ch].getGain(), static_cast<double> (lastValues[2]));
            EXPECT_EQ (host.chain.getHighPass()[ch].getFrequency(), lastValues[3]);
            EXPECT_EQ (host.chain.getLowPass()[ch].getFrequency(), lastValues[4]);
        }

        EXPECT_EQ (host.chain.getDryWetMixer().isBypassed(), lastValues[5] > 0.5f);
        EXPECT_EQ (host.chain.isHighPassSwitchedOff(), lastValues[6] > 0.5f);
        EXPECT_EQ (host.chain.isLowPassSwitchedOff(), lastValues[7] > 0.5f);
    }
} // namespace
