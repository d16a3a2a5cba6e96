/*
 * Draws popup menus, combo boxes, labels, text editors, tab buttons, tick boxes and alert windows
 * in one flat style. JUCE calls the draw methods with a component and a Graphics. They take
 * colours from the component or this look, and text outside the toggle buttons and tabs goes
 * through getCommonFont(), which asks the font registry on every call. Small vector shapes are
 * parsed once and shared, so callers copy or transform them without changing the originals. Alert
 * windows are built here but carry a look of their own, so they don't depend on this object
 * staying alive.
 */
namespace zeltra::LookAndFeel
{
    namespace
    {
        // An open, right-pointing chevron 12 wide and 24 high. It has no closed area, so it is
        // meant to be stroked, not filled.
        const juce::Path& tickShape()
        {
            // A function-local static is parsed at the first call and kept until the program ends,
            // so the returned reference stays valid.
            static const auto path = juce::Drawable::parseSVGPath ("M19 12L31 24L19 36");
            return path;
        }

        const juce::Path& checkMark()
        {
            static const auto path = juce::Drawable::parseSVGPath ("M43 11L16.875 37L5 25.1818");
            return path;
        }

        // Closed points left, open points down. Both triangles are parsed together at the first
        // call, whichever state asks first.
        const juce::Path& comboBoxArrow (bool popupOpen)
        {
            static const std::array<juce::Path, 2> arrows { juce::Drawable::parseSVGPath ("M30 36L18 24L30 12V36Z"),
                                                            juce::Drawable::parseSVGPath ("M36 19L24 31L12 19H36Z") };
            return arrows[popupOpen ? 1 : 0];
        }

        // Looks at the direct parent only, so an editor nested deeper inside an alert window
        // counts as an ordinary one. A component without a parent gives false, because
        // dynamic_cast of null is null.
        bool isInAlertWindow (const juce::Component& component)
        {
            return dynamic_cast<const juce::AlertWindow*> (component.getParentComponent()) != nullptr;
        }

