/*
 * Drives ScrambledText by calling timerCallback by hand, so one call is one tick and no real time
 * passes. A text is held, scrambled character by character, then revealed as the next text, after
 * which one more tick wraps the counter and moves the index on. The static helpers for tick
 * counts, progress and single steps are tested alone first, then the whole cycle, and lastly the
 * painted result through recorded draw operations. Seeds are set where random order or characters
 * matter.
 */
#include "PaintedImage.h"

#include <zeltra_animation/zeltra_animation.h>

namespace
{
    using zeltra::Animation::ScrambledText;

    const juce::String nbsp = ScrambledText::whitespace;

    // Compares position by position up to the shorter length, so differing lengths are allowed and
    // surplus characters count as no match.
    int matchingCharacters (const juce::String& a, const juce::String& b)
    {
        int count = 0;

        for (int i = 0; i < juce::jmin (a.length(), b.length()); ++i)
            count += a[i] == b[i] ? 1 : 0;

        return count;
    }

    TEST (ScrambledText, TicksOfEachPhaseRoundHalvesToEven)
    {
        struct Case
        {
            float hold, change;
            int interval, holdTicks, changeTicks, scrambleTicks, revealTicks;
        };

        // The change is rounded to whole ticks first and then split 0.3 to 0.7. For 1 s at 24
        // ticks, 7.2 gives 7 and 16.8 gives 17. Because the two parts are rounded separately,
        // their sum can differ from the change. Negative and NaN durations count as 0 ticks.
        const std::vector<Case> cases {
            { 2.0f, 1.0f, 24, 48, 24, 7, 17 },
            { 0.0f, 0.0f, 24, 0, 0, 0, 0 },
            { 1.0f, 0.25f, 10, 10, 2, 1, 1 }, // 2.5 gives 2, 0.6 gives 1, 1.4 gives 1
            { 1.0f, 0.5f, 10, 10, 5, 2, 4 }, // 1.5 gives 2, 3.5 gives 4: one tick more than the change
            { -1.0f, std::numeric_limits<float>::quiet_NaN(), 24, 0, 0, 0, 0 },
        };

        for (const auto& c : cases)
        {
            const ScrambledText text (c.hold, c.change, c.interval);
            EXPECT_EQ (text.getHoldTicks(), c.holdTicks) << c.hold << " s";
            EXPECT_EQ (text.getChangeTicks(), c.changeTicks) << c.change << " s";
            EXPECT_EQ (text.getScrambleTicks(), c.scrambleTicks) << c.change << " s";
            EXPECT_EQ (text.getRevealTicks(), c.revealTicks) << c.change << " s";
        }
    }

    TEST (ScrambledText, PreparesTextsCentredInNoBreakSpaces)
    {
        // Shorter texts are padded to the longest length, so a character index is valid in the
        // current and the next text alike. With an odd surplus the extra space goes to the right,
        // as "ABC" shows in a width of four.
        EXPECT_EQ (ScrambledText::prepareTexts ({ "AB", "WXYZ" }, false), (juce::StringArray { nbsp + "AB" + nbsp, "WXYZ" }));
        EXPECT_EQ (ScrambledText::prepareTexts ({ "abc", "a b", "wxyz" }, true), (juce::StringArray { "ABC" + nbsp, "A" + nbsp + "B" + nbsp, "WXYZ" }));
        EXPECT_TRUE (ScrambledText::prepareTexts ({}, true).isEmpty());

        zeltra::Animation::Random::seed (5);
        ScrambledText text (2.0f, 1.0f, 24);
        text.setTexts ({ "AB", "WXYZ" }, false);
        EXPECT_EQ (text.getTexts().size(), 2);
        // Membership is tested rather than position, so this does not depend on the order in which
        // the texts are kept.
        EXPECT_TRUE (text.getTexts().contains (nbsp + "AB" + nbsp));
        EXPECT_TRUE (text.getTexts().contains ("WXYZ"));
        EXPECT_EQ (text.getScrambleOrder().size(), 4u);
        EXPECT_EQ (text.getRevealOrder().size(), 4u);
        EXPECT_TRUE (text.isTextVisible());
    }

