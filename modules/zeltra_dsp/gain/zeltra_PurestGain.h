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
            if (std::isfinite (newGainDb) && newGainDb != gainDb)
                gainDb = newGainDb;
        }

        double getGain() const noexcept { return gainDb; }

        /** Stored only; the smoothing is counted in samples. */
        void setSampleRate (double newSampleRate) noexcept
        {
            if (newSampleRate != sampleRate)
                sampleRate = newSampleRate;
        }

        double getSampleRate() const noexcept { return sampleRate; }

        void setBypassed (bool shouldBeBypassed) noexcept { bypassed = shouldBeBypassed; }
        bool isBypassed() const noexcept { return bypassed; }

        Settings getSettings() const noexcept { return { gainDb }; }
        void apply (const Settings& settings) noexcept { setGain (settings.gainDb); }

        /** Gives each channel of a stage its own dither sequence. */
        void setChannelIndex (std::size_t channel) noexcept
        {
            ditherState = defaultDitherSeed + static_cast<std::uint32_t> (channel) * 0x61c88647u;

            if (ditherState == 0)
                ditherState = defaultDitherSeed;
        }

        void setDitherState (std::uint32_t newState) noexcept { ditherState = newState != 0 ? newState : defaultDitherSeed; }
        std::uint32_t getDitherState() const noexcept { return ditherState; }

        /** The smoothed linear gain; below -60 before the first processed sample. */
        double getSmoothedGain() const noexcept { return gain; }
        double getSlowFactor() const noexcept { return slowFactor; }
        double getChaseSpeed() const noexcept { return chaseSpeed; }

        void process (double& sample) noexcept
        {
            if (bypassed)
                return;

            if (lastGainDb != gainDb)
            {
                // Each new request speeds the chase up once.
                chaseSpeed *= 2.0;
                lastGainDb = gainDb;
                target = std::pow (10.0, lastGainDb * 0.05);
                atRest = false;
            }

            if (! atRest)
                advanceSmoothers();

            sample = sample * gain * slowFactor;
        }

        void process (float& sample) noexcept
        {
            auto value = static_cast<double> (sample);
            process (value);
            sample = static_cast<float> (value + ditherFor (value));
        }

        template <typename Sample>
        void process (Sample* samples, int numSamples) noexcept
        {
            for (int i = 0; i < numSamples; ++i)
                process (samples[i]);
        }

        static constexpr std::uint32_t defaultDitherSeed = 0x2545f491u;

    private:
        void advanceSmoothers() noexcept
        {
            if (chaseSpeed > 2500.0)
                chaseSpeed = 2500.0;

            if (gain < -60.0)
                gain = target; // the very first sample starts at the request (gainDb equals lastGainDb here)

            if (slowFactor < 0.0)
                slowFactor = slowTarget;

            auto speed = chaseSpeed * 0.9999 - 0.01;

            if (speed < 350.0)
                speed = 350.0;

            const auto nextGain = (target + speed * gain) / (speed + 1.0);
            const auto nextSlowFactor = (slowTarget + slowFactor * 4000.0) / 4001.0;

            // Unchanged inputs give unchanged results, so a fixed point stays one until the request changes.
            atRest = nextGain == gain && nextSlowFactor == slowFactor && speed == chaseSpeed;

            gain = nextGain;
            slowFactor = nextSlowFactor;
            chaseSpeed = speed;
        }

        double ditherFor (double value) noexcept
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

        double gainDb = 0.0;
        double slowTarget = 1.0;
        double gain = -90.0;
        double lastGainDb = -90.0;
        double slowFactor = -90.0;
        double chaseSpeed = 350.0;
        double sampleRate = 44100.0;
        bool bypassed = false;
        std::uint32_t ditherState = defaultDitherSeed;

        double target = 0.0;
        bool atRest = false;
    };
} // namespace zeltra::dsp
