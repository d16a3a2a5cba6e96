#pragma once

#include <juce_core/juce_core.h>
#include <zeltra_dsp/zeltra_dsp.h>

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>

/** Sample rate and display name shared by the plug-in's own DSP modules. */
class DspBase
{
public:
    virtual ~DspBase() = default;

    virtual void setSampleRate (float newSampleRate) { sampleRate = newSampleRate; }
    virtual float getSampleRate() const { return sampleRate; }
    virtual juce::String getName() const { return name != nullptr ? juce::String (name) : juce::String(); }

    /** Clears the signal history, then returns the coefficients to their fresh state. */
    virtual void reset()
    {
        resetBuffer();
        resetCoeffs();
    }

    virtual void resetBuffer() {}
    virtual void resetBufferASync() { resetBuffer(); }
    virtual void resetCoeffs() {}
    virtual void calc() {}

protected:
    float sampleRate = 44100.0f;
    const char* name = "Biquad Filter";
};

class ModuleBase : public DspBase
{
};

/** An RBJ-cookbook biquad in direct form I for one or two signals; a calculation takes effect at
    the next sample. */
class BiquadFilter : public ModuleBase
{
public:
    /** Filter shapes. */
    enum Shape : int
    {
        lowPass = 0,
        highPass = 1,
        bandPass = 2,
        notch = 3,
        peak = 4,
        lowShelf = 5,
        highShelf = 6
    };

    /** Normalised coefficients (a0 divided out). */
    struct Coefficients
    {
        double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;

        bool operator== (const Coefficients&) const = default;
    };

    /** Previous outputs and inputs of one signal (or, in a block run, of signals side by side). */
    template <typename Value>
    struct HistoryOf
    {
        Value y1 {}, y2 {}, x1 {}, x2 {};

        bool isFinite() const noexcept
            requires std::same_as<Value, double>
        {
            return std::isfinite (y1) && std::isfinite (y2) && std::isfinite (x1) && std::isfinite (x2);
        }
    };

    using History = HistoryOf<double>;

    /** The cookbook coefficients of a shape; a shape outside 0 to 6 passes the signal unchanged.
        The frequency is held between minimumFrequency and maximumRelativeFrequency times the rate
        and q at or above minimumQ, so the result is always a stable filter. */
    static Coefficients design (int type, float frequency, float q, float gainDb, float sampleRate) noexcept;

    static constexpr double maximumRelativeFrequency = 0.49;
    static constexpr double minimumFrequency = 1.0;
    static constexpr double minimumQ = 0.01;
    static constexpr float maximumGain = 20.0f;

    BiquadFilter() = default;

    void setType (int newType) noexcept;
    void setFrequency (float newFrequency) noexcept;
    void setQ (float newQ) noexcept;
    /** Stores the gain limited to -20 ... 20 dB. */
    void setGain (float newGain) noexcept;
    void set (int newType, float newFrequency, float newQ, float newGain) noexcept;

    int getType() const noexcept { return type; }
    float getFrequency() const noexcept { return frequency; }
    float getQ() const noexcept { return q; }
    float getGain() const noexcept { return gain; }

    void setSampleRate (float newSampleRate) override;

    void resetBuffer() override;
    void resetCoeffs() override;
    void calc() override;

    virtual void process (double& sample);
    virtual void process (double& first, double& second);

    /** The last calculated coefficients. */
    const Coefficients& getTargetCoefficients() const noexcept { return target; }

    const History& getHistory (int signal) const noexcept { return signal == 0 ? history1 : history2; }
    bool hasFiniteState() const noexcept { return history1.isFinite() && history2.isFinite(); }

protected:
    template <typename Value>
    static Value runDirectFormI (const Coefficients& c, HistoryOf<Value>& h, Value x) noexcept
    {
        const auto y = c.b0 * x + c.b1 * h.x1 + c.b2 * h.x2 - c.a1 * h.y1 - c.a2 * h.y2;
        h.x2 = h.x1;
        h.x1 = x;
        h.y2 = h.y1;
        h.y1 = y;
        return y;
    }

    /** Recomputes the targets only when an input changed since the last design. */
    void designTargets() noexcept;

    int type = lowPass;
    float frequency = 1000.0f;
    float q = 0.707f;
    float gain = 0.0f;
    Coefficients target;
    History history1, history2;
    bool targetsCurrent = false;
};

