#pragma once

#include "BiquadFilter.h"

/** The tilt equaliser of one channel: a high shelf and a low shelf with opposite gains around one
    centre frequency and Q. Far below the centre the response is -tilt dB, far above it +tilt dB,
    and at the centre 0 dB. Changes reach the audio through the shelves' 10 ms coefficient ramps.

    Used directly from one thread, or split across threads: a parameter-side Varo takes the setters
    and hands getSettings() to the audio side, whose Varo installs it with apply() between two
    samples (see zeltra::dsp::Channel::Processor).
*/
// Cache-line aligned, so each channel's element (an allocation of its own) starts a line and its
// state never shares one with the other channel's or with a neighbouring allocation.
class alignas (64) Varo
{
public:
    /** Everything a recalculation produced, for both shelves. */
    struct Settings
    {
        float tilt = 0.0f, frequency = 0.0f, q = 0.0f;
        double sampleRate = 0.0;
        bool tiltSet = false, frequencySet = false, qSet = false, sampleRateSet = false;
        BiquadFilterRT::Settings highShelf, lowShelf;
        std::uint64_t revision = 0; // recalculations made so far
        std::uint64_t rateChanges = 0; // a new rate is installed without a ramp
    };

    static constexpr float rampMilliseconds = 10.0f;

    Varo();

    void setSampleRate (double newSampleRate);
    void setTilt (float newTilt);
    void setFrequency (float newFrequency);
    void setQ (float newQ);
    void setBypassed (bool shouldBeBypassed);

    bool isBypassed() const noexcept { return bypassed; }
    float getTilt() const noexcept { return tilt; }
    float getFrequency() const noexcept { return frequency; }
    float getQ() const noexcept { return q; }
    double getSampleRate() const noexcept { return sampleRate; }

    const BiquadFilterRT& getHighShelf() const noexcept { return highShelf; }
    const BiquadFilterRT& getLowShelf() const noexcept { return lowShelf; }

    Settings getSettings() const noexcept;

    /** Installs settings made by another Varo. A settings record already installed changes nothing;
        one that follows a change of rate applies at once, any other starts both ramps from the
        coefficients in use. */
    void apply (const Settings& settings) noexcept;

    void process (double& sample) noexcept
    {
        if (bypassed)
            return;

        highShelf.process (sample);
        lowShelf.process (sample);
    }

    /** A block of this channel; the same result as sample by sample. */
    void process (double* samples, int numSamples) noexcept
    {
        if (! bypassed)
            BiquadFilterRT::processSeries (highShelf, lowShelf, samples, numSamples);
    }

    /** Both shelves of one channel, or of channels whose shelves stand alike side by side (see
        zeltra::dsp::Lanes), held in locals for a block run that other stages can share; each
        lane gives the same samples as its channel's own process. Bypass is the caller's; a
        Runner that is not ramping needs both shelves' ramps ended (isSteady). */
    template <typename Lane, bool ramping = true>
    class Runner
    {
    public:
        static constexpr auto width = zeltra::dsp::Lanes<Lane>::width;

        explicit Runner (Varo* const* channels) noexcept
            : high (shelves (channels, &Varo::highShelf).data()), low (shelves (channels, &Varo::lowShelf).data())
        {
        }

        Lane process (Lane x) noexcept { return low.process (high.process (x)); }

        void store (Varo* const* channels) const noexcept
        {
            high.store (shelves (channels, &Varo::highShelf).data());
            low.store (shelves (channels, &Varo::lowShelf).data());
        }

    private:
        static std::array<BiquadFilterRT*, width> shelves (Varo* const* channels, BiquadFilterRT Varo::*shelf) noexcept
        {
            std::array<BiquadFilterRT*, width> result {};

            for (std::size_t i = 0; i < width; ++i)
                result[i] = &(channels[i]->*shelf);

            return result;
        }

        using Shelf = std::conditional_t<ramping, BiquadFilterRT::Runner<Lane>, BiquadFilterRT::SteadyRunner<Lane>>;
        Shelf high, low;
    };

    /** Whether neither shelf is ramping, so a Runner<Lane, false> may take the whole block. */
    bool isSteady() const noexcept { return ! highShelf.isRamping() && ! lowShelf.isRamping(); }

    /** Whether two channels can run in one Runner: the same bypass, and shelves that stand alike. */
    static bool canRunTogether (const Varo& a, const Varo& b) noexcept
    {
        return a.bypassed == b.bypassed && BiquadFilterRT::canRunTogether (a.highShelf, b.highShelf)
               && BiquadFilterRT::canRunTogether (a.lowShelf, b.lowShelf);
    }

    /** Clears both shelves' signal histories; coefficients and ramps stay. */
    void reset() noexcept
    {
        highShelf.resetBuffer();
        lowShelf.resetBuffer();
    }

    bool hasFiniteState() const noexcept { return highShelf.hasFiniteState() && lowShelf.hasFiniteState(); }

private:
    void recalculate();

    bool bypassed = false;
    float tilt = 0.0f;
    float frequency = 0.0f;
    float q = 0.0f;
    double sampleRate = 0.0;
    // Nothing given yet: the first call of each setter always takes effect.
    bool tiltSet = false, frequencySet = false, qSet = false, sampleRateSet = false;

    BiquadFilterRT highShelf;
    BiquadFilterRT lowShelf;

    std::uint64_t revision = 0, rateChanges = 0;
    std::uint64_t appliedRevision = 0, appliedRateChanges = 0;
};
