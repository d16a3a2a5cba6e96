/*
 * Checks the log tapers that turn a 0..1 position into a value and back, in a plain form and in
 * one that works on gain while its ends are given in dB. The percentage tells roughly which share
 * of the range is reached at the middle position. It selects a factor f from a table, and position
 * p then gives start + (end - start) * ((f + 1)^p - 1) / f. The tests cover values, exact ends,
 * clamping and fallbacks, then the skew helper and the map of taper names.
 */
#include <gtest/gtest.h>
#include <zeltra_data_structures/zeltra_data_structures.h>

namespace
{
    using zeltra::Taper::getDecibelNormalisableRange;
    using zeltra::Taper::getNormalisableRange;

    // Lets one test body cover both forms; for the decibel form, start and end are in dB.
    juce::NormalisableRange<float> makeRange (bool decibels, float start, float end, std::size_t percentage)
    {
        return decibels ? getDecibelNormalisableRange (start, end, percentage)
                        : getNormalisableRange (start, end, percentage);
    }

    struct TaperCase
    {
        // Becomes part of the test name, so it takes letters, digits and underscores, without
        // repeats.
        const char* name;
        bool decibels;
        float start, end;
        std::size_t percentage;
        float position, value, tolerance;
    };

    // googletest finds this through argument-dependent lookup, so it has to stay in the namespace
    // of TaperCase; without it a failure prints raw bytes.
    void PrintTo (const TaperCase& c, std::ostream* os) { *os << c.name; }

    class TaperValues : public ::testing::TestWithParam<TaperCase>
    {
    };

    TEST_P (TaperValues, PositionGivesValueAndBack)
    {
        const auto& c = GetParam();
        const auto range = makeRange (c.decibels, c.start, c.end, c.percentage);
        EXPECT_NEAR (range.convertFrom0to1 (c.position), c.value, c.tolerance);
        EXPECT_NEAR (range.convertTo0to1 (c.value), c.position, 1.0e-5f);
    }

    // With factor f the middle position of 0..1 lies at (sqrt (f + 1) - 1) / f.
    float middleFor (float factor) { return (std::sqrt (factor + 1.0f) - 1.0f) / factor; }

    // For log5, f = 360: at 0.5, (sqrt (361) - 1) / 360 = 0.05, so 5..1000 gives 5 + 995 * 0.05 =
    // 54.75. Backwards, 502.5 is half the range, and log (181) / log (361) = 0.88277. The decibel
    // form does the same between gains 0.001 and 1: 0.001 + 0.999 * 0.05 = 0.05095, or -25.857 dB.
    // Cases with middleFor follow the stored factor: 31 gives 0.1502, not exactly 0.15.
    INSTANTIATE_TEST_SUITE_P (
        Taper,
        TaperValues,
        ::testing::Values (TaperCase { "log5_quarter", false, 5.0f, 1000.0f, 5, 0.25f, 14.2836f, 1.0e-3f },
                           TaperCase { "log5_middle", false, 5.0f, 1000.0f, 5, 0.5f, 54.75f, 1.0e-4f },
                           TaperCase { "log5_three_quarters", false, 5.0f, 1000.0f, 5, 0.75f, 231.1388f, 1.0e-3f },
                           TaperCase { "log5_value_502_5", false, 5.0f, 1000.0f, 5, 0.8827653f, 502.5f, 1.0e-3f },
                           TaperCase { "log5_low_pass_middle", false, 1000.0f, 20000.0f, 5, 0.5f, 1950.0f, 1.0e-3f },
                           TaperCase { "log1", false, 0.0f, 1.0f, 1, 0.5f, middleFor (9800.0f), 1.0e-6f },
                           TaperCase { "log15_stored_factor", false, 0.0f, 1.0f, 15, 0.5f, middleFor (31.0f), 1.0e-6f },
                           TaperCase { "log30_stored_factor", false, 0.0f, 1.0f, 30, 0.5f, middleFor (4.445f), 1.0e-6f },
                           TaperCase { "log40_stored_factor", false, 0.0f, 1.0f, 40, 0.5f, middleFor (1.231335626f), 1.0e-6f },
                           TaperCase { "log45", false, 0.0f, 1.0f, 45, 0.5f, middleFor (0.4938271605f), 1.0e-6f },
                           TaperCase { "decibel_log5_middle", true, -60.0f, 0.0f, 5, 0.5f, -25.857f, 1.0e-3f },
                           TaperCase { "decibel_log10_middle", true, -60.0f, 0.0f, 10, 0.5f, 20.0f * std::log10 (0.001f + 0.999f * middleFor (80.0f)), 1.0e-3f }),
        [] (const auto& info) { return std::string (info.param.name); });

