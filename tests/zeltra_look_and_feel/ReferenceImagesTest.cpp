// Paints every control in both appearances at the product's sizes. With VARO_REFERENCE_IMAGES set to a
// folder, the images are written there as PNGs for a person to look at; without it the test only
// checks that every control paints something.
#include "LookAndFeelTestSupport.h"

namespace
{
    using Push = zeltra::LookAndFeel::Graphics::Toggle::Push;
    using Slide = zeltra::LookAndFeel::Graphics::Toggle::Slide;
    using Knob = zeltra::LookAndFeel::Graphics::Knob_V1;

    // Holds the colours of one appearance. It is an aggregate filled by position, and its ten
    // colours share one type, so a field that is moved or inserted without changing both rows in
    // both() still compiles and silently gives controls each other's colours.
    struct Scheme
    {
        juce::String name;
        juce::Colour window, popupBackground, popupText, popupHeader, comboBackground, comboText, labelText, knobLabel,
            sliderBackground, editorBackground;

        // Returns the list by value. The test's range-for keeps that temporary alive until its
        // loop ends, which is what lets the fixture hold a plain pointer to the entry in use.
        static std::vector<Scheme> both()
        {
            // Each row gives the name and then the colours in declaration order. In the light row
            // the first colour, 0xffe6e6e6, is therefore the window and the eighth, 0xff5424a1, is
            // the knob label.
            return { { "light", juce::Colour (0xffe6e6e6), juce::Colour (0xffcccccc), juce::Colour (0xff434343), juce::Colour (0xff000000), juce::Colour (0xffcccccc), juce::Colour (0xff262626), juce::Colour (0xff262626), juce::Colour (0xff5424a1), juce::Colour (0xffcccccc), juce::Colour (0xffcccccc) },
                     { "dark", juce::Colour (0xff1a1a1a), juce::Colour (0xff212121), juce::Colour (0xff999999), juce::Colour (0xffe6e6e6), juce::Colour (0xff212121), juce::Colour (0xff999999), juce::Colour (0xff999999), juce::Colour (0xffff7cbc), juce::Colour (0xff212121), juce::Colour (0xff262626) } };
        }

