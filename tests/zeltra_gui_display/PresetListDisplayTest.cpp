// How the list of a combo box draws names of any length and with line breaks; the pop-up needs a
// real window system, so these run under the virtual display.
#include <MenuOnScreen.h>
#include <PaintedImage.h>
#include <gtest/gtest.h>
#include <zeltra_gui/zeltra_gui.h>

namespace
{
    using varo::test::DrawOperation;

    const juce::String longName = juce::String::repeatedString ("A very long preset name ", 12).trimEnd();

    /** A list at the right of a window, in the editor's look-and-feel. */
    class PresetListOnScreen : public varo::test::WindowOnScreen
    {
    protected:
        void SetUp() override
        {
            WindowOnScreen::SetUp();
            window.setSize (500, 400);
            fonts.add (zeltra::LookAndFeel::Omni::getPlatformFontName(), zeltra::Fonts::OpenSansBold);
            omni = std::make_unique<zeltra::LookAndFeel::Omni> (fonts);
            window.setLookAndFeel (omni.get());
            box.setBounds (300, 20, 160, 24);
            window.addAndMakeVisible (box);
            focus();
        }

        void TearDown() override
        {
            WindowOnScreen::TearDown();
            window.setLookAndFeel (nullptr);
        }

        void fill (const juce::StringArray& names)
        {
            auto& inner = box.getComboBox();
            inner.clear (juce::dontSendNotification);
            for (int i = 0; i < names.size(); ++i)
                inner.addItem (names[i], i + 1);
        }

        juce::Component* open()
        {
            box.getComboBox().showPopup();
            return waitForMenu();
        }

        void close()
        {
            juce::PopupMenu::dismissAllActiveMenus();
            pump (200);
        }

        zeltra::Font::Manager fonts;
        std::unique_ptr<zeltra::LookAndFeel::Omni> omni;
        zeltra::ComboBox box { "PRESET", "", {} };
    };

    TEST_F (PresetListOnScreen, LongNamesAndLineBreaksStayOnOneLineUnderTheBox)
    {
        fill ({ "Short", "Warm" });
        auto* plain = open();
        ASSERT_NE (plain, nullptr);
        const auto plainBounds = plain->getScreenBounds();
        close();

        fill ({ "Short", longName, "first line\nsecond line", "tab\there\rand\x01there" });
        auto* menu = open();
        ASSERT_NE (menu, nullptr);
        const auto painting = varo::test::paint (*menu);
        varo::test::writeReferenceImage (painting.image, "preset-list-long-and-broken-names");

        // The list is as wide as the box, and opens where the plain one does.
        EXPECT_EQ (menu->getScreenBounds().getWidth(), plainBounds.getWidth());
        EXPECT_EQ (menu->getScreenX(), plainBounds.getX());

        // One run of glyphs per item, each on its own row and inside the list.
        std::vector<juce::Rectangle<float>> runs;
        for (const auto& operation : painting.ofKind (DrawOperation::Kind::text))
            runs.push_back (operation.getBounds());
        ASSERT_EQ (runs.size(), 4u);
        std::sort (runs.begin(), runs.end(), [] (auto a, auto b) { return a.getY() < b.getY(); });
        for (size_t i = 0; i < runs.size(); ++i)
        {
            SCOPED_TRACE (i);
            EXPECT_TRUE (painting.image.getBounds().toFloat().contains (runs[i]));
            if (i > 0)
            {
                EXPECT_LE (runs[i - 1].getBottom(), runs[i].getY());
            }
        }
        close();
    }
} // namespace
