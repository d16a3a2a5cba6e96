// Paints the two bars at 600 pixels wide with placeholder controls in both appearances. With
// VARO_REFERENCE_IMAGES set to a folder, the pictures are written there for a person to look at; without
// it the test only checks that the bars show the appearance's window colour around their controls.
#include <CustomStyleSheet.h>
#include <PaintedImage.h>
#include <PanelPlaceholders.h>
#include <PluginProcessor.h>
#include <TemporaryHome.h>

namespace
{
    // A temporary home for one test body of a suite that shares no fixture.
    struct ScopedHome : varo::test::TemporaryHome
    {
        ScopedHome() { SetUp(); }
        ~ScopedHome() override { TearDown(); }
        void TestBody() override {}
    };

    bool paintsOver (const juce::Image& image, juce::Rectangle<int> area, juce::Colour background)
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (! varo::test::coloursNear (image.getPixelAt (x, y), background, 8))
                    return true;
        return false;
    }

    struct Appearance
    {
        const char* name;
        const char* fileName;
    };
} // namespace

TEST (ReferenceImagesOfPanels, BarsInBothAppearances)
{
    ScopedHome home;
    VaroAudioProcessor processor;

    for (const auto& appearance : { Appearance { "LIGHT", "light" }, Appearance { "DARK", "dark" } })
    {
        SCOPED_TRACE (appearance.name);
        zeltra::Font::Manager fonts;
        for (const auto& [name, typeface] : CustomStyleSheet::getFonts())
            fonts.add (name, typeface);
        zeltra::LookAndFeel::Omni omni ("OpenSans-Semibold", &fonts);
        for (const auto& [id, colour] : CustomStyleSheet::getColourSchemes().at (appearance.name))
            omni.setColour (id, colour);
        const auto window = omni.findColour (juce::ResizableWindow::backgroundColourId);

        auto rows = varo::test::makePlaceholderRows();
        {
            zeltra::Panel panel (rows, processor.getModel());
            panel.setLookAndFeel (&omni);
            panel.setSize (600, 64);

            for (const auto& bar : panel.getBars())
            {
                const auto painting = varo::test::paint (*bar);
                EXPECT_TRUE (varo::test::coloursNear (painting.pixel (1, 1), window));
                EXPECT_TRUE (varo::test::coloursNear (painting.pixel (598, 22), window));
                EXPECT_TRUE (paintsOver (painting.image, bar->getChildComponent (0)->getBounds(), window))
                    << "the first control painted nothing";
                varo::test::writeReferenceImage (painting.image, juce::String (appearance.fileName) + "-" + bar->getComponentID());
            }

            // Both bars on the window background, as they frame the editor.
            const auto both = varo::test::paint (600, 64, [&] (juce::Graphics& g) {
                g.fillAll (window);
                panel.paintEntireComponent (g, true);
            });
            varo::test::writeReferenceImage (both.image, juce::String (appearance.fileName) + "-panel");
            panel.setLookAndFeel (nullptr);
        }
    }
}
