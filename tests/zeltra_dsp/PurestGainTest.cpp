/*
 * Tests the gain stage against LiteralGain, a reference that recomputes the target on each sample,
 * and against values worked out by hand. Both take the same requests and samples, and their
 * output, chase speed and dither state are compared exactly, so a change to the order of the
 * arithmetic can already fail here. Double samples are smoothed only, while float samples also
 * receive dither. The remaining cases cover the start, a single change, bursts, bypass and
 * non-finite requests.
 */
#include "DspTestSupport.h"

#include <zeltra_dsp/zeltra_dsp.h>

namespace
{
    using zeltra::dsp::PurestGain;

    /** The gain steps written out as plainly as possible, with the power of ten on every sample. */
    struct LiteralGain
    {
        // The values of -90 mark a state that has not started. They make the first sample place
        // gain and slowFactor directly on their targets, and make lastGainDb differ from the
        // request, so the first sample also counts as a change.
        double gainDb = 0.0, slowTarget = 1.0, gain = -90.0, lastGainDb = -90.0, slowFactor = -90.0, chaseSpeed = 350.0;
        bool bypassed = false;
        std::uint32_t ditherState = PurestGain::defaultDitherSeed;

        void process (double& x)
        {
            if (bypassed)
                return;

            // The request is compared here and not where it is set, so several requests between
            // two samples count as one change, and one made during bypass is noticed on the first
            // sample after it.
            if (lastGainDb != gainDb)
            {
                chaseSpeed = chaseSpeed * 2.0;
                lastGainDb = gainDb;
            }

            // Capped before the decay below, so the stored speed peaks at 2500 * 0.9999 - 0.01 =
            // 2499.74.
            if (chaseSpeed > 2500.0)
                chaseSpeed = 2500.0;

            if (gain < -60.0)
                gain = std::pow (10.0, gainDb * 0.05);

            if (slowFactor < 0.0)
                slowFactor = slowTarget;

            const auto target = std::pow (10.0, lastGainDb * 0.05);
            auto speed = chaseSpeed * 0.9999 - 0.01;

            if (speed < 350.0)
                speed = 350.0;

            // Moves the gain by 1 / (speed + 1) of the remaining distance, so a higher speed value
            // means a slower chase. With gain equal to target the result stays there.
            gain = (target + speed * gain) / (speed + 1.0);
            slowFactor = (slowTarget + slowFactor * 4000.0) / 4001.0;
            chaseSpeed = speed;
            x = x * gain * slowFactor;
        }

        void process (float& x)
        {
            double v = x;
            // Bypass returns from the double version only, so the dither below still runs and a
            // bypassed float sample is not bit-identical to its input.
            process (v);
            int e = 0;
            // The exponent is taken after rounding to float, so the dither scales with the value
            // that would be written. Zero gives e = 0, which leaves dither on silence.
            std::frexp (static_cast<float> (v), &e);
            // A xorshift step: a non-zero state never becomes zero, whereas zero would stay zero.
            // The state moves once per float sample, so both sides must process the same number of
            // samples to stay in step.
            ditherState ^= ditherState << 13;
            ditherState ^= ditherState >> 17;
            ditherState ^= ditherState << 5;
            x = static_cast<float> (v + std::ldexp (1.0, e + 62) * (static_cast<double> (ditherState) - 2147483647.0) * 5.5e-36);
        }
    };

    /** Requests with bursts, pauses and a return to a former value. */
    const std::vector<std::pair<int, double>>& changeSchedule()
    {
        // Sample positions must rise strictly, because the loop using this list waits for the next
        // entry alone and a skipped one would block the rest. The burst at 100 reaches the speed
        // cap by its second request, 30010 interrupts a chase, and 60000 repeats the present
        // value, which must not double the speed.
        static const std::vector<std::pair<int, double>> schedule {
            { 0, 0.0 },
            { 100, 6.0 },
            { 101, 5.0 },
            { 102, 4.0 },
            { 103, 3.0 },
            { 5000, -15.0 },
            { 30000, 15.0 },
            { 30010, 0.0 },
            { 60000, 0.0 }
        };
        return schedule;
    }

