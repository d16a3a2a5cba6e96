/*
 * Runs a counter through hold, scramble and reveal, then moves on to the next text. setTexts()
 * pads the texts to one length and draws one order of cells for scrambling and one for revealing;
 * these stay the same for every change until it is called again. Each tick turns the counter into
 * a phase progress, the progress into a position in the order, and replaces the one character
 * found there. paint() lays the resulting text out in equal cells and colours the cell at the
 * current position.
 */
namespace zeltra::Animation
{
    namespace
    {
        // The share of a change spent scrambling; the rest reveals.
        constexpr float scrambleShare = 0.3f;
        constexpr float revealShare = 0.7f;

        // Left and vertically centred.
        constexpr int textJustification = juce::Justification::left | juce::Justification::verticallyCentred;

        // Halves to even; a negative or non-finite count of ticks counts as none.
        int toTicks (float value)
        {
            return std::isfinite (value) && value > 0.0f ? (int) std::lrint (value) : 0;
        }

        // An empty range gives 0, since jlimit needs an upper bound that is not below the lower
        // one.
        int clampIndex (int value, int size)
        {
            return size > 0 ? juce::jlimit (0, size - 1, value) : 0;
        }

        // A phase without ticks counts as finished, which also avoids dividing by zero.
        float ratio (int numerator, int denominator)
        {
            return denominator > 0 ? juce::jlimit (0.0f, 1.0f, (float) numerator / (float) denominator) : 1.0f;
        }

        // The index must lie inside the text, as the callers check: an index equal to the length
        // would add a character and break the equal lengths.
        juce::String withCharacter (const juce::String& text, int index, juce::juce_wchar character)
        {
            return text.substring (0, index) + juce::String::charToString (character) + text.substring (index + 1);
        }
    } // namespace

    // At 24 ticks per second, a hold of 2 seconds and a change of 1 second give 48 hold ticks and
    // 24 change ticks, split into 7 for scrambling (7.2) and 17 for revealing (16.8).
    ScrambledText::ScrambledText (float holdSeconds, float changeSeconds, int intervalToUse)
        : Common (intervalToUse),
          holdTicks (toTicks ((float) intervalToUse * holdSeconds)),
          changeTicks (toTicks ((float) intervalToUse * changeSeconds)),
          scrambleTicks (toTicks ((float) changeTicks * scrambleShare)),
          revealTicks (toTicks ((float) changeTicks * revealShare))
    {
    }

    ScrambledText::~ScrambledText()
    {
        stopTimer();
    }

    std::vector<int> ScrambledText::getShuffledIndex (int n)
    {
        return Random::getShuffledIndex (n);
    }

    juce::juce_wchar ScrambledText::getRandomCharacter()
    {
        // uniform() includes its upper bound, so the last valid index is the length minus 1.
        return randomCharacters[Random::uniform (0, randomCharacters.length() - 1)];
    }

    juce::String ScrambledText::getRandomCharacterString()
    {
        return juce::String::charToString (getRandomCharacter());
    }

    juce::String ScrambledText::scrambleStep (const juce::String& text, const std::vector<int>& order, int& position)
    {
        if (! juce::isPositiveAndBelow (position, (int) order.size()))
            return text;

        const auto index = order[(size_t) position];

        if (! juce::isPositiveAndBelow (index, text.length()))
            return text;

        // timerCallback() works the position out afresh on each tick, so this advance shows in the
        // cell that paint() marks, not in the next step.
        position = (position + 1) % text.length();
        return withCharacter (text, index, getRandomCharacter());
    }

    juce::String ScrambledText::revealStep (const juce::String& text, const juce::String& target, const std::vector<int>& order, int& position)
    {
        if (! juce::isPositiveAndBelow (position, (int) order.size()) || position >= target.length())
            return text;

        const auto index = order[(size_t) position];

        if (! juce::isPositiveAndBelow (index, text.length()) || index >= target.length())
            return text;

        // Writing the target's character again is harmless, so the second pass over the order can
        // revisit cells and fill in ones the first pass skipped.
        position = (position + 1) % text.length();
        return withCharacter (text, index, target[index]);
    }

