/*
 * Tests an animation whose frames are stacked in one tall image. A counter advances with each
 * timer tick: it holds the last frame for a number of seconds, then runs through the frames along
 * half a sine wave and wraps. setImage derives the frame count from the image height and the frame
 * height, and both the cycle length and the painting depend on it. Clicks are checked against a
 * recording platform, so the addresses are collected in a list.
 */
#include "PaintedImage.h"
#include "RecordingPlatform.h"
#include "SyntheticMouse.h"

#include <zeltra_animation/zeltra_animation.h>

namespace
{
    juce::Colour shadeOf (int frame)
    {
        // Adding 1 keeps frame 0 from being black, and dividing by 16 keeps up to 15 frames below
        // white. Frame 10 gets 11/16.
        return juce::Colour::greyLevel ((float) (frame + 1) / 16.0f);
    }

    // A strip of solid frames, each its own shade of grey, so a painting shows its frame by colour.
    juce::Image solidStrip (int frames, int width = 10, int height = 8)
    {
        // The image is cleared on creation, and the software type keeps its pixels in ordinary
        // memory.
        juce::Image strip (juce::Image::ARGB, width, frames * height, true, juce::SoftwareImageType());
        juce::Graphics g (strip);

        for (int i = 0; i < frames; ++i)
        {
            g.setColour (shadeOf (i));
            g.fillRect (0, i * height, width, height);
        }

        return strip;
    }

    TEST (Strip, HoldsTheLastFrameThenRunsAHalfSine)
    {
        zeltra::Animation::Strip strip (24, 2);
        strip.setImage (solidStrip (11), 8);
        EXPECT_EQ (strip.getNumFrames(), 11);
        EXPECT_EQ (strip.getHoldTicks(), 48);
        // The cycle is the hold plus one tick less than the frame count: 48 + 11 - 1 = 58.
        EXPECT_EQ (strip.getCycleLength(), 58);

        std::vector<int> shown;

        for (int tick = 0; tick < 58; ++tick)
        {
            strip.timerCallback();
            shown.push_back (strip.getCurrentFrame());
        }

        // Counters 1 to 48 hold; 49 to 57 rise and fall; the wrap to 0 holds again.
        const std::vector<int> active { 3, 5, 8, 9, 10, 9, 8, 5, 3, 10 };
        EXPECT_EQ (std::vector<int> (shown.begin(), shown.begin() + 48), std::vector<int> (48, 10));
        EXPECT_EQ (std::vector<int> (shown.begin() + 48, shown.end()), active);
        EXPECT_EQ (strip.getCounter(), 0);
    }

    TEST (Strip, PaintsTheCurrentFrameShrunkToFitAndCentred)
    {
        zeltra::Animation::Strip strip (24, 0);
        strip.setImage (solidStrip (3), 8);
        strip.setBounds (0, 0, 30, 4);

        // With no hold, three frames make a cycle of two ticks. The frame is read back below, so
        // the test need not know which one the ticks end on.
        for (int i = 0; i < 2; ++i)
            strip.timerCallback();

        const auto painting = varo::test::paint (strip);
        const auto frame = strip.getCurrentFrame();
        // The point lies in the middle of the drawn frame, away from blended edges, and the
        // tolerance of 2 allows for rounding in the scaling.
        EXPECT_TRUE (varo::test::coloursNear (painting.pixel (15, 2), shadeOf (frame), 2));
        EXPECT_EQ (painting.countOpaque ({ 0, 0, 12, 4 }), 0); // half size: 5 x 4 at x 12
        EXPECT_EQ (painting.countOpaque ({ 18, 0, 12, 4 }), 0);

        // Never enlarged.
        strip.setBounds (0, 0, 30, 40);
        const auto tall = varo::test::paint (strip);
        // The box has room for a larger frame, but exactly the 80 pixels of a 10 x 8 frame may be
        // opaque.
        EXPECT_EQ (tall.countOpaque (tall.image.getBounds()), 10 * 8);
    }

