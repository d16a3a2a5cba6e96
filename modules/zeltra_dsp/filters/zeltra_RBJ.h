#pragma once

namespace zeltra::dsp::Filter
{
    /** Shapes of the cookbook filter. */
    enum class Type : std::int32_t
    {
        highPass = 0,
        lowPass = 1,
        highShelf = 2,
        lowShelf = 3,
        peak = 4,
        allPass = 5,
        notch = 6,
        bandPass = 7, // 0 dB peak
        bandPassSkirt = 8 // constant skirt gain
    };

    /** Order of the high-pass and low-pass shapes. */
    enum class Pole : std::int32_t
    {
        one = 0,
        two = 1
    };

    /** A cookbook biquad whose coefficients change at once, run in transposed direct form II.

        Its state and arithmetic stay in double precision for either sample type; a float sample is
        rounded only where it is written back, so the rounding never feeds the recursion.
    */
    // Cache-line aligned, so each channel's element (an allocation of its own) starts a line and its
    // state never shares one with the other channel's or with a neighbouring allocation.
    class alignas (64) RBJ
    {
    public:
        /** Everything the coefficients are derived from, and the coefficients: what a parameter
            thread hands to the audio thread. a0 is kept raw, the others are divided by it. */
        struct Settings
        {
            Type type = Type::highPass;
            Pole pole = Pole::two;
            float frequency = 1000.0f;
            float gain = 0.0f;
            float inverseQ = 1.41421354f;
            double sampleRate = 44100.0;
            double w0 = 0.0, alpha = 0.0, amplitude = 1.0, onePole = 0.0;
            double a0 = 1.0, a1 = 0.0, a2 = 0.0, b0 = 1.0, b1 = 0.0, b2 = 0.0;

            bool operator== (const Settings&) const = default;
        };

        RBJ (Type type, Pole pole)
        noexcept;

        /** Stores the rate and recalculates, also when the rate is unchanged. */
        void setSampleRate (double newSampleRate) noexcept;

        /** Recalculates at once when the frequency changed. */
        void setFrequency (float newFrequency) noexcept;

        void setBypassed (bool shouldBeBypassed) noexcept { bypassed = shouldBeBypassed; }
        bool isBypassed() const noexcept { return bypassed; }

        float getFrequency() const noexcept { return settings.frequency; }
        double getSampleRate() const noexcept { return settings.sampleRate; }
        Type getType() const noexcept { return settings.type; }
        Pole getPole() const noexcept { return settings.pole; }

        /** The coefficients in use (and all they were derived from). */
        const Settings& getSettings() const noexcept { return settings; }

        /** Installs settings calculated elsewhere; the signal state and the bypass stay. */
        void apply (const Settings& newSettings) noexcept { settings = newSettings; }

        template <typename Sample>
        void process (Sample& sample) noexcept
        {
            if (bypassed)
                return;

            const auto x = static_cast<double> (sample);
            const auto y = settings.b0 * x + z1;
            z1 = settings.b1 * x + z2 - settings.a1 * y;
            z2 = settings.b2 * x - settings.a2 * y;
            sample = static_cast<Sample> (y);
        }

        /** A block of one channel; the same result as sample by sample. */
        template <typename Sample>
        void process (Sample* samples, int numSamples) noexcept
        {
            if (bypassed)
                return;

            const auto c = coefficients();
            auto s1 = z1, s2 = z2;

            for (int i = 0; i < numSamples; ++i)
                samples[i] = static_cast<Sample> (run (c, s1, s2, static_cast<double> (samples[i])));

            z1 = s1;
            z2 = s2;
        }

        /** Two channels' blocks in one pass, so the two recursions overlap; the same result as
            each filter processing its own block. */
        template <typename Sample>
        static void processPair (RBJ& first, Sample* firstSamples, RBJ& second, Sample* secondSamples, int numSamples) noexcept
        {
            if (first.bypassed || second.bypassed)
            {
                first.process (firstSamples, numSamples);
                second.process (secondSamples, numSamples);
                return;
            }

            const auto a = first.coefficients(), b = second.coefficients();
            auto a1 = first.z1, a2 = first.z2, b1 = second.z1, b2 = second.z2;

            for (int i = 0; i < numSamples; ++i)
            {
                firstSamples[i] = static_cast<Sample> (run (a, a1, a2, static_cast<double> (firstSamples[i])));
                secondSamples[i] = static_cast<Sample> (run (b, b1, b2, static_cast<double> (secondSamples[i])));
            }

            first.z1 = a1;
            first.z2 = a2;
            second.z1 = b1;
            second.z2 = b2;
        }

