/*
 * Checks which fonts Omni hands out and how it draws toggles, labels, text editor outlines, popup
 * menus, combo boxes and tabs. Controls are either attached to omni and painted as they would
 * paint themselves, or passed to one of its draw methods directly, for example where a state has
 * to be set by hand. Both ways end in recorded operations whose bounds, colours and fonts are
 * compared. Attached controls are detached again before omni is destroyed.
 */
#include "LookAndFeelTestSupport.h"

namespace
{
    using varo::test::coloursNear;
    using varo::test::DrawOperation;
    using varo::test::paint;
    using varo::test::rectanglesNear;
    using Kind = DrawOperation::Kind;

    class OmniTest : public ::testing::Test
    {
    protected:
        static bool isCommonFont (const juce::Font& font)
        {
            return font.getTypefacePtr() == varo::test::Typefaces::semiBold() && font.getHeight() == 15.0f;
        }

        zeltra::Font::Manager fonts = varo::test::productFonts();
        zeltra::LookAndFeel::Omni omni { fonts };
    };

    TEST_F (OmniTest, CommonFontIsTheRegisteredFontAtHeight15)
    {
        const auto font = omni.getCommonFont();
        EXPECT_TRUE (isCommonFont (font));
        EXPECT_FLOAT_EQ (font.getExtraKerningFactor(), 0.05f);

        juce::TextButton button;
        EXPECT_FLOAT_EQ (omni.getTextButtonFont (button, 40).getHeight(), 24.0f) << "no limit of 15";
        EXPECT_EQ (omni.getTextButtonFont (button, 40).getTypefacePtr(), varo::test::Typefaces::semiBold());
        // This font is built without any reference to omni, so it tests the default typeface
        // lookup and not a method of the look-and-feel.
        EXPECT_EQ (juce::Font (juce::FontOptions (12.0f)).getTypefacePtr(), varo::test::Typefaces::semiBold())
            << "fonts that name no typeface are drawn in the common font";
    }

    TEST (OmniWithoutItsFont, PaintsInAPlainFontInsteadOfThrowing)
    {
        zeltra::Font::Manager empty;
        // Held by pointer so that construction can happen inside the ASSERT_NO_THROW and the
        // object still be there for the lines below.
        std::unique_ptr<zeltra::LookAndFeel::Omni> omni;
        ASSERT_NO_THROW (omni = std::make_unique<zeltra::LookAndFeel::Omni> (empty));

        juce::Label label ({}, "Plain");
        label.setLookAndFeel (omni.get());
        label.setSize (100, 24);
        ASSERT_NO_THROW (paint (label));
        EXPECT_FLOAT_EQ (omni->getCommonFont().getHeight(), 15.0f);

        juce::TextButton button;
        EXPECT_NO_THROW (omni->getTextButtonFont (button, 20));
        EXPECT_NO_THROW (omni->getPopupMenuFont());
        label.setLookAndFeel (nullptr);
    }

    struct ToggleCase
    {
        int height;
        // Three quarters of the button's height, up to 15: 16 gives 12, 20 gives exactly 15 and 40
        // stays at 15.
        float fontSize;
        // A square of 1.1 times the font size, 4 pixels from the left and centred vertically. For
        // height 16 that is 12 * 1.1 = 13.2 wide, starting at (16 - 13.2) / 2 = 1.4.
        juce::Rectangle<float> box;
        // Derived from the box: 3 pixels to the right, 3 up and 2 smaller. From 1.4 the top
        // becomes -1.6, above the button's own edge, and 13.2 becomes 11.2.
        juce::Rectangle<float> mark;
    };

    class OmniToggle : public OmniTest, public ::testing::WithParamInterface<ToggleCase>
    {
    };