    TEST (PurestGain, SmoothingIsBitIdenticalToTheStepsWithoutACache)
    {
        PurestGain gain;
        LiteralGain literal;
        const auto input = varo::test::noise (80000, 21);
        size_t next = 0;

        for (int n = 0; n < 80000; ++n)
        {
            if (next < changeSchedule().size() && changeSchedule()[next].first == n)
            {
                gain.setGain (changeSchedule()[next].second);
                literal.gainDb = changeSchedule()[next].second;
                ++next;
            }

            auto a = input[(size_t) n], b = input[(size_t) n];
            gain.process (a);
            literal.process (b);
            ASSERT_EQ (a, b) << "sample " << n;
            // Comparing the speed as well finds a divergence in the state before it becomes large
            // enough to alter the audio.
            ASSERT_EQ (gain.getChaseSpeed(), literal.chaseSpeed) << "sample " << n;
        }
    }

    TEST (PurestGain, DitherIsBitExactFromAFixedState)
    {
        PurestGain gain;
        LiteralGain literal;
        gain.setDitherState (0x12345678u);
        literal.ditherState = 0x12345678u;
        gain.setGain (-3.0);
        literal.gainDb = -3.0;

        auto input = varo::test::noise (20000, 4);
        input[100] = 0.0;
        input[101] = 1.0e-40; // subnormal in float
        // Close to the largest float, about 3.4e38, but still finite after the cut of 3 dB.
        input[102] = 3.0e38;

        // Every width of subnormal mantissa, either sign, and the largest subnormal.
        for (int bit = 0; bit < 23; ++bit)
        {
            // A subnormal's exponent depends on its highest set bit, so each position is tried.
            // The pairs fill indices 200 to 245, clear of the special values from 300 on.
            input[200 + 2 * static_cast<size_t> (bit)] = static_cast<double> (std::bit_cast<float> (1u << bit));
            input[201 + 2 * static_cast<size_t> (bit)] = -static_cast<double> (std::bit_cast<float> ((1u << bit) | 1u));
        }

        input[300] = static_cast<double> (std::bit_cast<float> (0x007fffffu));
        input[301] = -0.0;
        input[302] = std::numeric_limits<double>::infinity();

        for (size_t n = 0; n < input.size(); ++n)
        {
            auto a = static_cast<float> (input[n]), b = static_cast<float> (input[n]);
            gain.process (a);
            literal.process (b);
            // Compares bit patterns, since == would accept zeros of opposite sign as equal.
            ASSERT_EQ (std::bit_cast<std::uint32_t> (a), std::bit_cast<std::uint32_t> (b)) << "sample " << n;
        }

        EXPECT_EQ (gain.getDitherState(), literal.ditherState);
    }

    TEST (PurestGain, ZeroDecibelsPassesDoublesUnchanged)
    {
        PurestGain gain;

        for (auto x : varo::test::noise (20000))
        {
            auto y = x;
            gain.process (y);
            ASSERT_EQ (y, x);
        }

        EXPECT_EQ (gain.getSmoothedGain(), 1.0);
        EXPECT_EQ (gain.getSlowFactor(), 1.0);
    }

    TEST (PurestGain, SilenceLeavesOnlyTheDither)
    {
        PurestGain gain;
        float largest = 0.0f;

        for (int n = 0; n < 100000; ++n)
        {
            auto x = 0.0f;
            gain.process (x);
            largest = std::max (largest, std::abs (x));
        }

        // The largest dither term for e = 0 is 2^62 * 2^31 * 5.5e-36, about 5.447e-8.
        EXPECT_LE (largest, 5.447e-8f);
        EXPECT_GT (largest, 0.0f);
    }

    TEST (PurestGain, TheFirstSampleIsAlreadyAtTheRequest)
    {
        PurestGain gain;
        gain.setGain (6.0);
        auto x = 1.0;
        gain.process (x);
        EXPECT_EQ (x, std::pow (10.0, 6.0 * 0.05));
    }

