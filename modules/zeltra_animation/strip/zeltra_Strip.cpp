/*
 * Turns a running tick counter into a frame number and draws that frame out of one tall image.
 * setImage() and setHoldSeconds() fix the cycle length, timerCallback() moves the counter through
 * it and stores currentFrame, and paint() cuts that frame from the strip. The counter survives
 * stop() and start().
 */
namespace zeltra::Animation
{
    Strip::Strip (int intervalToUse, int holdSecondsToUse)
        : Common (intervalToUse),
          holdTicks (juce::jmax (0, intervalToUse * holdSecondsToUse)),
          holdSeconds (holdSecondsToUse)
    {
    }

    Strip::~Strip()
    {
        stopTimer();
    }

    void Strip::updateCycle()
    {
        // A hold of 48 ticks and 10 frames give 57: counters 0 to 48 show the last frame, 49 to 56
        // the movement.
        cycleLength = holdTicks + numFrames - 1;
    }

    void Strip::setImage (const juce::Image& strip, int heightOfOneFrame)
    {
        image = strip;
        frameWidth = strip.getWidth();
        frameHeight = heightOfOneFrame;
        // Whole division drops an incomplete frame at the bottom of the strip.
        numFrames = heightOfOneFrame > 0 && strip.isValid() ? strip.getHeight() / heightOfOneFrame : 0;
        updateCycle();
    }

    void Strip::setHoldSeconds (int seconds)
    {
        holdSeconds = seconds;
        // Reads the interval as it is now; a later setInterval() leaves the hold as it was until
        // this runs again.
        holdTicks = juce::jmax (0, interval * seconds);
        updateCycle();
    }

    void Strip::setURL (juce::StringRef address) { url = juce::String (address); }
    // Null becomes an empty address, which mouseDown() ignores.
    void Strip::setURL (const char* address) { url = juce::String::fromUTF8 (address != nullptr ? address : ""); }
    void Strip::setURL (const juce::String& address) { url = address; }

    void Strip::start()
    {
        if (isTimerRunning())
            stop();

        currentFrame = 0;

        if (interval > 0)
            startTimerHz (interval);
    }

    void Strip::stop()
    {
        stopTimer();
    }

    void Strip::timerCallback()
    {
        guarded ([this] {
            if (numFrames < 1)
                return;

            // A single frame without a hold has a cycle of 0; the test keeps the remainder from
            // dividing by zero.
            if (counter < cycleLength)
                counter = (counter + 1) % cycleLength;

            const auto lastFrame = numFrames - 1;
            auto frameToShow = lastFrame;

            if (counter > holdTicks)
            {
                // With 10 frames active is 9, and the half sine gives frames 3, 5, 7, 8, 8, 7, 5,
                // 3 before the hold shows frame 9 again.
                const auto active = cycleLength - holdTicks;
                const auto phase = active > 0 ? juce::jlimit (0.0, juce::MathConstants<double>::pi, juce::MathConstants<double>::pi * (counter - holdTicks) / active)
                                              : 0.0;
                frameToShow = (int) std::floor (juce::jlimit (0.0, (double) lastFrame, std::sin (phase) * lastFrame));
            }

            currentFrame = frameToShow;
            repaint();
        });
    }

    void Strip::paint (juce::Graphics& g)
    {
        guarded ([this, &g] {
            if (! image.isValid() || numFrames < 1 || frameHeight <= 0)
                return;

            // Shrinks a frame that is too tall but never enlarges one; the width is not fitted, so
            // x can be negative.
            const auto scale = juce::jmin ((float) getHeight() / (float) frameHeight, 1.0f);
            const auto width = (int) ((float) frameWidth * scale);
            const auto height = (int) ((float) frameHeight * scale);
            const auto x = (int) ((float) (getWidth() - width) / 2.0f);
            const auto y = (int) ((float) (getHeight() - height) / 2.0f);
            // setImage() may bring fewer frames than currentFrame expects before the next tick.
            const auto frameToShow = juce::jlimit (0, numFrames - 1, currentFrame);

            g.drawImage (image, x, y, width, height, 0, frameHeight * frameToShow, frameWidth, frameHeight, false);
        });
    }

    void Strip::mouseDown (const juce::MouseEvent&)
    {
        guarded ([this] {
            if (url.isNotEmpty())
                Platform::get().openURL (juce::URL (url));
        });
    }
} // namespace zeltra::Animation
