// What the view paints: the background parsed once and painted once per layout, the shade in either
// orientation, the knob shadows over the background, and the greying while bypassed.
#include "ViewFixture.h"

using varo::test::DrawOperation;
using varo::test::ViewTest;

namespace
{
    int brightness (juce::Colour colour)
    {
        return colour.getRed() + colour.getGreen() + colour.getBlue();
    }
} // namespace

TEST_F (ViewTest, BackgroundIsParsedOnceAndPaintedOncePerLayoutFittedIntoTheOutset)
{
    using Builder = zeltra::View::Builder;
    const juce::SharedResourcePointer<zeltra::Graphics::SharedStore> store;
    store->clear();
    const auto made = [&] { return std::pair { store->getMadeCount<Builder::BackgroundDocumentKey>(), store->getMadeCount<Builder::BackgroundKey>() }; };

    build();
    ASSERT_NE (view().getBackgroundDrawable(), nullptr);
    EXPECT_EQ (made().first, 1);

    // Repaints and a layout to the same size blit the picture painted for it.
    paintView();
    paintView();
    view().resized();
    paintView();
    EXPECT_EQ (made(), std::pair (1, 1));

    // Other device pixels need a picture of their own; the document stays.
    varo::test::paint (view(), 2.0f);
    EXPECT_EQ (made(), std::pair (1, 2));

    EXPECT_EQ (view().getWidth(), 1560);
    EXPECT_EQ (view().getBackgroundArea(), juce::Rectangle<float> (-18.0f, -18.0f, 1596.0f, 486.0f));
}

TEST_F (ViewTest, BackgroundBlittedFromItsImageMatchesTheDrawablePaintedDirectly)
{
    build();
    for (auto* child : view().getChildren())
        child->setVisible (false);
    view().shadeEnabled = false;

    // At scales where the view's pixels fall on whole device pixels the blit changes nothing but the
    // rounding of compositing the translucent strokes into an image first. The drawing lies over the
    // window colour the editor fills its background with, and is kept over it without alpha.
    for (const auto scale : { 1.0f, 0.5f })
    {
        SCOPED_TRACE (scale);
        const auto direct = varo::test::paint (
            view().getWidth(),
            view().getHeight(),
            [&] (juce::Graphics& g) {
                g.fillAll (view().findColour (juce::ResizableWindow::backgroundColourId));
                view().getBackgroundDrawable()->drawWithin (g, view().getBackgroundArea(), juce::RectanglePlacement::centred, 1.0f);
            },
            scale);
        const auto blitted = varo::test::paint (view(), scale);
        ASSERT_EQ (blitted.image.getWidth(), direct.image.getWidth());

        int worst = 0;
        for (int y = 0; y < direct.image.getHeight(); ++y)
            for (int x = 0; x < direct.image.getWidth(); ++x)
            {
                // Premultiplied, as painted: a nearly transparent pixel's own colour means nothing.
                const auto a = blitted.pixel (x, y).getPixelARGB(), b = direct.pixel (x, y).getPixelARGB();
                worst = std::max ({ worst, std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()), std::abs (a.getBlue() - b.getBlue()), std::abs (a.getAlpha() - b.getAlpha()) });
            }
        EXPECT_LE (worst, 3);
    }
}

