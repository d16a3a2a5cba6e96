#pragma once

#include <juce_core/juce_core.h>

#include <cmath>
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

    /** Previous outputs and inputs of one signal. */
    struct History
    {
        double y1 = 0.0, y2 = 0.0, x1 = 0.0, x2 = 0.0;

        bool isFinite() const noexcept { return std::isfinite (y1) && std::isfinite (y2) && std::isfinite (x1) && std::isfinite (x2); }
    };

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
    static double runDirectFormI (const Coefficients& c, History& h, double x) noexcept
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

    /** A block of the first signal; the same result as sample by sample. */
    void process (double* samples, int numSamples) noexcept
    {
        Runner runner (*this);

        for (int i = 0; i < numSamples; ++i)
            samples[i] = runner.process (samples[i]);

        runner.storeInto (*this);
    }

    /** Runs two filters in series over a block in one pass, so the two recursions overlap; the
        same result as the first filter over the block and then the second. */
    static void processSeries (BiquadFilterRT& first, BiquadFilterRT& second, double* samples, int numSamples) noexcept
    {
        Runner a (first), b (second);

        for (int i = 0; i < numSamples; ++i)
            samples[i] = b.process (a.process (samples[i]));

        a.storeInto (first);
        b.storeInto (second);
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

    /** The per-sample state of a block run, held in locals that the samples cannot alias. */
    struct Runner
    {
        explicit Runner (const BiquadFilterRT& f) noexcept
            : inUse (f.inUse), start (f.rampStart), step (f.rampStep), target (f.target), history (f.history1), counter (f.counter), length (f.length)
        {
        }

        double process (double x) noexcept
        {
            stepRamp (inUse, start, step, target, counter, length);
            return runDirectFormI (inUse, history, x);
        }

        void storeInto (BiquadFilterRT& f) const noexcept
        {
            f.inUse = inUse;
            f.history1 = history;
            f.counter = counter;
        }

        Coefficients inUse;
        const Coefficients start, step, target;
        History history;
        int counter;
        const int length;
    };

    Coefficients inUse, rampStart, rampStep { 0.0, 0.0, 0.0, 0.0, 0.0 };
    int counter = 0;
    bool first = true;
    int length = defaultLength;
    bool ready = false;
    double inverseLength = 1.0 / defaultLength;
};
