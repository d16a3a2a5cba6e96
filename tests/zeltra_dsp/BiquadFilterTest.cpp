/*
 * Checks the biquad design function against stored coefficients and general filter properties,
 * then the two running filters built on it. The plain filter uses new coefficients as soon as they
 * are calculated. The ramped one does so only for its first calculation; after that, calc() sets
 * new targets and startRamp() begins the move towards them, so the order set, calc, startRamp
 * matters throughout. Most comparisons on running filters are exact, not within a tolerance, so a
 * change in the order of arithmetic can fail them.
 */
#include "DspTestSupport.h"

#include "BiquadFilter.h"

namespace
{
    using varo::test::Biquad;
    using varo::test::toBiquad;

    // One design request and its five expected coefficients, in the order b0, b1, b2, a1, a2,
    // scaled so that a0 is 1. For LowPass1k the b values add up to 0.0184157 and so does 1 + a1 +
    // a2, which gives a gain of 1 at zero frequency.
    struct GoldenCase
    {
        const char* name;
        int type;
        float frequency, q, gain, sampleRate;
        Biquad expected;
    };

    class BiquadGolden : public testing::TestWithParam<GoldenCase>
    {
    };

    TEST_P (BiquadGolden, CoefficientsFollowTheCookbook)
    {
        const auto& c = GetParam();
        const auto actual = toBiquad (BiquadFilter::design (c.type, c.frequency, c.q, c.gain, c.sampleRate));

        varo::test::expectCoefficientsNear (actual, c.expected, 1e-12);
    }

    // The closing lambda turns each case's name into the test's name, so names must be unique and
    // made of characters gtest accepts there.
    INSTANTIATE_TEST_SUITE_P (
        Shapes,
        BiquadGolden,
        testing::Values (
            GoldenCase { "HighShelfPlus6", BiquadFilter::highShelf, 1000.0f, 0.707f, 6.0f, 48000.0f, { 1.9323327626138789, -3.5640656045807804, 1.6534777352706078, -1.780840865634302, 0.802585758938008 } },
            GoldenCase { "LowShelfMinus6", BiquadFilter::lowShelf, 1000.0f, 0.707f, -6.0f, 48000.0f, { 0.9684605117417945, -1.7862641808259527, 0.8287019320045631, -1.780840865634302, 0.802585758938008 } },
            GoldenCase { "LowPass1k", BiquadFilter::lowPass, 1000.0f, 0.707f, 0.0f, 44100.0f, { 0.00460393503869413, 0.00920787007738826, 0.00460393503869413, -1.7990716205819015, 0.8174873607366779 } }),
        [] (const auto& info) { return std::string (info.param.name); });

    // Before any calculation both filters must return the input bit for bit, hence the exact
    // comparison.
    TEST (BiquadFilter, AFreshFilterPassesTheSignalUnchanged)
    {
        BiquadFilter plain;
        BiquadFilterRT ramped;

        for (auto x : varo::test::noise (3000))
        {
            auto a = x, b = x;
            plain.process (a);
            ramped.process (b);
            ASSERT_EQ (a, x);
            ASSERT_EQ (b, x);
        }
    }

    // No rate is set, yet the numbers are those of the LowPass1k case, so the filter starts out at
    // 44100 Hz. The first output is b0. The second is b1 - a1 x b0 = 0.0092079 + 1.7990716 x
    // 0.0046039 = 0.0174907.
    TEST (BiquadFilter, LowPassImpulseResponseTakesEffectAtOnce)
    {
        BiquadFilter filter;
        filter.set (BiquadFilter::lowPass, 1000.0f, 0.707f, 0.0f);
        filter.calc();

        const double expected[] { 0.00460393503869413, 0.01749067894850551, 0.0323072604558745, 0.04382466645380538, 0.05243293661580365 };

        for (int n = 0; n < 5; ++n)
        {
            auto x = n == 0 ? 1.0 : 0.0;
            filter.process (x);
            varo::test::expectRelativelyNear (x, expected[n], 1e-12);
        }
    }

    // The limit has to hold on both ways in, setGain() and set(): 35 dB becomes 20 and -35 becomes
    // -20.
    TEST (BiquadFilter, GainIsLimitedToTwentyDecibels)
    {
        BiquadFilter filter;
        filter.setGain (30.0f);
        EXPECT_EQ (filter.getGain(), 20.0f);
        filter.setGain (-30.0f);
        EXPECT_EQ (filter.getGain(), -20.0f);
        filter.set (BiquadFilter::peak, 1000.0f, 1.0f, 35.0f);
        EXPECT_EQ (filter.getGain(), 20.0f);
        filter.set (BiquadFilter::peak, 1000.0f, 1.0f, -35.0f);
        EXPECT_EQ (filter.getGain(), -20.0f);
        EXPECT_EQ (BiquadFilter().getGain(), 0.0f);
    }

