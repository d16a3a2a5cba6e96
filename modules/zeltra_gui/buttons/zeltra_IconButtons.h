#pragma once

namespace zeltra::Buttons
{
    /** Eight drawings per button, indexed by state + 4 × toggle: state 0 normal, 1 under the mouse,
        2 held down; 3 and 7 are never used. A null entry draws nothing. */
    using ImageTable = std::array<const char*, 8>;

    /** The drawing index for a button's state. */
    int getImageIndex (bool highlighted, bool down, bool toggledOn) noexcept;

    /** Draws the entry for the button's state in its on colour while toggled on and in its off colour
        otherwise, faded while disabled or while a toggleable button is off. */
    void paintButton (juce::Graphics&, bool highlighted, bool down, const juce::Button&, const ImageTable&, SVG::PathStyle, const juce::PathStrokeType&, int inset);

    /** As paintButton, but always in the off colour and faded only while disabled. */
    void paintOffButton (juce::Graphics&, bool highlighted, bool down, const juce::Button&, const ImageTable&, SVG::PathStyle, const juce::PathStrokeType&, int inset);

    /** The shared store's key of an icon's outline: the drawing's text (not where the text lies, which
        may come to hold another drawing) fitted to the button's area. */
    struct IconOutlineKey
    {
        using Value = juce::Path;

        std::string drawing;
        juce::Rectangle<float> area;

        bool operator== (const IconOutlineKey&) const = default;
    };

    /** The stroke of the plain icon buttons, and that of the two-state ones. */
    juce::PathStrokeType getIconStroke();
    juce::PathStrokeType getToggleIconStroke();

#define ZELTRA_DECLARE_ICON_BUTTON(ClassName)                     \
    class ClassName : public juce::Button                         \
    {                                                             \
    public:                                                       \
        explicit ClassName (const juce::String& buttonName = {}); \
        ~ClassName() override;                                    \
                                                                  \
        void paintButton (juce::Graphics&, bool, bool) override;  \
                                                                  \
        static const ImageTable images;                           \
                                                                  \
    private:                                                      \
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClassName)  \
    };

    ZELTRA_DECLARE_ICON_BUTTON (Plus)
    ZELTRA_DECLARE_ICON_BUTTON (Minus)
    ZELTRA_DECLARE_ICON_BUTTON (Folder)
    ZELTRA_DECLARE_ICON_BUTTON (Undo)
    ZELTRA_DECLARE_ICON_BUTTON (Up)
    ZELTRA_DECLARE_ICON_BUTTON (Down)
    ZELTRA_DECLARE_ICON_BUTTON (Application)
    ZELTRA_DECLARE_ICON_BUTTON (Settings)
    ZELTRA_DECLARE_ICON_BUTTON (FullScreenThree)
    ZELTRA_DECLARE_ICON_BUTTON (Orientation)
    ZELTRA_DECLARE_ICON_BUTTON (NightAndDay)
    ZELTRA_DECLARE_ICON_BUTTON (CopyAB)

#undef ZELTRA_DECLARE_ICON_BUTTON

    /** The eighth note, one filled drawing for every state, drawn through paintButton. */
    extern const ImageTable eighthNoteImages;
} // namespace zeltra::Buttons

template <>
struct std::hash<zeltra::Buttons::IconOutlineKey>
{
    std::size_t operator() (const zeltra::Buttons::IconOutlineKey& key) const noexcept
    {
        return zeltra::Graphics::combineHashes (key.drawing, key.area.getX(), key.area.getY(), key.area.getWidth(), key.area.getHeight());
    }
};
