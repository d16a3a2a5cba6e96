// Paints the frequency box with its mode row, under the seven-segment look-and-feel, in each mode, and
// the mode row on its own with each option chosen, in both appearances. With VARO_REFERENCE_IMAGES set
// to a folder, the images are written there as PNGs for a person to look at; without it the test only
// checks that everything paints something.
#include "../zeltra_data_structures/ModelFixture.h"

#include <PaintedImage.h>
#include <SevenSegmentDisplay.h>
#include <zeltra_gui/zeltra_gui.h>

namespace
{
    using SevenSegment = zeltra::LookAndFeel::SevenSegment;
    using Scheme = varo::test::SevenSegmentScheme;

    class ReferenceImagesOfFrequencyBox : public varo::test::ModelTest
    {
    protected:
        static void pump()
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
        }

        void shoot (juce::Component& component, const Scheme& scheme, const juce::String& name)
        {
            juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true, juce::SoftwareImageType());
            {
                juce::Graphics g (image);
                g.fillAll (scheme.window);
                component.paintEntireComponent (g, true);
            }

            bool painted = false;
            for (int y = 0; y < image.getHeight() && ! painted; ++y)
                for (int x = 0; x < image.getWidth() && ! painted; ++x)
                    painted = image.getPixelAt (x, y) != scheme.window;

            EXPECT_TRUE (painted) << name << " painted nothing";
            varo::test::writeReferenceImage (image, scheme.name + "-widget-" + name);
        }
    };

    TEST_F (ReferenceImagesOfFrequencyBox, BoxInEachModeAndTheRowWithEachChoice)
    {
        for (const auto& scheme : Scheme::both())
        {
            SCOPED_TRACE (scheme.name);
            constexpr int width = 180, height = 100;

            SevenSegment segment (scheme.segments, zeltra::Fonts::OpenSansBold);
            segment.setBackgroundImage (scheme.makeDisplayStrip (width, height));

            juce::Component parent;
            parent.setLookAndFeel (&segment);
            zeltra::FrequencyTextBox box;
            box.setComponentID ("textBox_EQUALISER_FREQUENCY");
            box.setBounds (0, 0, width, height);
            parent.addAndMakeVisible (box);
            box.attachTo (model());
            pump();

            // Typed values switch the mode to the form they were typed in.
            for (const auto& [typed, name] : { std::pair { "A4", "note" }, std::pair { "1000", "hz" }, std::pair { "1.5k", "khz" } })
            {
                box.textBox.setValue (box.textBox.getValueFromText (typed));
                pump();
                shoot (box, scheme, "frequency-box-" + juce::String (name));
            }

            // The row on its own, as an eighth-note button group with each option chosen.
            for (const auto* mode : { "note", "Hz", "KHz" })
            {
                zeltra::Button::Group row ("mode_ROW", juce::String(), zeltra::FrequencyTextBox::Mode::instance());
                row.setLookAndFeel (&segment);
                row.addButton (std::make_unique<zeltra::Buttons::EighthNote>());
                row.addButton (std::make_unique<juce::TextButton> ("Hz"));
                row.addButton (std::make_unique<juce::TextButton> ("KHz"));
                row.setSize (120, 30);
                row.getValueObject() = mode;
                pump();
                shoot (row, scheme, "mode-row-" + juce::String (mode).toLowerCase());
                row.setLookAndFeel (nullptr);
            }

            parent.removeChildComponent (&box);
            parent.setLookAndFeel (nullptr);
        }
    }
} // namespace
