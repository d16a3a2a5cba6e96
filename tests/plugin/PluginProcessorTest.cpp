/*
 * Drives the plug-in's processor through the calls a host makes and checks its fixed answers, bus
 * layouts, saved state, processed blocks and behaviour when memory runs out. The Processor fixture
 * wraps the processor: parameters are set and read in their own units, snapshots are taken as
 * normalised values, and state goes through the host's own save and restore calls. Tests of the
 * sound set parameters and prepare, then process blocks in place and look at the buffer or at the
 * chain's settings. The out-of-memory tests fail one allocation per round, a later one each time,
 * until a round completes without a failure.
 */
#include "StateBlock.h"
#include "AllocationCounter.h"
#include "ProductParameters.h"
#include "ProcessorInTemporaryHome.h"

#include <PluginProcessor.h>

#include <cmath>

namespace
{
    using varo::test::ScopedAllocationCounter;

    class Processor : public varo::test::ProcessorInTemporaryHome
    {
    protected:
        void set (const juce::String& id, float value) const { varo::test::setInUnits (*processor, id, value); }

        float valueOf (const juce::String& id) const
        {
            auto* parameter = varo::test::findParameter (*processor, id);
            // NaN equals nothing, itself included, so a misspelt ID fails the comparison it is
            // used in instead of dereferencing null.
            return parameter != nullptr ? varo::test::valueInUnits (*parameter) : std::numeric_limits<float>::quiet_NaN();
        }

        std::vector<float> allValues() const
        {
            // Normalised values from 0 to 1 in the processor's parameter order, so two snapshots
            // can be compared directly.
            std::vector<float> values;
            for (auto* p : processor->getParameters())
                values.push_back (p->getValue());
            return values;
        }

        juce::MemoryBlock save() const
        {
            juce::MemoryBlock block;
            processor->getStateInformation (block);
            return block;
        }

        void restore (const juce::MemoryBlock& block) const
        {
            processor->setStateInformation (block.getData(), static_cast<int> (block.getSize()));
        }
    };

    TEST_F (Processor, AnswersTheHostsFixedQuestions)
    {
        EXPECT_EQ (processor->getName(), "Varo");
        EXPECT_TRUE (processor->supportsDoublePrecisionProcessing());
        EXPECT_EQ (processor->getTailLengthSeconds(), 0.0);
        EXPECT_FALSE (processor->acceptsMidi());
        EXPECT_FALSE (processor->producesMidi());
        EXPECT_FALSE (processor->isMidiEffect());
        EXPECT_TRUE (processor->hasEditor());
        EXPECT_EQ (processor->getParameters().size(), 9);

        // The host interface returns a base class without an ID, hence the cast; it gives null for
        // a missing parameter too, which the next line catches before the ID is read.
        auto* bypass = dynamic_cast<juce::RangedAudioParameter*> (processor->getBypassParameter());
        ASSERT_NE (bypass, nullptr);
        EXPECT_EQ (bypass->getParameterID(), "BYPASS");

        EXPECT_EQ (processor->getNumPrograms(), 1);
        EXPECT_EQ (processor->getCurrentProgram(), 0);
        EXPECT_TRUE (processor->getProgramName (0).isNotEmpty());
        // An index out of range answers with the one program's name. Selecting program 3 and
        // renaming program 0 below must likewise have no effect.
        EXPECT_EQ (processor->getProgramName (5), processor->getProgramName (0));
        processor->setCurrentProgram (3);
        processor->changeProgramName (0, "renamed");
        EXPECT_EQ (processor->getCurrentProgram(), 0);
        EXPECT_EQ (processor->getProgramName (0), VaroAudioProcessor::programName);

        const auto& bus = *processor->getBus (true, 0);
        EXPECT_EQ (bus.getName(), "Input");
        EXPECT_EQ (processor->getBus (false, 0)->getName(), "Output");
        EXPECT_EQ (processor->getMainBusNumInputChannels(), 2);
    }

