#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <unordered_map>

/** The editor's style sheet: its named colours, the light and dark colour schemes, the colours of the
    knobs and value labels, the drop-shadow strengths and the fonts the editor registers.

    Every table is built on the first call of its function and read-only afterwards, so every editor in
    the process shares the same objects. Appearance keys are exactly "LIGHT" and "DARK". */
class CustomStyleSheet
{
public:
    CustomStyleSheet() = delete;

    using ColourScheme = std::unordered_map<int, juce::Colour>;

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

    /** "DARK" and "LIGHT", each a copy of its scheme. */
    static const std::unordered_map<juce::String, ColourScheme>& getColourSchemes();

    /** 21 JUCE colour IDs each, the same IDs in both. */
    static const ColourScheme& getDarkColours();
    static const ColourScheme& getLightColours();

    /** Knob colours by component ID; knobs not listed take the scheme's window background. */
    static const std::unordered_map<juce::String, juce::Colour>& getKnobColours();

    /** Value-label colour by appearance. */
    static const std::unordered_map<juce::String, juce::Colour>& getLabelColours();

    /** Drop-shadow opacity by appearance. */
    static const std::unordered_map<juce::String, float>& getShadowOpacity();

    /** The typefaces the editor enters into its font registry, by font name. */
    static const std::unordered_map<juce::String, juce::Typeface::Ptr>& getFonts();
};
