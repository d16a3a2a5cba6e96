#pragma once

namespace zeltra::Animation
{
    /** Cycles through short texts like a split-flap board: holds one text, scrambles it character by
        character, then reveals the next one, each in a random order of positions. Characters sit in
        cells of one width, so the text does not jump. The interval counts ticks per second. */
    class ScrambledText : public Common
    {
    public:
        ScrambledText (float holdSeconds, float changeSeconds, int intervalToUse);
        ~ScrambledText() override;

        /** Fills empty character cells: a no-break space, so cells keep their width. */
        static inline const juce::String whitespace { juce::String::charToString (0x00a0) };

        /** The characters a scramble draws from. */
        static inline const juce::String randomCharacters { "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789" };

        /** Centres every text in the width of the longest with no-break spaces, puts them in a random order
            and makes the display visible. */
        void setTexts (const juce::StringArray& newTexts, bool upperCase);
        void setFont (const juce::FontOptions& newFontOptions);

        void paint (juce::Graphics&) override;

        /** Runs on from where the cycle stopped. */
        void start() override;
        void stop() override;
        void timerCallback() override;

        /** 0 to n - 1 in a random order, from the animations' one random source. */
        static std::vector<int> getShuffledIndex (int n);

        static juce::juce_wchar getRandomCharacter();
        static juce::String getRandomCharacterString();

        /** Replaces the character at order[position] with a random one and moves position on; a position
            or index outside the text changes nothing. */
        static juce::String scrambleStep (const juce::String& text, const std::vector<int>& order, int& position);

        /** Replaces the character at order[position] with the target's one and moves position on; a position
            or index outside the text or the target changes nothing. */
        static juce::String revealStep (const juce::String& text, const juce::String& target, const std::vector<int>& order, int& position);

        static float getScrambleProgress (float easing, int counter, int holdTicks, int scrambleTicks);
        static float getRevealProgress (float easing, int counter, int holdTicks, int scrambleTicks, int revealTicks, float exponent);

        /** The phase's progress, run through twice: 0 to 1 in its first half and again in its second. */
        static float getPhaseProgress (float easing, int counter, int holdTicks, int scrambleTicks, int revealTicks, bool scrambling, float exponent);

        /** The texts as setTexts prepared them, in their order before shuffling. */
        static juce::StringArray prepareTexts (const juce::StringArray& texts, bool upperCase);

        const juce::StringArray& getTexts() const noexcept { return texts; }
        const juce::String& getText() const noexcept { return text; }
        int getCurrentIndex() const noexcept { return currentIndex; }
        int getNextIndex() const noexcept { return nextIndex; }
        int getCounter() const noexcept { return counter; }
        int getHoldTicks() const noexcept { return holdTicks; }
        int getChangeTicks() const noexcept { return changeTicks; }
        int getScrambleTicks() const noexcept { return scrambleTicks; }
        int getRevealTicks() const noexcept { return revealTicks; }
        int getScramblePosition() const noexcept { return scramblePosition; }
        int getRevealPosition() const noexcept { return revealPosition; }
        const std::vector<int>& getScrambleOrder() const noexcept { return scrambleOrder; }
        const std::vector<int>& getRevealOrder() const noexcept { return revealOrder; }
        bool isTextVisible() const noexcept { return visible; }
        bool isScrambling() const noexcept { return scrambling; }
        bool isRevealing() const noexcept { return revealing; }

        /** Width share of the character cells, 0 to 1. */
        float spacing = 0.7f;

        /** Easing is on when not 0. */
        float easing = 0.9f;

        /** The exponent of the reveal's easing. */
        float exponent = 0.75f;

    private:
        juce::StringArray texts;
        juce::String text;
        juce::FontOptions fontOptions;
        int currentIndex = 0;
        int nextIndex = 1;
        int scramblePosition = 0;
        int revealPosition = 0;
        int holdTicks = 0;
        int changeTicks = 0;
        int scrambleTicks = 0;
        int revealTicks = 0;
        int counter = 0;
        std::vector<int> scrambleOrder;
        std::vector<int> revealOrder;
        bool visible = false;
        bool scrambling = false;
        bool revealing = false;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScrambledText)
    };
} // namespace zeltra::Animation