    TEST_P (OmniToggle, DrawsTickBoxMarkAndTextWhereTheyBelong)
    {
        const auto& c = GetParam();
        juce::ToggleButton button ("Follow the desktop");
        button.setLookAndFeel (&omni);
        button.setSize (200, c.height);
        button.setToggleState (true, juce::dontSendNotification);

        const auto painting = paint (button);
        const auto strokes = painting.ofKind (Kind::stroke);
        ASSERT_EQ (strokes.size(), 2u);
        EXPECT_TRUE (rectanglesNear (strokes[0].getBounds(), c.box));
        EXPECT_FLOAT_EQ (strokes[0].thickness, 1.0f);
        EXPECT_TRUE (rectanglesNear (strokes[1].getBounds(), c.mark)) << "the check mark rises above the box";
        EXPECT_FLOAT_EQ (strokes[1].thickness, 2.5f);

        const auto text = painting.ofKind (Kind::text);
        ASSERT_FALSE (text.empty());
        EXPECT_FLOAT_EQ (text.front().font.getHeight(), c.fontSize);
        // Text begins 10 pixels after the rounded tick size, at 13 + 10 = 23 for a font of 12. The
        // 3 pixels up to the second limit leave room for the first glyph's own offset.
        EXPECT_GE (text.front().getBounds().getX(), (float) juce::roundToInt (c.fontSize * 1.1f) + 10.0f);
        EXPECT_LT (text.front().getBounds().getX(), (float) juce::roundToInt (c.fontSize * 1.1f) + 13.0f);
        button.setLookAndFeel (nullptr);
    }

    INSTANTIATE_TEST_SUITE_P (Heights, OmniToggle, ::testing::Values (ToggleCase { 16, 12.0f, { 4.0f, 1.4f, 13.2f, 13.2f }, { 7.0f, -1.6f, 11.2f, 11.2f } }, ToggleCase { 20, 15.0f, { 4.0f, 1.75f, 16.5f, 16.5f }, { 7.0f, -1.25f, 14.5f, 14.5f } }, ToggleCase { 40, 15.0f, { 4.0f, 11.75f, 16.5f, 16.5f }, { 7.0f, 8.75f, 14.5f, 14.5f } }));

    TEST_F (OmniTest, DisabledToggleFadesItsTextButNotItsBox)
    {
        juce::ToggleButton button ("Off");
        button.setLookAndFeel (&omni);
        button.setSize (120, 20);
        button.setEnabled (false);

        const auto painting = paint (button);
        EXPECT_FLOAT_EQ (painting.ofKind (Kind::stroke).front().opacity, 1.0f);
        EXPECT_FLOAT_EQ (painting.ofKind (Kind::text).front().opacity, 0.5f);
        button.setLookAndFeel (nullptr);
    }

    TEST_F (OmniTest, LabelsUseTheCommonFontWhateverTheirOwn)
    {
        juce::Label label ({}, "Preset");
        label.setLookAndFeel (&omni);
        label.setFont (juce::FontOptions (40.0f, juce::Font::italic));
        label.setColour (juce::Label::textColourId, juce::Colours::red);
        label.setColour (juce::Label::outlineColourId, juce::Colours::blue);
        label.setSize (120, 30);

        auto painting = paint (label);
        ASSERT_FALSE (painting.ofKind (Kind::text).empty());
        EXPECT_TRUE (isCommonFont (painting.ofKind (Kind::text).front().font));
        EXPECT_EQ (painting.ofKind (Kind::text).front().getColour(), juce::Colours::red);

        label.setEnabled (false);
        painting = paint (label);
        EXPECT_EQ (painting.ofKind (Kind::text).front().getColour(), juce::Colours::red.withMultipliedAlpha (0.75f));
        EXPECT_EQ (painting.ofKind (Kind::stroke).back().getColour(), juce::Colours::blue.withMultipliedAlpha (0.75f));

        label.setEnabled (true);
        label.showEditor();
        ASSERT_TRUE (label.isBeingEdited());
        // Calls drawLabel directly, because painting the label would also paint the open text
        // editor, its child, and record that editor's text.
        painting = paint (16 * 10, 30, [&] (juce::Graphics& g) { omni.drawLabel (g, label); });
        EXPECT_TRUE (painting.ofKind (Kind::text).empty()) << "a label being edited shows only background and outline";
        EXPECT_EQ (painting.ofKind (Kind::stroke).back().getColour(), juce::Colours::blue);
        label.hideEditor (true);
        label.setLookAndFeel (nullptr);
    }

    TEST_F (OmniTest, TextEditorOutlines)
    {
        juce::TextEditor editor;
        editor.setLookAndFeel (&omni);
        editor.setSize (100, 24);
        editor.setColour (juce::TextEditor::outlineColourId, juce::Colours::green);
        editor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::orange);

        // The editor never gets the keyboard focus here, so the plain outline colour is expected;
        // orange in the recording would mean that the focused one was used.
        auto painting = paint (100, 24, [&] (juce::Graphics& g) { omni.drawTextEditorOutline (g, 100, 24, editor); });
        ASSERT_EQ (painting.ofKind (Kind::stroke).size(), 1u);
        EXPECT_EQ (painting.ofKind (Kind::stroke).front().getColour(), juce::Colours::green);
        EXPECT_TRUE (rectanglesNear (painting.ofKind (Kind::stroke).front().getBounds(), { 1.0f, 1.0f, 98.0f, 22.0f }));

