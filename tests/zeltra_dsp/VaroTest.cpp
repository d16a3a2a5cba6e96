/*
 * Tests Varo, a tilt filter built from a low shelf and a high shelf with opposite gains. Setters
 * give new target coefficients, and process() moves the coefficients in use towards them one step
 * per sample, so the tests either read the targets directly or call settle() to let a ramp run. A
 * changed sample rate skips the ramp and applies at once. The final case drives one instance
 * directly and another through installed settings, and requires identical audio.
 */
#include "DspTestSupport.h"

#include "Varo.h"

namespace
{
    using varo::test::toBiquad;
    using varo::test::toDb;

    Varo makeVaro (double sampleRate, float tilt, float frequency, float q)
    {
        // The rate is set first, so the targets calculated by the later setters already belong to
        // it. Those setters leave a ramp pending, and callers that need steady coefficients must
        // process samples before measuring.
        Varo varo;
        varo.setSampleRate (sampleRate);
        varo.setTilt (tilt);
        varo.setFrequency (frequency);
        varo.setQ (q);
        return varo;
    }

    /** Combined response of the two shelves as they will be once their ramps have finished. */
    double targetGainDb (const Varo& varo, double w)
    {
        // Reads the targets and not the coefficients in use, which still lag behind right after a
        // setter. The shelves run in series, so their complex responses are multiplied.
        const auto hs = toBiquad (varo.getHighShelf().getTargetCoefficients());
        const auto ls = toBiquad (varo.getLowShelf().getTargetCoefficients());
        return toDb (std::abs (hs.at (w) * ls.at (w)));
    }

    // Feeds silence, because the ramp advances with processed samples and not with time. At 48 kHz
    // a ramp takes 480 samples, so 1000 finish it and 100 stop inside it.
    void settle (Varo& varo, int samples)
    {
        for (int n = 0; n < samples; ++n)
        {
            auto x = 0.0;
            varo.process (x);
        }
    }

    // The order of the fields is the order of the values in the list of settings below.
    struct TiltCase
    {
        double sampleRate;
        float tilt, frequency, q;
    };

    class TiltClosedForms : public testing::TestWithParam<TiltCase>
    {
    };

    TEST_P (TiltClosedForms, MinusTiltAtDcPlusTiltAtNyquistZeroAtTheCentre)
    {
        const auto& c = GetParam();
        const auto varo = makeVaro (c.sampleRate, c.tilt, c.frequency, c.q);

        // At DC the low shelf gives -tilt and the high shelf 0 dB; at Nyquist it is 0 dB and
        // +tilt. At the centre each shelf reaches half its gain, so for a tilt of 6 the parts are
        // -3 and +3 dB and cancel.
        EXPECT_NEAR (targetGainDb (varo, 0.0), -c.tilt, 1e-9);
        EXPECT_NEAR (targetGainDb (varo, varo::test::pi), c.tilt, 1e-9);
        EXPECT_NEAR (targetGainDb (varo, varo::test::omega (c.frequency, c.sampleRate)), 0.0, 1e-9);

        // Same frequency and Q with opposite gains give the two shelves the same poles.
        const auto hs = varo.getHighShelf().getTargetCoefficients();
        const auto ls = varo.getLowShelf().getTargetCoefficients();
        EXPECT_NEAR (hs.a1, ls.a1, 1e-12);
        EXPECT_NEAR (hs.a2, ls.a2, 1e-12);
    }

    // Both signs of the tilt are covered, with centres from 100 Hz to 10 kHz, because the sign
    // decides which shelf boosts and which cuts.
    INSTANTIATE_TEST_SUITE_P (Settings,
                              TiltClosedForms,
                              testing::Values (TiltCase { 48000.0, 6.0f, 1000.0f, 0.707f },
                                               TiltCase { 48000.0, -6.0f, 1000.0f, 0.707f },
                                               TiltCase { 44100.0, 15.0f, 100.0f, 0.3535f },
                                               TiltCase { 44100.0, -15.0f, 10000.0f, 1.0605f },
                                               TiltCase { 96000.0, 3.5f, 2500.0f, 0.5f },
                                               TiltCase { 22050.0, 12.0f, 5000.0f, 1.0f },
                                               TiltCase { 192000.0, -9.0f, 300.0f, 0.8f }));

