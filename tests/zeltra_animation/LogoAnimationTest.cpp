/*
 * Checks the logo animation's timeline, what it draws at chosen frames, how it starts and stops,
 * and what a click on it does. The tests move time forward by calling timerCallback directly, so
 * they need no waiting and land on exact frames. Painting goes into a recording context, where
 * fills are told apart by colour as outlines or facets. Frames only move forward until start()
 * sets them back to zero, so tables of frames have to be in ascending order.
 */
#include "PaintedImage.h"
#include "RecordingPlatform.h"
#include "SyntheticMouse.h"

#include <zeltra_animation/zeltra_animation.h>

namespace
{
    using Kind = varo::test::DrawOperation::Kind;

    // Holds a logo with its bounds set and counts its onFrame calls, which lets a test compare
    // ticks with frames.
    class LogoAnimation : public ::testing::Test
    {
    protected:
        LogoAnimation()
        {
            logo.setBounds (0, 0, 210, 210);
            logo.onFrame = [this] { ++frames; };
        }

        // Ticks until the frame is reached and does nothing when it already has been. It cannot go
        // back.
        void tickTo (int frame)
        {
            while (logo.getFrame() < (float) frame)
                logo.timerCallback();
        }

        // How many fills of one painting had an outline shade and how many a facet colour.
        struct Drawn
        {
            int outlines = 0, facets = 0;
        };

        // Paints straight into a recording context, past the component's image buffer.
        Drawn paintNow()
        {
            const auto painting = varo::test::paint (logo.getWidth(), logo.getHeight(), [this] (juce::Graphics& g) { logo.paint (g); });
            const auto& shades = zeltra::Graphics::Logo::default3;
            const auto facetColours = zeltra::Graphics::Logo().facetColours;
            Drawn drawn;

            // Colours must match exactly, alpha included. A fill in neither palette is not
            // counted, and a facet fill counts once even if its colour occurs more than once in
            // the palette.
            for (const auto& op : painting.ofKind (Kind::fill))
            {
                const auto colour = op.getColour();
                drawn.outlines += (int) std::count (shades.begin(), shades.end(), colour);
                drawn.facets += std::find (facetColours.begin(), facetColours.end(), colour) != facetColours.end() ? 1 : 0;
            }

            return drawn;
        }

        zeltra::Animation::Logo logo;
        int frames = 0;
    };

    TEST_F (LogoAnimation, TimelineIsLaidOutOverFiveSecondsAtThirtyMilliseconds)
    {
        EXPECT_EQ (logo.getInterval(), 30);
        EXPECT_FLOAT_EQ (logo.getDuration(), 5.0f);
        EXPECT_FLOAT_EQ (logo.getFrameCount(), 150.0f);
        // Each keyframe opens a segment, which lasts until the next one; the thirteenth runs from
        // 117 to the end at 150. That is why thirteen progress values are expected below.
        EXPECT_EQ (logo.getKeyframes(), (std::vector<float> { 0, 24, 48, 55, 91, 96, 100, 103, 104, 110, 111, 115, 117 }));
        EXPECT_EQ (logo.getProgress(), std::vector<float> (13, 0.0f));
        EXPECT_NE (logo.getCachedComponentImage(), nullptr);
    }

    // Within a segment, progress is the frames since its start divided by its length less one, so
    // its last frame reaches 1. Segment 5 covers frames 96 to 99, so frame 97 gives 1/3. The last
    // segment includes frame 150, so frame 133 gives 16/33.
    TEST_F (LogoAnimation, SegmentAndProgressFollowTheFrame)
    {
        struct Row
        {
            int frame, segment;
            float progress;
        };

        // Frames 103 and 110 start segments one frame long: they show their final picture.
        const std::vector<Row> rows {
            { 1, 0, 1.0f / 23.0f },
            { 23, 0, 1.0f },
            { 24, 1, 0.0f },
            { 47, 1, 1.0f },
            { 48, 2, 0.0f },
            { 54, 2, 1.0f },
            { 55, 3, 0.0f },
            { 90, 3, 1.0f },
            { 91, 4, 0.0f },
            { 95, 4, 1.0f },
            { 97, 5, 1.0f / 3.0f },
            { 100, 6, 0.0f },
            { 103, 7, 1.0f },
            { 104, 8, 0.0f },
            { 109, 8, 1.0f },
            { 110, 9, 1.0f },
            { 111, 10, 0.0f },
            { 115, 11, 0.0f },
            { 116, 11, 1.0f },
            { 117, 12, 0.0f },
            { 133, 12, 16.0f / 33.0f },
            { 150, 12, 1.0f },
        };

        for (const auto& row : rows)
        {
            tickTo (row.frame);
            // ASSERT ends the test at a wrong segment, since the progress read next would belong
            // to another one.
            ASSERT_EQ (logo.getSegment(), row.segment) << "frame " << row.frame;
            const auto p = logo.getProgress()[(size_t) row.segment];
            // A segment one frame long would give 0/0 by the plain division, so this catches a NaN
            // at frames 103 and 110.
            EXPECT_TRUE (std::isfinite (p)) << "frame " << row.frame;
            EXPECT_NEAR (p, row.progress, 1.0e-5f) << "frame " << row.frame;
        }

        // One onFrame call for each tick, the last one included.
        EXPECT_EQ (frames, 150);
    }