    TEST_F (Processor, SupportsMonoAndStereoWithTheInputEqualToTheOutput)
    {
        using Set = juce::AudioChannelSet;
        // An empty array means that there is no bus at all, whereas a disabled set is a bus that
        // exists but has no channels; both cases are tried below.
        const auto layout = [] (juce::Array<Set> in, juce::Array<Set> out) {
            juce::AudioProcessor::BusesLayout l;
            l.inputBuses = in;
            l.outputBuses = out;
            return l;
        };

        EXPECT_TRUE (processor->checkBusesLayoutSupported (layout ({ Set::mono() }, { Set::mono() })));
        EXPECT_TRUE (processor->checkBusesLayoutSupported (layout ({ Set::stereo() }, { Set::stereo() })));
        EXPECT_FALSE (processor->checkBusesLayoutSupported (layout ({ Set::mono() }, { Set::stereo() })));
        EXPECT_FALSE (processor->checkBusesLayoutSupported (layout ({ Set::disabled() }, { Set::stereo() })));
        EXPECT_FALSE (processor->checkBusesLayoutSupported (layout ({ Set::createLCR() }, { Set::createLCR() })));
        EXPECT_FALSE (processor->checkBusesLayoutSupported (layout ({ Set::stereo() }, {})));
        // Asks the processor's own rule directly, because checkBusesLayoutSupported already
        // refuses a layout whose number of buses differs and would never pass this one on.
        EXPECT_FALSE (processor->isBusesLayoutSupported (layout ({}, {})));
    }

    TEST_F (Processor, LeavesBypassedBlocksUntouchedInBothPrecisions)
    {
        processor->prepareToPlay (44100.0, 256);
        juce::MidiBuffer midi;
        // A fixed seed makes the noise the same on every run.
        juce::Random random (3);

        juce::AudioBuffer<float> floats (2, 256);
        juce::AudioBuffer<double> doubles (2, 256);
        for (int ch = 0; ch < 2; ++ch)
            for (int n = 0; n < 256; ++n)
                floats.setSample (ch, n, random.nextFloat() - 0.5f), doubles.setSample (ch, n, random.nextDouble() - 0.5);

        const juce::AudioBuffer<float> floatCopy (floats);
        const juce::AudioBuffer<double> doubleCopy (doubles);
        // A latency is planted first, so that the 0 expected afterwards can only come from the
        // bypassed call. It is planted again before the double block, since the float block has
        // already cleared it.
        processor->setLatencySamples (32);
        processor->processBlockBypassed (floats, midi);
        EXPECT_EQ (processor->getLatencySamples(), 0) << "single precision";
        processor->setLatencySamples (32);
        processor->processBlockBypassed (doubles, midi);

        for (int ch = 0; ch < 2; ++ch)
        {
            // Compares bits rather than values, so even a zero that changed its sign would count
            // as touched.
            EXPECT_EQ (std::memcmp (floats.getReadPointer (ch), floatCopy.getReadPointer (ch), 256 * sizeof (float)), 0);
            EXPECT_EQ (std::memcmp (doubles.getReadPointer (ch), doubleCopy.getReadPointer (ch), 256 * sizeof (double)), 0);
        }
        EXPECT_EQ (processor->getLatencySamples(), 0) << "double precision";
    }

