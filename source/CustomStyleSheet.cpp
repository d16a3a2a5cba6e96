/*
 * Supplies the tables the editor's appearance is drawn from: two schemes keyed by JUCE colour ID,
 * and knob colours, label colours, shadow strengths and typefaces keyed by string.
 * EditorView::setAppearance picks a scheme by appearance name, writes it into the look-and-feel
 * and then overrides single controls from the knob and label tables, while updateAppearance reads
 * the shadow strengths. The typefaces are entered into the font registry while the editor is
 * built.
 */
#include "CustomStyleSheet.h"

#include <zeltra_font/zeltra_font.h>

const CustomStyleSheet::ColourScheme& CustomStyleSheet::getDarkColours()
{
    // Knobs and toggles fetch the ResizableWindow background from the scheme with at(), so a
    // scheme without that entry makes setAppearance throw.
    static const ColourScheme colours {
        { juce::ResizableWindow::backgroundColourId, pianoBlack },
        { juce::DocumentWindow::textColourId, dreamSetting },
        { juce::TextButton::textColourOffId, walrus },
        { juce::TextButton::textColourOnId, placebo },
        { juce::PopupMenu::backgroundColourId, lead },
        { juce::PopupMenu::textColourId, walrus },
        { juce::PopupMenu::headerTextColourId, placebo },
        { juce::PopupMenu::highlightedBackgroundColourId, shadows },
        { juce::PopupMenu::highlightedTextColourId, placebo },
        { juce::ComboBox::backgroundColourId, lead },
        { juce::ComboBox::textColourId, walrus },
        { juce::ComboBox::outlineColourId, juce::Colours::transparentBlack },
        { juce::ComboBox::arrowColourId, walrus },
        { juce::Label::textColourId, walrus },
        { juce::Slider::backgroundColourId, lead },
        { juce::Slider::thumbColourId, walrus },
        { juce::Slider::trackColourId, shadows },
        { juce::TextEditor::backgroundColourId, nero },
        { juce::TextEditor::textColourId, walrus },
        { juce::TextEditor::outlineColourId, juce::Colours::transparentBlack },
        { juce::TextEditor::highlightColourId, shadows },
    };
    return colours;
}

const CustomStyleSheet::ColourScheme& CustomStyleSheet::getLightColours()
{
    // An ID listed in one scheme only would keep its colour after a switch to the other, because
    // setAppearance overwrites entries and clears none.
    static const ColourScheme colours {
        { juce::ResizableWindow::backgroundColourId, placebo },
        { juce::DocumentWindow::textColourId, dreamSetting },
        { juce::TextButton::textColourOffId, shadows },
        { juce::TextButton::textColourOnId, black },
        { juce::PopupMenu::backgroundColourId, ironFist },
        { juce::PopupMenu::textColourId, onyx },
        { juce::PopupMenu::headerTextColourId, black },
        { juce::PopupMenu::highlightedBackgroundColourId, shadows },
        { juce::PopupMenu::highlightedTextColourId, placebo },
        { juce::ComboBox::backgroundColourId, ironFist },
        { juce::ComboBox::textColourId, nero },
        { juce::ComboBox::outlineColourId, juce::Colours::transparentBlack },
        { juce::ComboBox::arrowColourId, nero },
        { juce::Label::textColourId, nero },
        { juce::Slider::backgroundColourId, ironFist },
        { juce::Slider::thumbColourId, walrus },
        { juce::Slider::trackColourId, shadows },
        { juce::TextEditor::backgroundColourId, ironFist },
        { juce::TextEditor::textColourId, pianoBlack },
        { juce::TextEditor::outlineColourId, juce::Colours::transparentBlack },
        { juce::TextEditor::highlightColourId, shadows },
    };
    return colours;
}

const std::unordered_map<juce::String, CustomStyleSheet::ColourScheme>& CustomStyleSheet::getColourSchemes()
{
    // Lookup is case-sensitive: resolveAppearance turns "dark" into "DARK" first, and at ("dark")
    // would throw.
    static const std::unordered_map<juce::String, ColourScheme> schemes {
        { "DARK", getDarkColours() },
        { "LIGHT", getLightColours() },
    };
    return schemes;
}

const std::unordered_map<juce::String, juce::Colour>& CustomStyleSheet::getKnobColours()
{
    // Matched against the whole component ID, case included.
    static const std::unordered_map<juce::String, juce::Colour> colours {
        { "knob_EQUALISER_TILT", dreamSetting },
        { "knob_EQUALISER_FREQUENCY", dreamSetting },
        { "knob_EQUALISER_Q", dreamSetting },
    };
    return colours;
}

const std::unordered_map<juce::String, juce::Colour>& CustomStyleSheet::getLabelColours()
{
    // The darker accent goes with the pale window background and the brighter one with the
    // near-black, so value labels stand out in both.
    static const std::unordered_map<juce::String, juce::Colour> colours {
        { "LIGHT", ruthlessEmpress },
        { "DARK", dreamSetting },
    };
    return colours;
}

const std::unordered_map<juce::String, float>& CustomStyleSheet::getShadowOpacity()
{
    // Knob shadows use these values as they are and toggle shadows 0.1 less: 0.15 for LIGHT and
    // 0.3 for DARK. An entry below 0.1 would give toggles a negative opacity.
    static const std::unordered_map<juce::String, float> opacity {
        { "LIGHT", 0.25f },
        { "DARK", 0.4f },
    };
    return opacity;
}

const std::unordered_map<juce::String, juce::Typeface::Ptr>& CustomStyleSheet::getFonts()
{
    // The editor builds its look-and-feel with the name "OpenSans-Semibold", so that key must keep
    // its exact spelling. "title" is a second name for the bold face.
    static const std::unordered_map<juce::String, juce::Typeface::Ptr> fonts {
        { "OpenSans-Regular", zeltra::Fonts::OpenSansRegular.get() },
        { "OpenSans-Medium", zeltra::Fonts::OpenSansMedium.get() },
        { "OpenSans-Semibold", zeltra::Fonts::OpenSansSemiBold.get() },
        { "OpenSans-Bold", zeltra::Fonts::OpenSansBold.get() },
        { "title", zeltra::Fonts::OpenSansBold.get() },
    };
    return fonts;
}
