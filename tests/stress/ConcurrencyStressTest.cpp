/*
 * Drives one VaroAudioProcessor from several threads at once and then checks what came out. The
 * first test prepares serialised states, lets an audio, an automation and a host thread loop until
 * a shared atomic flag stops them, and joins them before comparing the processing chain with the
 * parameters. The second changes just the tilt parameters from a worker while the test's own
 * thread renders a sine and tracks its largest sample-to-sample jump. Shared counters are atomic,
 * and the threads capture locals by reference, so each thread must be joined before those locals
 * go.
 */
#include "TemporaryHome.h"

#include <PluginProcessor.h>

#include <atomic>
#include <thread>

namespace
{
    using varo::test::TemporaryHome;

    // The id must exist: jassert disappears in release builds, and an unknown id would then
    // dereference null.
    juce::RangedAudioParameter& parameter (VaroAudioProcessor& processor, const juce::String& id)
    {
        auto* found = processor.getModel().getParameter (id);
        jassert (found != nullptr);
        return *found;
    }

    // Converts the normalised 0..1 value to the parameter's own units, the form in which the
    // stages report their settings below.
    float valueOf (VaroAudioProcessor& processor, const juce::String& id)
    {
        auto& p = parameter (processor, id);
        return p.convertFrom0to1 (p.getValue());
    }

    // Parameter threads (automation, state restores, prepares) run against one audio thread that
    // processes as JUCE's wrappers do: under the callback lock, and not while suspended. Built with
    // -DVARO_SANITIZER=thread this shows any data race in the hand-over.
    TEST_F (TemporaryHome, ParameterStateAndPrepareThreadsRaceTheAudioThreadSafely)
    {
        VaroAudioProcessor processor;
        constexpr double rate = 48000.0;
        constexpr int blockSize = 32;
        processor.prepareToPlay (rate, blockSize);

        juce::StringArray ids;
        for (auto* p : processor.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
                ids.add (ranged->getParameterID());
        // A fatal check, because the loops below pick from this list: a parameter missing here
        // would be neither randomised nor automated.
        ASSERT_EQ (ids.size(), 9);
        ASSERT_TRUE (ids.contains ("BYPASS"));

        // Valid states to restore, each with other settings.
        std::vector<juce::MemoryBlock> states;
        // The fixed seed gives the same settings on each run. Each thread below owns a separate
        // Random, since a shared one would itself be a data race.
        juce::Random random (7);
        for (int i = 0; i < 6; ++i)
        {
            for (auto& id : ids)
                parameter (processor, id).setValueNotifyingHost (random.nextFloat());
            // The vector is filled before the host thread starts and is not changed afterwards, so
            // that thread can read it without a lock.
            states.emplace_back();
            processor.getStateInformation (states.back());
        }

        std::atomic<bool> stop { false };
        std::atomic<int> blocks { 0 }, nonFinite { 0 };

        std::thread audio ([&] {
            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::MidiBuffer midi;
            juce::Random noise (1);
            double phase = 0.0;

            while (! stop.load())
            {
                // Phase runs on across blocks, so the sine has no seam at a block boundary. A step
                // of 0.05 radians at 48 kHz is about 382 Hz.
                for (int n = 0; n < blockSize; ++n, phase += 0.05)
                    for (int ch = 0; ch < 2; ++ch)
                        buffer.setSample (ch, n, 0.3f * static_cast<float> (std::sin (phase)) + 0.01f * noise.nextFloat());

                // The VST3 wrapper applies automation on the audio thread, before taking the lock.
                if (blocks.load() % 16 == 0)
                    parameter (processor, "EQUALISER_Q").setValueNotifyingHost (noise.nextFloat());

                {
                    // The suspension test belongs inside the lock, otherwise the processor could
                    // be suspended between the test and processBlock. When it is suspended, the
                    // buffer keeps its finite input and the check below still passes.
                    const juce::ScopedLock lock (processor.getCallbackLock());
                    if (! processor.isSuspended())
                        processor.processBlock (buffer, midi);
                }

                for (int ch = 0; ch < 2; ++ch)
                    for (int n = 0; n < blockSize; ++n)
                        if (! std::isfinite (buffer.getSample (ch, n)))
                            nonFinite.fetch_add (1);

                // Counts passes of the loop, including those where processing was suspended.
                blocks.fetch_add (1);
            }
        });

        std::thread automation ([&] {
            juce::Random values (2);
            while (! stop.load())
            {
                auto& p = parameter (processor, ids[values.nextInt (ids.size())]);
                p.beginChangeGesture();
                p.setValueNotifyingHost (values.nextFloat());
                p.endChangeGesture();
                std::this_thread::yield();
            }
        });

        std::thread host ([&] {
            juce::Random choice (3);
            for (int round = 0; ! stop.load(); ++round)
            {
                const auto& state = states[static_cast<std::size_t> (choice.nextInt (static_cast<int> (states.size())))];
                // Restore, save and prepare follow one another on this thread, so they overlap
                // with audio and automation but not with each other.
                processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));

                juce::MemoryBlock saved;
                processor.getStateInformation (saved);

                // Alternates the sample rate: round 0 prepares at 44100, round 20 at 48000, round
                // 40 at 44100 again. The block size stays the same, so the audio thread's buffer
                // still fits.
                if (round % 20 == 0)
                    processor.prepareToPlay (round % 40 == 0 ? 44100.0 : rate, blockSize);

                std::this_thread::sleep_for (std::chrono::milliseconds (2));
            }
        });

        // The message thread meanwhile runs the store's flush timer and its tree handlers.
        const auto end = juce::Time::getMillisecondCounter() + 2000;
        while (juce::Time::getMillisecondCounter() < end)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