    TEST (ScrambledText, ProgressHelpers)
    {
        // The easing value selects the curve. At 0.0 progress is linear. At 0.9 the scramble is
        // squared, so 4/7 becomes 16/49, and the reveal follows 1 - (1 - p) to the power of the
        // exponent.
        constexpr float easing = 0.9f, linear = 0.0f, exponent = 0.75f;

        // Arguments after the easing are the counter, hold ticks and scramble ticks: 52 - 48 = 4
        // ticks into a scramble of 7. Counters before or after the phase are clamped to 0 and 1,
        // as 40 and 60 show.
        EXPECT_FLOAT_EQ (ScrambledText::getScrambleProgress (linear, 52, 48, 7), 4.0f / 7.0f);
        EXPECT_FLOAT_EQ (ScrambledText::getScrambleProgress (easing, 52, 48, 7), 16.0f / 49.0f);
        EXPECT_FLOAT_EQ (ScrambledText::getScrambleProgress (linear, 40, 48, 7), 0.0f);
        EXPECT_FLOAT_EQ (ScrambledText::getScrambleProgress (linear, 60, 48, 7), 1.0f);
        // The reveal starts after hold and scramble, so 60 - 48 - 7 = 5 of its 17 ticks have
        // passed.
        EXPECT_FLOAT_EQ (ScrambledText::getRevealProgress (linear, 60, 48, 7, 17, exponent), 5.0f / 17.0f);
        EXPECT_FLOAT_EQ (ScrambledText::getRevealProgress (easing, 60, 48, 7, 17, exponent), 1.0f - std::pow (12.0f / 17.0f, 0.75f));

        // A phase of no ticks is complete at once.
        EXPECT_FLOAT_EQ (ScrambledText::getScrambleProgress (linear, 1, 0, 0), 1.0f);
        EXPECT_FLOAT_EQ (ScrambledText::getRevealProgress (easing, 1, 0, 0, 0, exponent), 1.0f);

        // Each phase runs through its positions twice.
        EXPECT_FLOAT_EQ (ScrambledText::getPhaseProgress (linear, 50, 48, 7, 17, true, exponent), 4.0f / 7.0f);
        // Doubling 4/7 gives 8/7, and the whole part is dropped to leave 1/7 of the second run. At
        // the very end the doubled value is exactly 2 and must give 1, not 0, as the check at
        // counter 72 shows.
        EXPECT_FLOAT_EQ (ScrambledText::getPhaseProgress (linear, 52, 48, 7, 17, true, exponent), 1.0f / 7.0f);
        EXPECT_FLOAT_EQ (ScrambledText::getPhaseProgress (linear, 72, 48, 7, 17, false, exponent), 1.0f);
    }

