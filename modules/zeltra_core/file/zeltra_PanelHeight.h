#pragma once

namespace zeltra::PanelHeight
{
    /** The heights in pixels that the editor's top and bottom panels may have. */
    constexpr int minimum = 20, maximum = 32, fallback = 24;

    /** The PANEL_HEIGHT setting as a height: its leading integer limited to minimum..maximum; the fallback
        for text that does not start with a number. One reader for everyone, because the setting comes from
        a file the user can edit. */
    inline int parse (juce::StringRef text) noexcept
    {
        auto p = text.text.findEndOfWhitespace();
        bool negative = false;
        if (*p == '-' || *p == '+')
            negative = (p.getAndAdvance() == '-');

        if (! juce::CharacterFunctions::isDigit (*p))
            return fallback;

        juce::int64 value = 0;
        while (juce::CharacterFunctions::isDigit (*p))
        {
            value = std::min<juce::int64> (value * 10 + juce::CharacterFunctions::getHexDigitValue (p.getAndAdvance()), 1000);
        }
        return juce::jlimit (minimum, maximum, static_cast<int> (negative ? -value : value));
    }
} // namespace zeltra::PanelHeight