    TEST (Varo, MeasuredResponseFollowsTheTilt)
    {
        auto varo = makeVaro (48000.0, 6.0f, 1000.0f, 0.707f);
        // Captures by reference, so the history carries on from call to call; a copy would not be
        // the filter under test. The settling second in measureGainDb() also covers the ramp that
        // makeVaro() leaves pending.
        const auto process = [&varo] (double x) {
            varo.process (x);
            return x;
        };

        // The margins differ because the shelves approach their end values gradually: 20 Hz and 20
        // kHz are near the plateaus but not on them, while the centre is exact.
        EXPECT_NEAR (varo::test::measureGainDb (process, 20.0, 48000.0), -6.0, 0.02);
        EXPECT_NEAR (varo::test::measureGainDb (process, 1000.0, 48000.0), 0.0, 1e-6);
        EXPECT_NEAR (varo::test::measureGainDb (process, 20000.0, 48000.0), 6.0, 0.05);
    }

    TEST (Varo, ZeroTiltIsFlat)
    {
        auto varo = makeVaro (44100.0, 0.0f, 1000.0f, 0.707f);

        for (auto x : varo::test::noise (5000))
        {
            auto y = x;
            varo.process (y);
            // Near and not equal, since the two shelves still calculate and may leave rounding
            // errors.
            ASSERT_NEAR (y, x, 1e-12);
        }
    }

    TEST (Varo, TiltIsLimitedPerShelf)
    {
        for (float tilt : { 25.0f, -25.0f, 30.0f })
        {
            auto varo = makeVaro (48000.0, tilt, 1000.0f, 0.707f);
            // The limit applies to each shelf after the sign is turned: a tilt of 25 gives 20 for
            // the high shelf and -20 for the low one.
            EXPECT_EQ (varo.getHighShelf().getGain(), std::clamp (tilt, -20.0f, 20.0f));
            EXPECT_EQ (varo.getLowShelf().getGain(), std::clamp (-tilt, -20.0f, 20.0f));
        }
    }

    TEST (Varo, RampLengthIsTenMilliseconds)
    {
        // The length is rounded, not cut: 22050 * 0.01 = 220.5 becomes 221. The dry/wet mixer's
        // ramp length is cut instead, so the two rules must not be shared.
        for (auto [rate, length] : { std::pair { 44100.0, 441 }, { 22050.0, 221 }, { 48000.0, 480 }, { 96000.0, 960 }, { 8000.0, 80 } })
        {
            auto varo = makeVaro (rate, 3.0f, 1000.0f, 0.707f);
            EXPECT_EQ (varo.getHighShelf().getRampLength(), length);
            EXPECT_EQ (varo.getLowShelf().getRampLength(), length);
        }
    }

    TEST (Varo, TheSameValueTwiceStartsNoSecondRamp)
    {
        auto varo = makeVaro (48000.0, 0.0f, 1000.0f, 0.707f);
        settle (varo, 1000);
        varo.setTilt (6.0f);
        settle (varo, 100);
        // 100 samples into a ramp of 480, so a restart would show as a counter of zero.
        const auto counter = varo.getHighShelf().getRampCounter();

        varo.setTilt (6.0f);
        varo.setFrequency (1000.0f);
        varo.setQ (0.707f);
        // Repeating the rate is ignored here, whereas the RBJ filter recalculates on each call of
        // its rate setter.
        varo.setSampleRate (48000.0);
        varo.setBypassed (false);

        EXPECT_EQ (varo.getHighShelf().getRampCounter(), counter);
        EXPECT_EQ (varo.getLowShelf().getRampCounter(), counter);
    }

    TEST (Varo, ChangeDuringARampContinuesFromTheCoefficientsInUse)
    {
        auto varo = makeVaro (48000.0, -12.0f, 1000.0f, 0.707f);
        settle (varo, 1000);
        varo.setTilt (12.0f);
        // Stops halfway through the ramp of 480, where the coefficients in use match neither the
        // old nor the new setting.
        settle (varo, 240);

        const auto before = varo.getHighShelf().getCoefficientsInUse();
        varo.setFrequency (4000.0f);
        // The setter may replace the target and restart the counter, but it must leave the
        // coefficients in use alone, or the audio would jump.
        EXPECT_EQ (varo.getHighShelf().getCoefficientsInUse(), before);
        EXPECT_EQ (varo.getHighShelf().getRampCounter(), 0);

        // Each sample moves every coefficient by one step at most: no jump.
        const auto step = varo.getHighShelf().getRampStep();
        auto previous = before;

        for (int n = 0; n < 480; ++n)
        {
            settle (varo, 1);
            const auto now = varo.getHighShelf().getCoefficientsInUse();
            // The new ramp is linear: each sample adds the same step, which was calculated from
            // the halfway values to the new target.
            ASSERT_NEAR (now.b0 - previous.b0, step.b0, 1e-12);
            ASSERT_NEAR (now.a1 - previous.a1, step.a1, 1e-12);
            previous = now;
        }

        // Exact equality after 480 steps: the ramp has to end on the target itself, without the
        // rounding error that adding up the steps would leave.
        EXPECT_EQ (varo.getHighShelf().getCoefficientsInUse(), varo.getHighShelf().getTargetCoefficients());
    }

