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

    /** A cookbook biquad whose coefficients change at once.

        It does not run those coefficients in a direct form, whose state holds past samples weighted
        for the coefficients that made them: a cut-off that jumps before every few samples drives
        such a state up by 100 dB and more. It runs a trapezoidal state-variable filter with the
        same response, in its input-normal form (see Step): whatever the coefficients do, the state
        never grows from one sample to the next without input, and it holds nothing large that the
        output does not show, so a jump brings out no more than the signal's own level.

        Its state and arithmetic stay in double precision for either sample type; a float sample is
        rounded only where it is written back, so the rounding never feeds the recursion.
    */
    // Cache-line aligned, so each channel's element (an allocation of its own) starts a line and its
    // state never shares one with the other channel's or with a neighbouring allocation.
    class alignas (64) RBJ
    {
    public:
        /** One sample of the filter as a state-space step over its two states s: y = c·s + d·x,
            then s = A·s + b·x. The states are those of white noise made uncorrelated and of unit
            variance (A·Aᵀ + b·bᵀ = I). */
        template <typename Value>
        struct StepOf
        {
            Value a11 {}, a12 {}, a21 {}, a22 {}, b1 {}, b2 {}, c1 {}, c2 {}, d {};

            bool operator== (const StepOf&) const = default;
        };

        using Step = StepOf<double>;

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
            /** What process runs: the response of the coefficients above; pass-through until calculated. */
            Step step { 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0 };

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

            sample = static_cast<Sample> (run (settings.step, s1, s2, static_cast<double> (sample)));
        }

        /** A block of one channel; the same result as sample by sample. */
        template <typename Sample>
        void process (Sample* samples, int numSamples) noexcept
        {
            if (bypassed)
                return;

            const auto step = settings.step;
            auto first = s1, second = s2;

            for (int i = 0; i < numSamples; ++i)
                samples[i] = static_cast<Sample> (run (step, first, second, static_cast<double> (samples[i])));

            s1 = first;
            s2 = second;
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

            const auto a = first.settings.step, b = second.settings.step;
            auto a1 = first.s1, a2 = first.s2, b1 = second.s1, b2 = second.s2;

            for (int i = 0; i < numSamples; ++i)
            {
                firstSamples[i] = static_cast<Sample> (run (a, a1, a2, static_cast<double> (firstSamples[i])));
                secondSamples[i] = static_cast<Sample> (run (b, b1, b2, static_cast<double> (secondSamples[i])));
            }

            first.s1 = a1;
            first.s2 = a2;
            second.s1 = b1;
            second.s2 = b2;
        }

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
                : step (broadcast (filters[0]->settings.step))
            {
                double first[width], second[width];

                for (std::size_t i = 0; i < width; ++i)
                {
                    jassert (filters[i]->settings.step == filters[0]->settings.step);
                    first[i] = filters[i]->s1;
                    second[i] = filters[i]->s2;
                }

                s1 = Lanes<Lane>::load (first);
                s2 = Lanes<Lane>::load (second);
            }

            /** The same operations as RBJ::process, on every lane. */
            Lane process (Lane x) noexcept { return run (step, s1, s2, x); }

            void store (RBJ* const* filters) const noexcept
            {
                double first[width], second[width];
                Lanes<Lane>::store (s1, first);
                Lanes<Lane>::store (s2, second);

                for (std::size_t i = 0; i < width; ++i)
                {
                    filters[i]->s1 = first[i];
                    filters[i]->s2 = second[i];
                }
            }

        private:
            static Lane broadcast (double value) noexcept
            {
                double values[width];
                std::fill (values, values + width, value);
                return Lanes<Lane>::load (values);
            }

            static StepOf<Lane> broadcast (const Step& c) noexcept
            {
                return { broadcast (c.a11), broadcast (c.a12), broadcast (c.a21), broadcast (c.a22), broadcast (c.b1), broadcast (c.b2), broadcast (c.c1), broadcast (c.c2), broadcast (c.d) };
            }

            // Coefficients already spread over the lanes: constants the compiler may leave in memory,
            // so the registers go to the state.
            const StepOf<Lane> step;
            Lane s1, s2;
        };

        /** Whether two filters can run in one Runner: the same coefficients and bypass. */
        static bool canRunTogether (const RBJ& a, const RBJ& b) noexcept
        {
            return a.bypassed == b.bypassed && a.settings.step == b.settings.step;
        }

        /** Clears the signal state. */
        void reset() noexcept { s1 = s2 = 0.0; }

        bool hasFiniteState() const noexcept { return std::isfinite (s1) && std::isfinite (s2); }

        /** The corner is kept at or below this share of the sample rate: the two-pole forms turn
            unstable at half the rate. */
        static constexpr double maximumRelativeFrequency = 0.49;

        /** The corner is kept at or above this; at 0 Hz and below the poles reach the unit circle. */
        static constexpr double minimumFrequency = 1.0;

    private:
        // The order of the operations is part of the contract: a block run and a sample-by-sample
        // run give the same samples.
        template <typename Coefficient, typename Value>
        static Value run (const StepOf<Coefficient>& c, Value& first, Value& second, Value x) noexcept
        {
            const auto y = c.c1 * first + c.c2 * second + c.d * x;
            const auto nextFirst = c.a11 * first + c.a12 * second + c.b1 * x;
            second = c.a21 * first + c.a22 * second + c.b2 * x;
            first = nextFirst;
            return y;
        }

        void update() noexcept;
        void calculateCoefficients() noexcept;
        static Step toInputNormal (const Step& stateVariable) noexcept;

        Settings settings;
        double s1 = 0.0, s2 = 0.0;
        bool bypassed = false;
    };
} // namespace zeltra::dsp::Filter