    // A type outside the known shapes, negative ones included, yields the default coefficients,
    // which leave the signal as it is.
    TEST (BiquadFilter, UnknownShapesAndZeroGainShapesPassThrough)
    {
        for (int type : { 7, 8, 100, -1 })
            EXPECT_EQ (BiquadFilter::design (type, 1000.0f, 0.707f, 6.0f, 48000.0f), BiquadFilter::Coefficients {}) << type;

        // A peak or shelf at 0 dB may still have poles and zeros, but they must cancel. The
        // magnitude is therefore checked at several frequencies from 0 to pi, not the coefficients
        // themselves.
        for (int type : { BiquadFilter::peak, BiquadFilter::lowShelf, BiquadFilter::highShelf })
        {
            const auto c = toBiquad (BiquadFilter::design (type, 1000.0f, 0.707f, 0.0f, 48000.0f));

            for (double w : { 0.0, 0.01, 0.131, 1.0, 3.0, varo::test::pi })
                EXPECT_NEAR (std::abs (c.at (w)), 1.0, 1e-12) << type << " at " << w;
        }
    }

    // In these designs the magnitude at the corner frequency equals Q, so a Q of 0.707 gives 20 x
    // log10 (0.707) = -3.0116 dB.
    TEST (BiquadFilter, HighAndLowPassGainAtTheCornerIsQ)
    {
        for (double fs : { 44100.0, 48000.0, 96000.0 })
        {
            for (float f : { 100.0f, 1000.0f, 10000.0f })
            {
                for (int type : { BiquadFilter::lowPass, BiquadFilter::highPass })
                {
                    const auto c = toBiquad (BiquadFilter::design (type, f, 0.707f, 0.0f, static_cast<float> (fs)));
                    EXPECT_NEAR (varo::test::toDb (std::abs (c.at (varo::test::omega (f, fs)))), varo::test::toDb (0.707f), 1e-9);
                    // Low-pass has unity gain at 0 and a zero at pi; high-pass is the mirror
                    // image, so the two checks swap their frequencies by type.
                    EXPECT_NEAR (std::abs (c.at (type == BiquadFilter::lowPass ? 0.0 : varo::test::pi)), 1.0, 1e-9);
                    EXPECT_NEAR (std::abs (c.at (type == BiquadFilter::lowPass ? varo::test::pi : 0.0)), 0.0, 1e-9);
                }
            }
        }

        EXPECT_NEAR (varo::test::toDb (0.707f), -3.0116, 1e-4);
    }

    TEST (BiquadFilter, StereoSignalsKeepTheirOwnState)
    {
        BiquadFilter filter;
        filter.set (BiquadFilter::lowPass, 1000.0f, 0.707f, 0.0f);
        filter.calc();
        // Copied after calc() and before any sample, so it has the same coefficients and an empty
        // history.
        BiquadFilter alone = filter;

        // Each signal is filtered as if it were the only one: an impulse on the second one later.
        for (int n = 0; n < 100; ++n)
        {
            auto left = n == 0 ? 1.0 : 0.0, right = n == 50 ? 1.0 : 0.0, expected = left;
            filter.process (left, right);
            alone.process (expected);
            ASSERT_EQ (left, expected) << n;
            // Until its own impulse arrives at sample 50 the right signal must be exactly zero;
            // any leak from the ringing left signal would show here. From then on the output must
            // equal the last output stored in the second history.
            ASSERT_EQ (right, n < 50 ? 0.0 : filter.getHistory (1).y1) << n;
        }

        EXPECT_NE (filter.getHistory (1).y1, 0.0);
        EXPECT_NE (filter.getHistory (0).y1, filter.getHistory (1).y1);
    }

    // resetCoeffs() puts only the coefficients back to their defaults, and y1 still holds the last
    // output. reset() zeroes the history as well.
    TEST (BiquadFilter, ResetCoeffsKeepsTheHistoryAndResetClearsIt)
    {
        BiquadFilter filter;
        filter.set (BiquadFilter::lowPass, 1000.0f, 0.707f, 0.0f);
        filter.calc();
        auto x = 1.0;
        filter.process (x);

        filter.resetCoeffs();
        EXPECT_EQ (filter.getTargetCoefficients(), BiquadFilter::Coefficients {});
        EXPECT_EQ (filter.getHistory (0).y1, x);

        filter.reset();
        EXPECT_EQ (filter.getHistory (0).y1, 0.0);
        EXPECT_EQ (filter.getHistory (0).x1, 0.0);
    }

