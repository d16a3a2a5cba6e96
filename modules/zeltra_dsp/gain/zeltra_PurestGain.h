#pragma once

namespace zeltra::dsp
{
    /** Output gain of one channel: a gain in dB chased by a one-pole smoother that slows down while
        the request keeps changing, and, for single-precision audio, a floating-point dither of just
        under one unit in the last place of the result.

        Powers of ten are computed only when the request changes; once the smoother has come to rest
        the per-sample work is the multiplication alone (and the dither for floats).
    */
    // Cache-line aligned, so each channel's element (an allocation of its own) starts a line and its
    // state never shares one with the other channel's or with a neighbouring allocation.
    class alignas (64) PurestGain
    {
    public:
        struct Settings
        {
            double gainDb = 0.0;
        };

        PurestGain() noexcept = default;

        /** Stores the requested gain in dB; the smoothing towards it happens while processing. */
        void setGain (double newGainDb) noexcept
        {
            if (std::isfinite (newGainDb) && newGainDb != state.gainDb)
                state.gainDb = newGainDb;
        }

        double getGain() const noexcept { return state.gainDb; }

        /** Stored only; the smoothing is counted in samples. */
        void setSampleRate (double newSampleRate) noexcept
        {
            if (newSampleRate != sampleRate)
                sampleRate = newSampleRate;
        }

        double getSampleRate() const noexcept { return sampleRate; }

        void setBypassed (bool shouldBeBypassed) noexcept { state.bypassed = shouldBeBypassed; }
        bool isBypassed() const noexcept { return state.bypassed; }

        Settings getSettings() const noexcept { return { state.gainDb }; }
        void apply (const Settings& settings) noexcept { setGain (settings.gainDb); }

        /** Gives each channel of a stage its own dither sequence. */
        void setChannelIndex (std::size_t channel) noexcept
        {
            setDitherState (defaultDitherSeed + static_cast<std::uint32_t> (channel) * channelSeedSpacing);
        }

        void setDitherState (std::uint32_t newState) noexcept { state.ditherState = newState != 0 ? newState : defaultDitherSeed; }
        std::uint32_t getDitherState() const noexcept { return state.ditherState; }

        /** The smoothed linear gain; below -60 ("not started") before the first processed sample. */
        double getSmoothedGain() const noexcept { return state.gain; }
        double getSlowFactor() const noexcept { return state.slowFactor; }
        double getChaseSpeed() const noexcept { return state.chaseSpeed; }

        void process (double& sample) noexcept { step (state, sample); }

        void process (float& sample) noexcept { step (state, sample); }

        /** A block of one channel; the same result as sample by sample. */
        template <typename Sample>
        void process (Sample* samples, int numSamples) noexcept
        {
            auto s = state; // kept in registers: the samples cannot alias it
            int i = 0;

            for (; i < numSamples && ! s.isSteady(); ++i)
            {
                double gain, factor;
                chase (s, gain, factor);
                apply (samples[i], gain, factor, s.ditherState);
            }

            if (i < numSamples)
                steady (s, samples + i, numSamples - i);

            state = s;
        }

        /** Two channels' blocks in one pass; the same result as each element processing its own
            block. While their smoothers stand alike (as they do when both get every request) the
            smoothing, with its division per sample, is done once for both. */
        template <typename Sample>
        static void processPair (PurestGain& first, Sample* firstSamples, PurestGain& second, Sample* secondSamples, int numSamples) noexcept
        {
            if (first.state.bypassed || ! first.state.smoothsLike (second.state))
            {
                first.process (firstSamples, numSamples);
                second.process (secondSamples, numSamples);
                return;
            }

            auto s = first.state;
            auto secondDither = second.state.ditherState;
            int i = 0;

            for (; i < numSamples && ! s.isSteady(); ++i)
            {
                double gain, factor;
                chase (s, gain, factor);

                // Both loads before either store: a host's channels often lie 4096 bytes apart (512
                // doubles), and a load right after a store to the same address bits waits for it.
                auto x = firstSamples[i], y = secondSamples[i];
                apply (x, gain, factor, s.ditherState);
                apply (y, gain, factor, secondDither);
                firstSamples[i] = x;
                secondSamples[i] = y;
            }

            auto t = s;
            t.ditherState = secondDither;

            if (i < numSamples)
                steadyPair (s, firstSamples + i, t, secondSamples + i, numSamples - i);

            first.state = s;
            second.state = t;
        }

        static constexpr std::uint32_t defaultDitherSeed = 0x2545f491u;

