/*
 * Turns a shape, frequency, Q and gain into biquad coefficients and runs them over one or two
 * signals. The setters store values and clear targetsCurrent on a change, and calc redesigns
 * target when that flag is down. The base filter processes with target itself, while the ramped
 * filter processes with inUse, which moves to target after calc and then startRamp, in that order.
 * getSettings and apply carry a finished design into another filter, which then needs no
 * trigonometry of its own.
 */
#include "BiquadFilter.h"

#include <algorithm>

BiquadFilter::Coefficients BiquadFilter::design (int shape, float frequencyHz, float quality, float gainDb, float rate) noexcept
{
    const auto fs = static_cast<double> (rate);

    // An unusable rate or unknown shape yields the default coefficients, b0 = 1 and the rest 0,
    // which pass the signal through.
    if (! (std::isfinite (fs) && fs > 0.0) || shape < lowPass || shape > highShelf)
        return {};

    // Keeps w0 below pi, so s and alpha stay positive. At 44100 Hz a request for 30000 Hz is
    // designed at 21609 Hz, though the stored frequency keeps the requested value.
    const auto f = std::clamp (static_cast<double> (frequencyHz), minimumFrequency, maximumRelativeFrequency * fs);
    const auto qq = std::max (static_cast<double> (quality), minimumQ);
    // A is the square root of the linear gain: +20 dB gives about 3.16, and a peak reaches A * A =
    // 10 at its centre.
    const auto A = std::pow (10.0, static_cast<double> (gainDb) / 40.0);
    const auto w0 = 2.0 * juce::MathConstants<double>::pi * f / fs;
    const auto s = std::sin (w0);
    const auto c = std::cos (w0);
    const auto alpha = s / (2.0 * qq);
    const auto twoSqrtAAlpha = 2.0 * std::sqrt (A) * alpha;

    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a0 = 1.0, a1 = 0.0, a2 = 0.0;

    switch (shape)
    {
        case lowPass:
            b0 = (1.0 - c) / 2.0, b1 = 1.0 - c, b2 = (1.0 - c) / 2.0;
            a0 = 1.0 + alpha, a1 = -2.0 * c, a2 = 1.0 - alpha;
            break;

        case highPass:
            b0 = (1.0 + c) / 2.0, b1 = -(1.0 + c), b2 = (1.0 + c) / 2.0;
            a0 = 1.0 + alpha, a1 = -2.0 * c, a2 = 1.0 - alpha;
            break;

        case bandPass:
            b0 = alpha, b1 = 0.0, b2 = -alpha;
            a0 = 1.0 + alpha, a1 = -2.0 * c, a2 = 1.0 - alpha;
            break;

        case notch:
            b0 = 1.0, b1 = -2.0 * c, b2 = 1.0;
            a0 = 1.0 + alpha, a1 = -2.0 * c, a2 = 1.0 - alpha;
            break;

        case peak:
            b0 = 1.0 + alpha * A, b1 = -2.0 * c, b2 = 1.0 - alpha * A;
            a0 = 1.0 + alpha / A, a1 = -2.0 * c, a2 = 1.0 - alpha / A;
            break;

        case lowShelf:
            b0 = A * ((A + 1.0) - (A - 1.0) * c + twoSqrtAAlpha);
            b1 = 2.0 * A * ((A - 1.0) - (A + 1.0) * c);
            b2 = A * ((A + 1.0) - (A - 1.0) * c - twoSqrtAAlpha);
            a0 = (A + 1.0) + (A - 1.0) * c + twoSqrtAAlpha;
            a1 = -2.0 * ((A - 1.0) + (A + 1.0) * c);
            a2 = (A + 1.0) + (A - 1.0) * c - twoSqrtAAlpha;
            break;

        case highShelf:
            b0 = A * ((A + 1.0) + (A - 1.0) * c + twoSqrtAAlpha);
            b1 = -2.0 * A * ((A - 1.0) + (A + 1.0) * c);
            b2 = A * ((A + 1.0) + (A - 1.0) * c - twoSqrtAAlpha);
            a0 = (A + 1.0) - (A - 1.0) * c + twoSqrtAAlpha;
            a1 = 2.0 * ((A - 1.0) - (A + 1.0) * c);
            a2 = (A + 1.0) - (A - 1.0) * c - twoSqrtAAlpha;
            break;

        default:
            break;
    }

    return { b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0 };
}

//==============================================================================
void BiquadFilter::setType (int newType) noexcept
{
    // Setters only ever lower the flag, so several changes before one calc cost a single design.
    if (newType != type)
        targetsCurrent = false;

    type = newType;
}

void BiquadFilter::setFrequency (float newFrequency) noexcept
{
    if (! std::isfinite (newFrequency))
        return;

    if (newFrequency != frequency)
        targetsCurrent = false;

    frequency = newFrequency;
}

void BiquadFilter::setQ (float newQ) noexcept
{
    if (! std::isfinite (newQ))
        return;

    if (newQ != q)
        targetsCurrent = false;

    q = newQ;
}