    TEST (Taper, FactorTablesHoldTheStoredValues)
    {
        // A middle share m needs f = 1 / m^2 - 2 / m; for 5 percent that is 400 - 40 = 360. Some
        // entries differ slightly, such as 31 where the formula gives 31.11. They are compared
        // exactly, so recomputing the table would fail here.
        const std::vector<std::pair<std::size_t, double>> expected { { 1, 9800.0 }, { 2, 2400.0 }, { 3, 1044.444 }, { 4, 575.0 }, { 5, 360.0 }, { 10, 80.0 }, { 15, 31.0 }, { 20, 15.0 }, { 25, 8.0 }, { 30, 4.445 }, { 35, 2.448979592 }, { 40, 1.231335626 }, { 45, 0.4938271605 } };
        EXPECT_EQ (zeltra::Taper::logFactors<double>.size(), expected.size());
        EXPECT_EQ (zeltra::Taper::logFactors<float>.size(), expected.size());
        for (const auto& [percentage, factor] : expected)
        {
            EXPECT_EQ (zeltra::Taper::logFactors<double>.at (percentage), factor) << percentage;
            EXPECT_EQ (zeltra::Taper::logFactors<float>.at (percentage), static_cast<float> (factor)) << percentage;
        }
    }

    TEST (Taper, EndsAreExactInBothForms)
    {
        for (const bool decibels : { false, true })
            for (std::size_t percentage : { 1u, 2u, 3u, 4u, 5u, 10u, 15u, 20u, 25u, 30u, 35u, 40u, 45u })
            {
                const auto [start, end] = decibels ? std::pair { -60.0f, 6.0f } : std::pair { 5.0f, 1000.0f };
                const auto range = makeRange (decibels, start, end, percentage);
                // Compared without a tolerance: rounding in the powers and logarithms must not
                // show at the ends.
                EXPECT_EQ (range.convertFrom0to1 (0.0f), start) << percentage << (decibels ? " dB" : "");
                EXPECT_EQ (range.convertFrom0to1 (1.0f), end) << percentage << (decibels ? " dB" : "");
                EXPECT_EQ (range.convertTo0to1 (start), 0.0f) << percentage << (decibels ? " dB" : "");
                EXPECT_EQ (range.convertTo0to1 (end), 1.0f) << percentage << (decibels ? " dB" : "");
            }
    }

    TEST (Taper, DecibelRangeFromSilenceStartsAtTheFloor)
    {
        // A start below -100 dB reads back as -100 dB, so this lower end is not returned exactly,
        // while -120 still maps to position 0.
        const auto range = getDecibelNormalisableRange (-120.0f, 0.0f, 5);
        EXPECT_EQ (range.convertFrom0to1 (0.0f), -100.0f);
        EXPECT_EQ (range.convertTo0to1 (-120.0f), 0.0f);
        EXPECT_EQ (range.convertFrom0to1 (1.0f), 0.0f);
    }

    TEST (Taper, PercentageWithoutTaperGivesLinearRange)
    {
        // None of these has a factor, so the range becomes a straight line: 100 + 0.25 * 100 =
        // 125. The decibel form is then straight in dB, not in gain.
        for (std::size_t percentage : { 0u, 7u, 50u, 1000u })
            for (const bool decibels : { false, true })
            {
                const auto range = makeRange (decibels, 100.0f, 200.0f, percentage);
                EXPECT_FLOAT_EQ (range.convertFrom0to1 (0.25f), 125.0f) << percentage;
                EXPECT_FLOAT_EQ (range.convertTo0to1 (150.0f), 0.5f) << percentage;
                EXPECT_EQ (range.interval, 0.0f);
                EXPECT_EQ (range.skew, 1.0f);
            }
    }