    //==============================================================================
    TEST (BiquadFilterRT, FirstCalculationAppliesAtOnceLaterOnesOnlyOnStartRamp)
    {
        // The first calculation has nothing to ramp from, so coefficients in use and targets agree
        // at once.
        BiquadFilterRT filter;
        filter.setRampTime (48000.0f, 10.0f);
        filter.set (BiquadFilter::highShelf, 1000.0f, 0.707f, 6.0f);
        filter.calc();
        EXPECT_EQ (filter.getCoefficientsInUse(), filter.getTargetCoefficients());
        filter.startRamp();

        const auto before = filter.getCoefficientsInUse();
        filter.setGain (-6.0f);
        filter.calc();

        // Without startRamp() even 100 processed samples must not move the coefficients in use,
        // although the targets have already changed.
        for (int n = 0; n < 100; ++n)
        {
            auto x = 0.5;
            filter.process (x);
        }

        EXPECT_EQ (filter.getCoefficientsInUse(), before);
        EXPECT_NE (filter.getTargetCoefficients(), before);

        filter.startRamp();
        auto x = 0.5;
        filter.process (x);
        EXPECT_NE (filter.getCoefficientsInUse(), before) << "startRamp did not start the ramp";
    }

    /** Runs a ramp and checks every step against start + step x n, the recursion against an
        independent direct form I, and the landing exactly on the targets. */
    void expectExactRamp (BiquadFilterRT& filter, const BiquadFilter::Coefficients& start)
    {
        // The caller must have called startRamp() already, and start must be the coefficients in
        // use at that moment, since step, target and length are read from the ramp as it stands.
        const auto step = filter.getRampStep();
        const auto target = filter.getTargetCoefficients();
        const auto length = filter.getRampLength();
        // A copy of the filter's own history, so the reference recursion below continues from the
        // same state and can be compared exactly.
        auto history = filter.getHistory (0);
        const auto input = varo::test::noise (length + 10, 7);

        // Ten samples beyond the ramp show that the coefficients stay on the targets once they are
        // reached.
        for (int n = 1; n <= length + 10; ++n)
        {
            auto x = input[(size_t) n - 1];
            filter.process (x);

            BiquadFilter::Coefficients expected = target;

            // Each step is start + step x n, not a running sum, so rounding errors don't pile up.
            // At n == length the targets themselves are expected, because start + step x length
            // could miss them by a rounding error.
            if (n < length)
                expected = { start.b0 + step.b0 * n, start.b1 + step.b1 * n, start.b2 + step.b2 * n, start.a1 + step.a1 * n, start.a2 + step.a2 * n };

            ASSERT_EQ (filter.getCoefficientsInUse(), expected) << "sample " << n;

            const auto& c = expected;
            const auto in = input[(size_t) n - 1];
            // The coefficients of step n already apply to sample n, so the filter has to advance
            // its ramp before it filters. The order of the terms matters too, as the result is
            // compared bit for bit.
            const auto y = c.b0 * in + c.b1 * history.x1 + c.b2 * history.x2 - c.a1 * history.y1 - c.a2 * history.y2;
            // The fields run y1, y2, x1, x2. The right-hand side is built in full from the old
            // history before it is assigned.
            history = { y, history.y1, in, history.x1 };
            ASSERT_EQ (x, y) << "sample " << n;
        }

        EXPECT_FALSE (filter.isRamping());
    }

    // 10 ms at 44100 Hz makes a ramp of 441 samples. The first calc() applies at once, so only the
    // second one, with new gain and frequency, gives a ramp with a distance to cover.
    TEST (BiquadFilterRT, RampTakesExactlyItsLengthAndLandsOnTheTargets)
    {
        BiquadFilterRT filter;
        filter.setRampTime (44100.0f, 10.0f);
        filter.set (BiquadFilter::lowShelf, 500.0f, 0.9f, 12.0f);
        filter.calc();
        filter.startRamp();

        const auto start = filter.getCoefficientsInUse();
        filter.setGain (-12.0f);
        filter.setFrequency (3000.0f);
        filter.calc();
        filter.startRamp();

        expectExactRamp (filter, start);
    }

    // The ramp is 480 samples long and is interrupted after 200. The new one must start from the
    // coefficients reached there and take the full 480 samples, not the 280 that were left.
    TEST (BiquadFilterRT, RecalculationMidRampStartsAFullRampFromWhereItStands)
    {
        BiquadFilterRT filter;
        filter.setRampTime (48000.0f, 10.0f);
        filter.set (BiquadFilter::highShelf, 1000.0f, 0.707f, 10.0f);
        filter.calc();
        filter.startRamp();
        filter.setGain (-10.0f);
        filter.calc();
        filter.startRamp();

        for (int n = 0; n < 200; ++n)
        {
            auto x = 0.25;
            filter.process (x);
        }

        const auto midway = filter.getCoefficientsInUse();
        filter.setGain (4.0f);
        filter.calc();
        EXPECT_EQ (filter.getCoefficientsInUse(), midway); // the running ramp ends where it stands
        filter.startRamp();
        EXPECT_EQ (filter.getRampCounter(), 0);

        expectExactRamp (filter, midway);
    }

