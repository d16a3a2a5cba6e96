/*
 * Drives two shelving filters with opposite gains from one tilt value and carries the finished
 * result from one instance to another. Setters drop non-finite and repeated values, store the rest
 * and finish in recalculate, which redesigns both shelves and advances a counter. getSettings
 * copies that state out, and apply uses the counters to skip a record it already holds.
 */
#include "Varo.h"

Varo::Varo()
{
    highShelf.setType (BiquadFilter::highShelf);
    lowShelf.setType (BiquadFilter::lowShelf);
}

void Varo::setSampleRate (double newSampleRate)
{
    if (! (std::isfinite (newSampleRate) && newSampleRate > 0.0) || (sampleRateSet && newSampleRate == sampleRate))
        return;

    // Fresh coefficients make the calculation below apply at once: a new rate never ramps.
    highShelf.resetCoeffs();
    lowShelf.resetCoeffs();

    sampleRate = newSampleRate;
    sampleRateSet = true;
    // Counted apart from revision, so a rate change still shows when further setter calls follow
    // before the next apply.
    ++rateChanges;

    highShelf.setRampTime (static_cast<float> (newSampleRate), rampMilliseconds);
    lowShelf.setRampTime (static_cast<float> (newSampleRate), rampMilliseconds);

    recalculate();
}

void Varo::setTilt (float newTilt)
{
    if (! std::isfinite (newTilt) || (tiltSet && newTilt == tilt))
        return;

    tilt = newTilt;
    tiltSet = true;
    highShelf.setGain (newTilt);
    // A tilt of 3 gives the high shelf +3 dB and the low shelf -3 dB.
    lowShelf.setGain (-newTilt);
    recalculate();
}

void Varo::setFrequency (float newFrequency)
{
    if (! std::isfinite (newFrequency) || (frequencySet && newFrequency == frequency))
        return;

    frequency = newFrequency;
    frequencySet = true;
    highShelf.setFrequency (newFrequency);
    lowShelf.setFrequency (newFrequency);
    recalculate();
}

void Varo::setQ (float newQ)
{
    if (! std::isfinite (newQ) || (qSet && newQ == q))
        return;

    q = newQ;
    qSet = true;
    highShelf.setQ (newQ);
    lowShelf.setQ (newQ);
    recalculate();
}

void Varo::setBypassed (bool shouldBeBypassed)
{
    if (shouldBeBypassed == bypassed)
        return;

    bypassed = shouldBeBypassed;
    // The targets are unchanged, so this only restarts a running ramp towards them (no new design).
    recalculate();
}

void Varo::recalculate()
{
    highShelf.calc();
    lowShelf.calc();
    highShelf.startRamp();
    lowShelf.startRamp();
    ++revision;
}

Varo::Settings Varo::getSettings() const noexcept
{
    // Bypass is not in the record, so each instance must be switched itself.
    return { tilt, frequency, q, sampleRate, tiltSet, frequencySet, qSet, sampleRateSet, highShelf.getSettings(), lowShelf.getSettings(), revision, rateChanges };
}

void Varo::apply (const Settings& settings) noexcept
{
    if (settings.revision == appliedRevision && settings.rateChanges == appliedRateChanges)
        return;

    // Must be worked out before appliedRateChanges is overwritten: going from revision 5, rate
    // count 1 to 8 and 2 gives true, whereas 8 and 1 gives false and ramps.
    const auto atOnce = settings.rateChanges != appliedRateChanges;
    appliedRevision = settings.revision;
    appliedRateChanges = settings.rateChanges;

    tilt = settings.tilt;
    frequency = settings.frequency;
    q = settings.q;
    sampleRate = settings.sampleRate;
    tiltSet = settings.tiltSet;
    frequencySet = settings.frequencySet;
    qSet = settings.qSet;
    sampleRateSet = settings.sampleRateSet;

    highShelf.apply (settings.highShelf, atOnce);
    lowShelf.apply (settings.lowShelf, atOnce);
}