/** The biquad whose coefficient changes are spread over a fixed number of samples: after each
    recalculation and startRamp the coefficients in use move in equal steps to the new ones.

    Per sample it costs one multiply-add per coefficient while ramping and the plain recursion
    otherwise; all transcendental work is in calc.
*/
class BiquadFilterRT final : public BiquadFilter
{
public:
    /** What a recalculation produced, to be installed into another filter of the same shape. */
    struct Settings
    {
        int type = lowPass;
        float frequency = 1000.0f;
        float q = 0.707f;
        float gain = 0.0f;
        float sampleRate = 44100.0f;
        Coefficients target;
        int length = defaultLength;
    };

    static constexpr int defaultLength = 2205;

    BiquadFilterRT();

    /** Stores the rate and sets the ramp length to rate x 0.001 x ms samples, rounded, at least 1. */
    void setRampTime (float newSampleRate, float milliseconds) noexcept;
    void setRampLength (int samples) noexcept;
    int getRampLength() const noexcept { return length; }

    void resetCoeffs() override;
    void calc() override;
    void startRamp() noexcept;

    Settings getSettings() const noexcept;

    /** Installs a calculation made elsewhere as calc and startRamp would have done here: at once
        when asked or while fresh, otherwise as a ramp from the coefficients in use. */
    void apply (const Settings& settings, bool atOnce) noexcept;

    void process (double& sample) override
    {
        stepRamp();
        sample = runDirectFormI (inUse, history1, sample);
    }

    void process (double& first, double& second) override
    {
        stepRamp();
        first = runDirectFormI (inUse, history1, first);
        second = runDirectFormI (inUse, history2, second);
    }

    /** The per-sample state of a block run, held in locals that the samples cannot alias: the
        first signal of one filter, or the first signals of filters whose coefficients and ramps
        stand alike, side by side (zeltra::dsp::Lanes). store() writes it back; each lane gives
        the same samples as its filter's own process. */
    template <typename Lane>
    class Runner
    {
    public:
        static constexpr auto width = zeltra::dsp::Lanes<Lane>::width;

        explicit Runner (BiquadFilterRT* const* filters) noexcept
            : inUse (filters[0]->inUse),
              start (filters[0]->rampStart),
              step (filters[0]->rampStep),
              target (filters[0]->target),
              counter (filters[0]->counter),
              length (filters[0]->length)
        {
            jassert (width == 1 || canRunTogether (*filters[0], *filters[width - 1]));
            history = gatherHistories<Lane> (filters);
        }

        Lane process (Lane x) noexcept
        {
            stepRamp (inUse, start, step, target, counter, length);
            return runDirectFormI (inUse, history, x);
        }

        void store (BiquadFilterRT* const* filters) const noexcept
        {
            scatterHistories (history, filters);

            for (std::size_t i = 0; i < width; ++i)
            {
                filters[i]->inUse = inUse;
                filters[i]->counter = counter;
            }
        }

    private:
        Coefficients inUse;
        const Coefficients start, step, target;
        HistoryOf<Lane> history;
        int counter;
        const int length;
    };

    /** As Runner, for a filter whose ramp has ended (isRamping() false): the coefficients in use
        stay for the whole block, spread over the lanes once, so the registers go to the state. */
    template <typename Lane>
    class SteadyRunner
    {
    public:
        explicit SteadyRunner (BiquadFilterRT* const* filters) noexcept
            : b0 (broadcast<Lane> (filters[0]->inUse.b0)),
              b1 (broadcast<Lane> (filters[0]->inUse.b1)),
              b2 (broadcast<Lane> (filters[0]->inUse.b2)),
              a1 (broadcast<Lane> (filters[0]->inUse.a1)),
              a2 (broadcast<Lane> (filters[0]->inUse.a2)),
              history (gatherHistories<Lane> (filters))
        {
            jassert (! filters[0]->isRamping());
        }

        /** The same operations as runDirectFormI, on every lane. */
        Lane process (Lane x) noexcept
        {
            const auto y = b0 * x + b1 * history.x1 + b2 * history.x2 - a1 * history.y1 - a2 * history.y2;
            history.x2 = history.x1;
            history.x1 = x;
            history.y2 = history.y1;
            history.y1 = y;
            return y;
        }

