#pragma once

namespace zeltra::Taper
{
    /** Factor f of the logarithmic taper of percentage N: the position 0.5 lands about N per cent of the
        way through the range. The stored values are the ones the product has always used; for N = 15, 30
        and 40 they differ slightly from (1 - 2p) / p^2, and saved automation depends on them. */
    template <typename T>
    inline const std::unordered_map<std::size_t, T> logFactors {
        { 1, static_cast<T> (9800.0) },
        { 2, static_cast<T> (2400.0) },
        { 3, static_cast<T> (1044.444) },
        { 4, static_cast<T> (575.0) },
        { 5, static_cast<T> (360.0) },
        { 10, static_cast<T> (80.0) },
        { 15, static_cast<T> (31.0) },
        { 20, static_cast<T> (15.0) },
        { 25, static_cast<T> (8.0) },
        { 30, static_cast<T> (4.445) },
        { 35, static_cast<T> (2.448979592) },
        { 40, static_cast<T> (1.231335626) },
        { 45, static_cast<T> (0.4938271605) }
    };

    /** Percentages with a logarithmic taper: 1 to 4, and the multiples of 5 from 5 to 45. */
    constexpr bool isValidPercentage (std::size_t percentage) noexcept
    {
        return (percentage >= 1 && percentage <= 4) || (percentage >= 5 && percentage <= 45 && percentage % 5 == 0);
    }

    /** Below this level a decibel value counts as silence. */
    constexpr float silenceDecibels = -100.0f;

    namespace detail
    {
        template <typename T>
        T factorFor (std::size_t percentage)
        {
            if (! isValidPercentage (percentage))
                throw std::invalid_argument ("Percentage value should be a multiple of 5, ranged from 5 to 45.");

            const auto& factors = logFactors<T>;
            const auto found = factors.find (percentage);
            if (found == factors.end())
                throw std::out_of_range ("unordered_map::at: key not found");
            return found->second;
        }

        /** Limits v to the range whichever way round it runs; a value that is not a number goes to start,
            so that no conversion ever hands a parameter NaN. */
        template <typename T>
        T limitToRange (T start, T end, T v) noexcept
        {
            if (std::isnan (v))
                return start;
            return juce::jlimit (juce::jmin (start, end), juce::jmax (start, end), v);
        }

        inline float decibelsToGain (float decibels) noexcept
        {
            return decibels > silenceDecibels ? std::pow (10.0f, 0.05f * decibels) : 0.0f;
        }

        inline float limitPosition (float position) noexcept
        {
            return std::isnan (position) ? 0.0f : juce::jlimit (0.0f, 1.0f, position);
        }
    } // namespace detail

    /** The plain logarithmic taper, in double precision. */
    struct Logarithmic
    {
        static float from0To1 (float start, float end, float position, std::size_t percentage)
        {
            const auto f = detail::factorFor<double> (percentage);
            const auto p = static_cast<double> (detail::limitPosition (position));
            const auto s = static_cast<double> (start), e = static_cast<double> (end);
            const auto y = std::fma ((std::pow (f + 1.0, p) - 1.0) / f, e - s, s);
            return static_cast<float> (detail::limitToRange (s, e, y));
        }

        static float to0To1 (float start, float end, float value, std::size_t percentage)
        {
            const auto f = detail::factorFor<double> (percentage);
            const auto s = static_cast<double> (start), e = static_cast<double> (end);
            const auto v = detail::limitToRange (s, e, static_cast<double> (value));
            return static_cast<float> (std::log (1.0 + f * (v - s) / (e - s)) / std::log (f + 1.0));
        }
    };

    /** The logarithmic taper applied to the gain that a decibel value stands for, in single precision. */
    struct DecibelLogarithmic
    {
        static float from0To1 (float start, float end, float position, std::size_t percentage)
        {
            const auto f = detail::factorFor<float> (percentage);
            const auto p = detail::limitPosition (position);

            // The ends exactly, which the round trip through gain would miss by a rounding step.
            if (p == 0.0f || p == 1.0f)
                return juce::jmax (p == 0.0f ? start : end, silenceDecibels);

            const auto gs = detail::decibelsToGain (start), ge = detail::decibelsToGain (end);
            const auto g = detail::limitToRange (gs, ge, std::fma (ge - gs, (std::pow (f + 1.0f, p) - 1.0f) / f, gs));
            return g > 0.0f ? juce::jmax (20.0f * std::log10 (g), silenceDecibels) : silenceDecibels;
        }

        static float to0To1 (float start, float end, float value, std::size_t percentage)
        {
            const auto f = detail::factorFor<float> (percentage);
            const auto gs = detail::decibelsToGain (start), ge = detail::decibelsToGain (end);
            const auto g = detail::limitToRange (gs, ge, detail::decibelsToGain (detail::limitToRange (start, end, value)));
            const auto m = (g - gs) / (ge - gs);
            return std::log (std::fma (f, m, 1.0f)) / std::log (f + 1.0f);
        }
    };

    namespace detail
    {
        template <typename Form>
        juce::NormalisableRange<float> makeRange (float start, float end, std::size_t percentage)
        {
            if (! isValidPercentage (percentage))
                return { start, end };

            return { start,
                     end,
                     [percentage] (float s, float e, float position) { return Form::from0To1 (s, e, position, percentage); },
                     [percentage] (float s, float e, float value) { return Form::to0To1 (s, e, value, percentage); } };
        }
    } // namespace detail

    /** A range from start to end with the plain logarithmic taper of the percentage, or a linear range when
        the percentage has no taper. Interval 0 and skew 1: the caller sets the interval. */
    template <typename T>
    juce::NormalisableRange<T> getNormalisableRange (T start, T end, std::size_t percentage);

    template <>
    inline juce::NormalisableRange<float> getNormalisableRange (float start, float end, std::size_t percentage)
    {
        return detail::makeRange<Logarithmic> (start, end, percentage);
    }

    /** The same with the decibel form of the taper; start and end are in decibels. */
    template <typename T>
    juce::NormalisableRange<T> getDecibelNormalisableRange (T start, T end, std::size_t percentage);

    template <>
    inline juce::NormalisableRange<float> getDecibelNormalisableRange (float start, float end, std::size_t percentage)
    {
        return detail::makeRange<DecibelLogarithmic> (start, end, percentage);
    }

    /** The skew that puts centre at the middle position of a range from start to end. */
    inline float skewForCentre (float start, float end, float centre) noexcept
    {
        return -0.6931472f / std::log ((centre - start) / (end - start));
    }
} // namespace zeltra::Taper
