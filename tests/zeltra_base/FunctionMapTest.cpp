/*
 * Checks a map from keys to callables whose argument types are taken anew from each call. Each
 * test fills a map of its own, calls entries by key and reads what the captured locals recorded,
 * so no state passes between tests. The map's second type parameter is the result type: with void
 * a call yields nothing, otherwise it yields an optional.
 */
#include <gtest/gtest.h>
#include <zeltra_base/zeltra_base.h>

namespace
{
    using Callbacks = zeltra::Function::Map<juce::String, void>;

    TEST (FunctionMap, CallsTheEntryUnderTheKeyWithItsArgument)
    {
        Callbacks callbacks;
        float tilt = 0.0f, output = 0.0f;
        callbacks.add ("EQUALISER_TILT", [&tilt] (float value) { tilt = value; });
        callbacks.add ("OUTPUT", [&output] (float value) { output = value; });

        callbacks.call ("EQUALISER_TILT", 3.5f);
        callbacks.call (juce::String ("OUTPUT"), -2.0f);

        EXPECT_EQ (tilt, 3.5f);
        EXPECT_EQ (output, -2.0f);
        EXPECT_EQ (callbacks.size(), 2u);
    }

    TEST (FunctionMap, AMissingKeyDoesNothingAndKeysCompareExactly)
    {
        Callbacks callbacks;
        int calls = 0;
        callbacks.add ("BYPASS", [&calls] (float) { ++calls; });

        callbacks.call ("UNKNOWN", 1.0f);
        // Differs from the stored key in case alone, so a lookup that ignored case would raise the
        // count to 1.
        callbacks.call ("bypass", 1.0f);
        callbacks.call ("", 1.0f);

        EXPECT_EQ (calls, 0);
        EXPECT_FALSE (callbacks.contains ("bypass"));
    }

    TEST (FunctionMap, ASecondEntryUnderAKeyIsDiscarded)
    {
        Callbacks callbacks;
        juce::String heard;
        callbacks.add ("OUTPUT", [&heard] (float) { heard = "first"; });
        // Both entries write to one string: a map that replaced the first would leave "second"
        // there, and one that kept both would show a size of 2.
        callbacks.add ("OUTPUT", [&heard] (float) { heard = "second"; });

        callbacks.call ("OUTPUT", 0.0f);

        EXPECT_EQ (heard, "first");
        EXPECT_EQ (callbacks.size(), 1u);
    }

    TEST (FunctionMap, ReturnsTheResultOfNonVoidEntries)
    {
        zeltra::Function::Map<int, double> map;
        map.add (1, [] (double x, double y) { return x * y; });

        EXPECT_EQ (map.call (1, 2.0, 4.0), std::optional<double> (8.0));
        // Key 2 was never added, and the empty optional keeps that apart from a real result of
        // 0.0.
        EXPECT_EQ (map.call (2, 2.0, 4.0), std::nullopt);
    }

    TEST (FunctionMap, DestroysEveryHeldCallableWithTheMap)
    {
        auto token = std::make_shared<int> (0);
        {
            Callbacks callbacks;
            callbacks.add ("A", [token] (float) {});
            callbacks.add ("B", [token] (float) {});
            // The local token counts once and each lambda's copy once, 1 + 2 = 3. The count falls
            // back to 1 after the inner scope only if both callables were destroyed.
            EXPECT_EQ (token.use_count(), 3);
        }
        EXPECT_EQ (token.use_count(), 1);
    }

#if ! JUCE_DEBUG
    // Debug builds assert on a mismatched signature; release builds must simply ignore the call.
    TEST (FunctionMap, ACallWithOtherArgumentTypesDoesNothing)
    {
        Callbacks callbacks;
        int calls = 0;
        callbacks.add ("OUTPUT", [&calls] (float) { ++calls; });

        // A plain C++ call would convert the double and the int to float; the map must not, as it
        // matches the argument types exactly.
        callbacks.call ("OUTPUT", 1.0);
        callbacks.call ("OUTPUT", 1);
        callbacks.call ("OUTPUT");

        EXPECT_EQ (calls, 0);
    }
#endif
} // namespace
