/*
 * Stores the tick interval without touching a running timer, and stops the timer on destruction.
 */
namespace zeltra::Animation
{
    Common::Common (int intervalToUse)
        : interval (intervalToUse)
    {
    }

    Common::~Common()
    {
        stopTimer();
    }

    void Common::setInterval (int newInterval)
    {
        if (newInterval != interval)
            interval = newInterval;
    }
} // namespace zeltra::Animation