        /** JUCE's alert look with the icon in the column left of the text, inside the box. */
        class AlertLook : public juce::LookAndFeel_V4
        {
        public:
            // Paints back to front: outline, background, icon, then text. The textArea argument
            // goes unused, since the text position is worked out from the box and the icon column.
            void drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea, juce::TextLayout& textLayout) override
            {
                juce::ignoreUnused (textArea);
                constexpr auto cornerSize = 4.0f;
                constexpr int iconColumn = 80, margin = 10;

                g.setColour (alert.findColour (juce::AlertWindow::outlineColourId));
                g.drawRoundedRectangle (alert.getLocalBounds().toFloat(), cornerSize, 2.0f);

                // The background covers all but the outermost pixel of the box, so where it is
                // opaque just the outer half of the 2-pixel outline remains visible.
                const auto bounds = alert.getLocalBounds().reduced (1);
                g.reduceClipRegion (bounds);
                g.setColour (alert.findColour (juce::AlertWindow::backgroundColourId));
                g.fillRoundedRectangle (bounds.toFloat(), cornerSize);

                auto iconSpaceUsed = 0;
                const auto type = alert.getAlertType();
                if (type != juce::MessageBoxIconType::NoIcon)
                {
                    // Beside the title line, where the text starts (30 pixels down, as JUCE lays it out).
                    const auto size = juce::jlimit (0, iconColumn - 2 * margin, bounds.getHeight() - 2 * margin - 20);
                    // A box 200 high has bounds of 198, and 198 - 20 - 20 = 158 is capped at 80 -
                    // 20 = 60. A box 80 high gives 78 - 40 = 38, and a very low one gives 0
                    // instead of a negative size.
                    const juce::Rectangle<int> iconRect (bounds.getX() + margin, bounds.getY() + 20, size, size);

                    juce::Path icon;
                    juce::Colour colour;
                    // The exclamation mark stays for the warning type; the other branch replaces
                    // it.
                    juce::juce_wchar character = '!';
                    if (type == juce::MessageBoxIconType::WarningIcon)
                    {
                        icon.addTriangle ((float) iconRect.getCentreX(), (float) iconRect.getY(), (float) iconRect.getRight(), (float) iconRect.getBottom(), (float) iconRect.getX(), (float) iconRect.getBottom());
                        // Rounding has to come before the glyph is appended, or the letter's
                        // corners would be rounded as well.
                        icon = icon.createPathWithRoundedCorners (5.0f);
                        // The alpha byte 0x66 is 102 of 255, the same 0.4 that the other icons get
                        // through withAlpha.
                        colour = juce::Colour (0x66ff2a00);
                    }
                    else
                    {
                        icon.addEllipse (iconRect.toFloat());
                        colour = juce::Colour (0xff00b0b9).withAlpha (0.4f);
                        character = type == juce::MessageBoxIconType::InfoIcon ? 'i' : '?';
                    }

                    juce::GlyphArrangement glyphs;
                    glyphs.addFittedText (withDefaultMetrics (juce::FontOptions { (float) iconRect.getHeight() * 0.9f, juce::Font::bold }),
                                          juce::String::charToString (character),
                                          (float) iconRect.getX(),
                                          (float) iconRect.getY(),
                                          (float) iconRect.getWidth(),
                                          (float) iconRect.getHeight(),
                                          juce::Justification::centred,
                                          false);
                    glyphs.createPath (icon);
                    // With even-odd filling the letter, lying inside the surrounding shape,
                    // becomes a hole through which the background shows. Non-zero winding could
                    // fill it in, depending on the direction of the outlines.
                    icon.setUsingNonZeroWinding (false);
                    g.setColour (colour);
                    g.fillPath (icon);
                    iconSpaceUsed = iconColumn;
                }

                g.setColour (alert.findColour (juce::AlertWindow::textColourId));
                // Text moves right by the 80-pixel column when an icon is drawn and starts at the
                // left edge otherwise. The height leaves room for the button row.
                const juce::Rectangle<int> textBounds (bounds.getX() + iconSpaceUsed, 30, bounds.getWidth(), bounds.getHeight() - getAlertWindowButtonHeight() - 20);
                textLayout.draw (g, textBounds.toFloat());
            }
        };

        /** An alert window that owns the look it is drawn with. */
        class AlertBox : public juce::AlertWindow
        {
        public:
            AlertBox (const juce::String& title, const juce::String& message, juce::MessageBoxIconType iconType, juce::Component* associatedComponent)
                : juce::AlertWindow (title, message, iconType, associatedComponent)
            {
                // Set in the body because the base class is constructed before the look member
                // exists. Child components with no look of their own pick this one up through
                // their parent.
                setLookAndFeel (&look);
            }

            ~AlertBox() override
            {
                // The look member is destroyed before the AlertWindow base, so the pointer must be
                // cleared here; otherwise the base destructor would run with a dangling look.
                setLookAndFeel (nullptr);
            }

