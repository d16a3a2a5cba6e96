/*
 * Gives the filter and gain tests their shared tools: a plain biquad whose response can be
 * computed at a given frequency, a gain measurement that runs a real process, repeatable noise and
 * tolerance checks. The tests copy a filter's coefficients into Biquad and judge them
 * analytically, or pass a callable to measureGainDb() and judge the audio itself.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <functional>
#include <numeric>
#include <random>
#include <vector>

namespace varo::test
{
    constexpr double pi = 3.14159265358979323846;

    /** Normalised biquad coefficients, a0 divided out. */
    struct Biquad
    {
        // The defaults describe a filter that passes its input unchanged.
        double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;

        // Evaluates the transfer function at z = e^(jw), with w in radians per sample: 0 is DC and
        // pi is Nyquist. The feedback terms are added in the denominator, so a1 and a2 must come
        // with that sign.
        std::complex<double> at (double w) const
        {
            const auto z1 = std::polar (1.0, -w);
            const auto z2 = z1 * z1;
            return (b0 + b1 * z1 + b2 * z2) / (1.0 + a1 * z1 + a2 * z2);
        }

        /** Poles strictly inside the unit circle. */
        bool isStable() const { return std::abs (a2) < 1.0 && std::abs (a1) < 1.0 + a2; }

        // Needed beside isStable(), which looks at a1 and a2 and would accept a non-finite
        // numerator.
        bool isFinite() const
        {
            return std::isfinite (b0) && std::isfinite (b1) && std::isfinite (b2) && std::isfinite (a1) && std::isfinite (a2);
        }
    };

    template <typename C>
    Biquad toBiquad (const C& c)
    {
        return { c.b0, c.b1, c.b2, c.a1, c.a2 };
    }

    // A gain of 0.5 gives about -6.02 dB; a gain of zero gives minus infinity.
    inline double toDb (double gain) { return 20.0 * std::log10 (gain); }

    inline double omega (double frequency, double sampleRate) { return 2.0 * pi * frequency / sampleRate; }

    /** Gain in dB of a sine through a per-sample process, after it settled: one DFT bin over whole periods. */
    inline double measureGainDb (const std::function<double (double)>& process, double frequency, double sampleRate)
    {
        const auto periods = 64.0;
        const auto samplesPerPeriod = sampleRate / frequency;
        const auto settle = static_cast<int> (sampleRate); // one second
        // 1000 Hz at 48 kHz gives 64 * 48 = 3072 samples. Where the product is not whole it is
        // rounded: 20 kHz gives 153.6, so 154.
        const auto count = static_cast<int> (std::round (periods * samplesPerPeriod));
        const auto w = omega (frequency, sampleRate);

        for (int n = 0; n < settle; ++n)
            process (std::sin (w * n));

        std::complex<double> in, out;

        // Continues the phase from the settling loop, so the sine has no jump that would excite
        // the process again.
        for (int n = settle; n < settle + count; ++n)
        {
            const auto x = std::sin (w * n);
            const auto y = process (x);
            const auto basis = std::polar (1.0, -w * n);
            in += x * basis;
            out += y * basis;
        }

        return toDb (std::abs (out) / std::abs (in));
    }

    /** The sample rates every filter must stay stable and finite at. */
    inline const std::vector<double>& allSampleRates()
    {
        static const std::vector<double> rates { 8000.0, 22050.0, 32000.0, 44100.0, 48000.0, 96000.0, 192000.0, 384000.0 };
        return rates;
    }

    /** Reproducible white noise in -1 ... 1. */
    inline std::vector<double> noise (int count, std::uint32_t seed = 1)
    {
        // The same seed repeats the same values with one standard library, but the distribution's
        // algorithm may differ between libraries, so tests should not store these numbers.
        std::mt19937 generator (seed);
        std::uniform_real_distribution<double> distribution (-1.0, 1.0);
        std::vector<double> samples ((size_t) count);

        for (auto& s : samples)
            s = distribution (generator);

        return samples;
    }

    inline void expectRelativelyNear (double actual, double expected, double relative)
    {
        // For an expected 0.5 and 1e-12 relative, the margin is 5e-13. For an expected zero just
        // 1e-300 remains, which is practically an exact match.
        EXPECT_NEAR (actual, expected, std::abs (expected) * relative + 1e-300) << "expected " << expected;
    }

    inline void expectCoefficientsNear (const Biquad& actual, const Biquad& expected, double relative)
    {
        expectRelativelyNear (actual.b0, expected.b0, relative);
        expectRelativelyNear (actual.b1, expected.b1, relative);
        expectRelativelyNear (actual.b2, expected.b2, relative);
        expectRelativelyNear (actual.a1, expected.a1, relative);
        expectRelativelyNear (actual.a2, expected.a2, relative);
    }
} // namespace varo::test
