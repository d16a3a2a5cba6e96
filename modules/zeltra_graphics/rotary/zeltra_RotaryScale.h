#pragma once

namespace zeltra::Graphics::Rotary
{
    /** The text that a scale label entry shows, or none when the entry hides it.

        An entry reads "text,visible,alternate,alternateText": one pair of double or single quotes
        around the whole entry is taken off (only when no other quote of that kind is inside, so that
        quoted fields stay whole); fields are split at commas, double quotes grouping a field that
        holds commas. visible 0 or missing hides the label; a non-zero alternate shows alternateText. */
    std::optional<juce::String> getLabelText (const juce::String& entry);

    /** The glyph outlines of the visible labels, one per main mark of (count, range, rotation) around
        the centre of area, in the font. Outside, each label's near edge sits at distance + gap from the
        centre; inside, at half the area's width less gap. lift raises every label by that many font
        heights. Labels without a mark are left out. */
    juce::Path getNumbersPath (const juce::StringArray& labels, const juce::Font& font, float distance, float gap, float lift, bool inside, const juce::Rectangle<float>& area, int count, float range, float rotation);
} // namespace zeltra::Graphics::Rotary
