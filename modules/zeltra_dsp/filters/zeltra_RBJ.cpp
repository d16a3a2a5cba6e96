/*
 * Turns a filter shape, corner frequency, gain and inverse Q into normalised biquad coefficients.
 * An accepted rate or a changed frequency is stored in the settings, then the intermediate values
 * (angle, alpha, one-pole term, amplitude) are derived, and the coefficients for the chosen shape
 * are computed from those. The signal state is never touched here, so a running filter keeps its
 * history across a change.
 */
namespace zeltra::dsp::Filter
{
    // Calculates nothing: the default coefficients pass the signal unchanged until a rate is set
    // or a frequency other than the default 1000 Hz arrives.
    RBJ::RBJ (Type type, Pole pole) noexcept
    {
        settings.type = type;
        settings.pole = pole;
    }

    void RBJ::setSampleRate (double newSampleRate) noexcept
    {
        // Written as a negated test so that NaN is refused along with zero, negative and infinite
        // rates.
        if (! (std::isfinite (newSampleRate) && newSampleRate > 0.0))
            return;

        settings.sampleRate = newSampleRate;
        update();
    }

    void RBJ::setFrequency (float newFrequency) noexcept
    {
        if (! std::isfinite (newFrequency) || newFrequency == settings.frequency)
            return;

        // Kept as requested, not clamped, so a corner limited at a low rate returns when the rate
        // rises.
        settings.frequency = newFrequency;
        update();
    }

    void RBJ::update() noexcept
    {
        const auto pi = juce::MathConstants<double>::pi;
        const auto fs = settings.sampleRate;
        // At 44100 Hz a request for 30000 Hz runs at 21609 Hz.
        const auto f = std::clamp (static_cast<double> (settings.frequency), minimumFrequency, maximumRelativeFrequency * fs);

        settings.w0 = f * (2.0 * pi) / fs;
        settings.alpha = std::sin (settings.w0) * 0.5 * static_cast<double> (settings.inverseQ);
        // Bilinear one-pole: this value puts the corner at f.
        settings.onePole = 1.0 / std::tan (pi * f / fs);
        // Dividing by 40 gives the square root of the linear gain, which the shelf and peak
        // formulas apply twice: 12 dB gives about 1.995, squared about 3.98.
        settings.amplitude = static_cast<double> (static_cast<float> (std::pow (10.0, static_cast<double> (settings.gain) / 40.0)));

        calculateCoefficients();
    }

    void RBJ::calculateCoefficients() noexcept
    {
        auto& s = settings;
        const auto c = std::cos (s.w0);
        const auto sn = std::sin (s.w0);
        const auto A = s.amplitude;
        const auto alpha = s.alpha;
        const auto twoSqrtAAlpha = 2.0 * std::sqrt (A) * alpha;

        const auto set = [&s] (double a0, double a1, double a2, double b0, double b1, double b2) {
            s.a0 = a0;
            s.a1 = a1 / a0;
            s.a2 = a2 / a0;
            s.b0 = b0 / a0;
            s.b1 = b1 / a0;
            s.b2 = b2 / a0;
        };

        // The arguments are already normalised. With a2 and b2 at zero the biquad runs as a
        // first-order filter; at a quarter of the sample rate e is 1, so a1 is 0.
        const auto setOnePole = [&s] (double b0, double b1) {
            const auto e = s.onePole;
            s.a0 = 1.0;
            s.a1 = (1.0 - e) / (1.0 + e);
            s.a2 = 0.0;
            s.b0 = b0;
            s.b1 = b1;
            s.b2 = 0.0;
        };

        switch (s.type)
        {
            case Type::highPass:
                if (s.pole == Pole::two)
                    set (1.0 + alpha, -2.0 * c, 1.0 - alpha, (1.0 + c) / 2.0, -(1.0 + c), (1.0 + c) / 2.0);
                else if (s.pole == Pole::one)
                    setOnePole (s.onePole / (1.0 + s.onePole), -s.onePole / (1.0 + s.onePole));
                break;

            case Type::lowPass:
                if (s.pole == Pole::two)
                    set (1.0 + alpha, -2.0 * c, 1.0 - alpha, (1.0 - c) / 2.0, 1.0 - c, (1.0 - c) / 2.0);
                else if (s.pole == Pole::one)
                    setOnePole (1.0 / (1.0 + s.onePole), 1.0 / (1.0 + s.onePole));
                break;

            case Type::highShelf:
                set ((A + 1.0) - (A - 1.0) * c + twoSqrtAAlpha,
                     2.0 * ((A - 1.0) - (A + 1.0) * c),
                     (A + 1.0) - (A - 1.0) * c - twoSqrtAAlpha,
                     A * ((A + 1.0) + (A - 1.0) * c + twoSqrtAAlpha),
                     -2.0 * A * ((A - 1.0) + (A + 1.0) * c),
                     A * ((A + 1.0) + (A - 1.0) * c - twoSqrtAAlpha));
                break;

            case Type::lowShelf:
                set ((A + 1.0) + (A - 1.0) * c + twoSqrtAAlpha,
                     -2.0 * ((A - 1.0) + (A + 1.0) * c),
                     (A + 1.0) + (A - 1.0) * c - twoSqrtAAlpha,
                     A * ((A + 1.0) - (A - 1.0) * c + twoSqrtAAlpha),
                     2.0 * A * ((A - 1.0) - (A + 1.0) * c),
                     A * ((A + 1.0) - (A - 1.0) * c - twoSqrtAAlpha));
                break;

            case Type::peak:
                set (1.0 + alpha / A, -2.0 * c, 1.0 - alpha / A, 1.0 + alpha * A, -2.0 * c, 1.0 - alpha * A);
                break;

            case Type::allPass:
                set (1.0 + alpha, -2.0 * c, 1.0 - alpha, 1.0 - alpha, -2.0 * c, 1.0 + alpha);
                break;

            case Type::notch:
                set (1.0 + alpha, -2.0 * c, 1.0 - alpha, 1.0, -2.0 * c, 1.0);
                break;

            case Type::bandPass:
                // Halving alpha keeps the centre at unity gain with half the bandwidth term of the
                // other shapes.
                set (1.0 + alpha / 2.0, -2.0 * c, 1.0 - alpha / 2.0, alpha / 2.0, 0.0, -alpha / 2.0);
                break;

            case Type::bandPassSkirt:
                // The centre gain is 2 / inverseQ, so it grows as the band narrows.
                set (1.0 + alpha / 2.0, -2.0 * c, 1.0 - alpha / 2.0, sn / 2.0, 0.0, -sn / 2.0);
                break;

            // An unlisted type keeps the previous coefficients.
            default:
                break;
        }
    }
} // namespace zeltra::dsp::Filter
