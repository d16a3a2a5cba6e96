/*
 * Checks the random draws behind ScrambledText: shuffled index lists and single characters. The
 * results are random, so the tests sort them, replay them from a seed, or collect them in a set
 * and count the distinct values. The generator is shared state, so the tests that need a
 * repeatable sequence seed it first.
 */
#include <gtest/gtest.h>
#include <zeltra_animation/zeltra_animation.h>

namespace
{
    using zeltra::Animation::ScrambledText;

    TEST (ShuffledIndex, IsAPermutationOfZeroToN)
    {
        EXPECT_EQ (ScrambledText::getShuffledIndex (1), std::vector<int> { 0 });
        EXPECT_TRUE (ScrambledText::getShuffledIndex (0).empty());
        EXPECT_TRUE (ScrambledText::getShuffledIndex (-3).empty());

        for (const auto n : { 2, 7, 62 })
        {
            auto index = ScrambledText::getShuffledIndex (n);
            // Sorting removes the random order, so a missing, repeated or out-of-range index shows
            // up as a mismatch with 0 to n - 1.
            std::sort (index.begin(), index.end());
            std::vector<int> expected ((size_t) n);
            std::iota (expected.begin(), expected.end(), 0);
            EXPECT_EQ (index, expected) << "n = " << n;
        }
    }

    TEST (ShuffledIndex, DrawsFromOneSeedableSource)
    {
        zeltra::Animation::Random::seed (7);
        const auto first = ScrambledText::getShuffledIndex (20);
        const auto second = ScrambledText::getShuffledIndex (20);
        const auto character = ScrambledText::getRandomCharacter();

        // Two calls continue one sequence, so they differ.
        EXPECT_NE (first, second);

        // The same seed must replay the index and character draws in the same order, which holds
        // only if both use this one generator.
        zeltra::Animation::Random::seed (7);
        EXPECT_EQ (ScrambledText::getShuffledIndex (20), first);
        EXPECT_EQ (ScrambledText::getShuffledIndex (20), second);
        EXPECT_EQ (ScrambledText::getRandomCharacter(), character);
    }

    TEST (ShuffledIndex, EveryOrderOfThreeTurnsUp)
    {
        zeltra::Animation::Random::seed (1);
        std::set<std::vector<int>> seen;

        // Three items have 3! = 6 orders, so 200 draws leave ample room for each to appear.
        for (int i = 0; i < 200; ++i)
            seen.insert (ScrambledText::getShuffledIndex (3));

        EXPECT_EQ (seen.size(), 6u);
    }

    TEST (RandomCharacter, ComesFromTheSixtyTwoLettersAndDigits)
    {
        EXPECT_EQ (ScrambledText::randomCharacters.length(), 62);
        zeltra::Animation::Random::seed (3);
        std::set<juce::juce_wchar> seen;

        for (int i = 0; i < 5000; ++i)
        {
            const auto c = ScrambledText::getRandomCharacter();
            // isLetterOrDigit also accepts letters outside ASCII, hence the extra bound of 128.
            ASSERT_TRUE (juce::CharacterFunctions::isLetterOrDigit (c) && c < 128) << (int) c;
            seen.insert (c);
        }

        EXPECT_EQ (seen.size(), 62u);
        EXPECT_EQ (ScrambledText::getRandomCharacterString().length(), 1);
    }
} // namespace
