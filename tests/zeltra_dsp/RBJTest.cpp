/*
 * Checks the RBJ filter from its calculated coefficients to the samples it puts out. Small helpers
 * build a filter and copy its coefficients into a Biquad, whose response and stability are then
 * evaluated apart from the running filter. Other tests process audio in place and compare filters
 * that share coefficients, state or both, which shows what each setter touches. The last tests
 * cover extreme frequencies, fast modulation and low sample rates.
 */
#include "DspTestSupport.h"

#include <zeltra_dsp/zeltra_dsp.h>

namespace
{
    using varo::test::Biquad;
    using varo::test::toDb;
    using zeltra::dsp::Filter::Pole;
    using zeltra::dsp::Filter::RBJ;
    using zeltra::dsp::Filter::Type;

    // The rate call recalculates unconditionally, while setFrequency skips a value that is already
    // set. Making both calls gives valid coefficients even if the wanted frequency equals the one
    // the filter starts with.
    RBJ makeFilter (Type type, Pole pole, float frequency, double sampleRate)
    {
        RBJ filter (type, pole);
        filter.setSampleRate (sampleRate);
        filter.setFrequency (frequency);
        return filter;
    }

    // The order is b0, b1, b2, a1, a2. There is no a0, because the coefficients are already
    // divided by it.
    Biquad coefficientsOf (const RBJ& filter)
    {
        const auto& s = filter.getSettings();
        return { s.b0, s.b1, s.b2, s.a1, s.a2 };
    }

    // The name becomes part of the test's name, so it may hold only letters, digits and
    // underscores.
    struct GoldenCase
    {
        const char* name;
        Type type;
        float frequency;
        Biquad expected;
    };

    class RBJGolden : public testing::TestWithParam<GoldenCase>
    {
    };

    TEST_P (RBJGolden, CoefficientsFollowTheCookbook)
    {
        const auto& c = GetParam();
        const auto actual = coefficientsOf (makeFilter (c.type, Pole::two, c.frequency, 48000.0));

        varo::test::expectCoefficientsNear (actual, c.expected, 1e-12);
    }

    // The values can be checked by their zeros. For the high-pass, b1 is -2 * 0.999537306777392 =
    // -1.999074613554784, so b0 + b1 + b2 is 0 and a constant input is removed. For the low-pass,
    // b1 is +2 * b0, which puts the zeros at half the sample rate.
    INSTANTIATE_TEST_SUITE_P (
        Product,
        RBJGolden,
        testing::Values (
            GoldenCase { "HighPass5Hz", Type::highPass, 5.0f, { 0.999537306777392, -1.999074613554784, 0.999537306777392, -1.999074399469747, 0.9990748276398213 } },
            GoldenCase { "LowPass20kHz", Type::lowPass, 20000.0f, { 0.6893061718489966, 1.3786123436979931, 0.6893061718489966, 1.2796324307181677, 0.47759225667781835 } }),
        [] (const auto& info) { return std::string (info.param.name); });

    TEST (RBJ, TwoPoleCornerGainIsQ)
    {
        const auto lowPass = coefficientsOf (makeFilter (Type::lowPass, Pole::two, 20000.0f, 48000.0));
        // A cookbook two-pole low-pass or high-pass has a gain of Q at its corner. -3.0103 dB is a
        // factor of 0.7071, so this also pins the Q that a filter has when none is set.
        EXPECT_NEAR (toDb (std::abs (lowPass.at (varo::test::omega (20000.0, 48000.0)))), -3.0102998, 1e-6);
        // Frequencies are in radians per sample: 0 is a constant signal and pi is half the sample
        // rate, where a low-pass made by the bilinear transform has its zeros.
        EXPECT_NEAR (std::abs (lowPass.at (0.0)), 1.0, 1e-12);
        EXPECT_NEAR (std::abs (lowPass.at (varo::test::pi)), 0.0, 1e-12);

        const auto highPass = coefficientsOf (makeFilter (Type::highPass, Pole::two, 500.0f, 48000.0));
        EXPECT_NEAR (toDb (std::abs (highPass.at (varo::test::omega (500.0, 48000.0)))), -3.0102998, 1e-6);
        EXPECT_NEAR (std::abs (highPass.at (0.0)), 0.0, 1e-12);
        EXPECT_NEAR (std::abs (highPass.at (varo::test::pi)), 1.0, 1e-12);
    }