    TEST (ScrambledText, StepsChangeOneCharacterAndMoveOn)
    {
        zeltra::Animation::Random::seed (9);
        const std::vector<int> order { 2, 0, 1, 3 };

        int position = 0;
        // The position indexes the order, not the text: position 0 holds 2, so the third character
        // changes. The position is passed by reference and moves on to 1.
        const auto scrambled = ScrambledText::scrambleStep ("ABCD", order, position);
        EXPECT_EQ (scrambled.length(), 4);
        EXPECT_EQ (scrambled.substring (0, 2) + scrambled.substring (3), "ABD");
        // The random character may happen to equal the old "C", so the test asks for membership in
        // the character set and not for a difference.
        EXPECT_TRUE (ScrambledText::randomCharacters.containsChar (scrambled[2]));
        EXPECT_EQ (position, 1);

        // Position 3 is the last in the order, so after "Z" is copied from the target the position
        // wraps to 0.
        position = 3;
        EXPECT_EQ (ScrambledText::revealStep ("ABCD", "WXYZ", order, position), "ABCZ");
        EXPECT_EQ (position, 0);

        struct Unchanged
        {
            juce::String name, text, target;
            std::vector<int> order;
            int position;
        };

        // A step that cannot be carried out must leave both the text and the position as they
        // were, whether the fault lies in the position, the order, the text or the target.
        const std::vector<Unchanged> unchanged {
            { "position past the order", "ABCD", "WXYZ", order, 4 },
            { "negative position", "ABCD", "WXYZ", order, -1 },
            { "index outside the text", "AB", "WXYZ", { 3 }, 0 },
            { "empty text", "", "WXYZ", order, 0 },
            { "index outside the target", "ABCD", "W", { 1 }, 0 },
            { "empty order", "ABCD", "WXYZ", {}, 0 },
        };

        for (const auto& c : unchanged)
        {
            auto p = c.position;
            EXPECT_EQ (ScrambledText::revealStep (c.text, c.target, c.order, p), c.text) << c.name;
            EXPECT_EQ (p, c.position) << c.name;

            // Scrambling takes no target. Index 1 is valid in "ABCD", so that case would change
            // the text here and is left out.
            if (c.name != "index outside the target")
            {
                p = c.position;
                EXPECT_EQ (ScrambledText::scrambleStep (c.text, c.order, p), c.text) << c.name;
                EXPECT_EQ (p, c.position) << c.name;
            }
        }
    }

    TEST (ScrambledText, HoldsScramblesRevealsThenMovesToTheNextText)
    {
        zeltra::Animation::Random::seed (11);
        ScrambledText text (2.0f, 1.0f, 24);
        text.setTexts ({ "WXYZ", "ABCD", "MNOP" }, false);

        // The texts are read back from the object because their stored order need not be the order
        // given.
        const auto first = text.getTexts()[0];
        const auto second = text.getTexts()[1];

        // The cycle has 48 hold ticks, 7 scramble ticks (49 to 55), 17 reveal ticks (56 to 72) and
        // one wrapping tick, 73 in total. The loops below follow these bounds.
        for (int tick = 1; tick <= 48; ++tick)
        {
            text.timerCallback();
            ASSERT_EQ (text.getText(), first) << "tick " << tick;
            ASSERT_FALSE (text.isScrambling() || text.isRevealing());
        }

        for (int tick = 49; tick <= 55; ++tick)
        {
            text.timerCallback();
            ASSERT_TRUE (text.isScrambling()) << "tick " << tick;
            ASSERT_EQ (text.getText().length(), 4);
        }

        // Revealed characters stay revealed.
        int revealed = matchingCharacters (text.getText(), second);

        for (int tick = 56; tick <= 72; ++tick)
        {
            text.timerCallback();
            ASSERT_TRUE (text.isRevealing()) << "tick " << tick;
            const auto now = matchingCharacters (text.getText(), second);
            ASSERT_GE (now, revealed) << "tick " << tick;
            revealed = now;
        }

        EXPECT_GE (revealed, 1);
        EXPECT_EQ (text.getCounter(), 72);

        text.timerCallback(); // the wrap: 73 ticks a cycle
        EXPECT_EQ (text.getCounter(), 0);
        EXPECT_EQ (text.getCurrentIndex(), 1);
        EXPECT_EQ (text.getNextIndex(), 2);

        // The wrapped counter is back in the hold phase, and the text held now is the one just
        // revealed.
        text.timerCallback();
        EXPECT_EQ (text.getText(), second);

        // The last text moves on to the first.
        for (int i = 0; i < 73; ++i)
            text.timerCallback();
        EXPECT_EQ (text.getCurrentIndex(), 2);
        EXPECT_EQ (text.getNextIndex(), 0);
    }