        /** Normalised coefficients, a0 divided out. */
        struct Coefficients
        {
            double b0, b1, b2, a1, a2;

            bool operator== (const Coefficients&) const = default;
        };

        /** One filter's state, or the states of filters with the same coefficients side by side
            (see Lanes), held in locals for a block run that other stages can share; store()
            writes the states back. Each lane gives the same samples as its filter's own
            process. */
        template <typename Lane>
        class Runner
        {
        public:
            static constexpr auto width = Lanes<Lane>::width;

            explicit Runner (RBJ* const* filters) noexcept
                : b0 (broadcast (filters[0]->settings.b0)),
                  b1 (broadcast (filters[0]->settings.b1)),
                  b2 (broadcast (filters[0]->settings.b2)),
                  a1 (broadcast (filters[0]->settings.a1)),
                  a2 (broadcast (filters[0]->settings.a2))
            {
                double first[width], second[width];

                for (std::size_t i = 0; i < width; ++i)
                {
                    jassert (filters[i]->coefficients() == filters[0]->coefficients());
                    first[i] = filters[i]->z1;
                    second[i] = filters[i]->z2;
                }

                s1 = Lanes<Lane>::load (first);
                s2 = Lanes<Lane>::load (second);
            }

            /** The same operations as RBJ::process, on every lane. */
            Lane process (Lane x) noexcept
            {
                const auto y = b0 * x + s1;
                s1 = b1 * x + s2 - a1 * y;
                s2 = b2 * x - a2 * y;
                return y;
            }

            void store (RBJ* const* filters) const noexcept
            {
                double first[width], second[width];
                Lanes<Lane>::store (s1, first);
                Lanes<Lane>::store (s2, second);

                for (std::size_t i = 0; i < width; ++i)
                {
                    filters[i]->z1 = first[i];
                    filters[i]->z2 = second[i];
                }
            }

        private:
            static Lane broadcast (double value) noexcept
            {
                double values[width];
                std::fill (values, values + width, value);
                return Lanes<Lane>::load (values);
            }

            // Coefficients already spread over the lanes: constants the compiler may leave in memory,
            // so the registers go to the state.
            const Lane b0, b1, b2, a1, a2;
            Lane s1, s2;
        };

        /** Whether two filters can run in one Runner: the same coefficients and bypass. */
        static bool canRunTogether (const RBJ& a, const RBJ& b) noexcept
        {
            return a.bypassed == b.bypassed && a.coefficients() == b.coefficients();
        }

        /** Clears the signal state. */
        void reset() noexcept { z1 = z2 = 0.0; }

        bool hasFiniteState() const noexcept { return std::isfinite (z1) && std::isfinite (z2); }

        /** The corner is kept at or below this share of the sample rate: the two-pole forms turn
            unstable at half the rate. */
        static constexpr double maximumRelativeFrequency = 0.49;

        /** The corner is kept at or above this; at 0 Hz and below the poles reach the unit circle. */
        static constexpr double minimumFrequency = 1.0;

    private:
        Coefficients coefficients() const noexcept { return { settings.b0, settings.b1, settings.b2, settings.a1, settings.a2 }; }

        template <typename Value>
        static Value run (const Coefficients& c, Value& s1, Value& s2, Value x) noexcept
        {
            const auto y = c.b0 * x + s1;
            s1 = c.b1 * x + s2 - c.a1 * y;
            s2 = c.b2 * x - c.a2 * y;
            return y;
        }

        void update() noexcept;
        void calculateCoefficients() noexcept;

        Settings settings;
        double z1 = 0.0, z2 = 0.0;
        bool bypassed = false;
    };
} // namespace zeltra::dsp::Filter