    TEST (RBJ, OnePoleCornerIsAtTheFrequency)
    {
        for (double fs : { 44100.0, 48000.0, 96000.0 })
        {
            for (float f : { 50.0f, 1000.0f, 15000.0f })
            {
                const auto lowPass = coefficientsOf (makeFilter (Type::lowPass, Pole::one, f, fs));
                const auto highPass = coefficientsOf (makeFilter (Type::highPass, Pole::one, f, fs));
                // The corner has to lie exactly at f even at 15 kHz and a rate of 44.1 kHz, where
                // a bilinear transform without prewarping would clearly shift it.
                const auto w = varo::test::omega (f, fs);

                EXPECT_NEAR (toDb (std::abs (lowPass.at (w))), -3.0102999566, 1e-6) << f << " @ " << fs;
                EXPECT_NEAR (toDb (std::abs (highPass.at (w))), -3.0102999566, 1e-6) << f << " @ " << fs;
                EXPECT_NEAR (std::abs (lowPass.at (0.0)), 1.0, 1e-12);
                EXPECT_NEAR (std::abs (lowPass.at (varo::test::pi)), 0.0, 1e-12);
                EXPECT_NEAR (std::abs (highPass.at (0.0)), 0.0, 1e-12);
                EXPECT_NEAR (std::abs (highPass.at (varo::test::pi)), 1.0, 1e-12);
            }
        }
    }

    TEST (RBJ, DefaultHighPassKeepsATonesAndRemovesAnOffset)
    {
        auto filter = makeFilter (Type::highPass, Pole::two, 5.0f, 48000.0);
        EXPECT_NEAR (toDb (std::abs (coefficientsOf (filter).at (varo::test::omega (1000.0, 48000.0)))), 0.0, 1e-8);

        double y = 1.0;

        // Two seconds of a constant 1. By the golden value of a2 the pole radius is
        // sqrt(0.99907483) = 0.99953731, and after 96000 samples the transient has shrunk to about
        // 5e-20, far below the limit.
        for (int n = 0; n < 48000 * 2; ++n)
        {
            // Processing overwrites its argument, so the input has to be set again for each
            // sample. Otherwise the filter would be fed its own output.
            y = 1.0;
            filter.process (y);
        }

        EXPECT_LT (std::abs (y), 1e-5);
    }

    TEST (RBJ, ZeroGainShelvesAndPeakPassThrough)
    {
        for (auto type : { Type::highShelf, Type::lowShelf, Type::peak })
        {
            // No gain is set, so these shapes run at 0 dB, where the numerator equals the
            // denominator and the response is 1 at any frequency.
            const auto c = coefficientsOf (makeFilter (type, Pole::two, 1000.0f, 48000.0));

            for (double w : { 0.0, 0.1, 1.0, 3.0 })
                EXPECT_NEAR (std::abs (c.at (w)), 1.0, 1e-12);
        }
    }

    // Stale coefficients installed under the same frequency and rate show whether a call recalculated.
    TEST (RBJ, OnlyAChangedFrequencyRecalculatesButEveryRateDoes)
    {
        auto filter = makeFilter (Type::lowPass, Pole::two, 8000.0f, 48000.0);
        const auto fresh = filter.getSettings();
        auto stale = fresh;
        stale.b0 = 0.5;

        // Installing settings takes the coefficients as given and does not recalculate them, which
        // is what lets the wrong b0 survive until a setter replaces it.
        filter.apply (stale);
        filter.setFrequency (8000.0f);
        EXPECT_EQ (filter.getSettings(), stale) << "the same frequency recalculated";

        filter.setSampleRate (48000.0);
        EXPECT_EQ (filter.getSettings(), fresh) << "the same rate did not recalculate";

        filter.apply (stale);
        filter.setFrequency (9000.0f);
        // Comparing the whole settings with those of a new filter shows that nothing of the stale
        // set is left.
        EXPECT_EQ (filter.getSettings(), makeFilter (Type::lowPass, Pole::two, 9000.0f, 48000.0).getSettings());
    }

