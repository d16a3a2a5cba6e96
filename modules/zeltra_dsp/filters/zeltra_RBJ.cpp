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

    RBJ::Step RBJ::toInputNormal (const Step& c) noexcept
    {
        // The input-normal form (B. C. Moore, "Principal component analysis in linear systems",
        // IEEE Trans. Automatic Control, 1981): the states of white noise have unit variance and no
        // correlation, whatever the coefficients. So A·Aᵀ = I − b·bᵀ and no state grows from one
        // sample to the next under any change of coefficients, and, unlike the state-variable
        // form's own states near half the rate, none holds a large part the output does not show,
        // which a cut-off jump would bring out. The transfer function stays the same.
        //
        // W = A·W·Aᵀ + b·bᵀ, the three unknowns of the symmetric W by Cramer's rule.
        const double m[3][3] { { 1.0 - c.a11 * c.a11, -2.0 * c.a11 * c.a12, -c.a12 * c.a12 },
                               { -c.a11 * c.a21, 1.0 - (c.a11 * c.a22 + c.a12 * c.a21), -c.a12 * c.a22 },
                               { -c.a21 * c.a21, -2.0 * c.a21 * c.a22, 1.0 - c.a22 * c.a22 } };
        const double r[3] { c.b1 * c.b1, c.b1 * c.b2, c.b2 * c.b2 };

        const auto determinant = [] (const double (&a)[3][3]) {
            return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0])
                   + a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
        };

        const auto whole = determinant (m);
        double w[3];

        for (int j = 0; j < 3; ++j)
        {
            double replaced[3][3];

            for (int i = 0; i < 3; ++i)
                for (int k = 0; k < 3; ++k)
                    replaced[i][k] = k == j ? r[i] : m[i][k];

            w[j] = determinant (replaced) / whole;
        }

        // W = L·Lᵀ; the new states are L⁻¹ times the old ones.
        const auto l11 = std::sqrt (w[0]);
        const auto l21 = w[1] / l11;
        const auto l22 = std::sqrt (w[2] - l21 * l21);

        if (! (std::isfinite (l11) && std::isfinite (l21) && std::isfinite (l22) && l11 > 0.0 && l22 > 0.0))
            return c;

        const auto i11 = 1.0 / l11, i21 = -l21 / (l11 * l22), i22 = 1.0 / l22;
        const auto al11 = c.a11 * l11 + c.a12 * l21, al12 = c.a12 * l22;
        const auto al21 = c.a21 * l11 + c.a22 * l21, al22 = c.a22 * l22;

        return { i11 * al11,
                 i11 * al12,
                 i21 * al11 + i22 * al21,
                 i21 * al12 + i22 * al22,
                 i11 * c.b1,
                 i21 * c.b1 + i22 * c.b2,
                 c.c1 * l11 + c.c2 * l21,
                 c.c2 * l22,
                 c.d };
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

        const auto setOnePole = [&s] (double b0, double b1) {
            const auto e = s.onePole;
            s.a0 = 1.0;
            s.a1 = (1.0 - e) / (1.0 + e);
            s.a2 = 0.0;
            s.b0 = b0;
            s.b1 = b1;
            s.b2 = 0.0;
        };

        // Andrew Simper, "Linear Trapezoidal Integrated SVF" (Cytomic, 2013): with g = tan(w0 / 2)
        // the trapezoidal integrators prewarp as the cookbook's bilinear transform does, so with the
        // damping k and the mix m0, m1, m2 of input, band and low outputs it has the cookbook's
        // response. Written as one state-space step, which keeps the loop as short as a direct form.
        const auto setStateVariable = [&s] (double g, double k, double m0, double m1, double m2) {
            const auto d = 1.0 / (1.0 + g * (g + k));
            s.step = { (1.0 - g * (g + k)) * d,
                       -2.0 * g * d,
                       2.0 * g * d,
                       (1.0 + g * (k - g)) * d,
                       2.0 * g * d,
                       2.0 * g * g * d,
                       (m1 + m2 * g) * d,
                       (m2 * (1.0 + g * k) - m1 * g) * d,
                       m0 + (m1 * g + m2 * g * g) * d };
            s.step = toInputNormal (s.step);
        };

        // Vadim Zavalishin, "The Art of VA Filter Design": the trapezoidal one-pole, whose low-pass
        // output is G·x + (1 − G)·s, on the second state alone, scaled as toInputNormal scales.
        const auto setOnePoleStep = [&s] (bool highPass) {
            const auto G = 1.0 / (1.0 + s.onePole);
            const auto scale = std::sqrt (G / (1.0 - G));
            const auto c2 = (highPass ? G - 1.0 : 1.0 - G) * scale;
            s.step = { 0.0, 0.0, 0.0, 1.0 - 2.0 * G, 0.0, 2.0 * G / scale, 0.0, c2, highPass ? 1.0 - G : G };
        };

        const auto g = std::tan (0.5 * s.w0);
        const auto k = static_cast<double> (s.inverseQ);

        switch (s.type)
        {
            case Type::highPass:
                if (s.pole == Pole::two)
                {
                    set (1.0 + alpha, -2.0 * c, 1.0 - alpha, (1.0 + c) / 2.0, -(1.0 + c), (1.0 + c) / 2.0);
                    setStateVariable (g, k, 1.0, -k, -1.0);
                }
                else if (s.pole == Pole::one)
                {
                    setOnePole (s.onePole / (1.0 + s.onePole), -s.onePole / (1.0 + s.onePole));
                    setOnePoleStep (true);
                }
                break;

            case Type::lowPass:
                if (s.pole == Pole::two)
                {
                    set (1.0 + alpha, -2.0 * c, 1.0 - alpha, (1.0 - c) / 2.0, 1.0 - c, (1.0 - c) / 2.0);
                    setStateVariable (g, k, 0.0, 0.0, 1.0);
                }
                else if (s.pole == Pole::one)
                {
                    setOnePole (1.0 / (1.0 + s.onePole), 1.0 / (1.0 + s.onePole));
                    setOnePoleStep (false);
                }
                break;

            case Type::highShelf:
                set ((A + 1.0) - (A - 1.0) * c + twoSqrtAAlpha,
                     2.0 * ((A - 1.0) - (A + 1.0) * c),
                     (A + 1.0) - (A - 1.0) * c - twoSqrtAAlpha,
                     A * ((A + 1.0) + (A - 1.0) * c + twoSqrtAAlpha),
                     -2.0 * A * ((A - 1.0) + (A + 1.0) * c),
                     A * ((A + 1.0) + (A - 1.0) * c - twoSqrtAAlpha));
                setStateVariable (g * std::sqrt (A), k, A * A, k * (1.0 - A) * A, 1.0 - A * A);
                break;

            case Type::lowShelf:
                set ((A + 1.0) + (A - 1.0) * c + twoSqrtAAlpha,
                     -2.0 * ((A - 1.0) + (A + 1.0) * c),
                     (A + 1.0) + (A - 1.0) * c - twoSqrtAAlpha,
                     A * ((A + 1.0) - (A - 1.0) * c + twoSqrtAAlpha),
                     2.0 * A * ((A - 1.0) - (A + 1.0) * c),
                     A * ((A + 1.0) - (A - 1.0) * c - twoSqrtAAlpha));
                setStateVariable (g / std::sqrt (A), k, 1.0, k * (A - 1.0), A * A - 1.0);
                break;

            case Type::peak:
                set (1.0 + alpha / A, -2.0 * c, 1.0 - alpha / A, 1.0 + alpha * A, -2.0 * c, 1.0 - alpha * A);
                setStateVariable (g, k / A, 1.0, k * (A - 1.0 / A), 0.0);
                break;

            case Type::allPass:
                set (1.0 + alpha, -2.0 * c, 1.0 - alpha, 1.0 - alpha, -2.0 * c, 1.0 + alpha);
                setStateVariable (g, k, 1.0, -2.0 * k, 0.0);
                break;

            case Type::notch:
                set (1.0 + alpha, -2.0 * c, 1.0 - alpha, 1.0, -2.0 * c, 1.0);
                setStateVariable (g, k, 1.0, -k, 0.0);
                break;

            case Type::bandPass:
                set (1.0 + alpha / 2.0, -2.0 * c, 1.0 - alpha / 2.0, alpha / 2.0, 0.0, -alpha / 2.0);
                setStateVariable (g, k / 2.0, 0.0, k / 2.0, 0.0);
                break;

            case Type::bandPassSkirt:
                set (1.0 + alpha / 2.0, -2.0 * c, 1.0 - alpha / 2.0, sn / 2.0, 0.0, -sn / 2.0);
                setStateVariable (g, k / 2.0, 0.0, 1.0, 0.0);
                break;

            default:
                break;
        }
    }
} // namespace zeltra::dsp::Filter
