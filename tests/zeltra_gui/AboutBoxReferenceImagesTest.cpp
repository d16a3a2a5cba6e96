// Paints the about box in both appearances, at rest and at chosen frames of its animations. With
// VARO_REFERENCE_IMAGES set to a folder the images are written there as PNGs for a person to look at;
// without it the test only checks that every picture shows the box's texts.
#include "AboutBoxFixture.h"

namespace
{
    struct AboutAppearance
    {
        juce::String name;
        juce::Colour window, label, buttonOn;
    };

    class ReferenceImagesOfAboutBox : public varo::test::AboutBoxTest,
                                      public ::testing::WithParamInterface<AboutAppearance>
    {
    protected:
        void shoot (zeltra::AboutBox& box, const juce::String& name)
        {
            const auto& appearance = GetParam();
            juce::Image image (juce::Image::ARGB, box.getWidth(), box.getHeight(), true, juce::SoftwareImageType());
            {
                juce::Graphics g (image);
                g.fillAll (appearance.window);
                box.paintEntireComponent (g, true);
            }

            // The product name sits in the top band; the version label at its rectangle.
            EXPECT_TRUE (showsSomething (image, { 20, 3, 420, 48 })) << name;
            EXPECT_TRUE (showsSomething (image, { 225, 83, 200, 20 })) << name;
            varo::test::writeReferenceImage (image, "about-" + appearance.name + "-" + name);
        }

        bool showsSomething (const juce::Image& image, juce::Rectangle<int> area) const
        {
            for (int y = area.getY(); y < area.getBottom(); ++y)
                for (int x = area.getX(); x < area.getRight(); ++x)
                    if (image.getPixelAt (x, y) != GetParam().window)
                        return true;
            return false;
        }
    };

    TEST_P (ReferenceImagesOfAboutBox, AtRestAndAtChosenFrames)
    {
        const auto& appearance = GetParam();
        omni.setColour (juce::ResizableWindow::backgroundColourId, appearance.window);
        omni.setColour (juce::Label::textColourId, appearance.label);
        omni.setColour (juce::TextButton::textColourOnId, appearance.buttonOn);

        makeProcessor();
        auto box = openBox();
        auto* logo = child<zeltra::Animation::Logo> (*box, "logo_zeltra");
        auto* credits = child<zeltra::Animation::ScrollingText> (*box, "scrollingText_developer");
        ASSERT_TRUE (logo != nullptr && credits != nullptr);

        shoot (*box, "at-rest");

        // The editor starts the animations when the window opens; the ticks are driven here.
        logo->start();
        logo->stop();
        credits->start();
        credits->stop();

        int frame = 0;
        for (const auto shot : { 30, 96, 150, 200 })
        {
            for (; frame < shot; ++frame)
            {
                logo->timerCallback();
                credits->timerCallback();
            }
            shoot (*box, "frame-" + juce::String (shot).paddedLeft ('0', 3));
        }
    }

    INSTANTIATE_TEST_SUITE_P (BothAppearances,
                              ReferenceImagesOfAboutBox,
                              ::testing::Values (AboutAppearance { "light", juce::Colour (0xffe6e6e6), juce::Colour (0xff262626), juce::Colour (0xff000000) },
                                                 AboutAppearance { "dark", juce::Colour (0xff1a1a1a), juce::Colour (0xff999999), juce::Colour (0xffe6e6e6) }),
                              [] (const auto& info) { return info.param.name.toStdString(); });
} // namespace