    TEST (PurestGain, AChangeIsChasedSmoothly)
    {
        PurestGain gain;

        // Come to rest at 0 dB first: the chase speed back at 350.
        for (int n = 0; n < 20000; ++n)
        {
            auto x = 1.0;
            gain.process (x);
        }

        // The first sample raises the speed to 699.92, and the decay needs about 5750 samples to
        // return to the floor of 350, so 20000 are ample.
        ASSERT_EQ (gain.getChaseSpeed(), 350.0);

        gain.setGain (6.0);
        const auto target = std::pow (10.0, 0.3);
        auto x = 1.0;
        gain.process (x);

        // One change doubles 350 to 700, and the decay gives 700 * 0.9999 - 0.01 = 699.92. The
        // first step is therefore 1 / 700.92 of the way.
        EXPECT_NEAR (gain.getChaseSpeed(), 699.92, 1e-9);
        EXPECT_NEAR ((x - 1.0) / (target - 1.0), 1.0 / 700.92, 1e-12);

        auto previous = x;

        for (int n = 0; n < 20000; ++n)
        {
            x = 1.0;
            gain.process (x);
            // The chase must approach from one side, without falling back or overshooting the
            // target.
            ASSERT_GE (x, previous);
            ASSERT_LE (x, target);
            previous = x;
        }

        EXPECT_NEAR (x, target, 1e-9);
    }

    TEST (PurestGain, BurstsCapTheChaseSpeed)
    {
        PurestGain gain;

        for (int n = 0; n < 50; ++n)
        {
            gain.setGain ((n % 2) == 0 ? 3.0 : -3.0);
            auto x = 1.0;
            gain.process (x);
            ASSERT_LE (gain.getChaseSpeed(), 2500.0);
        }

        // From the third change on the cap applies, so the speed stays near 2499.74 while the
        // requests keep alternating.
        EXPECT_GT (gain.getChaseSpeed(), 2400.0);
    }

    TEST (PurestGain, TheSameRequestAgainChangesNothing)
    {
        PurestGain gain;
        gain.setGain (4.0);
        auto x = 1.0;
        gain.process (x);
        const auto speed = gain.getChaseSpeed();

        gain.setGain (4.0);
        gain.process (x);
        EXPECT_LT (gain.getChaseSpeed(), speed); // decaying, not doubled
    }

    TEST (PurestGain, BypassFreezesTheSmoothersButNotTheDither)
    {
        PurestGain gain;
        gain.setGain (-6.0);
        auto x = 1.0;
        gain.process (x);
        const auto held = gain.getSmoothedGain();

        gain.setBypassed (true);
        gain.setGain (6.0);

        for (int n = 0; n < 100; ++n)
        {
            auto d = 0.5;
            gain.process (d);
            ASSERT_EQ (d, 0.5);
        }

        const auto state = gain.getDitherState();
        auto f = 0.5f;
        gain.process (f);
        EXPECT_NE (gain.getDitherState(), state);
        // 0.5 has the exponent e = 0, so the dither is at most about 5.45e-8 and fits the
        // tolerance.
        EXPECT_NEAR (f, 0.5f, 1e-7f);
        EXPECT_EQ (gain.getSmoothedGain(), held);

        // Un-bypassed, the new request is chased from the gain held at the moment of bypass.
        gain.setBypassed (false);
        auto y = 1.0;
        gain.process (y);
        EXPECT_GT (y, held);
        // The held gain is about 0.501 and the target about 1.995. One step moves it by roughly a
        // thousandth, so an output of 1.0 or more would mean a jump.
        EXPECT_LT (y, 1.0);
    }

    TEST (PurestGain, NonFiniteRequestsAreIgnored)
    {
        PurestGain gain;
        gain.setGain (3.0);
        gain.setGain (std::nan (""));
        gain.setGain (std::numeric_limits<double>::infinity());
        EXPECT_EQ (gain.getGain(), 3.0);
    }
} // namespace
