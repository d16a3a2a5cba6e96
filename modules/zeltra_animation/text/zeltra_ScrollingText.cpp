/*
 * Moves a column of text lines upwards by one pixel per timer tick and draws the rows that lie
 * inside the component. start() sets the timer going, timerCallback() changes offset and asks for
 * a repaint, and paint() reads the same offset to place the rows.
 */
namespace zeltra::Animation
{
    ScrollingText::ScrollingText() = default;

    ScrollingText::ScrollingText (const juce::StringArray& linesToShow)
        : lines (linesToShow)
    {
    }

    ScrollingText::~ScrollingText()
    {
        stopTimer();
    }

    void ScrollingText::start()
    {
        if (isTimerRunning())
            stop();

        startTimerHz (interval);
    }

    void ScrollingText::stop()
    {
        stopTimer();
    }

    void ScrollingText::timerCallback()
    {
        guarded ([this] {
            if (lines.isEmpty())
                return;

            if (offset > -totalHeight)
                --offset;
            else
                offset = getHeight();

            repaint();
        });
    }

    void ScrollingText::paint (juce::Graphics& g)
    {
        guarded ([this, &g] {
            const juce::Font lineFont (font);
            g.setFont (lineFont);
            g.setColour (colour);

            if (lines.isEmpty())
                return;

            const auto rowHeight = juce::roundToInt (lineFont.getHeight());
            auto y = offset;
            auto remaining = totalHeight;

            for (const auto& line : lines)
            {
                // The last row gets what is left of totalHeight: with 30 pixels and rows of 14 the
                // heights are 14, 14 and 2, and a further line is not drawn.
                const auto h = juce::jmin (remaining, rowHeight);

                if (h <= 0)
                    break;

                if (y + h > 0 && y < getHeight())
                    g.drawText (line, juce::Rectangle<int> (0, y, getWidth(), h), juce::Justification::centred, true);

                y += h;
                remaining -= h;
            }
        });
    }
} // namespace zeltra::Animation
