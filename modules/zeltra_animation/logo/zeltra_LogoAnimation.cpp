/*
 * Plays a one-shot timeline that counts frames in whole steps. start() rewinds it; each tick then
 * advances the frame, finds the segment it falls in, stores how far that segment has run and calls
 * onFrame, which by default asks for a repaint. paint() picks its drawing from the segment and the
 * stored progress, so it shows the state the last tick left. The timer stops itself once the frame
 * reaches frameCount, and the final picture stays.
 */
namespace zeltra::Animation
{
    Logo::Logo()
        : Common (24)
    {
        // The picture is cached, so a new frame shows only after repaint() marks the cache as
        // outdated.
        setBufferedToImage (true);

        for (const auto seconds : keyframeSeconds)
        {
            // With 5 seconds and 120 frames, 2.3 seconds gives 55.2 and is floored to frame 55.
            // Whole numbers matter because findCurrentSegment() compares for equality.
            const auto start = std::abs (duration) <= std::numeric_limits<float>::epsilon()
                                   ? 0.0f
                                   : juce::jlimit (0.0f, frameCount, std::floor (seconds / duration * frameCount));
            keyframes.push_back (start);
            progress.push_back (0.0f);
        }

        frameCount = (float) interval * duration;
        // Must follow the keyframe loop: frameCount grows from 120 to 150 while the keyframes
        // stay, so the last segment runs from frame 117 to 150.
        setInterval (defaultInterval);

        onFrame = [this] { repaint(); };
    }

    Logo::~Logo()
    {
        stopTimer();
    }

    void Logo::start()
    {
        if (isTimerRunning())
            stop();

        // A new run draws from the beginning: without this the previous run's last segment would stay
        // current, and show the whole logo, until the next keyframe.
        frame = 0.0f;
        segment = 0;
        std::fill (progress.begin(), progress.end(), 0.0f);
        startTimer (juce::jmax (1, interval));
    }

    void Logo::stop()
    {
        stopTimer();
    }

    void Logo::setInterval (int newInterval)
    {
        if (newInterval == interval)
            return;

        interval = newInterval;
        frameCount = duration * (float) interval;
    }

    void Logo::setDuration (float seconds)
    {
        // A NaN frameCount would make the end test in timerCallback() fail on every tick, and the
        // timer would never stop itself.
        if (! std::isfinite (seconds))
            return;

        duration = seconds;
        frameCount = (float) interval * duration;
    }

    void Logo::findCurrentSegment()
    {
        // Between two keyframes nothing matches, so the segment found last stays current.
        if (const auto found = std::find (keyframes.begin(), keyframes.end(), frame); found != keyframes.end())
            segment = (int) std::distance (keyframes.begin(), found);
    }

    void Logo::timerCallback()
    {
        guarded ([this] {
            frame += 1.0f;

            // At or past the end: the interval may have shortened the timeline during the run.
            if (frame >= frameCount)
                stopTimer();

            findCurrentSegment();

            const auto index = (size_t) segment;
            const auto start = keyframes[index];
            // A segment ends one frame before the next keyframe: segment 3 runs from 55 to 90,
            // while segment 7 starts and ends at 103.
            const auto end = index + 1 >= keyframes.size() ? frameCount : keyframes[index + 1] - 1.0f;

            // A one-frame segment has no span to divide; it shows its final picture.
            if (start <= frame)
                progress[index] = end > start ? (frame - start) / (end - start) : 1.0f;

            if (onFrame != nullptr)
                onFrame();
        });
    }

    void Logo::paint (juce::Graphics& g)
    {
        guarded ([this, &g] {
            findCurrentSegment();

            // The logo keeps this much room on every side of the component.
            constexpr int margin = 20;
            const juce::Rectangle<float> area ((float) margin,
                                               (float) margin,
                                               (float) juce::jmax (0, getWidth() - 2 * margin),
                                               (float) juce::jmax (0, getHeight() - 2 * margin));
            const auto& colours = Graphics::Logo::default3;
            constexpr float thickness = 1.0f;
            constexpr int allOutlines = 3;
            const Graphics::Logo logo;
            const auto p = [this] (int k) { return progress[(size_t) k]; };

            switch (segment)
            {
                case 0:
                case 1:
                case 2:
                case 3:
                    logo.drawStroke (g, area, colours, thickness, segment, p (segment));
                    break;

                case 5:
                case 7:
                case 9:
                    // p (3) keeps the value segment 3 ended with, because only the current
                    // segment's progress is written.
                    logo.drawStroke (g, area, colours, thickness, allOutlines, p (3));
                    logo.drawFill (g, area, p (segment), false, true);
                    break;

                case 8:
                case 10:
                    logo.drawFill (g, area, p (segment), false, true);
                    break;

                case 11:
                case 12:
                    logo.drawStroke (g, area, colours, thickness, allOutlines, p (3));
                    logo.drawFill (g, area, 1.0f, true, false);
                    break;

                // Segments 4 and 6 leave the component empty at frames 91 to 95 and 100 to 102,
                // which makes the facets flash.
                default:
                    break;
            }
        });
    }

    void Logo::mouseDown (const juce::MouseEvent&)
    {
        guarded ([] { Platform::get().openURL (juce::URL (homePage)); });
    }
} // namespace zeltra::Animation
