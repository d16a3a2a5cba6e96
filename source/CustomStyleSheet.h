#pragma once

#include <juce_graphics/juce_graphics.h>

/** The editor's style sheet: its named colours. */
class CustomStyleSheet
{
public:
    static inline const juce::Colour dreamSetting { 0xffff7cbc };
    static inline const juce::Colour ruthlessEmpress { 0xff5424a1 };
    static inline const juce::Colour black { 0xff000000 };
    static inline const juce::Colour blackWash { 0xff0d0d0d };
    static inline const juce::Colour pianoBlack { 0xff1a1a1a };
    static inline const juce::Colour lead { 0xff212121 };
    static inline const juce::Colour nero { 0xff262626 };
    static inline const juce::Colour onyx { 0xff434343 };
    static inline const juce::Colour shadows { 0xff6f6f6f };
    static inline const juce::Colour walrus { 0xff999999 };
    static inline const juce::Colour ironFist { 0xffcccccc };
    static inline const juce::Colour placebo { 0xffe6e6e6 };
};