    TEST_F (Processor, ParametersReachTheChain)
    {
        processor->prepareToPlay (48000.0, 128);
        // Set after preparing, so the values have to arrive without another prepareToPlay.
        set ("EQUALISER_TILT", 7.5f);
        set ("HIGH_PASS_FREQUENCY", 150.0f);
        set ("HIGH_PASS_BYPASS", 0.0f);
        set ("OUTPUT", -6.0f);

        juce::AudioBuffer<float> buffer (2, 128);
        juce::MidiBuffer midi;
        buffer.clear();
        processor->processBlock (buffer, midi);

        const auto& chain = processor->getProcessorChain();
        // Compared with what the parameter now holds and not with 7.5, so the match can be exact
        // even where the parameter's range rounds the value.
        EXPECT_EQ (chain.getTilt()[1].getTilt(), valueOf ("EQUALISER_TILT"));
        EXPECT_EQ (chain.getHighPass()[1].getFrequency(), valueOf ("HIGH_PASS_FREQUENCY"));
        EXPECT_FALSE (chain.getHighPass()[1].isBypassed());
        EXPECT_EQ (chain.getGain()[0].getGain(), static_cast<double> (valueOf ("OUTPUT")));
        EXPECT_EQ (chain.getSpec().sampleRate, 48000.0);
        EXPECT_EQ (chain.getSpec().numChannels, 2u);
    }

    TEST_F (Processor, SavesAChangeAtOnceAndRestoresIt)
    {
        set ("OUTPUT", 5.0f);
        set ("EQUALISER_TILT", -3.0f);
        set ("LOW_PASS_BYPASS", 0.0f);
        const auto saved = save();

        // Saved right after the change, before any flush timer has run.
        const auto tree = juce::ValueTree::readFromData (saved.getData(), saved.getSize());
        ASSERT_TRUE (tree.isValid());
        EXPECT_EQ (tree.getType().toString(), "VARO");
        // Without this flag the loop would also pass on a tree that holds no OUTPUT at all.
        bool found = false;
        for (const auto& child : tree)
        {
            if (child.hasType ("PARAM") && child["id"].toString() == "OUTPUT")
            {
                found = true;
                // The tree stores the value in the parameter's own units, 5.0, and not the
                // normalised one.
                EXPECT_FLOAT_EQ (static_cast<float> (child["value"]), 5.0f);
            }
        }
        EXPECT_TRUE (found);

        // A second processor that never saw the set calls, so its values can only come from the
        // saved block.
        VaroAudioProcessor other;
        other.setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ (other.getParameters()[i]->getValue(), processor->getParameters()[i]->getValue()) << i;

        juce::MemoryBlock savedAgain;
        other.getStateInformation (savedAgain);
        // Restoring and saving again must give the same bytes, so repeated saves neither add nor
        // reorder anything.
        EXPECT_EQ (savedAgain, saved);
    }

    TEST_F (Processor, IgnoresStateBytesThatFormNoTree)
    {
        set ("OUTPUT", 4.0f);
        const auto before = allValues();
        const auto saved = save();

        juce::Random random (11);
        // No bytes, a state cut off halfway and a state cut off after 3 bytes; the loop adds 20
        // blocks of noise, each 1 to 400 bytes long, as nextInt (400) gives 0 to 399.
        std::vector<juce::MemoryBlock> bad { juce::MemoryBlock(), juce::MemoryBlock (saved.getData(), saved.getSize() / 2), juce::MemoryBlock (saved.getData(), 3) };
        for (int i = 0; i < 20; ++i)
        {
            juce::MemoryBlock noise (static_cast<std::size_t> (1 + random.nextInt (400)));
            random.fillBitsRandomly (noise.getData(), noise.getSize());
            bad.push_back (noise);
        }

        for (const auto& block : bad)
        {
            restore (block);
            // Checked after each block, so a block that did change something is named by its size
            // and not hidden by a later one.
            EXPECT_EQ (allValues(), before) << "bytes: " << block.getSize();
        }
        // Null with length 0, then good data with a negative length, which would become a huge
        // size if it were converted to an unsigned type unchecked.
        processor->setStateInformation (nullptr, 0);
        processor->setStateInformation (saved.getData(), -1);

        EXPECT_EQ (allValues(), before);
        // The whole saved state must be unchanged too, not just the parameter values.
        EXPECT_EQ (save(), saved);
    }