    TEST (RBJ, ANewFrequencyActsOnTheNextSampleAndKeepsTheState)
    {
        auto filter = makeFilter (Type::lowPass, Pole::two, 2000.0f, 48000.0);
        auto x = 1.0;
        // One sample of 1 leaves something in the state. With an empty state the comparison with
        // the fresh filter below could not tell kept from cleared.
        filter.process (x);

        // Copies carry the state along. One copy stays at 2 kHz, and the other receives the new
        // coefficients through apply, which leaves the state alone.
        auto unchanged = filter;
        auto reference = filter;
        filter.setFrequency (4000.0f);
        reference.apply (filter.getSettings());
        auto fresh = makeFilter (Type::lowPass, Pole::two, 4000.0f, 48000.0);

        // The same state with the new coefficients: the next outputs agree exactly, and differ both
        // from the old coefficients and from the new ones without the state.
        for (int n = 0; n < 10; ++n)
        {
            // The input cycles through -0.3, -0.05 and 0.2 and is never zero.
            const auto input = 0.25 * (n % 3) - 0.3;
            auto a = input, b = input, old = input, withoutState = input;
            filter.process (a);
            reference.process (b);
            unchanged.process (old);
            fresh.process (withoutState);
            ASSERT_EQ (a, b) << n;
            ASSERT_NE (a, old) << n;
            ASSERT_NE (a, withoutState) << n;
        }
    }

    TEST (RBJ, BypassLeavesSampleAndStateAlone)
    {
        auto filter = makeFilter (Type::lowPass, Pole::two, 2000.0f, 48000.0);
        auto reference = filter;
        const auto input = varo::test::noise (300);

        // Both filters first run on the same noise, so they enter the bypass with equal and
        // non-zero states.
        for (int n = 0; n < 100; ++n)
        {
            auto a = input[(size_t) n], b = input[(size_t) n];
            filter.process (a);
            reference.process (b);
        }

        filter.setBypassed (true);

        // The reference is not run over these samples. If the bypassed filter still updated its
        // state, the outputs after the bypass would differ.
        for (int n = 100; n < 200; ++n)
        {
            auto a = input[(size_t) n];
            filter.process (a);
            ASSERT_EQ (a, input[(size_t) n]);
        }

        filter.setBypassed (false);

        for (int n = 200; n < 300; ++n)
        {
            auto a = input[(size_t) n], b = input[(size_t) n];
            filter.process (a);
            reference.process (b);
            ASSERT_EQ (a, b);
        }
    }

    TEST (RBJ, UnsupportedShapesLeaveTheCoefficientsAsTheyWere)
    {
        // The tests treat 0 to 8 as the valid types, so 9 is one past them. The filter must then
        // keep the coefficients it started with, b0 = 1 and a1 = 0, and not take on undefined
        // ones.
        RBJ filter (static_cast<Type> (9), Pole::two);
        filter.setSampleRate (48000.0);
        EXPECT_EQ (coefficientsOf (filter).b0, 1.0);
        EXPECT_EQ (coefficientsOf (filter).a1, 0.0);

        RBJ oddPole (Type::lowPass, static_cast<Pole> (2));
        oddPole.setSampleRate (48000.0);
        EXPECT_EQ (coefficientsOf (oddPole).b0, 1.0);
    }

    //==============================================================================
    TEST (RBJ, FloatAudioKeepsItsStateInDoubleAndGainsNoOffset)
    {
        auto floatFilter = makeFilter (Type::highPass, Pole::two, 5.0f, 44100.0);
        // Copied before any sample is processed, so the two filters differ only in the sample type
        // they are given.
        auto doubleFilter = floatFilter;
        const auto w = varo::test::omega (1000.0, 44100.0);
        const int count = 44100 * 4;
        double floatSum = 0.0;
        int summed = 0;

        for (int n = 0; n < count; ++n)
        {
            // The input is rounded to float once and both filters get that value, so a difference
            // can only arise inside the filter or when its output is written.
            const auto input = 0.5f * static_cast<float> (std::sin (w * n));
            auto f = input;
            auto d = static_cast<double> (input);
            floatFilter.process (f);
            doubleFilter.process (d);

            // Rounding only the written sample keeps the float output on the double one.
            ASSERT_EQ (f, static_cast<float> (d)) << n;

            // The window runs from sample 88200 to 132300: two seconds for the 5 Hz high-pass to
            // settle, then one second holding 1000 whole periods of the tone, whose sum is zero.
            if (n >= count / 2 && n < count / 2 + 44100)
            {
                floatSum += f;
                ++summed;
            }
        }

        // Whole periods of the tone over one second: what is left is the offset.
        EXPECT_LT (std::abs (floatSum / summed), 1e-7);
    }