    TEST (BiquadFilterRT, ResetReturnsToTheFreshState)
    {
        BiquadFilterRT filter;
        filter.set (BiquadFilter::peak, 2000.0f, 2.0f, 9.0f);
        filter.calc();
        auto x = 1.0;
        filter.process (x);

        filter.reset();
        EXPECT_TRUE (filter.isFresh());
        EXPECT_EQ (filter.getCoefficientsInUse(), BiquadFilter::Coefficients {});
        EXPECT_EQ (filter.getHistory (0).y1, 0.0);

        // Being fresh again, the filter applies this calculation at once, with no startRamp().
        filter.calc();
        EXPECT_EQ (filter.getCoefficientsInUse(), filter.getTargetCoefficients());
    }

    struct RampTimeCase
    {
        float sampleRate, milliseconds;
        int length;
    };

    class RampTime : public testing::TestWithParam<RampTimeCase>
    {
    };

    // The length is rate x milliseconds / 1000, rounded: 22050 Hz and 10 ms give 220.5, hence 221.
    // Zero, negative and NaN times all end at 1, so a ramp never has a length of zero.
    TEST_P (RampTime, LengthIsRoundedAndAtLeastOne)
    {
        BiquadFilterRT filter;
        filter.setRampTime (GetParam().sampleRate, GetParam().milliseconds);
        EXPECT_EQ (filter.getRampLength(), GetParam().length);
    }

    INSTANTIATE_TEST_SUITE_P (Lengths,
                              RampTime,
                              testing::Values (RampTimeCase { 44100.0f, 10.0f, 441 },
                                               RampTimeCase { 22050.0f, 10.0f, 221 },
                                               RampTimeCase { 48000.0f, 10.0f, 480 },
                                               RampTimeCase { 8000.0f, 10.0f, 80 },
                                               RampTimeCase { 96000.0f, 10.0f, 960 },
                                               RampTimeCase { 192000.0f, 10.0f, 1920 },
                                               RampTimeCase { 48000.0f, 0.0f, 1 },
                                               RampTimeCase { 48000.0f, -5.0f, 1 },
                                               RampTimeCase { 48000.0f, std::nanf (""), 1 }));

    // 2205 samples are 50 ms at 44100 Hz.
    TEST (BiquadFilterRT, DefaultRampLength)
    {
        EXPECT_EQ (BiquadFilterRT().getRampLength(), 2205);
    }

    //==============================================================================
    TEST (BiquadFilter, EveryShapeIsStableAndFiniteAtEveryRateAndSetting)
    {
        // Walks every combination of rate, shape, frequency, Q and gain, including requests that
        // make no sense on their own: negative or zero frequency and Q, and frequencies at or
        // beyond half the rate. The design must still return finite coefficients with stable
        // poles.
        for (auto fs : varo::test::allSampleRates())
        {
            const auto rate = static_cast<float> (fs);

            for (int type = BiquadFilter::lowPass; type <= BiquadFilter::highShelf; ++type)
            {
                for (float f : { -100.0f, 0.0f, 5.0f, 1000.0f, 10000.0f, 16000.0f, 20000.0f, rate * 0.5f, rate, 1.0e7f })
                {
                    for (float q : { -1.0f, 0.0f, 0.3535f, 0.707f, 1.0605f, 40.0f })
                    {
                        for (float gain : { -20.0f, 0.0f, 20.0f })
                        {
                            const auto c = toBiquad (BiquadFilter::design (type, f, q, gain, rate));
                            ASSERT_TRUE (c.isFinite() && c.isStable()) << "type " << type << " f " << f << " q " << q << " gain " << gain << " fs " << fs;
                        }
                    }
                }
            }
        }
    }

    // At 16000 Hz, requests for 8000, 10000 and 1000000 Hz must give the same design, while 0.48 x
    // 16000 = 7680 Hz must differ. The limit thus lies above 7680 and no higher than 8000.
    TEST (BiquadFilter, OnlyFrequenciesAboveTheLimitAreHeldThere)
    {
        const auto design = [] (float f) { return BiquadFilter::design (BiquadFilter::highShelf, f, 0.707f, 15.0f, 16000.0f); };
        EXPECT_EQ (design (10000.0f), design (8000.0f));
        EXPECT_EQ (design (10000.0f), design (1.0e6f));
        EXPECT_NE (design (0.48f * 16000.0f), design (8000.0f));
    }
} // namespace
