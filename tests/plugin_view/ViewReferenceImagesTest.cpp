// Paints the whole view at MEDIUM, landscape and portrait, light and dark, with the default parameter
// values, and once more in landscape with the plug-in bypassed. With VARO_REFERENCE_IMAGES set to a
// folder the five pictures are written there for a person to look at; the pictures checked in beside
// this file, looked at once, are what the view must keep painting.
#include "ViewFixture.h"

namespace
{
    struct Picture
    {
        const char* appearance;
        const char* orientation;
        bool bypassed;
        const char* fileName;
    };

    constexpr std::array<Picture, 5> pictures { {
        { "LIGHT", "LANDSCAPE", false, "view-landscape-light" },
        { "DARK", "LANDSCAPE", false, "view-landscape-dark" },
        { "LIGHT", "PORTRAIT", false, "view-portrait-light" },
        { "DARK", "PORTRAIT", false, "view-portrait-dark" },
        { "LIGHT", "LANDSCAPE", true, "view-landscape-light-bypassed" },
    } };

    class ViewReferenceImages : public varo::test::ViewTest
    {
    protected:
        /** Builds the view and paints the editor in each picture's state, in order. */
        void paintEach (const std::function<void (const Picture&, const varo::test::Painting&)>& check)
        {
            build();

            for (const auto& picture : pictures)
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

                check (picture, varo::test::paint (*editor));
            }
        }
    };

    juce::Image loadCheckedIn (const Picture& picture)
    {
        const auto file = juce::File (VARO_SOURCE_DIR).getChildFile ("tests/plugin_view/reference").getChildFile (juce::String (picture.fileName) + ".png");
        return juce::ImageFileFormat::loadFrom (file);
    }
} // namespace

TEST_F (ViewReferenceImages, WholeViewAtMedium)
{
    paintEach ([this] (const Picture& picture, const varo::test::Painting& painting) {
        varo::test::writeReferenceImage (painting.image, picture.fileName);

        // The centre of a knob, in the editor's pixels, is not the window colour.
        auto* knob = editorView->findChild ("knob_OUTPUT");
        const auto centre = editor->getLocalPoint (knob, knob->getLocalBounds().getCentre());
        const auto window = omni->findColour (juce::ResizableWindow::backgroundColourId);
        EXPECT_FALSE (varo::test::coloursNear (painting.pixel (centre.x, centre.y), window, 8));
    });
}

TEST_F (ViewReferenceImages, WholeViewMatchesTheCheckedInPictures)
{
    // The view paints the same pixels on every run here (the text comes from the embedded typefaces);
    // 2 levels per channel leave room only for the last bit of rounding that another build's
    // optimisation may change in the blurs and blends, while a moved edge, a pill or a shadow drawn
    // otherwise moves pixels by far more. A picture changed on purpose is written again with the
    // command in the README, and looked at, before it is checked in.
    static constexpr int tolerance = 2;

    paintEach ([] (const Picture& picture, const varo::test::Painting& painting) {
        const auto expected = loadCheckedIn (picture);
        ASSERT_TRUE (expected.isValid()) << "no picture " << picture.fileName << ".png in tests/plugin_view/reference";
        ASSERT_EQ (painting.image.getBounds(), expected.getBounds());

        auto worst = 0, beyond = 0;
        juce::Point<int> worstAt;
        for (int y = 0; y < expected.getHeight(); ++y)
            for (int x = 0; x < expected.getWidth(); ++x)
            {
                // Premultiplied, as painted: a PNG keeps the unpremultiplied colour.
                const auto a = painting.pixel (x, y).getPixelARGB(), b = expected.getPixelAt (x, y).getPixelARGB();
                const auto difference = std::max ({ std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()), std::abs (a.getBlue() - b.getBlue()), std::abs (a.getAlpha() - b.getAlpha()) });
                beyond += difference > tolerance ? 1 : 0;
                if (difference > worst)
                {
                    worst = difference;
                    worstAt = { x, y };
                }
            }

        EXPECT_LE (worst, tolerance) << beyond << " pixels differ by more, the most at " << worstAt.toString()
                                     << ": painted " << painting.pixel (worstAt.x, worstAt.y).toDisplayString (true)
                                     << ", checked in " << expected.getPixelAt (worstAt.x, worstAt.y).toDisplayString (true);
    });
}