void BiquadFilter::setGain (float newGain) noexcept
{
    // Infinities may pass because the clamp below turns them into the limits; NaN would survive
    // it.
    if (std::isnan (newGain))
        return;

    const auto limited = std::clamp (newGain, -maximumGain, maximumGain);

    // Compared after limiting, so going from 25 to 30 dB changes nothing and keeps the design.
    if (limited != gain)
        targetsCurrent = false;

    gain = limited;
}

void BiquadFilter::set (int newType, float newFrequency, float newQ, float newGain) noexcept
{
    setType (newType);
    setFrequency (newFrequency);
    setQ (newQ);
    setGain (newGain);
}

void BiquadFilter::setSampleRate (float newSampleRate)
{
    if (! (std::isfinite (newSampleRate) && newSampleRate > 0.0f))
        return;

    if (newSampleRate != sampleRate)
        targetsCurrent = false;

    DspBase::setSampleRate (newSampleRate);
}

void BiquadFilter::resetBuffer()
{
    history1 = {};
    history2 = {};
}

void BiquadFilter::resetCoeffs()
{
    target = {};
    targetsCurrent = false;
}

void BiquadFilter::designTargets() noexcept
{
    if (targetsCurrent)
        return;

    target = design (type, frequency, q, gain, sampleRate);
    targetsCurrent = true;
}

void BiquadFilter::calc()
{
    designTargets();
}

void BiquadFilter::process (double& sample)
{
    sample = runDirectFormI (target, history1, sample);
}

void BiquadFilter::process (double& first, double& second)
{
    // Both signals share the coefficients but need separate histories, as each recursion feeds
    // back its own outputs.
    first = runDirectFormI (target, history1, first);
    second = runDirectFormI (target, history2, second);
}

//==============================================================================
BiquadFilterRT::BiquadFilterRT()
{
    BiquadFilterRT::resetCoeffs();
}

void BiquadFilterRT::setRampTime (float newSampleRate, float milliseconds) noexcept
{
    BiquadFilter::setSampleRate (newSampleRate);

    // 44100 Hz and 50 ms give 2205 samples. The cap below keeps the rounded value within int.
    const auto samples = newSampleRate * 0.001f * milliseconds;
    // A length of 0 would make every step 0 x infinity.
    setRampLength (samples >= 1.0f ? static_cast<int> (std::lround (std::min (samples, 1.0e9f))) : 1);
}

void BiquadFilterRT::setRampLength (int samples) noexcept
{
    length = std::max (1, samples);
    inverseLength = 1.0 / static_cast<double> (length);

    // stepRamp does nothing once counter has reached length, so a ramp already past a shortened
    // length must be finished here or it would stick partway.
    if (counter > length)
    {
        counter = length;
        inUse = target;
    }
}

void BiquadFilterRT::resetCoeffs()
{
    first = true;
    counter = 0;
    inUse = rampStart = target = {};
    // Zeros are spelled out because a default Coefficients has b0 = 1, which would raise b0 on
    // every sample while counter is below length.
    rampStep = { 0.0, 0.0, 0.0, 0.0, 0.0 };
    ready = false;
    targetsCurrent = false;
}

void BiquadFilterRT::calc()
{
    ready = false;
    counter = length; // a ramp in progress ends where it stands

    designTargets();

    // A fresh filter has nothing to glide from, so it takes the target at once and the following
    // startRamp gets steps of zero.
    if (first)
    {
        inUse = target;
        first = false;
    }

    ready = true;
}

void BiquadFilterRT::startRamp() noexcept
{
    // Each calc allows one ramp; a repeated call leaves the running ramp alone.
    if (! ready)
        return;

    counter = 0;
    rampStart = inUse;
    // With length 4 and b0 going from 1.0 to 0.5 the step is -0.125: samples use 0.875, 0.75,
    // 0.625, then exactly the target.
    rampStep = { (target.b0 - inUse.b0) * inverseLength,
                 (target.b1 - inUse.b1) * inverseLength,
                 (target.b2 - inUse.b2) * inverseLength,
                 (target.a1 - inUse.a1) * inverseLength,
                 (target.a2 - inUse.a2) * inverseLength };
    ready = false;
}

BiquadFilterRT::Settings BiquadFilterRT::getSettings() const noexcept
{
    return { type, frequency, q, gain, sampleRate, target, length };
}

void BiquadFilterRT::apply (const Settings& settings, bool atOnce) noexcept
{
    type = settings.type;
    frequency = settings.frequency;
    q = settings.q;
    gain = settings.gain;
    sampleRate = settings.sampleRate;
    // Must precede the new target: with counter at 2205 and a new length of 1000, setRampLength
    // copies target into inUse, which would otherwise jump to the new design without a ramp.
    setRampLength (settings.length);

    target = settings.target;
    // Makes the calc below keep the installed target instead of designing again.
    targetsCurrent = true;

    if (atOnce)
        first = true;

    calc();
    startRamp();
}
