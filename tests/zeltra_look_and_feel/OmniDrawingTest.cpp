/*
 * Paints tabs, placeholder text, text editor backgrounds and popup menu items with Omni into
 * recorded drawing operations, then checks their shapes, positions, colours and fonts. The fixture
 * gives each test a new font registry and look-and-feel, so colours set on omni in one test don't
 * reach another. paint() yields the recording and ofKind() picks the fills, strokes or texts from
 * it, in an order that front() and back() rely on. Tables of cases supply the parameters where a
 * test is run for several variants.
 */
#include "LookAndFeelTestSupport.h"

namespace
{
    using varo::test::DrawOperation;
    using varo::test::paint;
    using varo::test::rectanglesNear;
    using Kind = DrawOperation::Kind;
    using Orientation = juce::TabbedButtonBar::Orientation;

    const juce::Colour tabColour (0xff6f6f6f);

    /** A bar of two tabs, the first in front, 30 pixels deep. */
    struct TabBar
    {
        TabBar (juce::LookAndFeel& lookAndFeel, Orientation orientation)
            : bar (orientation)
        {
            bar.setLookAndFeel (&lookAndFeel);
            bar.addTab ("Front", tabColour, -1);
            bar.addTab ("Back", tabColour, -1);
            bar.setCurrentTabIndex (0, false);
            // The depth is the short side: 30 is the width of a vertical bar and the height of a
            // horizontal one, and 300 is the length along which the tabs are laid out.
            bar.setSize (bar.isVertical() ? 30 : 300, bar.isVertical() ? 300 : 30);
        }

        // Detaches the look-and-feel while it still exists; JUCE expects no component to be using
        // one when it is destroyed.
        ~TabBar() { bar.setLookAndFeel (nullptr); }

        juce::TabBarButton& front() { return *bar.getTabButton (0); }
        juce::TabBarButton& back() { return *bar.getTabButton (1); }

        juce::TabbedButtonBar bar;
    };

    class OmniDrawing : public ::testing::Test
    {
    protected:
        // Must stay above omni: members are built in this order and omni's constructor takes the
        // registry, and the reverse order of destruction lets the registry outlive it.
        zeltra::Font::Manager fonts = varo::test::productFonts();
        zeltra::LookAndFeel::Omni omni { fonts };
    };

    //==============================================================================
    struct TabCase
    {
        Orientation orientation;
        const char* name;
        // Used as a pair of flags, not as a position: a non-zero x means the right edge and a
        // non-zero y the bottom edge, so { 1, 0 } is the top right corner.
        juce::Point<float> cutCorner; // the corner of the active area that a back tab cuts off
        bool verticalText;
    };

    // GoogleTest finds this by argument type and prints the case's name in failure messages
    // instead of the raw bytes of the struct.
    void PrintTo (const TabCase& c, std::ostream* os) { *os << c.name; }

    class OmniTabOrientations : public OmniDrawing,
                                public ::testing::WithParamInterface<TabCase>
    {
    };