    TEST_F (LogoAnimation, DrawsOutlinesThenFlashesFacetsAndEndsWhole)
    {
        struct Row
        {
            int frame, outlines, facets;
        };

        // The frames sample segments 0 to 10 and 12; segment 11, frames 115 and 116, is passed
        // without painting. Frames 103 and 110 fall in the segments that last a single frame.
        const std::vector<Row> rows {
            { 12, 1, 0 }, // outline 0 alone
            { 36, 1, 0 }, // outline 1
            { 51, 1, 0 }, // outline 2
            { 70, 3, 0 }, // all three again, in part
            { 93, 0, 0 }, // a blank beat
            { 97, 3, 1 }, // outlines and one facet
            { 101, 0, 0 }, // a blank beat
            { 103, 3, 1 },
            { 106, 0, 1 },
            { 110, 3, 1 },
            { 112, 0, 1 },
            { 120, 3, 8 },
            { 150, 3, 8 },
        };

        for (const auto& row : rows)
        {
            tickTo (row.frame);
            const auto drawn = paintNow();
            EXPECT_EQ (drawn.outlines, row.outlines) << "frame " << row.frame;
            EXPECT_EQ (drawn.facets, row.facets) << "frame " << row.frame;
        }
    }

    TEST_F (LogoAnimation, StopsByItselfAtTheLastFrameAndRestartsFromTheFirst)
    {
        // This starts the real timer too, but its callbacks need the message loop, which the test
        // does not run, so only the direct calls advance the frame.
        logo.start();
        EXPECT_TRUE (logo.isTimerRunning());

        // One tick short of the end: frame 149 must still be running, and the next tick, to 150,
        // stops it.
        tickTo (149);
        EXPECT_TRUE (logo.isTimerRunning());
        logo.timerCallback();
        EXPECT_FALSE (logo.isTimerRunning());
        EXPECT_EQ (logo.getSegment(), 12);

        // A second run draws from the beginning again, not the last run's whole logo.
        logo.start();
        EXPECT_FLOAT_EQ (logo.getFrame(), 0.0f);
        // Nothing is drawn at frame 0, so both paintings must count zero.
        EXPECT_EQ (paintNow().outlines + paintNow().facets, 0);
        logo.timerCallback();
        EXPECT_EQ (logo.getSegment(), 0);
        EXPECT_NEAR (logo.getProgress()[0], 1.0f / 23.0f, 1.0e-6f);

        // A shorter timeline set during a run still ends it.
        tickTo (100);
        // With an interval of 10 the count drops to 50 while the frame is already at 100. The end
        // must therefore be noticed when the frame is past the count, not just equal to it.
        logo.setInterval (10);
        EXPECT_FLOAT_EQ (logo.getFrameCount(), 50.0f);
        logo.timerCallback();
        EXPECT_FALSE (logo.isTimerRunning());

        logo.start();
        logo.stop();
        EXPECT_FALSE (logo.isTimerRunning());
    }

    TEST_F (LogoAnimation, DurationStretchesTheTimelineButNotItsKeyframes)
    {
        // Sixty frames now end the run before the later keyframes, which stay where they were, up
        // to 117.
        logo.setDuration (2.0f);
        EXPECT_FLOAT_EQ (logo.getFrameCount(), 60.0f);
        EXPECT_FLOAT_EQ (logo.getKeyframes().back(), 117.0f);

        // NaN is ignored and the earlier two seconds stay in force, so the count is still 60.
        logo.setDuration (std::numeric_limits<float>::quiet_NaN());
        EXPECT_FLOAT_EQ (logo.getFrameCount(), 60.0f);

        // Zero is accepted, unlike NaN; the run then ends at its first tick.
        logo.setDuration (0.0f);
        logo.start();
        logo.timerCallback();
        EXPECT_FALSE (logo.isTimerRunning());
    }

    TEST_F (LogoAnimation, ClickOpensTheHomePageThroughThePlatform)
    {
        // Has to exist before the click, so that the page is recorded and no browser opens.
        const varo::test::ScopedRecordingPlatform recording;
        logo.mouseDown (varo::test::mouseEventAt (logo, {}));
        // The expected text passes through juce::URL just as the recorded one does, so both are
        // written in the same form.
        EXPECT_EQ (recording.platform.openedURLs, juce::StringArray { juce::URL (zeltra::Animation::Logo::homePage).toString (true) });
        EXPECT_TRUE (zeltra::Animation::Logo::homePage.startsWith ("https://"));
    }
} // namespace