    TEST_F (Processor, AcceptsAForeignTreeAndKeepsNonFiniteValuesAwayFromTheDsp)
    {
        processor->prepareToPlay (44100.0, 64);
        set ("EQUALISER_TILT", 2.0f);

        // The root's type differs from the VARO that the processor saves, yet its PARAM children
        // are expected to be read: OUTPUT has to become -4.
        juce::ValueTree foreign ("SOMETHING_ELSE");
        foreign.appendChild (juce::ValueTree ("PARAM", { { "id", "OUTPUT" }, { "value", -4.0 } }), nullptr);
        // One value that is not finite comes as text and one, below, as a number, since a tree can
        // carry either.
        foreign.appendChild (juce::ValueTree ("PARAM", { { "id", "EQUALISER_TILT" }, { "value", "nan" } }), nullptr);
        foreign.appendChild (juce::ValueTree ("PARAM", { { "id", "EQUALISER_Q" }, { "value", std::numeric_limits<double>::infinity() } }), nullptr);
        restore (varo::test::stateBlockOf (foreign));

        EXPECT_FLOAT_EQ (valueOf ("OUTPUT"), -4.0f);
        for (auto* p : processor->getParameters())
            EXPECT_TRUE (std::isfinite (p->getValue()));

        juce::AudioBuffer<float> buffer (2, 64);
        juce::MidiBuffer midi;
        for (int n = 0; n < 64; ++n)
            buffer.setSample (0, n, 0.5f), buffer.setSample (1, n, -0.5f);
        processor->processBlock (buffer, midi);
        for (int n = 0; n < 64; ++n)
            ASSERT_TRUE (std::isfinite (buffer.getSample (0, n)) && std::isfinite (buffer.getSample (1, n)));
        // A finite block does not by itself prove finite settings, so those that reached the chain
        // are checked as well.
        EXPECT_TRUE (std::isfinite (processor->getProcessorChain().getTilt()[0].getTilt()));
        EXPECT_TRUE (std::isfinite (processor->getProcessorChain().getTilt()[0].getQ()));
    }

    TEST_F (Processor, AStateNamingADeviceAsItsPresetFileNeitherHangsNorCrashes)
    {
        auto tree = juce::ValueTree::readFromData (save().getData(), save().getSize());
        juce::ValueTree panel ("PARAMETER");
        // Reading /dev/zero never comes to an end, so code that loads a preset file up to its end
        // would not return.
        panel.appendChild (juce::ValueTree ("PARAM", { { "id", "PRESET" }, { "value", "zero" }, { "file", "/dev/zero" }, { "isDirty", false } }), nullptr);
        tree.appendChild (panel, nullptr);
        restore (varo::test::stateBlockOf (tree));

        // Each flushed change compares the live value with the preset file's.
        set ("OUTPUT", 2.0f);
        const auto saved = save();
        // Runs the message loop for 150 ms so that timers and queued messages get their turn;
        // without it nothing deferred would happen during the test. Getting past both runs is
        // itself the check against hanging.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (150);
        set ("OUTPUT", 3.0f);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (150);

        EXPECT_FLOAT_EQ (valueOf ("OUTPUT"), 3.0f);
        EXPECT_GT (saved.getSize(), 0u);
    }

    TEST_F (Processor, LeavesNoSubnormalsAfterAnImpulseAndLongSilence)
    {
        constexpr double rate = 44100.0;
        // Both filters are switched on because a filter's decaying memory is what sinks into the
        // subnormal range during silence.
        set ("HIGH_PASS_BYPASS", 0.0f);
        set ("LOW_PASS_BYPASS", 0.0f);
        processor->prepareToPlay (rate, 1024);

        juce::AudioBuffer<double> buffer (2, 1024);
        juce::MidiBuffer midi;
        buffer.clear();
        buffer.setSample (0, 0, 1.0);
        buffer.setSample (1, 0, -1.0);

        // 45 s at 44100 Hz are 1984500 samples, which makes 1937 whole blocks of 1024.
        for (int block = 0; block < static_cast<int> (45.0 * rate / 1024); ++block)
        {
            processor->processBlock (buffer, midi);
            for (int ch = 0; ch < 2; ++ch)
                for (int n = 0; n < 1024; ++n)
                    ASSERT_NE (std::fpclassify (buffer.getSample (ch, n)), FP_SUBNORMAL) << "block " << block;
            // Processing is in place, so without this the output would be fed back as the next
            // input; the impulse is therefore heard in block 0 only.
            buffer.clear();
        }
    }

