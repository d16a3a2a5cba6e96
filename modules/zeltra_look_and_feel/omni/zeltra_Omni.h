#pragma once

namespace zeltra::LookAndFeel
{
    /** The editor's default look-and-feel: labels, combo boxes and their pop-up menus, text editors,
    toggle buttons with a tick box, tab buttons, and the fonts of text buttons and menu bars, all in
    the product's common font. */
    class Omni : public juce::LookAndFeel_V4
    {
    public:
        /** The registry must outlive this instance. The common font's typeface becomes the default
        sans-serif typeface of JUCE's default look-and-feel. */
        explicit Omni (const Font::Manager& fontRegistry);

        /** With a font name of the caller's choice; a null registry leaves every font plain. */
        Omni (juce::String commonFontName, const Font::Manager* fontRegistry);

        ~Omni() override;

        /** The registry key of the common font on this platform. */
        static juce::String getPlatformFontName();

        const juce::String& getFontName() const noexcept { return fontName; }
        const Font::Manager* getFontManager() const noexcept { return fontManager; }

        /** The common font at height 15 with kerning 0.05. A name that the registry lacks gives JUCE's
        plain default font at that size instead, so no paint can throw. */
        juce::Font getCommonFont() const;

        /** The options the common font is made from: the registry's entry for the font name at height 15
        (point height unset) with kerning 0.05.
        @throws std::runtime_error "Font not found: " and the name when the registry lacks it, or when
        there is no registry. Paint code uses getCommonFont, which never throws. */
        juce::FontOptions getCommonFontOptions() const;

        juce::Path getTickShape (float height) override;
        juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;

        void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;
        void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h, bool ticked, bool enabled, bool highlighted, bool down) override;

        void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
        void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;

        void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText, const juce::Drawable* icon, const juce::Colour* textColour) override;
        juce::Font getPopupMenuFont() override;
        juce::Font getMenuBarFont (juce::MenuBarComponent&, int itemIndex, const juce::String& itemText) override;

        void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
        juce::Font getComboBoxFont (juce::ComboBox&) override;
        void drawComboBoxTextWhenNothingSelected (juce::Graphics&, juce::ComboBox&, juce::Label&) override;

        void drawLabel (juce::Graphics&, juce::Label&) override;
        juce::Font getLabelFont (juce::Label&) override;

        int getTabButtonBestWidth (juce::TabBarButton&, int tabDepth) override;
        void drawTabButton (juce::TabBarButton&, juce::Graphics&, bool isMouseOver, bool isMouseDown) override;

        /** JUCE's alert box (shown where the system has no native one), but with its icon inside the box:
        JUCE's own look draws it partly beyond the box's top and left edges. The box draws itself, so it
        may outlive this look-and-feel. */
        juce::AlertWindow* createAlertWindow (const juce::String& title, const juce::String& message, const juce::String& button1, const juce::String& button2, const juce::String& button3, juce::MessageBoxIconType iconType, int numButtons, juce::Component* associatedComponent) override;

        /** Where a combo box of this size draws its arrow, with its pop-up open or closed. */
        static juce::Rectangle<float> getComboBoxArrowArea (int width, int height, bool popupOpen);

        /** The alpha of a combo box's arrow. */
        static float getComboBoxArrowAlpha (bool enabled, bool mouseOver);

    private:
        static juce::FontOptions withCommonSize (const juce::FontOptions&);

        juce::String fontName;
        const Font::Manager* fontManager = nullptr;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Omni)
    };
} // namespace zeltra::LookAndFeel