        editor.setEnabled (false);
        painting = paint (100, 24, [&] (juce::Graphics& g) { omni.drawTextEditorOutline (g, 100, 24, editor); });
        EXPECT_TRUE (painting.operations.empty()) << "a disabled editor has no outline";

        editor.setLookAndFeel (nullptr);
    }

    class OmniPopupMenu : public OmniTest
    {
    protected:
        OmniPopupMenu()
        {
            omni.setColour (juce::PopupMenu::textColourId, juce::Colour (0xff434343));
            omni.setColour (juce::PopupMenu::headerTextColourId, juce::Colour (0xff000000));
            omni.setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xff6f6f6f));
            omni.setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xffe6e6e6));
        }

        varo::test::Painting item (juce::Rectangle<int> area, bool active, bool highlighted, bool ticked, const juce::String& text = "Item")
        {
            // The image reaches to the right and bottom edges of the area, so an area that doesn't
            // start at 0, 0 fits too. Separator, submenu, shortcut, icon and own text colour are
            // left out here and need a direct call.
            return paint (area.getRight(), area.getBottom(), [&] (juce::Graphics& g) { omni.drawPopupMenuItem (g, area, false, active, highlighted, ticked, false, text, {}, nullptr, nullptr); });
        }
    };

    TEST_F (OmniPopupMenu, SideMarginsAreATwelfthOfTheWidthUpToFive)
    {
        // The division is in whole numbers and uses the full width: 59 / 12 = 4, 60 / 12 = 5 and
        // 24 / 12 = 2, while 200 / 12 = 16 is held at 5. Starting from the width inside the
        // one-pixel edge, 60 would give 58 / 12 = 4.
        for (const auto& [width, margin] : { std::pair { 59, 4 }, std::pair { 60, 5 }, std::pair { 200, 5 }, std::pair { 24, 2 } })
        {
            SCOPED_TRACE (width);
            const auto painting = item ({ 0, 0, width, 20 }, true, false, true);
            const auto tick = painting.ofKind (Kind::stroke);
            ASSERT_EQ (tick.size(), 1u);
            // The tick is centred in the icon area, which starts after the margin and is as wide as the item's text row.
            EXPECT_NEAR (tick.front().getBounds().getCentreX(), 1.0f + (float) margin + 9.0f, 0.01f);
        }
    }

    TEST_F (OmniPopupMenu, ShrinksTheFontToFitLowItems)
    {
        // The font gets the item's height less one pixel above and below, up to 15, so 17 is the
        // lowest item with the full size.
        for (const auto& [height, fontHeight] : { std::pair { 14, 12.0f }, std::pair { 16, 14.0f }, std::pair { 17, 15.0f }, std::pair { 30, 15.0f } })
        {
            SCOPED_TRACE (height);
            const auto text = item ({ 0, 0, 120, height }, true, false, false).ofKind (Kind::text);
            ASSERT_FALSE (text.empty());
            EXPECT_FLOAT_EQ (text.front().font.getHeight(), fontHeight);
            EXPECT_EQ (text.front().font.getTypefacePtr(), varo::test::Typefaces::semiBold());
        }
    }

    TEST_F (OmniPopupMenu, ColoursOfTickedHighlightedAndInactiveItems)
    {
        const juce::Rectangle<int> area (0, 0, 120, 24);

        auto painting = item (area, false, false, true);
        EXPECT_EQ (painting.ofKind (Kind::text).front().getColour(), juce::Colour (0xff000000)) << "ticked, inactive: header colour, not faded";

        painting = item (area, false, true, false);
        EXPECT_TRUE (painting.ofKind (Kind::fill).empty()) << "no highlight for an inactive item";
        EXPECT_EQ (painting.ofKind (Kind::text).front().getColour(), juce::Colour (0xff434343).withMultipliedAlpha (0.5f));

        painting = item (area, true, true, false);
        ASSERT_FALSE (painting.ofKind (Kind::fill).empty());
        EXPECT_TRUE (rectanglesNear (painting.ofKind (Kind::fill).front().getBounds(), area.reduced (1).toFloat()));
        EXPECT_EQ (painting.ofKind (Kind::fill).front().getColour(), juce::Colour (0xff6f6f6f));
        EXPECT_EQ (painting.ofKind (Kind::text).front().getColour(), juce::Colour (0xffe6e6e6));

        // item() has no way to ask for a separator. The line is inset by 5 at both ends, 120 - 10
        // = 110, and lies in row 4, the middle of 9. Its colour is the text colour at an alpha of
        // 0x4c = 76 out of 255, about 0.3.
        painting = paint (120, 9, [&] (juce::Graphics& g) { omni.drawPopupMenuItem (g, { 0, 0, 120, 9 }, true, true, false, false, false, {}, {}, nullptr, nullptr); });
        ASSERT_EQ (painting.operations.size(), 1u) << "a separator is one line";
        EXPECT_TRUE (rectanglesNear (painting.operations.front().getBounds(), { 5.0f, 4.0f, 110.0f, 1.0f }));
        EXPECT_EQ (painting.operations.front().getColour(), juce::Colour (0x4c434343));
    }

    struct ComboCase
    {
        int width, height;
        bool open;
        juce::Rectangle<float> arrowArea;
    };

    class OmniComboBoxArrow : public ::testing::TestWithParam<ComboCase>
    {
    };

    TEST_P (OmniComboBoxArrow, SitsInTheSquareAtTheRightEnd)
    {
        const auto& c = GetParam();
        EXPECT_EQ (zeltra::LookAndFeel::Omni::getComboBoxArrowArea (c.width, c.height, c.open), c.arrowArea);
    }

    // Closed, the area is a square at the right end with 5 pixels taken off all sides: for 100 x
    // 24 the square starts at 76, which gives (81, 5, 14, 14). Open, it is 16 x 16 and begins at
    // 76. A box of 30 x 60 is narrower than it is high, so its full width is used instead and 20 x
    // 50 is left.
    INSTANTIATE_TEST_SUITE_P (Sizes, OmniComboBoxArrow, ::testing::Values (ComboCase { 100, 24, false, { 81.0f, 5.0f, 14.0f, 14.0f } }, ComboCase { 100, 24, true, { 76.0f, 4.0f, 16.0f, 16.0f } }, ComboCase { 30, 60, false, { 5.0f, 5.0f, 20.0f, 50.0f } }, ComboCase { 160, 32, false, { 133.0f, 5.0f, 22.0f, 22.0f } }));

    TEST_F (OmniTest, ComboBoxDrawsAnOutlinedArrowFadedWhenDisabled)
    {
        EXPECT_FLOAT_EQ (zeltra::LookAndFeel::Omni::getComboBoxArrowAlpha (true, true), 0.9f);
        EXPECT_FLOAT_EQ (zeltra::LookAndFeel::Omni::getComboBoxArrowAlpha (true, false), 0.45f);
        EXPECT_FLOAT_EQ (zeltra::LookAndFeel::Omni::getComboBoxArrowAlpha (false, false), 0.1f);

        juce::ComboBox box;
        box.setLookAndFeel (&omni);
        box.setSize (100, 24);
        box.setColour (juce::ComboBox::arrowColourId, juce::Colour (0xff262626));
        box.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xffcccccc));
        box.setEnabled (false);

        const auto painting = paint (100, 24, [&] (juce::Graphics& g) { omni.drawComboBox (g, 100, 24, false, 0, 0, 0, 0, box); });
        const auto arrow = painting.ofKind (Kind::stroke).back();
        EXPECT_FLOAT_EQ (arrow.thickness, 1.5f);
        // The arrow keeps its shape of one to two: 14 high makes it 7 wide, and centring on x = 88
        // puts its left edge at 84.5.
        EXPECT_TRUE (rectanglesNear (arrow.getBounds(), { 84.5f, 5.0f, 7.0f, 14.0f })) << "fitted into (81, 5, 14, 14), centred";
        EXPECT_EQ (arrow.getColour(), juce::Colour (0xff262626).withAlpha (0.1f));
        // (88, 12) is the middle of the arrow; a filled arrow would have covered the background
        // there.
        EXPECT_EQ (painting.pixel (88, 12), juce::Colour (0xffcccccc)) << "outlined, not filled";
        EXPECT_LT (painting.pixel (0, 0).getAlpha(), 128) << "rounded corners";

        // The ChoicePropertyComponent constructor that takes just a name is protected, so it needs
        // a derived class to create one.
        struct Choice : juce::ChoicePropertyComponent
        {
            Choice()
                : juce::ChoicePropertyComponent ("Choice") {}
        } property;
        property.addAndMakeVisible (box);
        const auto square = paint (100, 24, [&] (juce::Graphics& g) { omni.drawComboBox (g, 100, 24, false, 0, 0, 0, 0, box); });
        EXPECT_EQ (square.pixel (0, 0).getAlpha(), 255) << "square corners inside a property panel";
        property.removeChildComponent (&box);
        box.setLookAndFeel (nullptr);
    }

    TEST_F (OmniTest, SmallComboBoxesDrawTheirArrowUnscaled)
    {
        juce::ComboBox box;
        const auto painting = paint (40, 10, [&] (juce::Graphics& g) { omni.drawComboBox (g, 40, 10, false, 0, 0, 0, 0, box); });
        // The square at the right end is 10 x 10, and taking 5 off all sides leaves nothing to fit
        // the arrow into. The 12 x 24 found here is the size before scaling. It starts at y = 12,
        // below the image of 10, so it has to be read from the recorded operation and not from
        // pixels.
        EXPECT_TRUE (rectanglesNear (painting.ofKind (Kind::stroke).back().getBounds(), { 18.0f, 12.0f, 12.0f, 24.0f }));
    }

    class OmniTabs : public OmniTest
    {
    protected:
        OmniTabs()
        {
            bar.setLookAndFeel (&omni);
            bar.addTab ("Front", juce::Colour (0xff6f6f6f), -1);
            bar.addTab ("Back", juce::Colour (0xff6f6f6f), -1);
            bar.setCurrentTabIndex (0, false);
            bar.setSize (300, 30);
        }

        ~OmniTabs() override { bar.setLookAndFeel (nullptr); }

        juce::TabbedButtonBar bar { juce::TabbedButtonBar::TabsAtTop };
    };

    TEST_F (OmniTabs, BackTabsHaveTheirTopRightCornerCut)
    {
        auto& back = *bar.getTabButton (1);
        auto& front = *bar.getTabButton (0);
        ASSERT_EQ (back.getActiveArea().getHeight(), 30);

        const auto backPainting = paint (back);
        const auto backShape = backPainting.ofKind (Kind::fill).front();
        const auto area = back.getActiveArea().toFloat();
        // The distances from the top right corner add up to 4 + 4 = 8 here, within the cut of 10.
        // The next two points give 4 + 8 = 12 and 12 + 1 = 13, which are both inside the shape.
        EXPECT_FALSE (backShape.path.contains (area.getRight() - 4.0f, area.getY() + 4.0f)) << "a 10-pixel diagonal cut";
        EXPECT_TRUE (backShape.path.contains (area.getRight() - 4.0f, area.getY() + 8.0f));
        EXPECT_TRUE (backShape.path.contains (area.getRight() - 12.0f, area.getY() + 1.0f));
        EXPECT_EQ (backShape.getColour(), juce::Colour (0xff6f6f6f).darker (1.0f));

        const auto frontShape = paint (front).ofKind (Kind::fill).front();
        EXPECT_TRUE (frontShape.path.contains (front.getActiveArea().toFloat().getRight() - 1.0f, 1.0f)) << "the front tab is a rectangle";
        EXPECT_EQ (frontShape.getColour(), juce::Colour (0xff6f6f6f));

        const auto outline = backPainting.ofKind (Kind::stroke).front();
        EXPECT_FLOAT_EQ (outline.thickness, 2.0f);
    }

    TEST_F (OmniTabs, BestWidthStaysBetweenTwoAndEightDepths)
    {
        auto& tab = *bar.getTabButton (1);
        // The short name is held at the lower limit, 2 * 20 = 40, and the long one below at the
        // upper limit, 8 * 20 = 160.
        EXPECT_EQ (omni.getTabButtonBestWidth (tab, 20), 40);

        tab.setButtonText ("A tab whose name is far too long for any bar at all");
        EXPECT_EQ (omni.getTabButtonBestWidth (tab, 20), 160);

        tab.setButtonText ("  Settings  ");
        const juce::Font font (juce::FontOptions (15.0f));
        // The text width is rounded up before an overlap is added for both sides, so 55.2 would
        // count as 56. The limits are applied to the sum below, in case it falls outside 40 to
        // 160.
        const auto expected = (int) std::ceil (juce::GlyphArrangement::getStringBounds (font, "Settings").getWidth())
                              + 2 * omni.getTabButtonOverlap (20);
        EXPECT_EQ (omni.getTabButtonBestWidth (tab, 20), juce::jlimit (40, 160, expected)) << "measured without the spaces";
    }
} // namespace