    template <typename Sample>
    void expectCleanOutputForEveryBlockSize (VaroAudioProcessor& processor, double rate, int channels)
    {
        const auto channelSet = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
        // The layout has to be set before preparing, so that prepareToPlay sees the channel count
        // the buffers will have. A failure here leaves this helper, not the calling test.
        ASSERT_TRUE (processor.setBusesLayout ({ { channelSet }, { channelSet } }));
        constexpr int prepared = 512;
        processor.prepareToPlay (rate, prepared);

        juce::MidiBuffer midi;
        double phase = 0.0;
        // 4096 and 3 * 512 + 5 = 1541 both exceed the prepared 512, the second without being a
        // multiple of it; 1 and 7 cover very short blocks.
        for (const int blockSize : { 1, 7, 64, prepared, 4096, 3 * prepared + 5 })
        {
            juce::AudioBuffer<Sample> buffer (channels, blockSize);
            for (int repeat = 0; repeat < 4; ++repeat)
            {
                // The phase runs on through all repeats and sizes, so block edges make no jump.
                // The offset of ch radians gives the two channels different signals.
                for (int n = 0; n < blockSize; ++n, phase += 0.031)
                    for (int ch = 0; ch < channels; ++ch)
                        buffer.setSample (ch, n, static_cast<Sample> (0.7 * std::sin (phase + ch)));

                processor.processBlock (buffer, midi);
                for (int ch = 0; ch < channels; ++ch)
                    for (int n = 0; n < blockSize; ++n)
                        ASSERT_TRUE (std::isfinite (buffer.getSample (ch, n)) && std::fpclassify (buffer.getSample (ch, n)) != FP_SUBNORMAL)
                            << "block size " << blockSize;
            }
        }
    }

    // Blocks longer than prepared come from hosts that do not keep to what they announced.
    TEST_F (Processor, ProcessesEveryBlockSizeIncludingLongerThanPreparedAtEveryRate)
    {
        set ("HIGH_PASS_BYPASS", 0.0f);
        set ("LOW_PASS_BYPASS", 0.0f);
        set ("EQUALISER_TILT", 10.0f);
        set ("OUTPUT", 6.0f);

        for (const auto rate : { 44100.0, 48000.0, 96000.0 })
        {
            for (const int channels : { 1, 2 })
            {
                SCOPED_TRACE (juce::String (rate) + " Hz, " + juce::String (channels) + " channel(s)");
                // Mono runs with BYPASS on and stereo with it off, so the loop meets both
                // settings. Float and double use the same processor, prepared anew for each.
                set ("BYPASS", channels == 1 ? 1.0f : 0.0f);
                expectCleanOutputForEveryBlockSize<float> (*processor, rate, channels);
                expectCleanOutputForEveryBlockSize<double> (*processor, rate, channels);
            }
        }
    }

    // Every block reports latency 0, so a latency a host or wrapper left behind does not stay.
    TEST_F (Processor, EveryBlockReportsNoLatencyEvenAnEmptyOne)
    {
        processor->prepareToPlay (44100.0, 64);
        juce::MidiBuffer midi;

        // Length 0 shows that the latency is reset even when there is no sample to process.
        for (const int length : { 0, 64 })
        {
            juce::AudioBuffer<float> floats (2, length);
            juce::AudioBuffer<double> doubles (2, length);
            floats.clear();
            doubles.clear();

            processor->setLatencySamples (64);
            processor->processBlock (floats, midi);
            EXPECT_EQ (processor->getLatencySamples(), 0) << "float block of " << length;
            processor->setLatencySamples (64);
            processor->processBlock (doubles, midi);
            EXPECT_EQ (processor->getLatencySamples(), 0) << "double block of " << length;
        }
    }