        /** Seeds of neighbouring channels lie this far apart (2^32 over the golden ratio), so their
            sequences do not start alike. */
        static constexpr std::uint32_t channelSeedSpacing = 0x61c88647u;

    private:
        /** The chase speed never falls below this floor nor rises above this cap. */
        static constexpr double slowestChase = 350.0, fastestChase = 2500.0;

        /** Each new request multiplies the chase speed by this, once. */
        static constexpr double chaseSpeedUp = 2.0;

        /** Per sample the chase speed decays as speed x decay - drop, down to the floor. */
        static constexpr double chaseDecay = 0.9999, chaseDrop = 0.01;

        /** The slow factor's one-pole smoother: (target + factor x pole) / (pole + 1). */
        static constexpr double slowFactorPole = 4000.0;

        /** The gain, the last request and the slow factor start at this "not started" marker; a
            gain below notStartedBelow (or a negative slow factor) means no sample has been
            processed yet. */
        static constexpr double notStarted = -90.0, notStartedBelow = -60.0;

        /** dB to a linear factor: 10^(dB x decibelsToExponent). */
        static constexpr double decibelsToExponent = 0.05;

        /** The dither: a 32-bit xorshift (shifts 13, 17, 5) centred on its midpoint and scaled to
            just under one unit in the last place of the float result: 2^(e + ditherExponentOffset)
            x ditherScale, with e the result's binary exponent. */
        static constexpr int xorshiftA = 13, xorshiftB = 17, xorshiftC = 5;
        static constexpr double ditherMidpoint = 2147483647.0, ditherScale = 5.5e-36;
        static constexpr int ditherExponentOffset = 62;

        struct State
        {
            double gainDb = 0.0;
            double slowTarget = 1.0;
            double gain = notStarted;
            double lastGainDb = notStarted;
            double slowFactor = notStarted;
            double chaseSpeed = slowestChase;
            double target = 0.0; // 10^(lastGainDb / 20), computed when the request changes
            bool bypassed = false;
            bool atRest = false;
            bool slowAtRest = false;
            std::uint32_t ditherState = defaultDitherSeed;

            /** Nothing will move until the request or the bypass changes. */
            bool isSteady() const noexcept { return bypassed || (atRest && lastGainDb == gainDb); }

            /** Everything but the dither stands alike, so both smooth to the same values. */
            bool smoothsLike (const State& other) const noexcept
            {
                return gainDb == other.gainDb && slowTarget == other.slowTarget && gain == other.gain && lastGainDb == other.lastGainDb
                       && slowFactor == other.slowFactor && chaseSpeed == other.chaseSpeed && target == other.target
                       && bypassed == other.bypassed && atRest == other.atRest && slowAtRest == other.slowAtRest;
            }
        };

        static void step (State& s, double& sample) noexcept
        {
            if (s.bypassed)
                return;

            double gain, factor;
            chase (s, gain, factor);
            sample = sample * gain * factor;
        }

        /** One sample's smoothing, without the sample; the stage must not be bypassed. */
        static void chase (State& s, double& gain, double& factor) noexcept
        {
            if (s.lastGainDb != s.gainDb)
            {
                // Each new request speeds the chase up once.
                s.chaseSpeed *= chaseSpeedUp;
                s.lastGainDb = s.gainDb;
                s.target = std::pow (10.0, s.lastGainDb * decibelsToExponent);
                s.atRest = false;
            }

            if (! s.atRest)
                advanceSmoothers (s);

            gain = s.gain;
            factor = s.slowFactor;
        }

        static void apply (double& sample, double gain, double factor, std::uint32_t&) noexcept { sample = sample * gain * factor; }

        static void apply (float& sample, double gain, double factor, std::uint32_t& ditherState) noexcept
        {
            const auto value = static_cast<double> (sample) * gain * factor;
            sample = static_cast<float> (value + ditherFor (ditherState, value));
        }

        static void step (State& s, float& sample) noexcept
        {
            auto value = static_cast<double> (sample);
            step (s, value);
            sample = static_cast<float> (value + ditherFor (s.ditherState, value));
        }

        static void steady (State& s, double* samples, int numSamples) noexcept
        {
            if (s.bypassed)
                return;

            const auto g = s.gain, f = s.slowFactor;

            for (int i = 0; i < numSamples; ++i)
                samples[i] = samples[i] * g * f;
        }

        static void steady (State& s, float* samples, int numSamples) noexcept
        {
            const auto g = s.gain, f = s.slowFactor;
            const auto applyGain = ! s.bypassed;
            auto dither = s.ditherState;

            for (int i = 0; i < numSamples; ++i)
            {
                auto value = static_cast<double> (samples[i]);

                if (applyGain)
                    value = value * g * f;

                samples[i] = static_cast<float> (value + ditherFor (dither, value));
            }

            s.ditherState = dither;
        }