    TEST_P (OmniTabOrientations, CutTheirCornerAndTurnTheirText)
    {
        const auto& c = GetParam();
        TabBar tabs (omni, c.orientation);
        auto& back = tabs.back();
        const auto area = back.getActiveArea().toFloat();
        ASSERT_EQ (tabs.bar.isVertical() ? area.getWidth() : area.getHeight(), 30.0f);

        const auto painting = paint (back);
        const auto shape = painting.ofKind (Kind::fill).front().path;
        const auto corner = juce::Point<float> (c.cutCorner.x != 0.0f ? area.getRight() : area.getX(),
                                                c.cutCorner.y != 0.0f ? area.getBottom() : area.getY());
        // One pixel diagonally into the area from one of its corners.
        const auto diagonalFrom = [] (juce::Rectangle<float> r, juce::Point<float> point) {
            // The sign on each axis points from the corner to the centre. At the top right corner
            // the centre lies to the left and below, which gives (-1, 1).
            const auto inwards = r.getCentre() - point;
            return juce::Point<float> (inwards.x > 0.0f ? 1.0f : -1.0f, inwards.y > 0.0f ? 1.0f : -1.0f);
        };
        const auto direction = diagonalFrom (area, corner);

        // A 10-pixel cut runs where the horizontal and vertical distances from the corner add up
        // to 10. Four steps inwards give 4 + 4 = 8, outside the shape; six give 12, inside it.
        EXPECT_FALSE (shape.contains (corner + direction * 4.0f)) << "a 10-pixel cut at that corner";
        EXPECT_TRUE (shape.contains (corner + direction * 6.0f));
        for (const auto& other : { area.getTopLeft(), area.getTopRight(), area.getBottomLeft(), area.getBottomRight() })
        {
            if (other != corner)
            {
                // 1.5 pixels on both axes keeps the point off the edge itself, yet a cut of more
                // than 3 pixels at this corner would still be noticed.
                EXPECT_TRUE (shape.contains (other + diagonalFrom (area, other) * 1.5f)) << "no cut at " << other.toString();
            }
        }

        const auto outline = painting.ofKind (Kind::stroke);
        ASSERT_EQ (outline.size(), 1u);
        int lines = 0, closes = 0;
        // A rectangle with one corner cut off has five sides. Leaving out the one towards the
        // content gives four lines, and the path must stay open, since closing it would draw the
        // fifth.
        for (juce::Path::Iterator segment (outline.front().path); segment.next();)
        {
            lines += segment.elementType == juce::Path::Iterator::lineTo ? 1 : 0;
            closes += segment.elementType == juce::Path::Iterator::closePath ? 1 : 0;
        }
        EXPECT_EQ (lines, 4);
        EXPECT_EQ (closes, 0) << "the side towards the content has no outline";

        const auto text = painting.ofKind (Kind::text);
        ASSERT_FALSE (text.empty());
        const auto glyphs = text.front().getBounds();
        // The word is wider than it is high when written horizontally, so glyph bounds that are
        // higher than wide show that it was turned.
        EXPECT_EQ (glyphs.getHeight() > glyphs.getWidth(), c.verticalText) << glyphs.toString();
        EXPECT_TRUE (back.getTextArea().toFloat().expanded (1.0f).contains (glyphs)) << glyphs.toString();

        const auto frontShape = paint (tabs.front()).ofKind (Kind::fill).front();
        const auto frontArea = tabs.front().getActiveArea().toFloat();
        const auto frontCorner = juce::Point<float> (c.cutCorner.x != 0.0f ? frontArea.getRight() : frontArea.getX(),
                                                     c.cutCorner.y != 0.0f ? frontArea.getBottom() : frontArea.getY());
        // The direction found for the back tab can be reused, because it depends on which corner
        // is meant and not on the size of the tab.
        EXPECT_TRUE (frontShape.path.contains (frontCorner + direction * 1.5f)) << "the front tab is a rectangle";
        EXPECT_EQ (frontShape.getColour(), tabColour);
    }

    INSTANTIATE_TEST_SUITE_P (Omni,
                              OmniTabOrientations,
                              ::testing::Values (TabCase { juce::TabbedButtonBar::TabsAtTop, "top", { 1.0f, 0.0f }, false },
                                                 TabCase { juce::TabbedButtonBar::TabsAtBottom, "bottom", { 0.0f, 1.0f }, false },
                                                 TabCase { juce::TabbedButtonBar::TabsAtLeft, "left", { 0.0f, 0.0f }, true },
                                                 TabCase { juce::TabbedButtonBar::TabsAtRight, "right", { 1.0f, 1.0f }, true }),
                              [] (const auto& info) { return std::string (info.param.name); });

    //==============================================================================
    struct TabTextCase
    {
        const char* name;
        bool frontTab;
        juce::uint32 barTabText, barFrontText, lookAndFeelTabText; // 0: not set
        bool enabled, mouseOver;
        juce::uint32 expected; // 0: the tab colour's contrasting colour
        float alpha;
    };

    void PrintTo (const TabTextCase& c, std::ostream* os) { *os << c.name; }

    class OmniTabTextColours : public OmniDrawing,
                               public ::testing::WithParamInterface<TabTextCase>
    {
    };