    float ScrambledText::getScrambleProgress (float easingToUse, int counter, int holdTicks, int scrambleTicks)
    {
        // Squaring makes the start slow: 3 of 7 ticks give 0.43 linearly but 0.18 eased. The
        // easing value only switches this on and does not scale it.
        const auto e = ratio (counter - holdTicks, scrambleTicks);
        return easingToUse != 0.0f ? e * e : e;
    }

    float ScrambledText::getRevealProgress (float easingToUse, int counter, int holdTicks, int scrambleTicks, int revealTicks, float exponentToUse)
    {
        const auto e = ratio (counter - holdTicks - scrambleTicks, revealTicks);
        // With an exponent of 0.75 the halfway point gives 0.41, so the reveal starts slowly and
        // speeds up towards its end; an exponent above 1 would do the reverse.
        return easingToUse != 0.0f ? 1.0f - std::pow (1.0f - e, exponentToUse) : e;
    }

    float ScrambledText::getPhaseProgress (float easingToUse, int counter, int holdTicks, int scrambleTicks, int revealTicks, bool isScramblePhase, float exponentToUse)
    {
        const auto e = isScramblePhase ? getScrambleProgress (easingToUse, counter, holdTicks, scrambleTicks)
                                       : getRevealProgress (easingToUse, counter, holdTicks, scrambleTicks, revealTicks, exponentToUse);
        // An eased value of 0.25 and one of 0.75 both give 0.5; at exactly 0.5 the second pass
        // begins at 0.
        return e < 0.5f ? 2.0f * e : 2.0f * e - 1.0f;
    }

    juce::StringArray ScrambledText::prepareTexts (const juce::StringArray& source, bool upperCase)
    {
        int width = 0;

        for (const auto& t : source)
            width = juce::jmax (width, t.length());

        juce::StringArray prepared;

        for (auto t : source)
        {
            // Done before padding, so inner spaces and padding are the same character.
            t = t.replaceCharacter (' ', whitespace[0]);

            if (upperCase)
                t = t.toUpperCase();

            // An odd remainder goes to the right: a text of 5 in a width of 8 gets 1 space before
            // and 2 after.
            const auto before = (width - t.length()) / 2;
            const auto after = width - t.length() - before;
            prepared.add (juce::String::repeatedString (whitespace, before) + t + juce::String::repeatedString (whitespace, after));
        }

        return prepared;
    }

    void ScrambledText::setTexts (const juce::StringArray& newTexts, bool upperCase)
    {
        texts = prepareTexts (newTexts, upperCase);
        Random::shuffle (texts.strings);

        // Any text can supply the length, because prepareTexts() made them all equally long; both
        // orders depend on that.
        const auto length = texts.isEmpty() ? 0 : texts[0].length();
        scrambleOrder = getShuffledIndex (length);
        revealOrder = getShuffledIndex (length);
        visible = true;
    }

    void ScrambledText::setFont (const juce::FontOptions& newFontOptions)
    {
        fontOptions = newFontOptions;
    }

    void ScrambledText::start()
    {
        if (isTimerRunning())
            stop();

        // An interval of 0 or less starts no timer, so the text stands still.
        if (interval > 0)
            startTimerHz (interval);
    }

    void ScrambledText::stop()
    {
        stopTimer();
    }

