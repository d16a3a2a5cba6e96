#pragma once

namespace zeltra::Animation
{
    /** Cycles through short texts like a split-flap board. */
    class ScrambledText
    {
    public:
        /** Fills empty character cells: a no-break space, so cells keep their width. */
        static inline const juce::String whitespace { juce::String::charToString (0x00a0) };
    };
} // namespace zeltra::Animation