TEST_F (ViewTest, ShadeRunsAcrossInLandscapeAndUpwardsInPortrait)
{
    build();
    for (auto* child : view().getChildren())
        child->setVisible (false);

    struct Case
    {
        const char* orientation;
        juce::Point<float> start, end;
    };
    const auto [portraitWidth, portraitHeight] = model().getViewManager().getUIsize ("PORTRAIT", 1.0f);
    for (const auto& c : { Case { "LANDSCAPE", { 156.0f, 0.0f }, { 1560.0f, 0.0f } },
                           Case { "PORTRAIT", { 0.0f, (float) portraitHeight }, { 0.0f, 0.0f } },
                           Case { "portrait", { 45.0f, 0.0f }, { (float) portraitWidth, 0.0f } } })
    {
        SCOPED_TRACE (c.orientation);
        setNode ("ORIENTATION", c.orientation);
        editorView->placeView();

        // The window colour at 0.7 (178 of 255 in single precision) at the start, fading to nothing at the end.
        const auto window = view().findColour (juce::ResizableWindow::backgroundColourId);
        const auto expected = varo::test::paint (view().getWidth(), view().getHeight(), [&] (juce::Graphics& g) {
            g.fillAll (window);
            view().getBackgroundDrawable()->drawWithin (g, view().getBackgroundArea(), juce::RectanglePlacement::centred, 1.0f);
            g.setGradientFill (juce::ColourGradient (window.withAlpha ((juce::uint8) 178), c.start, window.withAlpha (0.0f), c.end, false));
            g.fillAll();
        });

        const auto painted = paintView();
        ASSERT_EQ (painted.image.getBounds(), expected.image.getBounds());
        EXPECT_EQ (painted.ofKind (DrawOperation::Kind::fill).size(), 0u); // one blit, no gradient over the view

        int worst = 0;
        for (int y = 0; y < expected.image.getHeight(); y += 3)
            for (int x = 0; x < expected.image.getWidth(); x += 3)
            {
                const auto a = painted.pixel (x, y).getPixelARGB(), b = expected.pixel (x, y).getPixelARGB();
                worst = std::max ({ worst, std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()), std::abs (a.getBlue() - b.getBlue()), std::abs (a.getAlpha() - b.getAlpha()) });
            }
        EXPECT_LE (worst, 3);
    }
}

TEST_F (ViewTest, KnobShadowDarkensTheBackgroundAndBypassGreysTheKnobs)
{
    build();
    auto* knob = editorView->findChild ("knob_HIGH_PASS_FREQUENCY");
    ASSERT_EQ (knob->getBounds(), juce::Rectangle<int> (69, 205, 124, 174));
    EXPECT_EQ (editorView->findChild ("overlay_knobShadow_knob_HIGH_PASS_FREQUENCY")->getBounds(), juce::Rectangle<int> (17, 188, 273, 341));
    EXPECT_EQ (editorView->findChild ("overlay_knobMarker_knob_HIGH_PASS_FREQUENCY")->getBounds(), juce::Rectangle<int> (49, 197, 164, 164));

    // Compare against the same view with no shadow drawn.
    auto* shadow = editorView->findChild ("overlay_knobShadow_knob_HIGH_PASS_FREQUENCY");
    const auto probe = juce::Point<int> (knob->getBounds().getCentreX(), knob->getY() + 124 + 20);
    shadow->setVisible (false);
    const auto without = paintView().pixel (probe.x, probe.y);
    shadow->setVisible (true);
    const auto with = paintView().pixel (probe.x, probe.y);
    EXPECT_LT (brightness (with), brightness (without));

    // The light view greyed: the knob's face moves towards the light window colour.
    const auto face = knob->getBounds().getCentre().translated (30, -40);
    const auto live = paintView().pixel (face.x, face.y);
    setNode ("BYPASS", true);
    pump();
    const auto greyed = paintView().pixel (face.x, face.y);
    EXPECT_NE (live, greyed);
    EXPECT_LT (std::abs (brightness (greyed) - brightness (CustomStyleSheet::placebo)),
               std::abs (brightness (live) - brightness (CustomStyleSheet::placebo)));
}

TEST_F (ViewTest, FirstPaintEqualsARepaint)
{
    // What an opening that paints once shows: the overlays paint before their controls, and nothing
    // they draw may wait for a control to have painted.
    for (const auto& [appearance, orientation] : { std::pair { "LIGHT", "LANDSCAPE" }, std::pair { "DARK", "PORTRAIT" } })
    {
        SCOPED_TRACE (juce::String (appearance) + " " + orientation);
        setNode ("APPEARANCE", appearance);
        setNode ("ORIENTATION", orientation);
        build();

        const auto first = paintView();
        const auto again = paintView();
        ASSERT_EQ (first.image.getBounds(), again.image.getBounds());

        int worst = 0, differing = 0;
        for (int y = 0; y < first.image.getHeight(); ++y)
            for (int x = 0; x < first.image.getWidth(); ++x)
            {
                const auto a = first.pixel (x, y).getPixelARGB(), b = again.pixel (x, y).getPixelARGB();
                const auto difference = std::max ({ std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()), std::abs (a.getBlue() - b.getBlue()), std::abs (a.getAlpha() - b.getAlpha()) });
                worst = std::max (worst, difference);
                differing += difference > 0 ? 1 : 0;
            }
        EXPECT_LE (worst, 3) << differing << " pixels differ";
    }
}