    TEST (RBJ, EveryShapeIsStableAndFiniteAtEveryRate)
    {
        const auto input = varo::test::noise (2000, 9);

        for (auto fs : varo::test::allSampleRates())
        {
            for (int type = 0; type <= 8; ++type)
            {
                for (auto pole : { Pole::one, Pole::two })
                {
                    // The list goes past both ends of the usable range. Values of zero or less and
                    // values above half the sample rate must still give finite, stable
                    // coefficients.
                    for (float f : { -10.0f, 0.0f, 5.0f, 1000.0f, 16000.0f, 20000.0f, 1.0e6f })
                    {
                        const auto filter = makeFilter (static_cast<Type> (type), pole, f, fs);
                        const auto c = coefficientsOf (filter);
                        ASSERT_TRUE (c.isFinite() && c.isStable()) << type << " " << f << " @ " << fs;

                        // The filter is const, so a copy does the processing, which changes the
                        // state.
                        auto running = filter;
                        double peak = 0.0;

                        for (auto x : input)
                        {
                            running.process (x);
                            peak = std::max (peak, std::abs (x));
                        }

                        ASSERT_TRUE (std::isfinite (peak) && peak < 100.0) << type << " " << f << " @ " << fs;
                    }
                }
            }
        }
    }

    /** A filter of the given shape, order and gain, recalculated for it. */
    RBJ makeFilter (Type type, Pole pole, float frequency, float gainDb, double sampleRate)
    {
        // Sets the gain by way of the settings, since the shorter overload leaves it at its
        // initial value.
        auto filter = makeFilter (type, pole, frequency, sampleRate);
        auto settings = filter.getSettings();
        settings.gain = gainDb;
        filter.apply (settings);
        // Apply only stores the new gain. Setting the rate again is what recalculates, whereas
        // setting the same frequency again would be skipped and leave the coefficients of the old
        // gain.
        filter.setSampleRate (sampleRate);
        return filter;
    }

    // One-pole forms are listed only for the high-pass and the low-pass. The list is static, so
    // the references that the loops take into it stay valid.
    const std::vector<std::pair<Type, Pole>>& everyShape()
    {
        static const std::vector<std::pair<Type, Pole>> shapes { { Type::highPass, Pole::two }, { Type::lowPass, Pole::two }, { Type::highPass, Pole::one }, { Type::lowPass, Pole::one }, { Type::highShelf, Pole::two }, { Type::lowShelf, Pole::two }, { Type::peak, Pole::two }, { Type::allPass, Pole::two }, { Type::notch, Pole::two }, { Type::bandPass, Pole::two }, { Type::bandPassSkirt, Pole::two } };
        return shapes;
    }

