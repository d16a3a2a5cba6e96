/*
 * Paints the icon buttons into recorded drawing operations and checks the colour, alpha, shape and
 * place of what they draw. A typical test builds a button, gives it two known colours, a size and
 * a toggle state, then sends it through `paintIcon`, which sets the mouse state and keeps the
 * strokes and fills. The factories from `maker` let tables of cases name button types and build a
 * fresh object per case. Two tests call the family's free paint routines with image tables of
 * their own, and the closing one reads pixels. Size and state must be set before painting, since
 * the result depends on both.
 */
#include <PaintedImage.h>
#include <zeltra_gui/zeltra_gui.h>

namespace
{
    using varo::test::DrawOperation;
    using Kind = DrawOperation::Kind;

    // Both colours are opaque, so an alpha below 255 in a result comes from the painting. They
    // differ from each other, so a result shows which of the two was used.
    const juce::Colour offColour { 0xff204060 };
    const juce::Colour onColour { 0xff602040 };

    void colour (juce::Button& button)
    {
        button.setColour (juce::TextButton::textColourOffId, offColour);
        button.setColour (juce::TextButton::textColourOnId, onColour);
    }

    /** The icon operations (strokes and fills) of one paintButton call with the given flags. */
    std::vector<DrawOperation> paintIcon (juce::Button& button, bool highlighted, bool down)
    {
        // JUCE paints a held button as highlighted too.
        button.setState (down ? juce::Button::buttonDown : highlighted ? juce::Button::buttonOver
                                                                       : juce::Button::buttonNormal);
        // Called through the Component base, where paint is public and virtual. Going straight to
        // paint also leaves out child components and the component's own alpha, which
        // paintEntireComponent would add.
        auto painting = varo::test::paint (button.getWidth(), button.getHeight(), [&] (juce::Graphics& g) { static_cast<juce::Component&> (button).paint (g); });
        std::vector<DrawOperation> icon;
        // Operations of other kinds are dropped and the order is kept, so a size of 1 means that
        // the icon was drawn in a single stroke or fill.
        for (auto& op : painting.operations)
            if (op.kind == Kind::fill || op.kind == Kind::stroke)
                icon.push_back (op);
        return icon;
    }

    // Counts the places where the path starts afresh, whatever lines or curves follow. A disc with
    // eight separate rays gives 9.
    int countSubPaths (const juce::Path& path)
    {
        int count = 0;
        for (juce::Path::Iterator it (path); it.next();)
            count += it.elementType == juce::Path::Iterator::startNewSubPath ? 1 : 0;
        return count;
    }

    // One row of the state table: the flags to set on the button, then what it must draw. When
    // `drawsSomething` is false, the colour and alpha are not looked at.
    struct StateCase
    {
        const char* name;
        // A factory instead of a button, because test parameters are copied and a component cannot
        // be.
        std::function<std::unique_ptr<juce::Button>()> make;
        bool enabled, clickingToggles, toggledOn, highlighted, down;
        bool drawsSomething;
        juce::Colour colour; // before the alpha is applied
        juce::uint8 alpha;
    };

    // T must be default-constructible and derive from juce::Button. The unique_ptr<T> that the
    // lambda returns converts to the base pointer in the std::function.
    template <typename T>
    std::function<std::unique_ptr<juce::Button>()> maker()
    {
        return [] { return std::make_unique<T>(); };
    }

    class IconButtonStates : public ::testing::TestWithParam<StateCase>
    {
    };

    TEST_P (IconButtonStates, PaintInTheColourAndAlphaOfTheirState)
    {
        const auto& c = GetParam();
        juce::Component parent;
        auto button = c.make();
        colour (*button);
        // The parent does not take ownership. The button is declared after it, so it is destroyed
        // first and detaches itself from a parent that still exists.
        parent.addAndMakeVisible (*button);
        button->setBounds (0, 0, 30, 30);
        button->setClickingTogglesState (c.clickingToggles);
        button->setToggleState (c.toggledOn, juce::dontSendNotification);
        // Disables the parent and leaves the button's own flag alone. isEnabled() also asks the
        // parents, so the button must still paint as disabled.
        parent.setEnabled (c.enabled);

        const auto icon = paintIcon (*button, c.highlighted, c.down);

        if (! c.drawsSomething)
        {
            EXPECT_TRUE (icon.empty());
            return;
        }

        // An assertion, not an expectation: it ends the test before `icon[0]` is read from an
        // empty list.
        ASSERT_EQ (icon.size(), 1u);
        // withAlpha replaces the alpha and does not multiply it, so the table holds final values
        // from 0 to 255.
        EXPECT_EQ (icon[0].getColour(), c.colour.withAlpha (c.alpha));
    }