    TEST_P (OmniTabTextColours, ComeFromTheBarThenTheLookAndFeelThenTheTab)
    {
        const auto& c = GetParam();
        TabBar tabs (omni, juce::TabbedButtonBar::TabsAtTop);
        // A 0 must not reach setColour: JUCE would then count the colour as specified, as
        // transparent black, and the case would no longer test the unset state.
        if (c.barTabText != 0)
            tabs.bar.setColour (juce::TabbedButtonBar::tabTextColourId, juce::Colour (c.barTabText));
        if (c.barFrontText != 0)
            tabs.bar.setColour (juce::TabbedButtonBar::frontTextColourId, juce::Colour (c.barFrontText));
        if (c.lookAndFeelTabText != 0)
            omni.setColour (juce::TabbedButtonBar::tabTextColourId, juce::Colour (c.lookAndFeelTabText));
        tabs.bar.setEnabled (c.enabled);

        auto& tab = c.frontTab ? tabs.front() : tabs.back();
        // Calls drawTabButton directly so that the mouse-over flag comes from the table; painting
        // the tab itself would use the button's real state, with no mouse near it.
        const auto painting = paint (tab.getWidth(), tab.getHeight(), [&] (juce::Graphics& g) { omni.drawTabButton (tab, g, c.mouseOver, false); });
        const auto text = painting.ofKind (Kind::text);
        ASSERT_FALSE (text.empty());
        const auto expected = c.expected != 0 ? juce::Colour (c.expected) : tabColour.contrasting (1.0f);
        EXPECT_EQ (text.front().getColour(), expected.withMultipliedAlpha (c.alpha));
    }

    // Without a specified colour the contrasting one is drawn at 0.8, at 1 under the mouse and at
    // 0.3 when disabled, where being disabled beats the mouse. A colour from the bar or the
    // look-and-feel keeps its full alpha, and for the bar's colour this is checked on a disabled
    // tab too. The front text colour applies to the front tab and takes precedence there over the
    // general tab text colour.
    INSTANTIATE_TEST_SUITE_P (
        Omni,
        OmniTabTextColours,
        ::testing::Values (TabTextCase { "plain", false, 0, 0, 0, true, false, 0, 0.8f },
                           TabTextCase { "underTheMouse", false, 0, 0, 0, true, true, 0, 1.0f },
                           TabTextCase { "disabled", false, 0, 0, 0, false, true, 0, 0.3f },
                           TabTextCase { "barColour", false, 0xff112233, 0, 0, true, false, 0xff112233, 1.0f },
                           TabTextCase { "barColourIsNotFaded", false, 0xff112233, 0, 0, false, false, 0xff112233, 1.0f },
                           TabTextCase { "barFrontColour", true, 0xff112233, 0xff445566, 0, true, false, 0xff445566, 1.0f },
                           TabTextCase { "frontColourIsNotForTheBack", false, 0, 0xff445566, 0, true, true, 0, 1.0f },
                           TabTextCase { "lookAndFeelColour", false, 0, 0, 0xff778899, true, false, 0xff778899, 1.0f },
                           TabTextCase { "barWinsOverLookAndFeel", false, 0xff112233, 0, 0xff778899, true, false, 0xff112233, 1.0f }),
        [] (const auto& info) { return std::string (info.param.name); });

    //==============================================================================
    TEST_F (OmniDrawing, PlaceholderTextIsHalfTheLookAndFeelsColourInsideTheNarrowedLabel)
    {
        omni.setColour (juce::ComboBox::textColourId, juce::Colour (0xff5424a1));
        juce::ComboBox box;
        box.setColour (juce::ComboBox::textColourId, juce::Colours::red); // not read: the colour comes from the look-and-feel
        box.setTextWhenNothingSelected ("Choose a preset");

        for (const auto ownLookAndFeel : { true, false })
        {
            SCOPED_TRACE (ownLookAndFeel);
            // Unlike Omni, this look-and-feel returns the label's own font, so the second pass
            // shows that the font is asked of the label's look-and-feel and not of omni.
            juce::LookAndFeel_V4 other;
            juce::Label label;
            label.setLookAndFeel (ownLookAndFeel ? static_cast<juce::LookAndFeel*> (&omni) : &other);
            label.setFont (juce::FontOptions (31.0f));
            label.setSize (160, 24);
            const auto border = omni.getLabelBorderSize (label);

            const auto painting = paint (160, 24, [&] (juce::Graphics& g) { omni.drawComboBoxTextWhenNothingSelected (g, box, label); });
            const auto text = painting.ofKind (Kind::text);
            ASSERT_EQ (text.size(), 1u);
            EXPECT_EQ (text.front().getColour(), juce::Colour (0xff5424a1).withMultipliedAlpha (0.5f));

            const auto font = text.front().font;
            if (ownLookAndFeel)
                EXPECT_EQ (font.getTypefacePtr(), varo::test::Typefaces::semiBold()) << "the label's look-and-feel's label font";
            else
                EXPECT_FLOAT_EQ (font.getHeight(), 31.0f) << "another look-and-feel's label font is the label's own";

            // The text area loses the border and another 24 pixels on both sides: of the 160
            // pixels, 112 less the two borders remain. Half a pixel of tolerance allows for glyph
            // edges.
            const auto left = (float) (border.getLeft() + 24);
            const auto right = (float) (160 - border.getRight() - 24);
            EXPECT_GE (text.front().getBounds().getX(), left - 0.5f);
            EXPECT_LE (text.front().getBounds().getRight(), right + 0.5f);
            label.setLookAndFeel (nullptr);
        }
    }