    TEST (ScrambledText, CyclesWithoutAHoldOrAChange)
    {
        zeltra::Animation::Random::seed (2);

        // With 0 hold ticks the first callback already lands in the scramble phase.
        ScrambledText noHold (0.0f, 1.0f, 24);
        noHold.setTexts ({ "WXYZ", "ABCD" }, false);
        noHold.timerCallback();
        EXPECT_TRUE (noHold.isScrambling());
        EXPECT_EQ (noHold.getText().length(), 4);

        ScrambledText instant (0.0f, 0.0f, 24);
        instant.setTexts ({ "WXYZ", "ABCD" }, false);

        for (int i = 0; i < 5; ++i)
        {
            instant.timerCallback();
            EXPECT_EQ (instant.getText().length(), 4);
        }

        // With neither hold nor change just the wrapping tick remains, so five ticks move on five
        // times between two texts: 1, 0, 1, 0, 1.
        EXPECT_EQ (instant.getCurrentIndex(), 1);
    }

    // Gives the component a fixed size and font and two clearly different text colours, so the
    // paint tests can work out positions and tell marked characters from the others.
    class ScrambledTextPainting : public ::testing::Test
    {
    protected:
        ScrambledTextPainting()
        {
            text.setColour (juce::TextButton::textColourOnId, juce::Colours::black);
            text.setColour (juce::Label::textColourId, scrambleMark);
            text.setFont (juce::FontOptions {}.withHeight (20.0f));
            text.setBounds (0, 0, 300, 40);
        }

        ScrambledText text { 2.0f, 1.0f, 24 };
        const juce::Colour scrambleMark { 0xffff00ff };
    };

    TEST_F (ScrambledTextPainting, DrawsNothingBeforeItHasTexts)
    {
        text.start();

        // 100 ticks are more than one full cycle of 73, yet the index must stay at 0 when there is
        // nothing to move on to.
        for (int i = 0; i < 100; ++i)
            text.timerCallback();

        text.stop();
        EXPECT_EQ (text.getCurrentIndex(), 0);
        EXPECT_EQ (varo::test::paint (text).countOpaque ({ 0, 0, 300, 40 }), 0);
    }

    TEST_F (ScrambledTextPainting, PutsCharactersInCellsOfOneWidth)
    {
        zeltra::Animation::Random::seed (4);
        // Wide and narrow letters are mixed, so spacing by natural glyph width would give uneven
        // steps. The single tick keeps the text in its hold phase.
        text.setTexts ({ "WIMI", "MIWI" }, false);
        text.timerCallback();

        std::vector<float> xs;

        for (const auto& op : varo::test::paint (text).ofKind (varo::test::DrawOperation::Kind::text))
            for (juce::Path::Iterator it (op.path); it.next();)
                if (it.elementType == juce::Path::Iterator::startNewSubPath)
                    xs.push_back (it.x1);

        // Sorting makes the check independent of the order in which the characters are drawn.
        std::sort (xs.begin(), xs.end());

        // 300 wide, 4 cells at 0.7 of the width: 52.5 apart, starting at 45.
        ASSERT_EQ (xs.size(), 4u);

        // 0.7 of 300 is 210, and 210 / 4 = 52.5 per cell. The remaining 90 is split evenly, which
        // puts the first cell at 45.
        for (size_t i = 0; i < xs.size(); ++i)
            EXPECT_NEAR (xs[i], 45.0f + 52.5f * (float) i, 0.01f);
    }

    TEST_F (ScrambledTextPainting, MarksTheCharacterBeingScrambled)
    {
        zeltra::Animation::Random::seed (4);
        text.setTexts ({ "WXYZ", "ABCD" }, false);

        // 50 ticks are the 48 of the hold plus two of the scramble.
        for (int i = 0; i < 50; ++i)
            text.timerCallback();

        ASSERT_TRUE (text.isScrambling());

        int marked = 0;

        for (const auto& op : varo::test::paint (text).ofKind (varo::test::DrawOperation::Kind::text))
            if (op.getColour() == scrambleMark)
                marked += op.glyphCount;

        EXPECT_EQ (marked, 1);
    }
} // namespace