    TEST (Varo, ANewRateAppliesAtOnceAndKeepsTheHistories)
    {
        auto varo = makeVaro (44100.0, 6.0f, 1000.0f, 0.707f);
        auto x = 1.0;
        varo.process (x);
        // Taken after a sample has gone through, so the history to be kept is that of a running
        // filter.
        const auto history = varo.getHighShelf().getHistory (0);

        varo.setSampleRate (96000.0);
        // Coefficients of the old rate would put the centre at the wrong frequency during a ramp,
        // so in-use and target values must agree without a sample being processed.
        EXPECT_EQ (varo.getHighShelf().getCoefficientsInUse(), varo.getHighShelf().getTargetCoefficients());
        EXPECT_EQ (varo.getLowShelf().getCoefficientsInUse(), varo.getLowShelf().getTargetCoefficients());
        EXPECT_EQ (varo.getHighShelf().getHistory (0).y1, history.y1);
        EXPECT_EQ (varo.getHighShelf().getRampLength(), 960);
        EXPECT_NEAR (targetGainDb (varo, varo::test::pi), 6.0, 1e-9);
    }

    TEST (Varo, BypassPassesExactlyAndResumesFromTheHeldHistories)
    {
        auto varo = makeVaro (48000.0, 9.0f, 500.0f, 0.707f);
        auto reference = makeVaro (48000.0, 9.0f, 500.0f, 0.707f);
        const auto input = varo::test::noise (3000, 3);

        // 1000 samples are more than the ramp of 480, so both instances have steady coefficients
        // when bypass begins.
        for (int n = 0; n < 1000; ++n)
        {
            auto a = input[(size_t) n], b = input[(size_t) n];
            varo.process (a);
            reference.process (b);
        }

        varo.setBypassed (true);

        // The reference gets nothing here, so the later comparison fails if bypassed samples reach
        // the histories.
        for (int n = 1000; n < 2000; ++n)
        {
            auto a = input[(size_t) n];
            varo.process (a);
            ASSERT_EQ (a, input[(size_t) n]);
        }

        varo.setBypassed (false);

        // Steady coefficients and untouched histories: it carries on as if the bypassed stretch never came.
        for (int n = 2000; n < 3000; ++n)
        {
            auto a = input[(size_t) n], b = input[(size_t) n];
            varo.process (a);
            reference.process (b);
            ASSERT_EQ (a, b);
        }
    }

    TEST (Varo, NonFiniteValuesAreIgnored)
    {
        auto varo = makeVaro (48000.0, 6.0f, 1000.0f, 0.707f);
        const auto before = varo.getHighShelf().getTargetCoefficients();

        varo.setTilt (std::nanf (""));
        varo.setFrequency (std::numeric_limits<float>::infinity());
        varo.setQ (std::nanf (""));
        varo.setSampleRate (std::nan (""));
        // Zero is finite but cannot serve as a rate, since the filter design divides by it, so it
        // has to be refused as well.
        varo.setSampleRate (0.0);

        EXPECT_EQ (varo.getHighShelf().getTargetCoefficients(), before);
        EXPECT_EQ (varo.getTilt(), 6.0f);
    }

