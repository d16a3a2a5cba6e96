/*
 * Loads the built VST3 bundle as a host would and checks its identity, parameters, audio, saved
 * state, bypass and memory use. The fixture scans the bundle, creates a hosted instance from the
 * one description found and keeps an in-process processor beside it, which turns parameter IDs
 * into indices and units into normalised values. Tests write parameters on the hosted instance,
 * and the values take effect with the next processed block. Tests that process audio therefore
 * prepare the instance first, then set parameters, then run blocks.
 */
#include "AllocationCounter.h"
#include "BuiltBundle.h"
#include "ProductParameters.h"
#include "TemporaryHome.h"

#include <PluginProcessor.h>

#include <cmath>

// The SDK's interfaces have virtual methods but no virtual destructor, because they are released
// by reference count; without this guard each would raise the warning.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wnon-virtual-dtor")
#include <pluginterfaces/base/funknown.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

namespace
{
    using varo::test::ScopedAllocationCounter;

    juce::File getBundle() { return varo::test::getBuiltBundle(); }

    // False for an infinity, a NaN or a subnormal in any channel. Exact zero counts as clean, so
    // silence passes.
    template <typename Sample>
    bool isClean (const juce::AudioBuffer<Sample>& buffer)
    {
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int n = 0; n < buffer.getNumSamples(); ++n)
                if (const auto x = buffer.getSample (ch, n); ! std::isfinite (x) || std::fpclassify (x) == FP_SUBNORMAL)
                    return false;