    // The filter does not run the cookbook coefficients in a direct form; what it runs must give
    // their impulse response, as the direct form I recursion of those coefficients gives it.
    TEST (RBJ, EveryShapeHasTheImpulseResponseOfItsCookbookCoefficients)
    {
        for (auto fs : varo::test::allSampleRates())
        {
            for (const auto& [type, pole] : everyShape())
            {
                for (float f : { 1.0f, 5.0f, 1000.0f, 16000.0f, 20000.0f })
                {
                    for (float gainDb : { -12.0f, 6.0f })
                    {
                        auto filter = makeFilter (type, pole, f, gainDb, fs);
                        const auto c = coefficientsOf (filter);
                        // The history of the reference recursion, all zero to match a new filter
                        // that has processed nothing.
                        double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0, peak = 0.0, worst = 0.0;

                        for (int n = 0; n < 4096; ++n)
                        {
                            const auto x = n == 0 ? 1.0 : 0.0;
                            const auto expected = c.b0 * x + c.b1 * x1 + c.b2 * x2 - c.a1 * y1 - c.a2 * y2;
                            // The order matters: each older value has to be saved before the newer
                            // one overwrites it. With x1 = x first, x2 would receive the current
                            // sample.
                            x2 = x1, x1 = x, y2 = y1, y1 = expected;
                            auto actual = x;
                            filter.process (actual);
                            peak = std::max (peak, std::abs (expected));
                            worst = std::max (worst, std::abs (actual - expected));
                        }

                        // The recursion of rounded coefficients is itself only as exact as its
                        // poles, which rounding moves the more the nearer they lie to 1 or -1.
                        const auto nearness = std::min ({ 1.0, 1.0 + c.a1 + c.a2, 1.0 - c.a1 + c.a2 });
                        // The limit is relative to the peak and widens as poles come near 1 or -1.
                        // For the 5 Hz high-pass at 48 kHz, 1 + a1 + a2 is about 4.28e-7, which
                        // allows an error of about 2.3e-7 of the peak.
                        EXPECT_LT (worst, 1e-13 * peak / nearness) << static_cast<int> (type) << "/" << static_cast<int> (pole) << " " << f << " Hz " << gainDb << " dB @ " << fs;
                    }
                }
            }
        }
    }

    // A cut-off that jumps before every sample (a host's sample-and-hold modulation) drives a direct
    // form's state up by 100 dB and more; here the output stays near the filter's steady peak.
    TEST (RBJ, ACutOffJumpingEverySampleStaysNearTheSteadyPeak)
    {
        for (double fs : { 22050.0, 48000.0 })
        {
            for (const auto& [type, pole] : everyShape())
            {
                // A quarter of a second of noise, made once per shape, so the steady and the
                // jumping runs are compared on the same input.
                const auto input = varo::test::noise (static_cast<int> (fs / 4), 5);
                // Type and pole are structured bindings, which C++17 does not allow a lambda to
                // capture by reference, so they are copied by name. The frequency function is
                // called once to build the filter and then before each sample.
                const auto peakOf = [&, type = type, pole = pole] (std::function<float()> frequency) {
                    auto filter = makeFilter (type, pole, frequency(), 6.0f, fs);
                    double peak = 0.0;

                    for (auto x : input)
                    {
                        filter.setFrequency (frequency());
                        filter.process (x);
                        peak = std::max (peak, std::abs (x));
                    }

                    return peak;
                };

                // The largest peak over five fixed cut-offs is the yardstick. In these runs
                // setFrequency gets the same value each time and so does not recalculate.
                double steady = 0.0;

                for (float f : { 20.0f, 200.0f, 2000.0f, 10000.0f, 20000.0f })
                    steady = std::max (steady, peakOf ([f] { return f; }));

                juce::Random random (17);
                // Spreads the cut-off evenly over octaves from 20 Hz to just under 20 kHz. A
                // random value of 0.5 gives 20 * sqrt(1000), about 632 Hz. The fixed seed makes
                // each run repeat the same jumps.
                const auto jumping = peakOf ([&random] { return 20.0f * std::pow (1000.0f, random.nextFloat()); });
                // 3 dB allows the jumping peak to be about 1.41 times the steady one. The message
                // gives both peaks, so a failure shows how far off it was.
                EXPECT_LT (toDb (jumping / steady), 3.0) << static_cast<int> (type) << "/" << static_cast<int> (pole) << " @ " << fs << ": steady " << steady << ", jumping " << jumping;
            }
        }
    }

    TEST (RBJ, TheProductLowPassStaysStableBelowFortyKilohertz)
    {
        // Half of these rates is 11025 Hz and 16000 Hz, so the cut-off of 20 kHz lies above what
        // either can represent.
        for (double fs : { 22050.0, 32000.0 })
        {
            const auto c = coefficientsOf (makeFilter (Type::lowPass, Pole::two, 20000.0f, fs));
            EXPECT_TRUE (c.isStable()) << fs;
            // The product of the two poles is a2, so a value of 1 or more would put at least one
            // of them on or outside the unit circle.
            EXPECT_LT (c.a2, 1.0);
        }
    }
} // namespace