    // An amount of 1 halves each channel's distance to 255 and keeps the alpha: red 0x20 is 32,
    // and 255 - 223 / 2 gives 143 after truncation.
    const auto bright = [] (juce::Colour c) { return c.brighter (1.0f); };

    // The flags run enabled, clickingToggles, toggledOn, highlighted, down, drawsSomething. With
    // the same flags, "PlusToggleableOff" fades to 64 while "OrientationOffIsNotFaded" stays at
    // 255, so fading when off depends on the button type. The first string becomes the test's name
    // and must be unique, without spaces.
    INSTANTIATE_TEST_SUITE_P (
        Family,
        IconButtonStates,
        ::testing::Values (
            StateCase { "PlusIdle", maker<zeltra::Buttons::Plus>(), true, false, false, false, false, true, offColour, 255 },
            StateCase { "PlusHovered", maker<zeltra::Buttons::Plus>(), true, false, false, true, false, true, bright (offColour), 255 },
            StateCase { "PlusDisabledByParent", maker<zeltra::Buttons::Plus>(), false, false, false, false, false, true, offColour, 64 },
            StateCase { "PlusToggleableOff", maker<zeltra::Buttons::Plus>(), true, true, false, false, false, true, offColour, 64 },
            StateCase { "PlusToggledOnIsEmpty", maker<zeltra::Buttons::Plus>(), true, true, true, false, false, false, {}, 0 },
            StateCase { "FolderHovered", maker<zeltra::Buttons::Folder>(), true, false, false, true, false, true, bright (offColour), 255 },
            StateCase { "SettingsDown", maker<zeltra::Buttons::Settings>(), true, false, false, true, true, true, bright (offColour), 255 },
            StateCase { "OrientationOnKeepsTheOffColour", maker<zeltra::Buttons::Orientation>(), true, true, true, false, false, true, offColour, 255 },
            StateCase { "OrientationOffIsNotFaded", maker<zeltra::Buttons::Orientation>(), true, true, false, false, false, true, offColour, 255 },
            StateCase { "OrientationDisabled", maker<zeltra::Buttons::Orientation>(), false, true, true, false, false, true, offColour, 64 },
            StateCase { "NightAndDayOnHovered", maker<zeltra::Buttons::NightAndDay>(), true, true, true, true, false, true, bright (offColour), 255 },
            StateCase { "CopyIdle", maker<zeltra::Buttons::CopyAB>(), true, false, false, false, false, true, offColour, 255 },
            StateCase { "CopyHoveredStaysOpaque", maker<zeltra::Buttons::CopyAB>(), true, false, true, true, false, true, bright (offColour), 255 },
            StateCase { "CopyDisabled", maker<zeltra::Buttons::CopyAB>(), false, false, false, false, false, true, offColour, 64 }),
        [] (const auto& info) { return std::string (info.param.name); });

    TEST (IconButton, AToggledOnButtonOfThePlainKindDrawsInTheOnColourAtFullAlpha)
    {
        // No button of the family has a drawing for the on state, so a table of its own shows the rule.
        const zeltra::Buttons::ImageTable table { nullptr, nullptr, nullptr, nullptr, zeltra::Buttons::Minus::images[0], nullptr, nullptr, nullptr };
        zeltra::Buttons::Plus button;
        colour (button);
        button.setSize (30, 30);
        button.setClickingTogglesState (true);
        button.setToggleState (true, juce::dontSendNotification);

        // The button supplies size, toggle state and colours here; the drawing comes from the
        // table passed in, not from Plus.
        const auto painting = varo::test::paint (30, 30, [&] (juce::Graphics& g) { zeltra::Buttons::paintButton (g, false, false, button, table, zeltra::SVG::PathStyle::stroke, zeltra::Buttons::getIconStroke(), 0); });
        const auto strokes = painting.ofKind (Kind::stroke);
        ASSERT_EQ (strokes.size(), 1u);
        EXPECT_EQ (strokes[0].getColour(), onColour);

        // The off routine keeps the off colour for the same state.
        const auto off = varo::test::paint (30, 30, [&] (juce::Graphics& g) { zeltra::Buttons::paintOffButton (g, false, false, button, table, zeltra::SVG::PathStyle::stroke, zeltra::Buttons::getIconStroke(), 0); });
        ASSERT_EQ (off.ofKind (Kind::stroke).size(), 1u);
        EXPECT_EQ (off.ofKind (Kind::stroke)[0].getColour(), offColour);
    }