        return true;
    }

    // The phase belongs to the caller and is carried from block to block, so consecutive calls
    // join into one unbroken sine. Channel 1 runs 0.3 radians ahead of channel 0, so the two
    // channels never hold identical signals.
    template <typename Sample>
    void fillSine (juce::AudioBuffer<Sample>& buffer, double& phase, double frequency, double sampleRate, double amplitude)
    {
        const auto step = juce::MathConstants<double>::twoPi * frequency / sampleRate;

        for (int n = 0; n < buffer.getNumSamples(); ++n)
        {
            for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                buffer.setSample (ch, n, static_cast<Sample> (amplitude * std::sin (phase + 0.3 * ch)));
            phase += step;
        }
    }

    /** Loads the built bundle through juce::VST3PluginFormat; an in-process processor tells the
        parameters' IDs and ranges, which the hosted instance lists in the same order. */
    class HostedVaro : public varo::test::TemporaryHome
    {
    protected:
        // The temporary home is set up before the processor and the plug-in exist. A failed
        // assertion here keeps the test body from running, so tests use descriptions[0] and the
        // instance without checking them.
        void SetUp() override
        {
            TemporaryHome::SetUp();
            reference = std::make_unique<VaroAudioProcessor>();

            ASSERT_TRUE (getBundle().isDirectory()) << "no bundle at " << VARO_VST3_BINARY_DIR;
            format.findAllTypesForFile (descriptions, getBundle().getFullPathName());
            ASSERT_EQ (descriptions.size(), 1);

            instance = create();
            ASSERT_NE (instance, nullptr);
        }

        // Runs even when SetUp stopped early, and resetting an empty pointer does nothing. The
        // instance and the processor go before the temporary home they ran in.
        void TearDown() override
        {
            instance.reset();
            reference.reset();
            TemporaryHome::TearDown();
        }

        // Makes a further instance from the scanned description; the state test uses it for a
        // second, fresh plug-in. The rate and block size are only starting values, which tests
        // replace through prepareToPlay. On failure the error is recorded and the result may be
        // null, so callers assert on it.
        std::unique_ptr<juce::AudioPluginInstance> create()
        {
            juce::String error;
            auto made = format.createInstanceFromDescription (*descriptions[0], 44100.0, 512, error);
            EXPECT_TRUE (error.isEmpty()) << error;
            return made;
        }

        // The position in the in-process processor serves as the hosted index too, which holds
        // only while both list their parameters in the same order. An unknown ID records a failure
        // and gives -1.
        int indexOf (const juce::String& id) const
        {
            const auto& parameters = reference->getParameters();

            for (int i = 0; i < parameters.size(); ++i)
                if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameters[i]); ranged != nullptr && ranged->getParameterID() == id)
                    return i;

            ADD_FAILURE() << "no parameter " << id;
            return -1;
        }

        /** Sets a hosted parameter from a value in its own units; it reaches the plug-in with the next block. */
        void set (const juce::String& id, float value)
        {
            if (auto* units = varo::test::findParameter (*reference, id))
                varo::test::setInUnits (*instance->getParameters()[units->getParameterIndex()], *units, value);
        }

        // Takes the two filters out of bypass and moves tilt and output well away from neutral, so
        // that the processed signal clearly differs from the dry one. The bypass test depends on
        // that difference.
        void setAudibleSettings()
        {
            set ("EQUALISER_TILT", 12.0f);
            set ("EQUALISER_FREQUENCY", 800.0f);
            set ("EQUALISER_Q", 1.0f);
            set ("HIGH_PASS_BYPASS", 0.0f);
            set ("HIGH_PASS_FREQUENCY", 120.0f);
            set ("LOW_PASS_BYPASS", 0.0f);
            set ("LOW_PASS_FREQUENCY", 6000.0f);
            set ("OUTPUT", 9.0f);
        }

        // Members are destroyed in reverse order, so the instance declared last goes before the
        // format that created it.
        juce::VST3PluginFormat format;
        juce::OwnedArray<juce::PluginDescription> descriptions;
        std::unique_ptr<VaroAudioProcessor> reference;
        std::unique_ptr<juce::AudioPluginInstance> instance;
    };

    TEST_F (HostedVaro, ReportsTheProductsIdentity)
    {
        const auto& description = *descriptions[0];
        EXPECT_EQ (description.name, "Varo");
        EXPECT_EQ (description.manufacturerName, "Zeltra");
        EXPECT_EQ (description.version, "1.0.0");
        EXPECT_EQ (description.category, "Fx|EQ");
        EXPECT_FALSE (description.isInstrument);
        EXPECT_EQ (instance->getTotalNumInputChannels(), 2);
        EXPECT_EQ (instance->getTotalNumOutputChannels(), 2);

        EXPECT_FALSE (instance->acceptsMidi());
        EXPECT_FALSE (instance->producesMidi());
        EXPECT_EQ (instance->getTailLengthSeconds(), 0.0);
        EXPECT_TRUE (instance->supportsDoublePrecisionProcessing());
        EXPECT_TRUE (instance->hasEditor());
    }

    TEST_F (HostedVaro, NamesItsOneProgramAsTheVst3ValidatorRequires)
    {
        // JUCE's host lists programs only for plug-ins with more than one, so ask the plug-in's unit info directly.
        struct ComponentFinder : juce::ExtensionsVisitor
        {
            // The visitor is called back only for a VST3 instance; for any other the pointer stays
            // null and the assertion below stops the test.
            void visitVST3Client (const VST3Client& client) override { component = static_cast<Steinberg::Vst::IComponent*> (client.getIComponentPtr()); }
            Steinberg::Vst::IComponent* component = nullptr;
        } finder;
        instance->getExtensions (finder);
        auto* component = finder.component;
        ASSERT_NE (component, nullptr);
        // Asks the component for its unit interface and holds a reference until the end of the
        // scope. It tests false if the plug-in doesn't implement the interface.
        Steinberg::FUnknownPtr<Steinberg::Vst::IUnitInfo> units (component);
        ASSERT_TRUE (units);

        ASSERT_EQ (units->getProgramListCount(), 1);
        Steinberg::Vst::ProgramListInfo list {};
        ASSERT_EQ (units->getProgramListInfo (0, list), Steinberg::kResultTrue);
        EXPECT_EQ (list.programCount, 1);

        Steinberg::Vst::String128 name {};
        // The name is looked up by the list's own ID, not its index, so the list info has to be
        // fetched first.
        ASSERT_EQ (units->getProgramName (list.id, 0, name), Steinberg::kResultTrue);
        EXPECT_NE (name[0], 0) << "program 0 has an empty name";
    }

    TEST_F (HostedVaro, ShowsTheNineParametersAndTheBypassParameter)
    {
        const auto& hosted = instance->getParameters();
        const auto& own = reference->getParameters();
        ASSERT_EQ (own.size(), 9);
        ASSERT_EQ (hosted.size(), own.size());

        for (int i = 0; i < own.size(); ++i)
        {
            EXPECT_EQ (hosted[i]->getName (100), own[i]->getName (100));
            EXPECT_FLOAT_EQ (hosted[i]->getDefaultValue(), own[i]->getDefaultValue());
        }

        // The host's bypass switch must be the very parameter listed as BYPASS, not an additional
        // one.
        auto* bypass = instance->getBypassParameter();
        ASSERT_NE (bypass, nullptr);
        EXPECT_EQ (bypass->getParameterIndex(), indexOf ("BYPASS"));
    }

    // One run of the processing test: the rate in Hz, the sample type, and one channel for mono or
    // two for stereo.
    struct ProcessingCase
    {
        double sampleRate;
        bool doublePrecision;
        int channels;
    };

    class HostedProcessing : public HostedVaro, public ::testing::WithParamInterface<ProcessingCase>
    {
    protected:
        // Sample must match the precision of the current case, since the instance is switched to
        // that precision and then handed buffers of this type.
        template <typename Sample>
        void run()
        {
            const auto [rate, doublePrecision, channels] = GetParam();
            // A VST3 host never sends more than it announced (JUCE's own wrapper relies on it), so the longest
            // block here is the prepared one; longer blocks are tested on the processor itself.
            constexpr int prepared = 4096;
            const auto channelSet = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();

            // Layout and precision are settled before prepareToPlay, because JUCE expects neither
            // to change on a prepared processor.
            juce::AudioProcessor::BusesLayout layout;
            layout.inputBuses.add (channelSet);
            layout.outputBuses.add (channelSet);
            ASSERT_TRUE (instance->setBusesLayout (layout));
            instance->setProcessingPrecision (doublePrecision ? juce::AudioProcessor::doublePrecision : juce::AudioProcessor::singlePrecision);
            instance->prepareToPlay (rate, prepared);
            setAudibleSettings();

            juce::MidiBuffer midi;
            // The fixed seed repeats the same clicks on every run, so a failure can be reproduced.
            juce::Random random (42);
            double phase = 0.0;
            int blockIndex = 0;

            for (const int blockSize : { 1, 13, 64, 256, 1024, prepared })
            {
                juce::AudioBuffer<Sample> buffer (channels, blockSize);

                // The block index runs on across the sizes, from 0 to 47, so the changes below
                // fall on different sizes. The tilt moves every fifth block: block 0 gives -15,
                // block 5 gives 0, block 10 gives +15 and block 15, with remainder 4, gives -3.
                for (int repeat = 0; repeat < 8; ++repeat, ++blockIndex)
                {
                    fillSine (buffer, phase, 220.0, rate, 0.5);
                    // Adds one random sample between -0.5 and 0.5 to the middle of the first
                    // channel, a click that excites the filters at all frequencies. In a block of
                    // one sample it lands on index 0.
                    buffer.addSample (0, blockSize / 2, static_cast<Sample> (random.nextFloat() - 0.5f));

                    // Automation and the master bypass move while audio runs.
                    if (blockIndex % 5 == 0)
                        set ("EQUALISER_TILT", -15.0f + 3.0f * static_cast<float> (blockIndex % 11));
                    // Switches every seventh block: on at block 0, off at 7, on again at 14.
                    if (blockIndex % 7 == 0)
                        instance->getBypassParameter()->setValueNotifyingHost (blockIndex % 14 == 0 ? 1.0f : 0.0f);

                    instance->processBlock (buffer, midi);
                    ASSERT_TRUE (isClean (buffer)) << "block size " << blockSize << ", block " << blockIndex;
                }
            }

            // Silence after the signal decays without a single subnormal sample.
            juce::AudioBuffer<Sample> silence (channels, prepared);
            // Whole blocks only, just under two seconds: at 44100 Hz, 88200 / 4096 gives 21
            // blocks.
            for (int block = 0; block < static_cast<int> (2.0 * rate) / prepared; ++block)
            {
                // Processing works in place, so the buffer holds the last output and must be
                // cleared to send silence again.
                silence.clear();
                instance->processBlock (silence, midi);
                ASSERT_TRUE (isClean (silence));
            }

            instance->releaseResources();
        }
    };

    TEST_P (HostedProcessing, GivesFiniteOutputFreeOfSubnormalsForEveryBlockSize)
    {
        if (GetParam().doublePrecision)
            run<double>();
        else
            run<float>();
    }

    // Not every combination is listed, but each rate is run in both precisions and in both mono
    // and stereo.
    INSTANTIATE_TEST_SUITE_P (RatesPrecisionsAndLayouts,
                              HostedProcessing,
                              ::testing::Values (ProcessingCase { 44100.0, false, 2 },
                                                 ProcessingCase { 44100.0, true, 1 },
                                                 ProcessingCase { 48000.0, false, 1 },
                                                 ProcessingCase { 48000.0, true, 2 },
                                                 ProcessingCase { 96000.0, false, 2 },
                                                 ProcessingCase { 96000.0, true, 2 },
                                                 ProcessingCase { 96000.0, false, 1 }));

    TEST_F (HostedVaro, RestoresItsStateAndSavesItAgainByteForByte)
    {
        instance->prepareToPlay (48000.0, 512);
        setAudibleSettings();
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        buffer.clear();
        // Parameter changes reach the plug-in with a block, so one silent block is processed
        // before the state is read.
        instance->processBlock (buffer, midi);

        juce::MemoryBlock saved;
        instance->getStateInformation (saved);
        ASSERT_GT (saved.getSize(), 0u);

        // The new instance starts from the defaults, so matching values can only have come through
        // the saved state.
        auto restored = create();
        ASSERT_NE (restored, nullptr);
        restored->setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));

        for (int i = 0; i < instance->getParameters().size(); ++i)
            EXPECT_FLOAT_EQ (restored->getParameters()[i]->getValue(), instance->getParameters()[i]->getValue()) << i;

        // Comparing bytes goes further than comparing values: loading and saving again must not
        // add, drop or reorder anything.
        juce::MemoryBlock savedAgain;
        restored->getStateInformation (savedAgain);
        EXPECT_EQ (savedAgain, saved);
    }

    TEST_F (HostedVaro, BypassFadesWithoutAJumpInTheSignal)
    {
        constexpr double rate = 44100.0;
        constexpr int blockSize = 256;
        instance->prepareToPlay (rate, blockSize);
        setAudibleSettings();

        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        double phase = 0.0;
        std::vector<float> left;

        // Appends the left output to one continuous record. Half a second is 86 whole blocks, or
        // 22016 samples, so the three stretches below end at 22016, 44032 and 66048.
        auto runFor = [&] (double seconds) {
            for (int block = 0; block < static_cast<int> (seconds * rate / blockSize); ++block)
            {
                fillSine (buffer, phase, 1500.0, rate, 0.1);
                instance->processBlock (buffer, midi);
                left.insert (left.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + blockSize);
            }
        };

        // A sine's second difference is small and smooth; a jump between two signals shows up in it at once.
        auto largestBend = [&] (std::size_t from, std::size_t to) {
            // Each step reads two samples back, hence the lower bound of 2. For a stretch that
            // starts at a switch, those two samples come from before it, so a jump on the boundary
            // itself is caught. The dry sine bends by at most about 0.0046, while a jump of 0.05
            // would show up at about its full size.
            float largest = 0.0f;
            for (auto n = std::max<std::size_t> (from, 2); n < to; ++n)
                largest = std::max (largest, std::abs (left[n] - 2.0f * left[n - 1] + left[n - 2]));
            return largest;
        };

        runFor (0.5);
        const auto processedEnd = left.size();
        instance->getBypassParameter()->setValueNotifyingHost (1.0f);
        runFor (0.5);
        const auto bypassedEnd = left.size();
        instance->getBypassParameter()->setValueNotifyingHost (0.0f);
        runFor (0.5);

        // Only the second half of each stretch is measured, samples 11008 to 22016 and 33024 to
        // 44032, to leave out the start and the fade into bypass.
        const auto processedBend = largestBend (processedEnd / 2, processedEnd);
        const auto dryBend = largestBend (bypassedEnd - processedEnd / 2, bypassedEnd);
        // If both signals were nearly alike, even a hard switch would make no jump and the checks
        // below would prove nothing.
        ASSERT_GT (processedBend, 2.0f * dryBend) << "the settings must make the processed signal differ from the dry one";

        // A fade between the two signals may bend about as much as the rougher of them; the checks
        // allow a tenth more.
        const auto ownBend = std::max (processedBend, dryBend);
        EXPECT_LE (largestBend (processedEnd, bypassedEnd), ownBend * 1.1f) << "engaging the bypass";
        EXPECT_LE (largestBend (bypassedEnd, left.size()), ownBend * 1.1f) << "releasing the bypass";
    }

    TEST_F (HostedVaro, ProcessesWithoutAllocating)
    {
        if (! ScopedAllocationCounter::isAvailable())
            GTEST_SKIP() << "allocations are not counted in this build";

        instance->prepareToPlay (48000.0, 512);
        juce::AudioBuffer<float> buffer (2, 512);
        juce::AudioBuffer<double> doubleBuffer (2, 512);
        juce::MidiBuffer midi;
        double phase = 0.0;

        // The first block runs uncounted, so one-time work on the first call is left out of the
        // count.
        fillSine (buffer, phase, 440.0, 48000.0, 0.5);
        instance->processBlock (buffer, midi);

        for (int block = 0; block < 20; ++block)
        {
            // The output gain takes the values -4, 0, 4, -1 and 3 at blocks 0, 4, 8, 12 and 16, so
            // parameter changes are covered by the count too.
            if (block % 4 == 0)
                set ("OUTPUT", static_cast<float> (block % 9) - 4.0f);
            if (block == 10)
                instance->getBypassParameter()->setValueNotifyingHost (1.0f);

            // The parameter writes and the sine come before the counter is created, which leaves
            // processBlock as the only work counted. The bypass engaged at block 10 is therefore
            // counted while it fades.
            fillSine (buffer, phase, 440.0, 48000.0, 0.5);
            const ScopedAllocationCounter counter;
            instance->processBlock (buffer, midi);
            EXPECT_EQ (counter.getCount(), 0u) << "block " << block;
        }
    }
} // namespace