    TEST_F (Processor, ProcessesWithoutAllocating)
    {
        if (! ScopedAllocationCounter::isAvailable())
            GTEST_SKIP() << "allocations are not counted in this build";

        processor->prepareToPlay (48000.0, 256);
        // 1000 samples against the 256 prepared, so the longer blocks must do without allocating
        // too.
        juce::AudioBuffer<float> floats (2, 1000);
        juce::AudioBuffer<double> doubles (2, 1000);
        floats.clear();
        doubles.clear();
        juce::MidiBuffer midi;

        // Created last, so that the allocations made by preparing and by the buffers do not spoil
        // the expected 0.
        const ScopedAllocationCounter counter;
        for (int block = 0; block < 16; ++block)
        {
            processor->processBlock (floats, midi);
            processor->processBlock (doubles, midi);
        }
        EXPECT_EQ (counter.getCount(), 0u);
    }
} // namespace

namespace
{
    using varo::test::ScopedAllocationFailure;

    /** The processor with the settings that make every stage audible, so that a processed block
        differs from its input. */
    class FailingPrepare : public Processor
    {
    protected:
        void makeAudibleProcessor()
        {
            // The new processor replaces the old one before the settings are made, because set
            // writes to whichever one the fixture holds.
            processor = std::make_unique<VaroAudioProcessor>();
            set ("EQUALISER_TILT", 12.0f);
            set ("HIGH_PASS_BYPASS", 0.0f);
            set ("HIGH_PASS_FREQUENCY", 300.0f);
            set ("OUTPUT", -6.0f);
        }

        /** Processes a sine and tells whether the block came out bit for bit as it went in. */
        bool passesThrough (int channels)
        {
            juce::AudioBuffer<float> buffer (channels, 256);
            for (int ch = 0; ch < channels; ++ch)
                for (int n = 0; n < 256; ++n)
                    buffer.setSample (ch, n, 0.5f * std::sin (0.05f * static_cast<float> (n + ch)));
            // A copy of the samples, needed because processBlock overwrites the buffer.
            const juce::AudioBuffer<float> input (buffer);

            juce::MidiBuffer midi;
            processor->processBlock (buffer, midi);

            for (int ch = 0; ch < channels; ++ch)
                if (std::memcmp (buffer.getReadPointer (ch), input.getReadPointer (ch), 256 * sizeof (float)) != 0)
                    return false;
            return true;
        }

        void useLayout (const juce::AudioChannelSet& set) const { ASSERT_TRUE (processor->setBusesLayout ({ { set }, { set } })); }
    };

