// Paints the whole view at MEDIUM, landscape and portrait, light and dark, with the default parameter
// values, and once more in landscape with the plug-in bypassed. With VARO_REFERENCE_IMAGES set to a
// folder the five pictures are written there for a person to look at; without it the test only checks
// that the controls stand out from the window colour.
#include "ViewFixture.h"

namespace
{
    class ViewReferenceImages : public varo::test::ViewTest
    {
    };

    struct Picture
    {
        const char* appearance;
        const char* orientation;
        bool bypassed;
        const char* fileName;
    };
} // namespace

TEST_F (ViewReferenceImages, WholeViewAtMedium)
{
    build();

    for (const auto& picture : { Picture { "LIGHT", "LANDSCAPE", false, "view-landscape-light" },
                                 Picture { "DARK", "LANDSCAPE", false, "view-landscape-dark" },
                                 Picture { "LIGHT", "PORTRAIT", false, "view-portrait-light" },
                                 Picture { "DARK", "PORTRAIT", false, "view-portrait-dark" },
                                 Picture { "LIGHT", "LANDSCAPE", true, "view-landscape-light-bypassed" } })
    {
        SCOPED_TRACE (picture.fileName);
        setNode ("APPEARANCE", picture.appearance);
        setNode ("ORIENTATION", picture.orientation);
        setNode ("BYPASS", picture.bypassed);
        pump();
        editorView->setAppearance();
        editorView->updateAppearance();
        const auto [width, height] = model().getUISize();
        editor->setSize (width, height);
        editorView->placeView();

        const auto painting = varo::test::paint (*editor);
        varo::test::writeReferenceImage (painting.image, picture.fileName);

        // The centre of a knob, in the editor's pixels, is not the window colour.
        auto* knob = editorView->findChild ("knob_OUTPUT");
        const auto centre = editor->getLocalPoint (knob, knob->getLocalBounds().getCentre());
        const auto window = omni->findColour (juce::ResizableWindow::backgroundColourId);
        EXPECT_FALSE (varo::test::coloursNear (painting.pixel (centre.x, centre.y), window, 8));
    }
}