        static void steadyPair (State& a, double* first, State& b, double* second, int numSamples) noexcept
        {
            steady (a, first, numSamples);
            steady (b, second, numSamples);
        }

        /** Both channels in one loop, so their two dither sequences (each a chain of dependent
            shifts) overlap; the same values as one channel after the other. */
        static void steadyPair (State& a, float* first, State& b, float* second, int numSamples) noexcept
        {
            const auto g = a.gain, f = a.slowFactor;
            const auto applyGain = ! a.bypassed;
            auto ditherA = a.ditherState, ditherB = b.ditherState;

            for (int i = 0; i < numSamples; ++i)
            {
                auto x = static_cast<double> (first[i]);
                auto y = static_cast<double> (second[i]);

                if (applyGain)
                {
                    x = x * g * f;
                    y = y * g * f;
                }

                first[i] = static_cast<float> (x + ditherFor (ditherA, x));
                second[i] = static_cast<float> (y + ditherFor (ditherB, y));
            }

            a.ditherState = ditherA;
            b.ditherState = ditherB;
        }

        static void advanceSmoothers (State& s) noexcept
        {
            if (s.chaseSpeed > fastestChase)
                s.chaseSpeed = fastestChase;

            if (s.gain < notStartedBelow)
                s.gain = s.target; // the very first sample starts at the request (gainDb equals lastGainDb here)

            if (s.slowFactor < 0.0)
                s.slowFactor = s.slowTarget;

            auto speed = s.chaseSpeed * chaseDecay - chaseDrop;

            if (speed < slowestChase)
                speed = slowestChase;

            const auto nextGain = (s.target + speed * s.gain) / (speed + 1.0);

            // Unchanged inputs give unchanged results, so a fixed point stays one until its input
            // changes; the slow factor's target never does.
            const auto nextSlowFactor = s.slowAtRest ? s.slowFactor : (s.slowTarget + s.slowFactor * slowFactorPole) / (slowFactorPole + 1.0);
            s.slowAtRest = nextSlowFactor == s.slowFactor;
            s.atRest = nextGain == s.gain && s.slowAtRest && speed == s.chaseSpeed;

            s.gain = nextGain;
            s.slowFactor = nextSlowFactor;
            s.chaseSpeed = speed;
        }

        static double ditherFor (std::uint32_t& ditherState, double value) noexcept
        {
            ditherState ^= ditherState << xorshiftA;
            ditherState ^= ditherState >> xorshiftB;
            ditherState ^= ditherState << xorshiftC;

            const auto scale = powerOfTwo (exponentOf (static_cast<float> (value)) + ditherExponentOffset);
            return scale * (static_cast<double> (ditherState) - ditherMidpoint) * ditherScale;
        }

        /** The exponent std::frexp gives, read from the bits. No library call even for zero and
            subnormals, so the per-sample loops keep their constants in registers instead of
            reloading them from the stack after every sample written into the host's buffer. */
        static int exponentOf (float value) noexcept
        {
            constexpr int mantissaBits = 23, exponentMask = 0xff, frexpBias = 126; // IEEE 754 single; frexp's mantissa is in [0.5, 1)
            constexpr int subnormalExponent = -149; // the value of a subnormal's lowest mantissa bit: 2^-149
            const auto bits = std::bit_cast<std::uint32_t> (value);
            const auto biased = static_cast<int> ((bits >> mantissaBits) & exponentMask);

            if (biased == 0)
            {
                // m x 2^-149 with m below 2^23: frexp gives the bit width of m plus that exponent, and 0 for zero.
                const auto mantissa = bits & ((1u << mantissaBits) - 1u);
                return mantissa == 0 ? 0 : static_cast<int> (std::bit_width (mantissa)) + subnormalExponent;
            }

            // Infinity and NaN stay what they are whatever the dither; 0, as glibc's frexp gives.
            return biased == exponentMask ? 0 : biased - frexpBias;
        }

        /** 2^e, exact, for the range the float exponents give. */
        static double powerOfTwo (int exponent) noexcept
        {
            constexpr int mantissaBits = 52, bias = 1023; // IEEE 754 double
            return std::bit_cast<double> (static_cast<std::uint64_t> (exponent + bias) << mantissaBits);
        }

        State state;
        double sampleRate = 44100.0;
    };
} // namespace zeltra::dsp