    // Preparing for more channels than before allocates inside the chain's suspension; each allocation
    // fails once in turn, as it may when a host runs out of memory.
    TEST_F (FailingPrepare, AnAllocationFailureLeavesBlocksPassingThroughAndProcessingResumed)
    {
        if (! ScopedAllocationFailure::isAvailable())
            GTEST_SKIP() << "allocations cannot be made to fail in this build";

        // Counts the rounds in which an allocation did fail. If prepare made 3 allocations, rounds
        // 0, 1 and 2 would fail, round 3 would complete and end the loop, and this would stand at
        // 3.
        std::size_t failures = 0;
        for (std::size_t allocation = 0;; ++allocation)
        {
            SCOPED_TRACE ("allocation " + std::to_string (allocation));
            // Each round starts from a new processor prepared for mono. Reusing one already
            // prepared for stereo could leave nothing to allocate, and the later allocations would
            // go untested.
            makeAudibleProcessor();
            useLayout (juce::AudioChannelSet::mono());
            processor->prepareToPlay (44100.0, 256);
            // Shows that the settings change a block when the chain runs; otherwise a block
            // passing through later would prove nothing.
            ASSERT_FALSE (passesThrough (1));

            useLayout (juce::AudioChannelSet::stereo());
            bool failed = false;
            {
                // The scope keeps the failure to this one call. The checks come after it because
                // they allocate as well, and the result is read before the object goes.
                const ScopedAllocationFailure failure (allocation);
                processor->prepareToPlay (48000.0, 512);
                failed = failure.hasFailed();
            }

            // Has to hold whether or not the prepare failed: a processor left suspended would stay
            // silent in the host.
            EXPECT_FALSE (processor->isSuspended());
            if (! failed)
            {
                EXPECT_TRUE (processor->isChainPrepared());
                EXPECT_FALSE (passesThrough (2));
                break;
            }

            ++failures;
            // After a failed prepare the chain counts as not prepared, and blocks come out bit for
            // bit as they went in instead of running through a half-prepared chain.
            EXPECT_FALSE (processor->isChainPrepared());
            EXPECT_TRUE (passesThrough (2));

            processor->prepareToPlay (48000.0, 512);
            EXPECT_TRUE (processor->isChainPrepared());
            EXPECT_FALSE (passesThrough (2)) << "a later prepare brings the chain back";
            // Ends the test if every round keeps failing, as the loop has no bound of its own.
            ASSERT_LT (allocation, 10000u);
        }
        // Reached with 0 only if the first round already completed, in which case no failure was
        // exercised and a pass would mislead.
        if (failures == 0)
            GTEST_SKIP() << "this prepare allocates nothing that could fail";
    }

    // A save that fails must not hand the host a block that looks like a state; a restore that fails
    // must leave the processor able to restore.
    TEST_F (Processor, StateCallsThatRunOutOfMemoryThrowNothingAndKeepTheHostsBlock)
    {
        if (! ScopedAllocationFailure::isAvailable())
            GTEST_SKIP() << "allocations cannot be made to fail in this build";

        const auto defaults = save();
        set ("OUTPUT", 4.0f);
        set ("EQUALISER_TILT", -2.0f);
        const auto saved = save();
        const auto values = allValues();
        // Four known bytes stand for what the host already had in its block, so any write by a
        // failed save shows.
        const juce::MemoryBlock hostsBlock ("host", 4);

        for (std::size_t allocation = 0;; ++allocation)
        {
            SCOPED_TRACE ("allocation " + std::to_string (allocation));
            // A new copy each round, made before the failure is armed so that the copy itself
            // cannot be the allocation that fails.
            auto block = hostsBlock;
            bool failed = false;
            {
                const ScopedAllocationFailure failure (allocation);
                EXPECT_NO_THROW (processor->getStateInformation (block));
                failed = failure.hasFailed();
            }
            if (! failed)
            {
                // The round without a failure must give the complete state, which shows that the
                // failed saves before it did no lasting harm.
                EXPECT_EQ (block, saved);
                break;
            }
            EXPECT_EQ (block, hostsBlock);
            ASSERT_LT (allocation, 10000u);
        }

        for (std::size_t allocation = 0;; ++allocation)
        {
            SCOPED_TRACE ("allocation " + std::to_string (allocation));
            // Back to the defaults first, so that each restore has real changes to make and does
            // not find the wanted values already there.
            restore (defaults);
            bool failed = false;
            {
                const ScopedAllocationFailure failure (allocation);
                EXPECT_NO_THROW (restore (saved));
                failed = failure.hasFailed();
            }

            // Repeats the restore with memory available. However far the failed one got, this one
            // must bring every value to the saved state.
            restore (saved);
            EXPECT_EQ (allValues(), values);
            if (! failed)
                break;
            ASSERT_LT (allocation, 10000u);
        }
    }
} // namespace
