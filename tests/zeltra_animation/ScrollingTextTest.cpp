/*
 * Checks a list of credits that moves up one pixel per tick and starts again from below its box.
 * The offset is the top of the first row: it falls to minus the total height, then jumps to the
 * component's height. Ticks are made by calling timerCallback directly, and painting is judged by
 * the number of recorded text operations.
 */
#include "PaintedImage.h"

#include <zeltra_animation/zeltra_animation.h>

namespace
{
    juce::StringArray fifteenNames()
    {
        juce::StringArray names;

        for (int i = 1; i <= 15; ++i)
            names.add ("Name " + juce::String (i));

        return names;
    }

    class ScrollingCredits : public ::testing::Test
    {
    protected:
        ScrollingCredits()
        {
            credits.font = juce::FontOptions {}.withHeight (12.0f);
            // Fifteen rows of 12 pixels give 180, the distance after which the list has left the
            // top.
            credits.totalHeight = 15 * 12;
            credits.setBounds (0, 0, 200, 100);
        }

        int textRuns()
        {
            return (int) varo::test::paint (credits).ofKind (varo::test::DrawOperation::Kind::text).size();
        }

        zeltra::Animation::ScrollingText credits { fifteenNames() };
    };

    TEST_F (ScrollingCredits, ScrollsUpOnePixelATickAndRestartsBelowTheBottom)
    {
        EXPECT_EQ (credits.getInterval(), 24);
        EXPECT_EQ (credits.lines.size(), 15);
        EXPECT_EQ (credits.offset, 0);

        for (int tick = 1; tick <= 180; ++tick)
        {
            credits.timerCallback();
            ASSERT_EQ (credits.offset, -tick);
        }

        // The next step would be -181, past the total height, so the offset becomes 100, the
        // height of the box.
        credits.timerCallback();
        EXPECT_EQ (credits.offset, 100);
        credits.timerCallback();
        EXPECT_EQ (credits.offset, 99);
    }

    TEST_F (ScrollingCredits, DrawsOnlyTheRowsInView)
    {
        // Row 8 starts at 96 and is cut off by the bottom edge but still drawn, which makes nine.
        EXPECT_EQ (textRuns(), 9); // rows 0 to 96 of 12 pixels in a 100-pixel box

        credits.offset = -180;
        EXPECT_EQ (textRuns(), 0);

        // The first row covers 94 to 106. The second would start at 106, below the box.
        credits.offset = 94;
        EXPECT_EQ (textRuns(), 1);
    }

    TEST_F (ScrollingCredits, PositionSurvivesStopAndStart)
    {
        credits.start();
        EXPECT_TRUE (credits.isTimerRunning());

        for (int i = 0; i < 5; ++i)
            credits.timerCallback();

        credits.stop();
        EXPECT_FALSE (credits.isTimerRunning());
        credits.start();
        EXPECT_EQ (credits.offset, -5);
        credits.stop();
    }

    TEST (ScrollingText, WithoutLinesNeitherMovesNorRepaints)
    {
        zeltra::Animation::ScrollingText empty;
        empty.setBounds (0, 0, 100, 100);
        // A nonzero height shows that it is the lack of lines that stops the movement.
        empty.totalHeight = 50;

        for (int i = 0; i < 10; ++i)
            empty.timerCallback();

        EXPECT_EQ (empty.offset, 0);
        EXPECT_EQ (varo::test::paint (empty).countOpaque ({ 0, 0, 100, 100 }), 0);
    }
} // namespace
