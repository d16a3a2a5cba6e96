// Alert windows are desktop windows: these run under the virtual display.
#include "../zeltra_look_and_feel/LookAndFeelTestSupport.h"

#include <PaintedImage.h>
#include <TemporaryHome.h>

#include <zeltra_gui/zeltra_gui.h>

namespace
{
    /** The boxes the preset menu shows, made as JUCE makes them on Linux: by the look-and-feel of the
        box's component, the editor's. */
    class AlertBoxes : public varo::test::TemporaryHome
    {
    protected:
        std::unique_ptr<juce::AlertWindow> make (const juce::MessageBoxOptions& options)
        {
            return std::unique_ptr<juce::AlertWindow> (options.getAssociatedComponent()->getLookAndFeel().createAlertWindow (options.getTitle(), options.getMessage(), options.getButtonText (0), options.getButtonText (1), options.getButtonText (2), options.getIconType(), options.getNumButtons(), options.getAssociatedComponent()));
        }

        zeltra::Font::Manager fonts = varo::test::productFonts();
        zeltra::LookAndFeel::Omni omni { fonts };
        varo::test::SilentProcessor processor;
        varo::test::HostEditor editor { processor, &omni };
    };

    TEST_F (AlertBoxes, SavedIsInformationAndNoIconIsCutByTheBoxEdges)
    {
        zeltra::MessageBox::showSaved ("Warm", &editor);
        zeltra::MessageBox::askReplacePreset ("Warm", &editor, {});
        zeltra::MessageBox::showUserManualNotFound (&editor);
        zeltra::MessageBox::showPresetNotSaved ("Warm", "Not all of /home/someone/Music/Zeltra/Presets/Varo/Warm.zvrp could be written; the disk may be full", &editor);
        ASSERT_EQ (services.messageBoxes.size(), 4u);
        EXPECT_EQ (services.messageBoxes[0].options.getIconType(), juce::MessageBoxIconType::InfoIcon);

        const char* names[] = { "saved", "replace", "warning", "not-saved" };
        for (size_t i = 0; i < services.messageBoxes.size(); ++i)
        {
            SCOPED_TRACE (names[i]);
            const auto& options = services.messageBoxes[i].options;
            const auto box = make (options);
            ASSERT_NE (box, nullptr);
            ASSERT_EQ (box->getNumButtons(), options.getNumButtons());

            const auto painting = varo::test::paint (*box);
            varo::test::writeReferenceImage (painting.image, juce::String ("alert-") + names[i]);

            // The icon is the one fill in its own translucent colour: a triangle for a warning, a disc otherwise.
            const auto iconColour = options.getIconType() == juce::MessageBoxIconType::WarningIcon ? juce::Colour (0x66ff2a00) : juce::Colour (0xff00b0b9).withAlpha (0.4f);
            juce::Rectangle<float> icon;
            for (const auto& operation : painting.ofKind (varo::test::DrawOperation::Kind::fill))
                if (operation.getColour() == iconColour)
                    icon = icon.isEmpty() ? operation.getBounds() : icon.getUnion (operation.getBounds());

            ASSERT_FALSE (icon.isEmpty());
            const auto inside = box->getLocalBounds().toFloat().reduced (4.0f);
            EXPECT_TRUE (inside.contains (icon)) << icon.toString() << " in " << inside.toString();
            EXPECT_GT (painting.countOpaque (icon.toNearestInt()), 0);

            // The text and the buttons keep clear of the icon.
            for (auto* child : box->getChildren())
            {
                if (auto* button = dynamic_cast<juce::TextButton*> (child))
                {
                    EXPECT_FALSE (button->getBounds().toFloat().intersects (icon)) << button->getButtonText();
                }
            }
        }
    }
} // namespace