    TEST (Varo, StableAndFiniteAtEveryRateWithExtremeSettings)
    {
        const auto input = varo::test::noise (4000, 11);

        // Goes through 8 * 4 * 5 * 4 = 640 settings. Tilts of 30 exceed the shelf limit, 200 kHz
        // lies above Nyquist even at 384 kHz, and a Q of zero must be limited before it is used.
        for (auto fs : varo::test::allSampleRates())
        {
            for (float tilt : { -30.0f, -15.0f, 15.0f, 30.0f })
            {
                for (float frequency : { 1.0f, 100.0f, 10000.0f, 20000.0f, 200000.0f })
                {
                    for (float q : { 0.0f, 0.3535f, 1.0605f, 10.0f })
                    {
                        auto varo = makeVaro (fs, tilt, frequency, q);
                        double peak = 0.0;

                        for (int n = 0; n < 4000; ++n)
                        {
                            auto x = input[(size_t) n];

                            // The coefficients between two stable filters have to remain usable
                            // too, so the tilt is reversed while noise is running. At 384 kHz a
                            // ramp lasts 3840 samples, so there the reversal interrupts the first
                            // ramp.
                            if (n == 2000)
                                varo.setTilt (-tilt); // ramp across the whole range

                            varo.process (x);
                            peak = std::max (peak, std::abs (x));
                        }

                        ASSERT_TRUE (std::isfinite (peak) && peak < 1.0e6) << fs << " " << tilt << " " << frequency << " " << q;
                    }
                }
            }
        }
    }

    TEST (Varo, NoNaNIsKeptAfterResettingANonFiniteState)
    {
        auto varo = makeVaro (48000.0, 6.0f, 1000.0f, 0.707f);
        auto x = std::numeric_limits<double>::quiet_NaN();
        // The shelves feed their outputs back, so one NaN stays in the histories and would spoil
        // all later samples until reset() clears them.
        varo.process (x);
        EXPECT_FALSE (varo.hasFiniteState());

        varo.reset();
        EXPECT_TRUE (varo.hasFiniteState());

        for (auto s : varo::test::noise (100))
        {
            varo.process (s);
            ASSERT_TRUE (std::isfinite (s));
        }
    }

    //==============================================================================
    /** The split path: a parameter-side Varo takes the setters, the audio-side one installs its
        settings; the audio must be exactly that of a Varo driven directly. */
    TEST (Varo, InstalledSettingsSoundExactlyLikeDirectSetters)
    {
        // The direct instance takes setters and audio, model takes setters but no audio, and live
        // takes audio and installed settings.
        Varo direct, model, live;
        const auto input = varo::test::noise (6000, 5);
        // Counts on across the calls of run(), so each stretch gets new noise. The stretches add
        // up to 4800 samples; further ones must stay within the 6000 available.
        size_t n = 0;

        const auto run = [&] (int samples) {
            for (int i = 0; i < samples; ++i, ++n)
            {
                auto a = input[n], b = input[n];
                direct.process (a);
                live.process (b);
                ASSERT_EQ (a, b) << "sample " << n;
            }
        };

        const auto both = [&] (auto&& change) {
            change (direct);
            change (model);
            // The model processes no audio, so its own ramp does not advance. The live instance
            // must therefore ramp from its own coefficients in use towards the installed targets
            // to match the direct one.
            live.apply (model.getSettings());
        };

        both ([] (Varo& v) { v.setSampleRate (48000.0); });
        both ([] (Varo& v) { v.setTilt (6.0f); });
        run (1000);
        both ([] (Varo& v) { v.setTilt (-6.0f); });
        run (200);
        // 200 of 480 samples into the tilt ramp, so both audio instances have to restart from the
        // same intermediate coefficients.
        both ([] (Varo& v) { v.setFrequency (3000.0f); }); // mid-ramp
        run (300);
        // Installing a record with an unchanged target must not restart the ramp, which is 300
        // samples along here. A restart in the live instance alone would break the equality in the
        // next run.
        both ([] (Varo& v) { v.setTilt (-6.0f); }); // unchanged: no restart
        run (100);
        // Only 400 samples after the frequency change, so this too interrupts a ramp; the 1000
        // samples that follow let it finish.
        both ([] (Varo& v) { v.setQ (1.0f); });
        run (1000);
        both ([] (Varo& v) { v.setSampleRate (96000.0); }); // at once
        EXPECT_EQ (live.getHighShelf().getCoefficientsInUse(), live.getHighShelf().getTargetCoefficients());
        run (1000);

        // Installing the same record again changes nothing.
        live.apply (model.getSettings());
        EXPECT_EQ (live.getHighShelf().getRampCounter(), direct.getHighShelf().getRampCounter());
        run (100);

        // Bypass stays the audio side's own.
        direct.setBypassed (true);
        // Set on both audio instances by hand, because the model is not told about the bypass and
        // its settings are not installed again here.
        live.setBypassed (true);
        run (100);
        direct.setBypassed (false);
        live.setBypassed (false);
        run (1000);
    }
} // namespace