        void store (BiquadFilterRT* const* filters) const noexcept { scatterHistories (history, filters); }

    private:
        const Lane b0, b1, b2, a1, a2;
        HistoryOf<Lane> history;
    };

    /** Whether two filters' first signals can run in one Runner: their coefficients in use and
        their ramps stand alike. */
    static bool canRunTogether (const BiquadFilterRT& a, const BiquadFilterRT& b) noexcept
    {
        return a.inUse == b.inUse && a.rampStart == b.rampStart && a.rampStep == b.rampStep && a.target == b.target
               && a.counter == b.counter && a.length == b.length;
    }

    /** A block of the first signal; the same result as sample by sample. */
    void process (double* samples, int numSamples) noexcept
    {
        BiquadFilterRT* self[] { this };
        Runner<double> runner (self);

        for (int i = 0; i < numSamples; ++i)
            samples[i] = runner.process (samples[i]);

        runner.store (self);
    }

    /** Runs two filters in series over a block in one pass, so the two recursions overlap; the
        same result as the first filter over the block and then the second. */
    static void processSeries (BiquadFilterRT& first, BiquadFilterRT& second, double* samples, int numSamples) noexcept
    {
        BiquadFilterRT* firsts[] { &first };
        BiquadFilterRT* seconds[] { &second };
        Runner<double> a (firsts), b (seconds);

        for (int i = 0; i < numSamples; ++i)
            samples[i] = b.process (a.process (samples[i]));

        a.store (firsts);
        b.store (seconds);
    }

    const Coefficients& getCoefficientsInUse() const noexcept { return inUse; }
    const Coefficients& getRampStep() const noexcept { return rampStep; }
    int getRampCounter() const noexcept { return counter; }
    bool isRamping() const noexcept { return counter < length; }
    bool isReady() const noexcept { return ready; }
    bool isFresh() const noexcept { return first; }

private:
    static void stepRamp (Coefficients& inUse, const Coefficients& start, const Coefficients& step, const Coefficients& target, int& counter, int length) noexcept
    {
        if (counter >= length)
            return;

        if (++counter == length)
        {
            inUse = target;
            return;
        }

        const auto n = static_cast<double> (counter);
        inUse.b0 = start.b0 + step.b0 * n;
        inUse.b1 = start.b1 + step.b1 * n;
        inUse.b2 = start.b2 + step.b2 * n;
        inUse.a1 = start.a1 + step.a1 * n;
        inUse.a2 = start.a2 + step.a2 * n;
    }

    void stepRamp() noexcept { stepRamp (inUse, rampStart, rampStep, target, counter, length); }

    template <typename Lane>
    static Lane broadcast (double value) noexcept
    {
        double values[zeltra::dsp::Lanes<Lane>::width];
        std::fill (std::begin (values), std::end (values), value);
        return zeltra::dsp::Lanes<Lane>::load (values);
    }

    template <typename Lane>
    static HistoryOf<Lane> gatherHistories (BiquadFilterRT* const* filters) noexcept
    {
        using L = zeltra::dsp::Lanes<Lane>;
        double y1[L::width], y2[L::width], x1[L::width], x2[L::width];

        for (std::size_t i = 0; i < L::width; ++i)
        {
            const auto& h = filters[i]->history1;
            y1[i] = h.y1;
            y2[i] = h.y2;
            x1[i] = h.x1;
            x2[i] = h.x2;
        }

        return { L::load (y1), L::load (y2), L::load (x1), L::load (x2) };
    }

    template <typename Lane>
    static void scatterHistories (const HistoryOf<Lane>& history, BiquadFilterRT* const* filters) noexcept
    {
        using L = zeltra::dsp::Lanes<Lane>;
        double y1[L::width], y2[L::width], x1[L::width], x2[L::width];
        L::store (history.y1, y1);
        L::store (history.y2, y2);
        L::store (history.x1, x1);
        L::store (history.x2, x2);

        for (std::size_t i = 0; i < L::width; ++i)
            filters[i]->history1 = { y1[i], y2[i], x1[i], x2[i] };
    }

    Coefficients inUse, rampStart, rampStep { 0.0, 0.0, 0.0, 0.0, 0.0 };
    int counter = 0;
    bool first = true;
    int length = defaultLength;
    bool ready = false;
    double inverseLength = 1.0 / defaultLength;
};