    TEST (Strip, WithoutAWholeFrameDrawsAndMovesNothing)
    {
        struct Case
        {
            juce::String name;
            juce::Image image;
            int frameHeight;
        };

        const std::vector<Case> cases {
            { "no image", {}, 8 },
            { "frame height 0", solidStrip (3), 0 },
            { "negative frame height", solidStrip (3), -8 },
            { "shorter than a frame", solidStrip (1), 20 },
        };

        for (const auto& c : cases)
        {
            zeltra::Animation::Strip strip (24, 1);
            strip.setBounds (0, 0, 20, 20);

            // The first case skips setImage altogether and so tests a newly made strip. The others
            // pass a valid image with a height that yields no whole frame.
            if (c.image.isValid() || c.frameHeight != 8)
                strip.setImage (c.image, c.frameHeight);

            strip.start();

            for (int i = 0; i < 30; ++i)
                strip.timerCallback();

            EXPECT_EQ (strip.getNumFrames(), 0) << c.name;
            EXPECT_EQ (varo::test::paint (strip).countOpaque ({ 0, 0, 20, 20 }), 0) << c.name;
            strip.stop();
        }
    }

    TEST (Strip, OneFrameAlwaysShowsFrameZero)
    {
        // One frame leaves no movement, as the frame count less one is 0. 60 ticks run past the
        // hold of 24 more than once, so the wrap is covered too.
        zeltra::Animation::Strip strip (24, 1);
        strip.setImage (solidStrip (1), 8);
        strip.start();
        EXPECT_EQ (strip.getCurrentFrame(), 0);

        for (int i = 0; i < 60; ++i)
        {
            strip.timerCallback();
            ASSERT_EQ (strip.getCurrentFrame(), 0);
        }

        strip.stop();
    }

    TEST (Strip, StartKeepsThePlaceInTheCycle)
    {
        zeltra::Animation::Strip strip (24, 1);
        strip.setImage (solidStrip (4), 8);

        for (int i = 0; i < 5; ++i)
            strip.timerCallback();

        strip.start();
        EXPECT_TRUE (strip.isTimerRunning());
        // Five ticks are still within the hold, which shows the last frame. Starting sets the
        // shown frame to 0 but leaves the counter at 5.
        EXPECT_EQ (strip.getCurrentFrame(), 0);
        EXPECT_EQ (strip.getCounter(), 5);

        // A new hold takes effect at once: 3 * 24 = 72 ticks, and with four frames a cycle of 72 +
        // 3 = 75.
        strip.setHoldSeconds (3);
        EXPECT_EQ (strip.getHoldTicks(), 72);
        EXPECT_EQ (strip.getCycleLength(), 75);

        strip.stop();
        EXPECT_FALSE (strip.isTimerRunning());

        // An interval of 0 must leave the timer stopped even after start.
        zeltra::Animation::Strip stopped (0, 1);
        stopped.start();
        EXPECT_FALSE (stopped.isTimerRunning());
    }

    TEST (Strip, ClickOpensItsAddressThroughThePlatform)
    {
        // The recorder must be in place before the clicks, since it is what receives the opened
        // addresses. A click before an address is set must open nothing.
        const varo::test::ScopedRecordingPlatform recording;
        zeltra::Animation::Strip strip (24, 1);

        strip.mouseDown (varo::test::mouseEventAt (strip, {}));
        EXPECT_TRUE (recording.platform.openedURLs.isEmpty());

        strip.setURL ("https://example.com/a");
        strip.mouseDown (varo::test::mouseEventAt (strip, {}));
        // The three calls pass a literal, a String and a StringRef, so each accepted argument type
        // is covered.
        strip.setURL (juce::String ("https://example.com/b"));
        strip.mouseDown (varo::test::mouseEventAt (strip, {}));
        strip.setURL (juce::StringRef ("https://example.com/c"));
        strip.mouseDown (varo::test::mouseEventAt (strip, {}));

        EXPECT_EQ (recording.platform.openedURLs, (juce::StringArray { "https://example.com/a", "https://example.com/b", "https://example.com/c" }));
    }
} // namespace