    TEST (Taper, ConversionWithBadPercentageThrows)
    {
        using zeltra::Taper::DecibelLogarithmic;
        using zeltra::Taper::Logarithmic;
        const char* text = "Percentage value should be a multiple of 5, ranged from 5 to 45.";
        for (std::size_t percentage : { 0u, 6u, 50u })
        {
            // Called directly, the conversions throw for such percentages, where the range
            // builders go linear.
            const std::vector<std::function<float()>> calls { [=] { return Logarithmic::from0To1 (0.0f, 1.0f, 0.5f, percentage); },
                                                              [=] { return Logarithmic::to0To1 (0.0f, 1.0f, 0.5f, percentage); },
                                                              [=] { return DecibelLogarithmic::from0To1 (-60.0f, 0.0f, 0.5f, percentage); },
                                                              [=] { return DecibelLogarithmic::to0To1 (-60.0f, 0.0f, -6.0f, percentage); } };
            for (const auto& call : calls)
            {
                try
                {
                    call();
                    // Reached when nothing was thrown; an exception of another type passes the
                    // handler and fails the test by itself.
                    ADD_FAILURE() << "no exception for " << percentage;
                }
                catch (const std::invalid_argument& e)
                {
                    EXPECT_STREQ (e.what(), text);
                }
            }
        }
    }

    // A value below the start (a preset without a value reads as 0) must not become NaN.
    TEST (Taper, ValuesOutsideTheRangeClampInsteadOfGivingNaN)
    {
        for (const bool decibels : { false, true })
        {
            const auto [start, end] = decibels ? std::pair { -60.0f, 0.0f } : std::pair { 5.0f, 1000.0f };
            const auto range = makeRange (decibels, start, end, 5);
            // The way back takes the logarithm of 1 + f * r, with r the share of the range. For
            // the value 0 in 5..1000, r = -0.005025 and 1 - 1.809 is negative, which without
            // clamping gives NaN. A NaN input is expected at position 0 as well.
            for (const float below : { start - 1.0f, -1.0e6f, -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN() })
                EXPECT_EQ (range.convertTo0to1 (below), 0.0f) << below;
            for (const float above : { end + 1.0f, 1.0e6f, std::numeric_limits<float>::infinity() })
                EXPECT_EQ (range.convertTo0to1 (above), 1.0f) << above;
        }
    }

    TEST (Taper, SkewPutsTheCentreInTheMiddle)
    {
        // The skew is log (0.5) / log ((centre - start) / (end - start)): the share is 900 / 9900
        // = 1 / 11, so -0.6931 / -2.3979 = 0.28906. Going back, 0.5^(1 / skew) is 1 / 11 again,
        // and 100 + 9900 / 11 = 1000.
        const auto skew = zeltra::Taper::skewForCentre (100.0f, 10000.0f, 1000.0f);
        EXPECT_NEAR (skew, 0.28906482f, 1.0e-7f);
        const juce::NormalisableRange<float> range (100.0f, 10000.0f, 0.0f, skew);
        EXPECT_NEAR (range.convertFrom0to1 (0.5f), 1000.0f, 0.01f);
    }

    TEST (Taper, MapNamesEveryTaper)
    {
        const auto& map = zeltra::Taper::Map::instance();
        EXPECT_EQ (&map, &zeltra::Taper::Map::instance());
        // The codes are the percentages themselves, plus 0 and 1000 for the two entries without a
        // factor. The whole map is compared, so a new taper has to be added here too.
        const std::map<int, juce::String> expected { { 0, "linear" }, { 1000, "skew" }, { 1, "log1" }, { 2, "log2" }, { 3, "log3" }, { 4, "log4" }, { 5, "log5" }, { 10, "log10" }, { 15, "log15" }, { 20, "log20" }, { 25, "log25" }, { 30, "log30" }, { 35, "log35" }, { 40, "log40" }, { 45, "log45" } };
        EXPECT_EQ (map.map, expected);
        for (const auto& [code, name] : expected)
        {
            EXPECT_EQ (map.get (name), code);
            EXPECT_EQ (zeltra::Taper::isValidPercentage (static_cast<std::size_t> (code)), code != 0 && code != 1000) << code;
        }

        for (const char* unknown : { "LOG5", "log50", "", "Linear" })
        {
            try
            {
                map.get (unknown);
                ADD_FAILURE() << unknown;
            }
            catch (const std::out_of_range& e)
            {
                // Compared letter for letter, with both spaces. This is the wording of libc++'s
                // std::map::at; other standard libraries word it differently.
                EXPECT_STREQ (e.what(), "map::at:  key not found");
            }
        }
    }
} // namespace
