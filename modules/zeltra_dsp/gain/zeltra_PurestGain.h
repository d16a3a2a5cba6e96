#pragma once

namespace zeltra::dsp
{
    /** Output gain of one channel: a gain in dB chased by a one-pole smoother that slows down while
        the request keeps changing, and, for single-precision audio, a floating-point dither of just
        under one unit in the last place of the result.

        Powers of ten are computed only when the request changes; once the smoother has come to rest
        the per-sample work is the multiplication alone (and the dither for floats).
    */
    class PurestGain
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
            setDitherState (defaultDitherSeed + static_cast<std::uint32_t> (channel) * 0x61c88647u);
        }

        void setDitherState (std::uint32_t newState) noexcept { state.ditherState = newState != 0 ? newState : defaultDitherSeed; }
        std::uint32_t getDitherState() const noexcept { return state.ditherState; }

        /** The smoothed linear gain; below -60 before the first processed sample. */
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

            while (i < numSamples && ! s.isSteady())
            {
                // The chase does not depend on the samples: run it alone, then apply what it gave.
                const auto count = std::min (chaseChunk, numSamples - i);
                double gains[chaseChunk], factors[chaseChunk];

                for (int k = 0; k < count; ++k)
                    chase (s, gains[k], factors[k]);

                applyChased (s, samples + i, gains, factors, count);
                i += count;
            }

            if (i < numSamples)
                steady (s, samples + i, numSamples - i);

            state = s;
        }

        /** Two channels' blocks in one pass, so the two smoothers' divisions overlap; the same
            result as each element processing its own block. */
        template <typename Sample>
        static void processPair (PurestGain& first, Sample* firstSamples, PurestGain& second, Sample* secondSamples, int numSamples) noexcept
        {
            if (first.state.bypassed || second.state.bypassed)
            {
                first.process (firstSamples, numSamples);
                second.process (secondSamples, numSamples);
                return;
            }

            auto a = first.state, b = second.state;
            int i = 0;

            while (i < numSamples && ! (a.isSteady() && b.isSteady()))
            {
                const auto count = std::min (chaseChunk, numSamples - i);
                double gainsA[chaseChunk], factorsA[chaseChunk], gainsB[chaseChunk], factorsB[chaseChunk];

                for (int k = 0; k < count; ++k)
                {
                    chase (a, gainsA[k], factorsA[k]);
                    chase (b, gainsB[k], factorsB[k]);
                }

                applyChased (a, firstSamples + i, gainsA, factorsA, count);
                applyChased (b, secondSamples + i, gainsB, factorsB, count);
                i += count;
            }

            if (i < numSamples)
            {
                steady (a, firstSamples + i, numSamples - i);
                steady (b, secondSamples + i, numSamples - i);
            }

            first.state = a;
            second.state = b;
        }

        static constexpr std::uint32_t defaultDitherSeed = 0x2545f491u;

    private:
        struct State
        {
            double gainDb = 0.0;
            double slowTarget = 1.0;
            double gain = -90.0;
            double lastGainDb = -90.0;
            double slowFactor = -90.0;
            double chaseSpeed = 350.0;
            double target = 0.0; // 10^(lastGainDb / 20), computed when the request changes
            bool bypassed = false;
            bool atRest = false;
            bool slowAtRest = false;
            std::uint32_t ditherState = defaultDitherSeed;

            /** Nothing will move until the request or the bypass changes. */
            bool isSteady() const noexcept { return bypassed || (atRest && lastGainDb == gainDb); }
        };

        static constexpr int chaseChunk = 64;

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
                s.chaseSpeed *= 2.0;
                s.lastGainDb = s.gainDb;
                s.target = std::pow (10.0, s.lastGainDb * 0.05);
                s.atRest = false;
            }

            if (! s.atRest)
                advanceSmoothers (s);

            gain = s.gain;
            factor = s.slowFactor;
        }

        static void applyChased (State&, double* samples, const double* gains, const double* factors, int count) noexcept
        {
            for (int k = 0; k < count; ++k)
                samples[k] = samples[k] * gains[k] * factors[k];
        }

        static void applyChased (State& s, float* samples, const double* gains, const double* factors, int count) noexcept
        {
            auto dither = s.ditherState;

            for (int k = 0; k < count; ++k)
            {
                const auto value = static_cast<double> (samples[k]) * gains[k] * factors[k];
                samples[k] = static_cast<float> (value + ditherFor (dither, value));
            }

            s.ditherState = dither;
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

        static void advanceSmoothers (State& s) noexcept
        {
            if (s.chaseSpeed > 2500.0)
                s.chaseSpeed = 2500.0;

            if (s.gain < -60.0)
                s.gain = s.target; // the very first sample starts at the request (gainDb equals lastGainDb here)

            if (s.slowFactor < 0.0)
                s.slowFactor = s.slowTarget;

            auto speed = s.chaseSpeed * 0.9999 - 0.01;

            if (speed < 350.0)
                speed = 350.0;

            const auto nextGain = (s.target + speed * s.gain) / (speed + 1.0);

            // Unchanged inputs give unchanged results, so a fixed point stays one until its input
            // changes; the slow factor's target never does.
            const auto nextSlowFactor = s.slowAtRest ? s.slowFactor : (s.slowTarget + s.slowFactor * 4000.0) / 4001.0;
            s.slowAtRest = nextSlowFactor == s.slowFactor;
            s.atRest = nextGain == s.gain && s.slowAtRest && speed == s.chaseSpeed;

            s.gain = nextGain;
            s.slowFactor = nextSlowFactor;
            s.chaseSpeed = speed;
        }

        static double ditherFor (std::uint32_t& ditherState, double value) noexcept
        {
            ditherState ^= ditherState << 13;
            ditherState ^= ditherState >> 17;
            ditherState ^= ditherState << 5;

            const auto scale = powerOfTwo (exponentOf (static_cast<float> (value)) + 62);
            return scale * (static_cast<double> (ditherState) - 2147483647.0) * 5.5e-36;
        }

        /** The exponent std::frexp gives, read from the bits where the number is normal. */
        static int exponentOf (float value) noexcept
        {
            const auto biased = static_cast<int> ((std::bit_cast<std::uint32_t> (value) >> 23) & 0xffu);

            if (biased != 0 && biased != 0xff)
                return biased - 126;

            int exponent = 0;
            std::frexp (value, &exponent);
            return exponent;
        }

        /** 2^e, exact, for the range the float exponents give. */
        static double powerOfTwo (int exponent) noexcept
        {
            return std::bit_cast<double> (static_cast<std::uint64_t> (exponent + 1023) << 52);
        }

        State state;
        double sampleRate = 44100.0;
    };
} // namespace zeltra::dsp