    //==============================================================================
    class OmniTextEditorBackground : public OmniDrawing
    {
    protected:
        OmniTextEditorBackground()
        {
            // Blue stands for the wrong source: it would show up in the fill if the
            // look-and-feel's colour were used in place of the editor's own.
            omni.setColour (juce::TextEditor::backgroundColourId, juce::Colours::blue);
            editor.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xffe6e6e6));
            editor.setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff999999));
        }

        std::vector<DrawOperation> fills (int width, int height)
        {
            // The image is kept at least one pixel wide, while fillTextEditorBackground still
            // receives the width as given, so a width of 0 could be passed too.
            return paint (juce::jmax (width, 1), height, [&] (juce::Graphics& g) { omni.fillTextEditorBackground (g, width, height, editor); }).ofKind (Kind::fill);
        }

        juce::TextEditor editor;
    };

    TEST_F (OmniTextEditorBackground, IsARoundedBoxInTheEditorsColour)
    {
        const auto plain = fills (100, 24);
        ASSERT_EQ (plain.size(), 1u);
        EXPECT_TRUE (rectanglesNear (plain.front().getBounds(), { 1.0f, 1.0f, 98.0f, 22.0f }));
        // The point lies 0.2 pixels inside the box's corner on both axes, so a box with square
        // corners would contain it.
        EXPECT_FALSE (plain.front().path.contains (1.2f, 1.2f)) << "rounded corners";
        EXPECT_EQ (plain.front().getColour(), juce::Colour (0xffe6e6e6)) << "the editor's own colour wins";
    }

    //==============================================================================
    struct ItemCase
    {
        const char* name;
        bool withIcon, ticked, hasSubMenu;
        const char* shortcut;
    };

    void PrintTo (const ItemCase& c, std::ostream* os) { *os << c.name; }

    class OmniPopupItems : public OmniDrawing,
                           public ::testing::WithParamInterface<ItemCase>
    {
    };

    // For a 120 x 24 item: r = (1, 1, 118, 22), margins of 5 give (6, 1, 108, 22), the icon area is (6, 1, 22, 22).
    TEST_P (OmniPopupItems, PlaceIconTickArrowAndShortcut)
    {
        const auto& c = GetParam();
        const juce::Rectangle<int> area (0, 0, 120, 24);
        const juce::Rectangle<float> iconArea (6.0f, 1.0f, 22.0f, 22.0f);
        omni.setColour (juce::PopupMenu::textColourId, juce::Colour (0xff434343));

        juce::DrawableRectangle icon;
        icon.setRectangle (juce::Parallelogram<float> (juce::Rectangle<float> (0.0f, 0.0f, 10.0f, 10.0f)));
        icon.setFill (juce::Colours::green);

        const auto painting = paint (area.getWidth(), area.getHeight(), [&] (juce::Graphics& g) {
            omni.drawPopupMenuItem (g, area, false, true, false, c.ticked, c.hasSubMenu, "Item", c.shortcut, c.withIcon ? &icon : nullptr, nullptr);
        });

        const auto greenFills = std::count_if (painting.operations.begin(), painting.operations.end(), [] (const DrawOperation& op) {
            return op.kind == Kind::fill && op.getColour() == juce::Colours::green;
        });
        std::vector<DrawOperation> strokes = painting.ofKind (Kind::stroke);
        const auto texts = painting.ofKind (Kind::text);

        float textLeft = iconArea.getRight();
        if (c.withIcon)
        {
            // Has to be an ASSERT: the result of the search that follows is dereferenced without a
            // check for the end.
            ASSERT_EQ (greenFills, 1);
            const auto drawn = std::find_if (painting.operations.begin(), painting.operations.end(), [] (const DrawOperation& op) { return op.getColour() == juce::Colours::green; });
            // The centre of the icon area is (17, 12), and half of 10 taken off both gives (12,
            // 7). Scaling to fit would have produced 22 x 22.
            EXPECT_TRUE (rectanglesNear (drawn->getBounds(), { 12.0f, 7.0f, 10.0f, 10.0f })) << "centred, never enlarged";
            textLeft += 11.0f;
        }
        else
        {
            EXPECT_EQ (greenFills, 0);
        }

        // A tick is recognised by its place: a stroke lying wholly inside the icon area. The
        // submenu arrow sits at the other end of the item and can't be mistaken for it.
        const auto tick = std::find_if (strokes.begin(), strokes.end(), [&] (const DrawOperation& op) { return iconArea.contains (op.getBounds()); });
        EXPECT_EQ (tick != strokes.end(), c.ticked && ! c.withIcon) << "a tick only without an icon";
        if (tick != strokes.end())
        {
            EXPECT_FLOAT_EQ (tick->thickness, 2.0f);
            EXPECT_TRUE (iconArea.reduced (7.0f).expanded (0.01f).contains (tick->getBounds()));
        }

        // The arrow is 0.6 of the font's ascent high and starts that far, cut down to whole
        // pixels, before the right margin at 6 + 108 = 114. An ascent of 12, for example, gives a
        // height of 7.2, a left edge of 114 - 7 = 107 and a width of 4.32.
        const auto arrowH = 0.6f * omni.getPopupMenuFont().getAscent();
        const auto arrowX = (float) (114 - (int) arrowH);
        const auto arrow = std::find_if (strokes.begin(), strokes.end(), [&] (const DrawOperation& op) { return op.getBounds().getX() >= arrowX - 0.01f; });
        EXPECT_EQ (arrow != strokes.end(), c.hasSubMenu);
        if (arrow != strokes.end())
        {
            EXPECT_FLOAT_EQ (arrow->thickness, 2.0f);
            EXPECT_TRUE (rectanglesNear (arrow->getBounds(), { arrowX, 12.0f - arrowH * 0.5f, arrowH * 0.6f, arrowH }));
        }

        // The text stops 3 pixels short of the arrow, or of the margin when there is none, which
        // makes 111 without a submenu.
        const auto textRight = (c.hasSubMenu ? arrowX : 114.0f) - 3.0f;
        ASSERT_EQ (texts.size(), juce::String (c.shortcut).isEmpty() ? 1u : 2u);
        EXPECT_GE (texts.front().getBounds().getX(), textLeft - 0.01f) << "the item text starts after the icon area";
        EXPECT_FLOAT_EQ (texts.front().font.getHeight(), 15.0f);

        if (texts.size() == 2)
        {
            const auto& shortcut = texts.back();
            EXPECT_FLOAT_EQ (shortcut.font.getHeight(), 15.0f * 0.75f);
            EXPECT_FLOAT_EQ (shortcut.font.getHorizontalScale(), 0.95f);
            EXPECT_LE (shortcut.getBounds().getRight(), textRight + 0.01f);
            EXPECT_GT (shortcut.getBounds().getX(), texts.front().getBounds().getRight()) << "right-aligned";
        }
    }

    INSTANTIATE_TEST_SUITE_P (Omni,
                              OmniPopupItems,
                              ::testing::Values (ItemCase { "plain", false, false, false, "" },
                                                 ItemCase { "icon", true, false, false, "" },
                                                 ItemCase { "tickedWithIcon", true, true, false, "" },
                                                 ItemCase { "ticked", false, true, false, "" },
                                                 ItemCase { "subMenu", false, false, true, "" },
                                                 ItemCase { "shortcut", false, false, false, "Ctrl+S" },
                                                 ItemCase { "everything", true, true, true, "Ctrl+S" }),
                              [] (const auto& info) { return std::string (info.param.name); });
} // namespace