        // The flag must be set before the joins, or they would wait forever. The joins must
        // precede the checks below, which read the chain without a lock.
        stop.store (true);
        audio.join();
        automation.join();
        host.join();

        // Guards against an empty pass: if the audio thread hardly ran, zero non-finite samples
        // would prove nothing.
        EXPECT_GT (blocks.load(), 100);
        EXPECT_EQ (nonFinite.load(), 0);

        // No change may be lost: after one more block every stage holds what the parameters say.
        juce::AudioBuffer<float> buffer (2, blockSize);
        // Silence is enough, as this block serves to make the chain take up pending parameter
        // values, not to produce output worth checking.
        buffer.clear();
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);

        const auto& chain = processor.getProcessorChain();
        for (std::size_t ch = 0; ch < 2; ++ch)
        {
            EXPECT_EQ (chain.getTilt()[ch].getTilt(), valueOf (processor, "EQUALISER_TILT"));
            EXPECT_EQ (chain.getTilt()[ch].getFrequency(), valueOf (processor, "EQUALISER_FREQUENCY"));
            EXPECT_EQ (chain.getTilt()[ch].getQ(), valueOf (processor, "EQUALISER_Q"));
            EXPECT_EQ (chain.getHighPass()[ch].getFrequency(), valueOf (processor, "HIGH_PASS_FREQUENCY"));
            EXPECT_EQ (chain.getLowPass()[ch].getFrequency(), valueOf (processor, "LOW_PASS_FREQUENCY"));
            // Widening float to double loses nothing, so exact comparison is still fair.
            EXPECT_EQ (chain.getGain()[ch].getGain(), static_cast<double> (valueOf (processor, "OUTPUT")));
        }
        // Switches are read as floats, with anything above 0.5 counting as on.
        EXPECT_EQ (chain.getDryWetMixer().isBypassed(), valueOf (processor, "BYPASS") > 0.5f);
        EXPECT_EQ (chain.isHighPassSwitchedOff(), valueOf (processor, "HIGH_PASS_BYPASS") > 0.5f);
        EXPECT_EQ (chain.isLowPassSwitchedOff(), valueOf (processor, "LOW_PASS_BYPASS") > 0.5f);
    }
} // namespace

namespace
{
    // Torn coefficient sets (one shelf or one channel ahead of the other, half-written values) show as
    // jumps or a blow-up; whole hand-overs through the shelves' ramps keep a quiet sine smooth.
    TEST_F (TemporaryHome, TiltChangesFromAnotherThreadKeepAQuietSineSmooth)
    {
        VaroAudioProcessor processor;
        constexpr double rate = 48000.0;
        constexpr int blockSize = 32;
        processor.prepareToPlay (rate, blockSize);

        std::atomic<bool> stop { false };
        std::atomic<int> changes { 0 };
        std::thread automation ([&] {
            juce::Random values (5);
            while (! stop.load())
            {
                // The three values are set one by one, so a block may begin between them and meet
                // a new tilt with the old frequency and Q. One pass counts as one change.
                for (const auto* id : { "EQUALISER_TILT", "EQUALISER_FREQUENCY", "EQUALISER_Q" })
                    processor.getModel().getParameter (id)->setValueNotifyingHost (values.nextFloat());
                changes.fetch_add (1);
                std::this_thread::sleep_for (std::chrono::microseconds (100));
            }
        });

        // Goes through the double-precision processBlock, whereas the first test uses the float
        // one.
        juce::AudioBuffer<double> buffer (2, blockSize);
        juce::MidiBuffer midi;
        // A 100 Hz sine advances about 0.0131 radians per sample, so at amplitude 0.05 the input
        // itself moves by at most about 0.00065 per sample, far below the limit checked at the
        // end.
        const auto step = juce::MathConstants<double>::twoPi * 100.0 / rate;
        double phase = 0.0, previous[2] = { 0.0, 0.0 }, largestJump = 0.0;
        bool finite = true;

        const auto end = juce::Time::getMillisecondCounter() + 500;
        for (int block = 0; juce::Time::getMillisecondCounter() < end; ++block)
        {
            for (int n = 0; n < blockSize; ++n, phase += step)
                for (int ch = 0; ch < 2; ++ch)
                    buffer.setSample (ch, n, 0.05 * std::sin (phase));

            {
                const juce::ScopedLock lock (processor.getCallbackLock());
                processor.processBlock (buffer, midi);
            }

            for (int ch = 0; ch < 2; ++ch)
            {
                for (int n = 0; n < blockSize; ++n)
                {
                    const auto y = buffer.getSample (ch, n);
                    // Needs its own flag because std::max keeps its first argument when the second
                    // is NaN, so a NaN would leave largestJump unchanged.
                    finite = finite && std::isfinite (y);
                    // The very first sample has no predecessor. Later blocks compare their first
                    // sample with the last of the block before, so jumps at block boundaries count
                    // too.
                    if (block > 0 || n > 0)
                        largestJump = std::max (largestJump, std::abs (y - previous[ch]));
                    previous[ch] = y;
                }
            }
        }

        stop.store (true);
        automation.join();

        // With a pause of at least 0.1 ms per pass, 500 ms allows at most about 5000 changes; the
        // low bound leaves room for slow machines.
        EXPECT_GT (changes.load(), 50);
        EXPECT_TRUE (finite);
        // Random full-range changes every 0.1 ms move the output by up to about 0.04 per sample through the
        // ramps; a torn or unstable set moves it far more.
        EXPECT_LT (largestJump, 0.2);
    }
} // namespace