    TEST (IconButton, NightAndDayShowsMoonAndSunFilledOrOutlinedByState)
    {
        struct Case
        {
            bool on, highlighted, down;
            Kind kind;
            int subPaths; // the moon is one outline, either sun a disc and eight rays
        };

        // Hovering turns the outline into a fill, and holding shows the other state's drawing: off
        // goes from moon (1) to sun (9), on from sun (9) to moon (1).
        const Case cases[] { { false, false, false, Kind::stroke, 1 }, { false, true, false, Kind::fill, 1 }, { false, true, true, Kind::fill, 9 }, { true, false, false, Kind::stroke, 9 }, { true, true, false, Kind::fill, 9 }, { true, true, true, Kind::fill, 1 } };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (testing::Message() << c.on << c.highlighted << c.down);
            zeltra::Buttons::NightAndDay button;
            colour (button);
            button.setSize (30, 30);
            button.setToggleState (c.on, juce::dontSendNotification);

            const auto icon = paintIcon (button, c.highlighted, c.down);
            // A failure here ends the whole test, so later cases are not run.
            ASSERT_EQ (icon.size(), 1u);
            EXPECT_EQ (icon[0].kind, c.kind);
            EXPECT_EQ (countSubPaths (icon[0].path), c.subPaths);
        }
    }

    TEST (IconButton, OrientationShowsAnUprightOrALyingScreen)
    {
        zeltra::Buttons::Orientation button;
        colour (button);
        button.setSize (30, 30);

        // Paints the button in its present toggle state and measures the last sub-path from its
        // start point and line ends; curves add nothing to the bounds. With no icon it returns an
        // empty rectangle, and the strict comparisons below then fail.
        const auto rectangleOf = [&] {
            // The last sub-path is the screen.
            juce::Rectangle<float> last;
            juce::Path current;
            const auto icon = paintIcon (button, false, false);
            if (icon.empty())
                return last;

            for (juce::Path::Iterator it (icon[0].path); it.next();)
            {
                if (it.elementType == juce::Path::Iterator::startNewSubPath)
                {
                    // Without this the bounds would grow to span the earlier sub-paths as well.
                    current.clear();
                    current.startNewSubPath (it.x1, it.y1);
                }
                else if (it.elementType == juce::Path::Iterator::lineTo)
                    current.lineTo (it.x1, it.y1);
                // Overwritten at each element, so after the loop it holds the bounds of the
                // sub-path that came last.
                last = current.getBounds();
            }
            return last;
        };

        const auto upright = rectangleOf();
        button.setToggleState (true, juce::dontSendNotification);
        const auto lying = rectangleOf();

        EXPECT_GT (upright.getHeight(), upright.getWidth());
        EXPECT_GT (lying.getWidth(), lying.getHeight());
    }

    // The shorter side sets the scale and the spare length is split evenly. Plus in 30 x 30: 30 /
    // 48 = 0.625, so the cross starts at 10 * 0.625 = 6.25 and is 28 * 0.625 = 17.5 wide. In 60 x
    // 30 the scale stays and x moves by (60 - 30) / 2 = 15 to 21.25.
    TEST (IconButton, IconsKeepTheirProportionsAndAreCentred)
    {
        struct Case
        {
            int width, height;
            std::function<std::unique_ptr<juce::Button>()> make;
            juce::Rectangle<float> expected;
        };

        // Plus is drawn on a 48-unit frame (its cross spans 10 to 38), Folder on a 30-unit one.
        const Case cases[] { { 30, 30, maker<zeltra::Buttons::Plus>(), { 6.25f, 6.25f, 17.5f, 17.5f } },
                             { 60, 30, maker<zeltra::Buttons::Plus>(), { 21.25f, 6.25f, 17.5f, 17.5f } },
                             { 30, 30, maker<zeltra::Buttons::Folder>(), { 3.125f, 3.75f, 23.75f, 22.5f } },
                             { 60, 30, maker<zeltra::Buttons::Folder>(), { 18.125f, 3.75f, 23.75f, 22.5f } } };

        for (const auto& c : cases)
        {
            auto button = c.make();
            colour (*button);
            button->setSize (c.width, c.height);
            const auto icon = paintIcon (*button, false, false);
            ASSERT_EQ (icon.size(), 1u);
            EXPECT_TRUE (varo::test::rectanglesNear (icon[0].getBounds(), c.expected, 0.02f));
        }
    }

    TEST (IconButton, TheKeptOutlineFollowsTheButtonsSizeAndTheDrawingsText)
    {
        // Outlines are kept in the editors' store while it exists.
        const juce::SharedResourcePointer<zeltra::Graphics::SharedStore> store;
        // The store is one object shared by its holders, so it may already have contents. The
        // counts below are absolute and need an empty start.
        store->clear();
        const auto fitted = [&] { return store->getMadeCount<zeltra::Buttons::IconOutlineKey>(); };

        // One button through three sizes: each paint fits the icon to the size it has then, once per size.
        zeltra::Buttons::Plus button;
        colour (button);
        // The return to 30 is the point of the third step: its outline must still be there from
        // the first, so three paints make two outlines.
        for (const auto& [width, expected] : { std::pair { 30, juce::Rectangle<float> (6.25f, 6.25f, 17.5f, 17.5f) },
                                               std::pair { 60, juce::Rectangle<float> (21.25f, 6.25f, 17.5f, 17.5f) },
                                               std::pair { 30, juce::Rectangle<float> (6.25f, 6.25f, 17.5f, 17.5f) } })
        {
            button.setSize (width, 30);
            const auto icon = paintIcon (button, false, false);
            ASSERT_EQ (icon.size(), 1u);
            EXPECT_TRUE (varo::test::rectanglesNear (icon[0].getBounds(), expected, 0.02f));
        }
        EXPECT_EQ (fitted(), 2);

        // Another button of the same drawing and size, as another editor has it, finds the same outline.
        zeltra::Buttons::Plus another;
        // Its colours are left unset, unlike the first button's, so the unchanged count also shows
        // that an outline does not depend on colour.
        another.setSize (30, 30);
        paintIcon (another, false, false);
        EXPECT_EQ (fitted(), 2);

        // A drawing held in a buffer that then holds another drawing: the second is drawn, not the first.
        std::vector<char> buffer (std::string (zeltra::Buttons::Plus::images[0]).size() + std::string (zeltra::Buttons::Minus::images[0]).size() + 1);
        // Both drawings are read from the same address, so a lookup by pointer alone would return
        // the first outline for the second text. The buffer is longer than either text and is not
        // resized, which keeps the address and leaves room for the terminator.
        const auto iconBoundsOf = [&] (const char* text) {
            // Clears the tail of a longer earlier text, which would otherwise follow the new one,
            // and provides the terminating zero.
            std::fill (buffer.begin(), buffer.end(), '\0');
            std::copy (text, text + std::strlen (text), buffer.begin());
            const zeltra::Buttons::ImageTable table { buffer.data(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
            const auto painting = varo::test::paint (30, 30, [&] (juce::Graphics& g) { zeltra::Buttons::paintButton (g, false, false, button, table, zeltra::SVG::PathStyle::stroke, zeltra::Buttons::getIconStroke(), 0); });
            const auto strokes = painting.ofKind (Kind::stroke);
            // Anything but one stroke gives an empty rectangle, which fails the checks for more
            // than 10 below.
            return strokes.size() == 1 ? strokes[0].getBounds() : juce::Rectangle<float>();
        };
        const auto plus = iconBoundsOf (zeltra::Buttons::Plus::images[0]);
        const auto minus = iconBoundsOf (zeltra::Buttons::Minus::images[0]);
        EXPECT_GT (plus.getHeight(), 10.0f);
        EXPECT_GT (minus.getWidth(), 10.0f);
        EXPECT_LT (minus.getHeight(), 0.01f); // a bar, not the cross
    }

    TEST (IconButton, CopyButtonSitsInsideItsInsetAndGlowsOnHover)
    {
        zeltra::Buttons::CopyAB button;
        button.setSize (24, 24);
        // A low starting alpha leaves room to see the hover raise it; an opaque colour would
        // already be at the limit of 255. The uint8 cast picks the 0 to 255 overload over the one
        // taking a float from 0 to 1.
        button.setColour (juce::TextButton::textColourOffId, offColour.withAlpha (juce::uint8 (0x40)));

        const auto idle = paintIcon (button, false, false);
        ASSERT_EQ (idle.size(), 1u);
        EXPECT_EQ (idle[0].kind, Kind::fill);
        const auto bounds = idle[0].getBounds();
        // Two pixels stay free at the left and right of the 24: 2 to 22.
        EXPECT_GE (bounds.getX(), 2.0f);
        EXPECT_LE (bounds.getRight(), 22.0f);
        EXPECT_EQ (idle[0].getColour().getAlpha(), 0x40);

        const auto hovered = paintIcon (button, true, false);
        ASSERT_EQ (hovered.size(), 1u);
        // Hovering multiplies the alpha by pi: 64 * 3.14159 = 201.06, rounded to 201.
        EXPECT_EQ (hovered[0].getColour().getAlpha(), juce::roundToInt (0x40 * juce::MathConstants<float>::pi));
    }

    TEST (IconButton, EveryButtonDrawsEachStateInsideItsBounds)
    {
        const std::vector<std::function<std::unique_ptr<juce::Button>()>> all { maker<zeltra::Buttons::Plus>(), maker<zeltra::Buttons::Minus>(), maker<zeltra::Buttons::Folder>(), maker<zeltra::Buttons::Undo>(), maker<zeltra::Buttons::Up>(), maker<zeltra::Buttons::Down>(), maker<zeltra::Buttons::Application>(), maker<zeltra::Buttons::Settings>(), maker<zeltra::Buttons::FullScreenThree>(), maker<zeltra::Buttons::Orientation>(), maker<zeltra::Buttons::NightAndDay>(), maker<zeltra::Buttons::CopyAB>() };

        for (size_t i = 0; i < all.size(); ++i)
        {
            auto button = all[i]();
            colour (*button);

            // Idle, hovered and held. One button goes through the three in turn, as `paintIcon`
            // sets the state anew on each call.
            for (const auto& [highlighted, down] : { std::pair { false, false }, std::pair { true, false }, std::pair { true, true } })
            {
                button->setSize (30, 30);
                const auto icon = paintIcon (*button, highlighted, down);
                ASSERT_EQ (icon.size(), 1u) << i;
                // Touching the edge still counts as inside. The index in the message is the
                // button's position in `all`, starting at 0 for Plus.
                EXPECT_TRUE (juce::Rectangle<float> (0, 0, 30, 30).contains (icon[0].getBounds())) << i;
            }
        }
    }
} // namespace

namespace
{
    TEST (IconButton, FilledDrawingsCloseTheirOpenStrokesInsteadOfJoiningThem)
    {
        // The held sun is filled; its rays are open lines, which must not fill the space between them.
        zeltra::Buttons::NightAndDay button;
        colour (button);
        button.setSize (48, 48);
        // Set by hand because this test paints the button itself and does not go through
        // `paintIcon`. Held while toggled off, it shows the sun.
        button.setState (juce::Button::buttonDown);

        const auto painting = varo::test::paint (button);
        // The first pixel is the centre and must be nearly opaque. The other two lie 15 pixels
        // above and below it and must stay empty; a fill joining the ends of neighbouring rays
        // would spread colour outside the disc.
        EXPECT_GT (painting.pixel (24, 24).getAlpha(), 200);
        EXPECT_EQ (painting.pixel (24, 9).getAlpha(), 0);
        EXPECT_EQ (painting.pixel (24, 39).getAlpha(), 0);
    }
} // namespace