    void ScrambledText::timerCallback()
    {
        guarded ([this] {
            if (texts.isEmpty())
                return;

            // Nothing shown yet (a cycle without a hold): the steps work on the current text.
            if (text.length() != texts[currentIndex].length())
                text = texts[currentIndex];

            // The counter runs up to the sum, and one more tick switches texts: 48 hold ticks and
            // 24 change ticks make a cycle of 73 ticks.
            if (counter < holdTicks + changeTicks)
            {
                ++counter;
                // With 48 hold, 7 scramble and 24 change ticks, counters 49 to 55 scramble and 56
                // to 72 reveal, so the two flags are never both set.
                scrambling = holdTicks < counter && counter <= holdTicks + scrambleTicks;
                revealing = holdTicks + scrambleTicks < counter && counter <= holdTicks + changeTicks;

                const auto f = getPhaseProgress (easing, counter, holdTicks, scrambleTicks, revealTicks, scrambling, exponent);

                if (scrambling)
                {
                    // For 10 cells a progress of 0.37 gives position 4; a progress of 1 gives 10,
                    // which is clamped to the last position, 9.
                    scramblePosition = clampIndex (juce::roundToInt ((float) scrambleOrder.size() * f), text.length());
                    text = scrambleStep (text, scrambleOrder, scramblePosition);
                }
                else if (revealing)
                {
                    const auto& target = texts[nextIndex];
                    revealPosition = clampIndex (juce::roundToInt ((float) target.length() * f), target.length());
                    text = revealStep (text, target, revealOrder, revealPosition);
                }
                else
                {
                    // Writes the whole text on each hold tick, which also replaces any scrambled
                    // characters the reveal did not reach.
                    text = texts[currentIndex];
                }
            }
            else
            {
                // The text just revealed becomes the current one, so the hold that follows shows
                // the same text.
                currentIndex = (currentIndex + 1) % texts.size();
                nextIndex = (currentIndex + 1) % texts.size();
                counter = 0;
                scramblePosition = 0;
                revealPosition = 0;
            }

            repaint();
        });
    }

    void ScrambledText::paint (juce::Graphics& g)
    {
        guarded ([this, &g] {
            // The length divides the width further down, so an empty text must not get past here.
            if (! visible || text.isEmpty())
                return;

            const auto bounds = getLocalBounds().toFloat();
            const auto length = text.length();

            juce::AttributedString attributed;
            attributed.setJustification (juce::Justification (textJustification));
            attributed.append (text.replaceCharacter (' ', whitespace[0]), juce::Font (fontOptions), findColour (juce::TextButton::textColourOnId));

            // Recolours a single character over the colour set by append(), so it has to run after
            // the text is added.
            const auto mark = [&] (const std::vector<int>& order, int position, juce::Colour colour) {
                if (! juce::isPositiveAndBelow (position, (int) order.size()))
                    return;

                if (const auto i = order[(size_t) position]; juce::isPositiveAndBelow (i, length))
                    attributed.setColour ({ i, i + 1 }, colour);
            };

            if (scrambling)
                mark (scrambleOrder, scramblePosition, findColour (juce::Label::textColourId));

            if (revealing)
                mark (revealOrder, revealPosition, findColour (juce::TextButton::textColourOffId));

            juce::TextLayout layout;
            layout.createLayout (attributed, bounds.getWidth());

            // A width of 200 with spacing 0.7 and 10 characters gives cells of 14; the block is
            // 140 wide and x0 is 30, which centres it.
            const auto advance = bounds.getWidth() * juce::jlimit (0.0f, 1.0f, spacing) / (float) length;
            const auto x0 = bounds.getX() + (bounds.getWidth() - (float) length * advance) / 2.0f;

            for (auto& line : layout)
            {
                // Counts on across the runs of a line, because a marked character splits the line
                // into several runs. Each glyph takes one cell.
                int cell = 0;

                // Glyph anchors are relative to the line's origin, so the origin is taken off the
                // component position.
                for (auto* run : line.runs)
                    for (auto& glyph : run->glyphs)
                        glyph.anchor.x = x0 + (float) cell++ * advance - line.lineOrigin.x;
            }

            layout.draw (g, bounds);
        });
    }
} // namespace zeltra::Animation