        // Stores the colours in the look-and-feel and not in single components. A control painted
        // with this Omni picks them up through findColour unless it has set a colour of its own,
        // as the label in the test does for its outline.
        void applyTo (zeltra::LookAndFeel::Omni& omni) const
        {
            omni.setColour (juce::ResizableWindow::backgroundColourId, window);
            omni.setColour (juce::PopupMenu::backgroundColourId, popupBackground);
            omni.setColour (juce::PopupMenu::textColourId, popupText);
            omni.setColour (juce::PopupMenu::headerTextColourId, popupHeader);
            // The highlight pair is the same in both appearances, so it is written here and is no
            // part of Scheme.
            omni.setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xff6f6f6f));
            omni.setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xffe6e6e6));
            omni.setColour (juce::ComboBox::backgroundColourId, comboBackground);
            omni.setColour (juce::ComboBox::textColourId, comboText);
            omni.setColour (juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
            omni.setColour (juce::ComboBox::arrowColourId, comboText);
            omni.setColour (juce::Label::textColourId, labelText);
            omni.setColour (juce::TextEditor::backgroundColourId, editorBackground);
            omni.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
            omni.setColour (juce::ToggleButton::textColourId, labelText);
            // The tick of a toggle button takes the knob label's colour, so it stands out from the
            // text beside it: 0xff5424a1 in light and 0xffff7cbc in dark. The disabled tick falls
            // back to the text colour.
            omni.setColour (juce::ToggleButton::tickColourId, knobLabel);
            omni.setColour (juce::ToggleButton::tickDisabledColourId, labelText);
        }
    };

    // Collects the pictures of one appearance. The test points scheme at the appearance, calls
    // shoot for each control and ends with writeSheet, which lays out what shoot has stored.
    class ReferenceImages : public ::testing::Test
    {
    protected:
        // Paints the component on the window background and keeps it for the sheet.
        void shoot (juce::Component& component, const juce::String& name)
        {
            // The image takes its size from the component, so setSize has to come before shoot.
            // The software image type keeps the pixels in ordinary memory, where getPixelAt can
            // read them back.
            juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true, juce::SoftwareImageType());
            {
                // The inner block destroys the Graphics before the pixels are read, so the drawing
                // is finished by then.
                juce::Graphics g (image);
                // This fill is also the reference for differsFromBackground. A different colour
                // here would make a control that paints nothing pass the check.
                g.fillAll (scheme->window);
                component.paintEntireComponent (g, true);
            }

            // EXPECT and not ASSERT, so a blank control is reported by name and the remaining
            // controls are still painted and written.
            EXPECT_TRUE (differsFromBackground (image)) << name << " painted nothing";
            // The appearance goes in front of the control's name, for example light-push-released,
            // so the second pass does not reuse the names of the first.
            varo::test::writeReferenceImage (image, scheme->name + "-" + name);
            // A juce::Image is a counted handle to its pixels, so storing it copies no picture and
            // keeps the pixels alive until shots is cleared.
            shots.push_back ({ name, image });
        }

        // Stops at the first pixel that is not exactly the window colour. The window colours are
        // opaque, so they come back from the ARGB image unchanged and need no tolerance. A control
        // that only filled itself with the window colour would count as blank.
        bool differsFromBackground (const juce::Image& image) const
        {
            for (int y = 0; y < image.getHeight(); ++y)
                for (int x = 0; x < image.getWidth(); ++x)
                    if (image.getPixelAt (x, y) != scheme->window)
                        return true;

            return false;
        }

        // Lays the pictures out in rows, in the order they were shot. The first loop only measures
        // and the second draws, and both must break rows by the same rule, or pictures would land
        // outside the sheet.
        void writeSheet()
        {
            constexpr int gap = 16;
            int width = gap, height = 0, rowWidth = gap, rowHeight = 0;

            for (const auto& shot : shots)
            {
                // Starts a new row when the picture and its right margin would pass 900 pixels.
                // The three knobs and three push buttons bring rowWidth from 16 to 156, 312, 616,
                // 702, 788 and 874. The first switch, 104 wide, would need 994 and so opens the
                // second row.
                if (rowWidth + shot.image.getWidth() + gap > 900)
                {
                    width = juce::jmax (width, rowWidth);
                    height += rowHeight + gap;
                    rowWidth = gap;
                    rowHeight = 0;
                }

                rowWidth += shot.image.getWidth() + gap;
                rowHeight = juce::jmax (rowHeight, shot.image.getHeight());
            }

            // The last row is closed by no wrap, so its width and height are added here. One gap
            // of the two is the top margin and the other the bottom one. With the present controls
            // the rows are 348, 104, 30 and 105 high, which gives a sheet of 884 by 667.
            width = juce::jmax (width, rowWidth);
            height += rowHeight + 2 * gap;

            juce::Image sheet (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
            juce::Graphics g (sheet);
            g.fillAll (scheme->window);

            int x = gap, y = gap;
            rowHeight = 0;

            for (const auto& shot : shots)
            {
                // x starts at the gap and advances exactly as rowWidth did, so the rows break at
                // the same pictures as in the measuring loop.
                if (x + shot.image.getWidth() + gap > 900)
                {
                    x = gap;
                    y += rowHeight + gap;
                    rowHeight = 0;
                }

                g.drawImageAt (shot.image, x, y);
                x += shot.image.getWidth() + gap;
                rowHeight = juce::jmax (rowHeight, shot.image.getHeight());
            }

            varo::test::writeReferenceImage (sheet, scheme->name + "-all-controls");
        }

        struct Shot
        {
            juce::String name;
            juce::Image image;
        };

        // Null until the test sets it, and shoot, differsFromBackground and writeSheet all
        // dereference it, so it must be set before the first picture.
        const Scheme* scheme = nullptr;
        std::vector<Shot> shots;
    };

    // Builds each control on the stack, gives it a look-and-feel, paints it with shoot and then
    // detaches it with setLookAndFeel (nullptr). The detaching matters because JUCE expects no
    // component to refer to a look-and-feel that is being destroyed.
    TEST_F (ReferenceImages, EveryControlInBothAppearances)
    {
        auto fonts = varo::test::productFonts();

        for (const auto& appearance : Scheme::both())
        {
            SCOPED_TRACE (appearance.name);
            scheme = &appearance;
            // Both appearances run inside one test and so share one fixture. Without this the dark
            // sheet would begin with the light pictures.
            shots.clear();

            zeltra::LookAndFeel::Omni omni (fonts);
            appearance.applyTo (omni);
            varo::test::SilentProcessor processor;
            // Declared after the processor and Omni that it is given, so it is destroyed before
            // them.
            varo::test::HostEditor editor (processor, &omni);

            // Knobs at the product's three sizes, each with its own look-and-feel, as the registry makes them.
            const std::vector<std::tuple<juce::String, int, int, double>> knobs { { "knob_EQUALISER_TILT", 124, 174, 0.5 },
                                                                                  { "knob_HIGH_PASS_FREQUENCY", 140, 183, 0.2 },
                                                                                  { "knob_OUTPUT", 288, 348, 0.8 } };
            for (const auto& [id, width, height, value] : knobs)
            {
                Knob knob;
                juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
                slider.setLookAndFeel (&knob);
                slider.setRange (0.0, 1.0);
                slider.setComponentID (id);
                // Only knob_EQUALISER_TILT matches and gets the coloured background. The other two
                // take the window colour, the same one shoot fills with.
                slider.setColour (juce::Slider::backgroundColourId, id.contains ("EQUALISER") ? juce::Colour (0xffff7cbc) : appearance.window);
                slider.setColour (juce::Slider::thumbColourId, juce::Colours::white);
                slider.setColour (juce::Label::textColourId, appearance.knobLabel);
                slider.setValue (value, juce::dontSendNotification);
                // The knobs are the only controls here painted as children of an editor. Each is
                // taken out again before it goes out of scope, so the next one starts with an
                // editor without the last knob.
                editor.addAndMakeVisible (slider);
                slider.setSize (width, height);
                shoot (slider, id + "-" + juce::String (width) + "x" + juce::String (height));
                editor.removeChildComponent (&slider);
                slider.setLookAndFeel (nullptr);
            }

            // The master bypass: released, engaged and held down.
            for (const auto& [state, toggle, down] : { std::tuple { "released", true, false },
                                                       std::tuple { "engaged", false, false },
                                                       std::tuple { "held", true, true } })
            {
                Push push;
                juce::ToggleButton button;
                button.setLookAndFeel (&push);
                button.setColour (juce::TextButton::buttonColourId, appearance.window);
                button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffff7cbc));
                // The toggle state runs against the picture's name: released is drawn with true
                // and engaged with false. The switches below negate engaged for the same reason.
                button.setToggleState (toggle, juce::dontSendNotification);
                button.setSize (70, 75);

                // Sets the pressed state directly, so the held picture needs no mouse event.
                if (down)
                    button.setState (juce::Button::buttonDown);

                shoot (button, juce::String ("push-") + state);
                button.setLookAndFeel (nullptr);
            }

            // The filter switches, off and on, lying and standing.
            for (const auto& [width, height] : { std::pair { 104, 64 }, std::pair { 64, 104 } })
                for (const auto engaged : { false, true })
                {
                    Slide slide;
                    juce::ToggleButton button;
                    button.setLookAndFeel (&slide);
                    button.setColour (juce::TextButton::buttonColourId, appearance.window);
                    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffff7cbc));
                    button.setToggleState (! engaged, juce::dontSendNotification);
                    button.setSize (width, height);
                    shoot (button, "slide-" + juce::String (width) + "x" + juce::String (height) + (engaged ? "-on" : "-off"));
                    button.setLookAndFeel (nullptr);
                }

            // A value box under each kind of knob.
            for (const auto& [suffix, value, places] : { std::tuple { " Hz", 1000.5, 2 }, std::tuple { "", 0.7071, 3 }, std::tuple { " dB", -3.25, 2 } })
            {
                zeltra::LookAndFeel::TwoTone twoTone (varo::test::Typefaces::bold());
                twoTone.setColour (juce::Label::backgroundColourId, appearance.popupBackground);
                twoTone.setColour (juce::Label::textColourId, appearance.labelText);
                twoTone.decimalPlaces = places;
                juce::Slider box (juce::Slider::LinearHorizontal, juce::Slider::TextBoxLeft);
                box.setLookAndFeel (&twoTone);
                // The slider snaps its value to the interval. A step of 0.0001 keeps 0.7071 whole,
                // where 0.001 would turn it into 0.707 before the box could format it.
                box.setRange (-100000.0, 100000.0, 0.0001);
                box.setTextValueSuffix (suffix);
                box.setValue (value, juce::dontSendNotification);
                box.setSize (140, 40);
                // Trimming and lower-casing the suffix gives the names value-boxhz, value-box and
                // value-boxdb, so the three boxes do not overwrite each other.
                shoot (box, "value-box" + juce::String (suffix).trim().toLowerCase());
                box.setLookAndFeel (nullptr);
            }

            // Omni's own controls.
            juce::ComboBox combo;
            combo.setLookAndFeel (&omni);
            // The item IDs count up from 1 because a ComboBox uses 0 for no selection. Selecting 1
            // below therefore shows MEDIUM.
            combo.addItemList ({ "MEDIUM", "LARGE" }, 1);
            combo.setSelectedId (1, juce::dontSendNotification);
            combo.setSize (160, 28);
            shoot (combo, "combo-box");
            combo.setLookAndFeel (nullptr);

            juce::ToggleButton tick ("Follow the desktop");
            tick.setLookAndFeel (&omni);
            tick.setToggleState (true, juce::dontSendNotification);
            tick.setSize (180, 24);
            shoot (tick, "tick-box");
            tick.setLookAndFeel (nullptr);

            juce::Label label ({}, "PRESET NAME");
            label.setLookAndFeel (&omni);
            label.setColour (juce::Label::outlineColourId, appearance.labelText.withAlpha (0.3f));
            label.setSize (160, 28);
            shoot (label, "label");
            label.setLookAndFeel (nullptr);

            juce::TabbedButtonBar tabs (juce::TabbedButtonBar::TabsAtTop);
            tabs.setLookAndFeel (&omni);
            tabs.addTab ("General", juce::Colour (0xff6f6f6f), -1);
            tabs.addTab ("Presets", juce::Colour (0xff6f6f6f), -1);
            tabs.setCurrentTabIndex (0, false);
            tabs.setSize (240, 30);
            shoot (tabs, "tabs");
            tabs.setLookAndFeel (nullptr);

            // Stands in for an open menu by calling Omni's item painter directly, so no menu
            // window is needed. It holds Omni by reference, which is why it is never given a
            // look-and-feel or detached from one.
            struct MenuItems : juce::Component
            {
                explicit MenuItems (zeltra::LookAndFeel::Omni& o)
                    : omni (o) { setSize (200, 24 * 4 + 9); }

                void paint (juce::Graphics& g) override
                {
                    g.fillAll (omni.findColour (juce::PopupMenu::backgroundColourId));
                    // The five flags are separator, active, highlighted, ticked and has-submenu.
                    // The rows show a ticked item, a highlighted one with a submenu, a separator,
                    // an inactive item and one with a shortcut. The separator is 9 high and the
                    // others 24, so the last row ends at 81 + 24 = 105, the component's height.
                    omni.drawPopupMenuItem (g, { 0, 0, 200, 24 }, false, true, false, true, false, "Ticked", {}, nullptr, nullptr);
                    omni.drawPopupMenuItem (g, { 0, 24, 200, 24 }, false, true, true, false, true, "Highlighted", {}, nullptr, nullptr);
                    omni.drawPopupMenuItem (g, { 0, 48, 200, 9 }, true, true, false, false, false, {}, {}, nullptr, nullptr);
                    omni.drawPopupMenuItem (g, { 0, 57, 200, 24 }, false, false, false, false, false, "Inactive", {}, nullptr, nullptr);
                    omni.drawPopupMenuItem (g, { 0, 81, 200, 24 }, false, true, false, false, false, "Save As...", "Ctrl+S", nullptr, nullptr);
                }

                zeltra::LookAndFeel::Omni& omni;
            } menu (omni);
            shoot (menu, "popup-menu");

            writeSheet();
        }
    }
} // namespace