        private:
            AlertLook look;
        };
    } // namespace

    // Keeps a pointer to the registry, which therefore has to outlive this object.
    Omni::Omni (const Font::Manager& fontRegistry)
        : Omni (getPlatformFontName(), &fontRegistry)
    {
    }

    // The registry may be null; the common font then falls back to JUCE's default typeface. The
    // body reads the fontName member, because the parameter has been moved from. The typeface is
    // set on JUCE's default look, so it reaches beyond this object to whatever else uses that
    // look.
    Omni::Omni (juce::String commonFontName, const Font::Manager* fontRegistry)
        : fontName (std::move (commonFontName)), fontManager (fontRegistry)
    {
        // Fonts that name no typeface (the toggle-button text) are then drawn in the common font too.
        if (fontManager != nullptr && fontManager->contains (fontName))
            juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypeface (getCommonFont().getTypefacePtr());
    }

    Omni::~Omni() = default;

    // The result is a key into the font registry, so it must match a registered name exactly for
    // the constructor and getCommonFont() to find it.
    juce::String Omni::getPlatformFontName()
    {
#if JUCE_WINDOWS
        return "OpenSans-Bold";
#else
        return "OpenSans-Semibold";
#endif
    }

    // Kerning is a fraction of the font height, so 0.05 at a height of 15 adds 0.75 pixels between
    // characters. The options passed in are left unchanged.
    juce::FontOptions Omni::withCommonSize (const juce::FontOptions& options)
    {
        return options.withHeight (15.0f).withKerningFactor (0.05f);
    }

    // The forgiving lookup, used while painting: a null registry and an unknown name both end in
    // default options at the common size, without an exception.
    juce::Font Omni::getCommonFont() const
    {
        const auto registered = fontManager != nullptr ? fontManager->find (fontName) : std::nullopt;
        return juce::Font (withCommonSize (registered.value_or (juce::FontOptions {})));
    }

    // The strict counterpart of getCommonFont(): without a registry it throws instead of falling
    // back.
    juce::FontOptions Omni::getCommonFontOptions() const
    {
        if (fontManager == nullptr)
            throw std::runtime_error ("Font not found: " + fontName.toStdString());

        return withCommonSize (fontManager->get (fontName));
    }

    // Scales a copy of the shared chevron, keeping its proportions. For a height of 1 the target
    // is 2 by 1, so the 12 by 24 shape becomes 0.5 by 1, centred between x = 0.75 and 1.25.
    juce::Path Omni::getTickShape (float height)
    {
        auto path = tickShape();
        path.scaleToFit (0.0f, 0.0f, 2.0f * height, height, true);
        return path;
    }

    // A button 30 high gets text 18 high. The kerning is relative, so it grows along with it.
    juce::Font Omni::getTextButtonFont (juce::TextButton&, int buttonHeight)
    {
        auto font = getCommonFont();
        font.setHeight ((float) buttonHeight * 0.6f);
        return font;
    }

    void Omni::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down)
    {
        const auto width = button.getWidth();
        const auto height = button.getHeight();
        // Text grows with the button up to a height of 20, then stays at 15. For a height of 16
        // the font is 12, the box 13.2 wide and 1.4 from the top, and the text starts at 13 + 10 =
        // 23.
        const auto fontSize = juce::jmin ((float) height * 0.75f, 15.0f);
        const auto tickWidth = fontSize * 1.1f;

        drawTickBox (g, button, 4.0f, ((float) height - tickWidth) * 0.5f, tickWidth, tickWidth, button.getToggleState(), button.isEnabled(), highlighted, down);

        g.setColour (button.findColour (juce::ToggleButton::textColourId));
        g.setFont (juce::Font (juce::FontOptions (fontSize, juce::Font::plain).withKerningFactor (0.05f)));

        // Must follow setColour, which would otherwise replace the reduced opacity. The box drawn
        // above is not dimmed.
        if (! button.isEnabled())
            g.setOpacity (0.5f);

        const auto textX = juce::roundToInt (tickWidth) + 10;
        g.drawFittedText (button.getButtonText(), textX, 0, juce::jmax (width - textX - 2, 0), height, juce::Justification::centredLeft, 10);
    }

    // The enabled, highlighted and down flags are ignored, so the box looks the same in those
    // states. Its frame uses the disabled-tick colour even when ticked.
    void Omni::drawTickBox (juce::Graphics& g, juce::Component& component, float x, float y, float w, float h, bool ticked, bool, bool, bool)
    {
        g.setColour (component.findColour (juce::ToggleButton::tickDisabledColourId));
        g.drawRoundedRectangle (x, y, w, h, 4.0f, 1.0f);

        if (! ticked)
            return;

        // The mark rises above the box on purpose.
        const juce::Rectangle<float> target (x + 3.0f, y - 3.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f));
        const auto& mark = checkMark();
        g.setColour (component.findColour (juce::ToggleButton::tickColourId));
        // The transform applies to the path before stroking, so the line stays 2.5 thick at every
        // size and the shared mark is untouched. Passing false stretches width and height
        // separately to fill the target.
        g.strokePath (mark, juce::PathStrokeType (2.5f), mark.getTransformToScaleToFit (target, false));
    }

    // Uses the same 1-pixel inset and corner radius as drawTextEditorOutline(), so fill and frame
    // coincide; change them together. Inside an alert window the frame is replaced by a line along
    // the bottom edge.
    void Omni::fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
    {
        g.setColour (editor.findColour (juce::TextEditor::backgroundColourId));
        g.fillRoundedRectangle (1.0f, 1.0f, (float) juce::jmax (width - 2, 0), (float) juce::jmax (height - 2, 0), 3.0f);

        if (isInAlertWindow (editor) && width >= 1)
        {
            g.setColour (editor.findColour (juce::TextEditor::outlineColourId));
            g.fillRect (0, height - 1, width, 1);
        }
    }

    void Omni::drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
    {
        if (isInAlertWindow (editor) || ! editor.isEnabled())
            return;

        // Passing true also counts focus held by a child component. A read-only editor keeps the
        // plain outline even when focused.
        const auto focused = editor.hasKeyboardFocus (true) && ! editor.isReadOnly();
        g.setColour (editor.findColour (focused ? juce::TextEditor::focusedOutlineColourId
                                                : juce::TextEditor::outlineColourId));
        g.drawRoundedRectangle (1.0f, 1.0f, (float) juce::jmax (width - 2, 0), (float) juce::jmax (height - 2, 0), 3.0f, 1.0f);
    }

    void Omni::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText, const juce::Drawable* icon, const juce::Colour* textColour)
    {
        if (isSeparator)
        {
            juce::Rectangle<int> r (area.getX() + 5, area.getY(), juce::jmax (area.getWidth() - 10, 0), juce::jmax (area.getHeight(), 0));
            // Brings the line to the middle row: a separator 9 high drops round (4.5 - 0.5) = 4
            // rows and draws in the fifth.
            r.removeFromTop (juce::jmin (juce::roundToInt ((float) r.getHeight() * 0.5f - 0.5f), r.getHeight()));
            // The cast picks the 0 to 255 overload of withAlpha; a plain int would be ambiguous
            // between it and the float one. 0x4c is 76 of 255, about 0.3.
            g.setColour (findColour (juce::PopupMenu::textColourId).withAlpha ((juce::uint8) 0x4c));
            g.fillRect (r.getX(), r.getY(), r.getWidth(), juce::jmin (1, r.getHeight()));
            return;
        }

        const auto base = textColour != nullptr ? *textColour : findColour (juce::PopupMenu::textColourId);
        auto r = area.reduced (1);

        // An inactive item gets no highlight. A ticked one takes the header colour, even over a
        // textColour passed in.
        if (isHighlighted && isActive)
        {
            g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId));
            g.fillRect (r);
            g.setColour (findColour (juce::PopupMenu::highlightedTextColourId));
        }
        else
        {
            g.setColour (isTicked ? findColour (juce::PopupMenu::headerTextColourId)
                                  : base.withMultipliedAlpha (isActive ? 1.0f : 0.5f));
        }

        // Narrow menus get smaller side margins: 48 wide gives 4, and 60 or more gives 5.
        const auto margin = juce::jmin (5, area.getWidth() / 12);
        r = { r.getX() + margin, r.getY(), juce::jmax (r.getWidth() - 2 * margin, 0), r.getHeight() };

        auto font = getPopupMenuFont();
        const auto maxFontHeight = (float) r.getHeight();

        // Only shrinks: an item 12 high leaves 10 after the 1-pixel inset, so the 15-pixel font
        // becomes 10.
        if (font.getHeight() > maxFontHeight)
            font.setHeight (maxFontHeight);

        g.setFont (font);

        // A square as wide as the row is high is cut off whether or not it is used, so items
        // without an icon line up with ticked ones. An icon takes another half height as a gap.
        const auto iconArea = r.removeFromLeft (juce::roundToInt (maxFontHeight));

        if (icon != nullptr)
        {
            icon->drawWithin (g, iconArea.toFloat(), juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
            r.removeFromLeft (juce::roundToInt (maxFontHeight * 0.5f));
        }
        else if (isTicked)
        {
            const auto tick = getTickShape (1.0f);
            // The shape is fitted again here, so just its proportions matter, not the height of 1.
            // A 20-pixel square reduced by 6 on each side leaves 8 by 8, in which the tick is 4 by
            // 8.
            g.strokePath (tick, juce::PathStrokeType (2.0f), tick.getTransformToScaleToFit (iconArea.reduced (iconArea.getWidth() / 3).toFloat(), true));
        }

        if (hasSubMenu)
        {
            const auto arrowH = 0.6f * getPopupMenuFont().getAscent();
            // Cutting the strip off the row keeps the item text clear of the arrow. With an ascent
            // of 10, arrowH is 6: the arrow runs 3.6 to the right and 3 above and below the
            // middle.
            const auto x = (float) r.removeFromRight ((int) arrowH).getX();
            const auto halfH = (float) (r.getY() + r.getHeight() / 2);

            juce::Path arrow;
            arrow.startNewSubPath (x, halfH - arrowH * 0.5f);
            arrow.lineTo (x + arrowH * 0.6f, halfH);
            arrow.lineTo (x, halfH + arrowH * 0.5f);
            g.strokePath (arrow, juce::PathStrokeType (2.0f));
        }

        r.removeFromRight (3);
        g.drawFittedText (text, r, juce::Justification::centredLeft, 1);

        if (shortcutKeyText.isNotEmpty())
        {
            // Starts from the possibly shrunken item font, so the shortcut stays at three quarters
            // of the text beside it.
            auto shortcutFont = font;
            shortcutFont.setHeight (font.getHeight() * 0.75f);
            shortcutFont.setHorizontalScale (0.95f);
            g.setFont (shortcutFont);
            g.drawText (shortcutKeyText, r, juce::Justification::centredRight, true);
        }
    }

    juce::Font Omni::getPopupMenuFont()
    {
        return getCommonFont();
    }

    juce::Font Omni::getMenuBarFont (juce::MenuBarComponent&, int, const juce::String&)
    {
        return getCommonFont();
    }

    // A square at the right end of the box, bigger and further left while the popup is open. For a
    // box of 100 by 24 it is x = 81, y = 5, 14 by 14 when closed, and x = 76, y = 4, 16 by 16 when
    // open. The size can be zero or negative for tiny boxes, so callers must check before scaling
    // into it.
    juce::Rectangle<float> Omni::getComboBoxArrowArea (int width, int height, bool popupOpen)
    {
        const auto inset = popupOpen ? 4 : 5;
        const auto shift = popupOpen ? -4 : 0;
        const auto side = juce::jmin (width, height);
        return juce::Rectangle<int> (width - side + shift + inset, inset, side - 2 * inset, height - 2 * inset).toFloat();
    }

    // Enabled gives 0.9 under the mouse and 0.45 otherwise; disabled gives 0.2 and 0.1.
    float Omni::getComboBoxArrowAlpha (bool enabled, bool mouseOver)
    {
        return (enabled ? 0.9f : 0.2f) * (mouseOver ? 1.0f : 0.5f);
    }

    void Omni::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox& box)
    {
        // Square corners inside a property panel's choice row, rounded elsewhere.
        const auto cornerSize = box.findParentComponentOfClass<juce::ChoicePropertyComponent>() != nullptr ? 0.0f : 3.0f;

        g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
        g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, cornerSize);
        g.setColour (box.findColour (juce::ComboBox::outlineColourId));
        // The half-pixel offset centres the 1-pixel line on whole pixels, which keeps it sharp.
        g.drawRoundedRectangle (0.5f, 0.5f, (float) juce::jmax (width - 1, 0), (float) juce::jmax (height - 1, 0), cornerSize, 1.0f);

        const auto open = box.isPopupActive();
        // Must match the inset in getComboBoxArrowArea(), because the size check below relies on
        // it.
        const auto inset = open ? 4 : 5;
        const auto area = getComboBoxArrowArea (width, height, open);
        auto arrow = comboBoxArrow (open);

        // The smaller side must be at least 11 when closed or 9 when open. Below that the area has
        // no positive size to scale into, and the arrow keeps its own coordinates.
        if (juce::jmin (width, height) - 2 * inset >= 1 && height - 2 * inset >= 1)
            arrow.applyTransform (arrow.getTransformToScaleToFit (area, true));

        g.setColour (box.findColour (juce::ComboBox::arrowColourId)
                         .withAlpha (getComboBoxArrowAlpha (box.isEnabled(), box.isMouseOver (false))));
        g.strokePath (arrow, juce::PathStrokeType (1.5f));
    }

    juce::Font Omni::getComboBoxFont (juce::ComboBox&)
    {
        return getCommonFont();
    }

    void Omni::drawComboBoxTextWhenNothingSelected (juce::Graphics& g, juce::ComboBox& box, juce::Label& label)
    {
        g.setColour (findColour (juce::ComboBox::textColourId).withMultipliedAlpha (0.5f));
        g.setFont (label.getLookAndFeel().getLabelFont (label));

        const auto border = getLabelBorderSize (label);
        const auto width = label.getWidth();
        const auto height = label.getHeight();
        // Leaves a label height free on both sides. A label of 100 by 20 with side borders of 5
        // gives x = 25 and a width of 100 - 10 - 40 = 50.
        const juce::Rectangle<int> area (border.getLeft() + height,
                                         border.getTop(),
                                         juce::jmax (width - border.getLeftAndRight() - 2 * height, 0),
                                         juce::jmax (height - border.getTopAndBottom(), 0));

        g.drawText (zeltra::String::toSingleLine (box.getTextWhenNothingSelected()), area, label.getJustificationType(), true);
    }

    void Omni::drawLabel (juce::Graphics& g, juce::Label& label)
    {
        g.fillAll (label.findColour (juce::Label::backgroundColourId));

        // While the label is being edited its text is not painted, so it doesn't show behind the
        // editor.
        if (! label.isBeingEdited())
        {
            const auto alpha = label.isEnabled() ? 1.0f : 0.75f;
            const auto border = getLabelBorderSize (label);
            const juce::Rectangle<int> textArea (border.getLeft(),
                                                 border.getTop(),
                                                 label.getWidth() - border.getLeftAndRight(),
                                                 label.getHeight() - border.getTopAndBottom());

            g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (alpha));
            g.setFont (getLabelFont (label));
            g.drawText (zeltra::String::toSingleLine (label.getText()), textArea, label.getJustificationType(), true);
            // Sets the colour for the frame drawn at the end, so it has to come after the text.
            g.setColour (label.findColour (juce::Label::outlineColourId).withMultipliedAlpha (alpha));
        }
        else if (label.isEnabled())
        {
            g.setColour (label.findColour (juce::Label::outlineColourId));
        }

        g.drawRect (label.getLocalBounds());
    }

    juce::Font Omni::getLabelFont (juce::Label&)
    {
        return getCommonFont();
    }

    // Measures the trimmed text, adds the overlap at both ends and limits the result to 2 to 8
    // times the depth: a depth of 30 gives 60 to 240. The 0.75 font height should agree with what
    // the tab text is drawn in, or the fit will be off.
    int Omni::getTabButtonBestWidth (juce::TabBarButton& button, int tabDepth)
    {
        const juce::Font font (juce::FontOptions ((float) tabDepth * 0.75f, juce::Font::plain)
                                   .withMetricsKind (getDefaultMetricsKind()));

        auto width = (int) std::ceil (juce::GlyphArrangement::getStringBounds (font, button.getButtonText().trim()).getWidth())
                     + 2 * getTabButtonOverlap (tabDepth);

        // On a vertical bar the tab's length runs downwards, so the extra component's height
        // counts there.
        if (auto* extra = button.getExtraComponent())
            width += button.getTabbedButtonBar().isVertical() ? extra->getHeight() : extra->getWidth();

        return juce::jlimit (tabDepth * 2, tabDepth * 8, width);
    }

    void Omni::drawTabButton (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown)
    {
        const auto active = button.getActiveArea().toFloat();
        const auto orientation = button.getTabbedButtonBar().getOrientation();
        const auto left = active.getX(), top = active.getY(), right = active.getRight(), bottom = active.getBottom();
        const auto vertical = orientation == juce::TabbedButtonBar::TabsAtLeft || orientation == juce::TabbedButtonBar::TabsAtRight;
        const auto depth = vertical ? button.getActiveArea().getWidth() : button.getActiveArea().getHeight();
        // An unselected tab loses one corner, 10 pixels for a depth of 30. For the selected tab
        // the cut is 0, two points coincide and the same five points form a rectangle.
        const auto cut = button.getToggleState() ? 0.0f : (float) (depth / 3);

        std::array<juce::Point<float>, 5> points;

        // In each case the first and last points lie on the edge towards the content, and the
        // three between them go round the outside. The open outline depends on this order.
        switch (orientation)
        {
            case juce::TabbedButtonBar::TabsAtBottom:
                points = { { { right, top }, { right, bottom }, { left + cut, bottom }, { left, bottom - cut }, { left, top } } };
                break;
            case juce::TabbedButtonBar::TabsAtLeft:
                points = { { { right, bottom }, { left, bottom }, { left, top + cut }, { left + cut, top }, { right, top } } };
                break;
            case juce::TabbedButtonBar::TabsAtRight:
                points = { { { left, top }, { right, top }, { right, bottom - cut }, { right - cut, bottom }, { left, bottom } } };
                break;
            case juce::TabbedButtonBar::TabsAtTop:
            default:
                points = { { { left, bottom }, { left, top }, { right - cut, top }, { right, top + cut }, { right, bottom } } };
                break;
        }

        juce::Path outline;
        outline.startNewSubPath (points[0]);

        for (size_t i = 1; i < points.size(); ++i)
            outline.lineTo (points[i]);

        // The fill needs a closed shape. Closing a copy keeps the stroke below from running along
        // the content edge.
        auto shape = outline;
        shape.closeSubPath();

        const auto background = button.getTabBackgroundColour();
        g.setColour (button.getToggleState() ? background : background.darker (1.0f));
        g.fillPath (shape);

        // The side towards the tab's content stays open.
        g.setColour (button.findColour (juce::TabbedButtonBar::tabOutlineColourId));
        g.strokePath (outline, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

        const auto alpha = ! button.isEnabled() ? 0.3f : ((isMouseOver || isMouseDown) ? 1.0f : 0.8f);
        auto colour = background.contrasting (1.0f).withMultipliedAlpha (alpha);

        // A colour set on the bar wins over one set on this look, and both win over the contrast
        // colour. They replace it whole, so the alpha for hover and disabled states then has no
        // effect.
        if (auto* bar = button.findParentComponentOfClass<juce::TabbedButtonBar>())
        {
            const auto colourId = button.isFrontTab() ? juce::TabbedButtonBar::frontTextColourId
                                                      : juce::TabbedButtonBar::tabTextColourId;

            if (bar->isColourSpecified (colourId))
                colour = bar->findColour (colourId);
            else if (isColourSpecified (colourId))
                colour = findColour (colourId);
        }

        const auto area = button.getTextArea().toFloat();
        // The text is laid out as a horizontal line, so on vertical bars the area's height serves
        // as its length, and the rotation below turns it into place.
        const auto length = vertical ? area.getHeight() : area.getWidth();
        const auto textDepth = vertical ? area.getWidth() : area.getHeight();

        juce::TextLayout layout;
        createTabTextLayout (button, length, textDepth, colour, layout);

        auto transform = juce::AffineTransform::translation (area.getX(), area.getY());

        // Left tabs read upwards from the bottom-left corner, right tabs downwards from the
        // top-right corner. Turning by a quarter about the origin first and then moving there
        // lands the layout inside the text area.
        if (orientation == juce::TabbedButtonBar::TabsAtLeft)
            transform = juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi)
                            .translated (area.getX(), area.getBottom());
        else if (orientation == juce::TabbedButtonBar::TabsAtRight)
            transform = juce::AffineTransform::rotation (juce::MathConstants<float>::halfPi)
                            .translated (area.getRight(), area.getY());

        // The transform stays in force on g, so anything drawn after this would be moved and
        // rotated as well.
        g.addTransform (transform);
        layout.draw (g, { length, textDepth });
    }

    // Returns a new window that the caller has to delete. The button results are 0 for a single
    // button, 1 and 0 for two, and 1, 2 and 0 for three. Any other count adds no buttons.
    juce::AlertWindow* Omni::createAlertWindow (const juce::String& title, const juce::String& message, const juce::String& button1, const juce::String& button2, const juce::String& button3, juce::MessageBoxIconType iconType, int numButtons, juce::Component* associatedComponent)
    {
        // The buttons, their keys and the box's size as JUCE's own look gives them.
        auto* box = new AlertBox (title, message, iconType, associatedComponent);
        if (numButtons == 1)
        {
            box->addButton (button1, 0, juce::KeyPress (juce::KeyPress::escapeKey), juce::KeyPress (juce::KeyPress::returnKey));
        }
        else
        {
            // The first letter, in lower case, triggers its button. With "Save" and "Skip" both
            // would be 's', so the second loses its key and the first keeps it.
            const juce::KeyPress shortcut1 ((int) juce::CharacterFunctions::toLowerCase (button1[0]), 0, 0);
            juce::KeyPress shortcut2 ((int) juce::CharacterFunctions::toLowerCase (button2[0]), 0, 0);
            if (shortcut1 == shortcut2)
                shortcut2 = juce::KeyPress();

            if (numButtons == 2)
            {
                box->addButton (button1, 1, juce::KeyPress (juce::KeyPress::returnKey), shortcut1);
                box->addButton (button2, 0, juce::KeyPress (juce::KeyPress::escapeKey), shortcut2);
            }
            else if (numButtons == 3)
            {
                // With three buttons Return is not assigned; the first two answer to their letters
                // and the third to Escape.
                box->addButton (button1, 1, shortcut1);
                box->addButton (button2, 2, shortcut2);
                box->addButton (button3, 0, juce::KeyPress (juce::KeyPress::escapeKey));
            }
        }

        // Has to come after the buttons are added, since adding one lays out the box again. The
        // box grows by 50 each way; moving the buttons 25 right keeps them centred, and 40 down
        // leaves 10 more pixels beneath them.
        box->setBounds (box->getBounds().withSizeKeepingCentre (box->getWidth() + 50, box->getHeight() + 50));
        for (auto* child : box->getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child))
                button->setBounds (button->getBounds() + juce::Point<int> (25, 40));

        return box;
    }
} // namespace zeltra::LookAndFeel
