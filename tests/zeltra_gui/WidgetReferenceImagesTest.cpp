// Paints the editor's widgets in both appearances. With VARO_REFERENCE_IMAGES set to a folder, the
// images are written there as PNGs for a person to look at; without it the test only checks that
// every widget paints something.
#include "../zeltra_look_and_feel/LookAndFeelTestSupport.h"
#include "../zeltra_data_structures/ModelFixture.h"

#include <zeltra_gui/zeltra_gui.h>

namespace
{
    using Knob = zeltra::LookAndFeel::Graphics::Knob_V1;
    using Push = zeltra::LookAndFeel::Graphics::Toggle::Push;
    using Slide = zeltra::LookAndFeel::Graphics::Toggle::Slide;

    // Opaque ARGB values, named once because both schemes draw on the same palette.
    constexpr juce::uint32 dreamSetting = 0xffff7cbc, ruthlessEmpress = 0xff5424a1, black = 0xff000000, pianoBlack = 0xff1a1a1a, lead = 0xff212121,
                           nero = 0xff262626, onyx = 0xff434343, shadows = 0xff6f6f6f, walrus = 0xff999999, ironFist = 0xffcccccc, placebo = 0xffe6e6e6;

    /** The editor's two colour schemes, as the appearance switch gives them to Omni and the controls. */
    struct Scheme
    {
        // Starts the image file names and labels failures, so the two schemes' pictures don't
        // overwrite each other.
        juce::String name;
        // Colour IDs with their ARGB values for the shared look-and-feel. A value of 0 is fully
        // transparent, which is how both schemes switch off the outlines.
        std::vector<std::pair<int, juce::uint32>> omni;
        // Colours the test sets on single controls. The window colour is also what shoot() fills
        // the image with and what differsFromBackground() compares against.
        juce::Colour window, knobLabel, textBoxBackground, textBoxText;

        static std::vector<Scheme> both()
        {
            // Filled by position: name, look-and-feel colours, then window, knob label, text box
            // background and text box text. The last four share a type, so swapping two of them
            // would still compile. In each scheme the window colour repeats the value listed for
            // the resizable window's background; change both together, or the pictures are shot on
            // a different background from the one the look-and-feel uses.
            return { { "light",
                       { { juce::ResizableWindow::backgroundColourId, placebo }, { juce::DocumentWindow::textColourId, dreamSetting }, { juce::TextButton::textColourOffId, shadows }, { juce::TextButton::textColourOnId, black }, { juce::PopupMenu::backgroundColourId, ironFist }, { juce::PopupMenu::textColourId, onyx }, { juce::PopupMenu::headerTextColourId, black }, { juce::PopupMenu::highlightedBackgroundColourId, shadows }, { juce::PopupMenu::highlightedTextColourId, placebo }, { juce::ComboBox::backgroundColourId, ironFist }, { juce::ComboBox::textColourId, nero }, { juce::ComboBox::outlineColourId, 0 }, { juce::ComboBox::arrowColourId, nero }, { juce::Label::textColourId, nero }, { juce::Slider::backgroundColourId, ironFist }, { juce::Slider::thumbColourId, walrus }, { juce::Slider::trackColourId, shadows }, { juce::TextEditor::backgroundColourId, ironFist }, { juce::TextEditor::textColourId, pianoBlack }, { juce::TextEditor::outlineColourId, 0 }, { juce::TextEditor::highlightColourId, shadows } },
                       juce::Colour (placebo),
                       juce::Colour (ruthlessEmpress),
                       juce::Colour (ironFist),
                       juce::Colour (nero) },
                     { "dark",
                       { { juce::ResizableWindow::backgroundColourId, pianoBlack }, { juce::DocumentWindow::textColourId, dreamSetting }, { juce::TextButton::textColourOffId, walrus }, { juce::TextButton::textColourOnId, placebo }, { juce::PopupMenu::backgroundColourId, lead }, { juce::PopupMenu::textColourId, walrus }, { juce::PopupMenu::headerTextColourId, placebo }, { juce::PopupMenu::highlightedBackgroundColourId, shadows }, { juce::PopupMenu::highlightedTextColourId, placebo }, { juce::ComboBox::backgroundColourId, lead }, { juce::ComboBox::textColourId, walrus }, { juce::ComboBox::outlineColourId, 0 }, { juce::ComboBox::arrowColourId, walrus }, { juce::Label::textColourId, walrus }, { juce::Slider::backgroundColourId, lead }, { juce::Slider::thumbColourId, walrus }, { juce::Slider::trackColourId, shadows }, { juce::TextEditor::backgroundColourId, nero }, { juce::TextEditor::textColourId, walrus }, { juce::TextEditor::outlineColourId, 0 }, { juce::TextEditor::highlightColourId, shadows } },
                       juce::Colour (pianoBlack),
                       juce::Colour (dreamSetting),
                       juce::Colour (lead),
                       juce::Colour (walrus) } };
        }

        void applyTo (juce::LookAndFeel& lookAndFeel) const
        {
            // Overrides only the listed IDs; the others keep the values the look-and-feel was
            // constructed with.
            for (const auto& [id, colour] : omni)
                lookAndFeel.setColour (id, juce::Colour (colour));
        }
    };

    class ReferenceImages : public varo::test::ModelTest
    {
    protected:
        void SetUp() override
        {
            ModelTest::SetUp();
            // Loaded before the test body, which passes the manager to the look-and-feel it builds
            // for each scheme.
            fonts = varo::test::productFonts();
        }

        /** Paints a component (with its children) on the window background, at a scale, and keeps it. */
        void shoot (juce::Component& component, const juce::String& name, float scale = 1.0f)
        {
            // The image grows with the scale: the icon sheet of 216 by 432 becomes 432 by 864 at
            // scale 2.
            const auto width = juce::roundToInt ((float) component.getWidth() * scale), height = juce::roundToInt ((float) component.getHeight() * scale);
            // The software image type keeps the pixels in plain memory and uses JUCE's own
            // renderer instead of the platform's.
            juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
            {
                // The inner block ends the graphics context before keep() reads the pixels.
                juce::Graphics g (image);
                g.fillAll (scheme->window);
                // The transform comes after the fill and applies to the drawing commands, so
                // shapes and text are rendered at the larger size rather than enlarged as pixels.
                g.addTransform (juce::AffineTransform::scale (scale));
                // The flag ignores the alpha of this component only. Its children are still
                // painted with their own, so a faded child stays faded in the picture.
                component.paintEntireComponent (g, true);
            }
            keep (image, name);
        }

        void keep (const juce::Image& image, const juce::String& name)
        {
            // A non-fatal check: a blank picture fails the test but is still passed on, and the
            // remaining widgets are still painted.
            EXPECT_TRUE (differsFromBackground (image)) << name << " painted nothing";
            // Gives names such as "light-widget-stepper".
            varo::test::writeReferenceImage (image, scheme->name + "-widget-" + name);
        }

        bool differsFromBackground (const juce::Image& image) const
        {
            // Stops at the first pixel that differs. The exact comparison works because the window
            // colour is opaque in both schemes, so storing it in an ARGB image does not alter it.
            for (int y = 0; y < image.getHeight(); ++y)
                for (int x = 0; x < image.getWidth(); ++x)
                    if (image.getPixelAt (x, y) != scheme->window)
                        return true;
            return false;
        }

        zeltra::Font::Manager fonts;
        // Points into the list the test loops over, so it is valid only during that loop. shoot()
        // and keep() dereference it without a check and need it set first.
        const Scheme* scheme = nullptr;
    };

    // Returns the base class pointer whatever the type, so that its instances share one signature
    // and fit in the same table of functions.
    template <typename T>
    std::unique_ptr<juce::Button> make()
    {
        return std::make_unique<T>();
    }

    TEST_F (ReferenceImages, EveryWidgetInBothAppearances)
    {
        // The temporary list lives as long as the loop, which keeps the pointer stored below valid
        // for the whole pass.
        for (const auto& appearance : Scheme::both())
        {
            SCOPED_TRACE (appearance.name);
            scheme = &appearance;

            // Built anew for each scheme and declared ahead of the widgets, so it outlives them.
            // JUCE expects no component to be using a look-and-feel when it is destroyed, which is
            // why the blocks below detach it before they end.
            zeltra::LookAndFeel::Omni omni (fonts);
            appearance.applyTo (omni);

            // Every icon button in a row of its states: idle, hovered, held, on, on and hovered, disabled.
            {
                // Holds functions rather than buttons, because a row needs six separate instances
                // of its button. The table's order is the order of the rows, from top to bottom.
                const std::vector<std::pair<juce::String, std::function<std::unique_ptr<juce::Button>()>>> icons {
                    { "Plus", make<zeltra::Buttons::Plus> },
                    { "Minus", make<zeltra::Buttons::Minus> },
                    { "Folder", make<zeltra::Buttons::Folder> },
                    { "Undo", make<zeltra::Buttons::Undo> },
                    { "Up", make<zeltra::Buttons::Up> },
                    { "Down", make<zeltra::Buttons::Down> },
                    { "Application", make<zeltra::Buttons::Application> },
                    { "Settings", make<zeltra::Buttons::Settings> },
                    { "FullScreenThree", make<zeltra::Buttons::FullScreenThree> },
                    { "Orientation", make<zeltra::Buttons::Orientation> },
                    { "NightAndDay", make<zeltra::Buttons::NightAndDay> },
                    { "CopyAB", make<zeltra::Buttons::CopyAB> }
                };

                // A button of 24 centred in a cell of 36 leaves a margin of (36 - 24) / 2 = 6 on
                // each side.
                constexpr int cell = 36, side = 24, states = 6;
                juce::Component sheet;
                sheet.setLookAndFeel (&omni);
                sheet.setSize (cell * states, cell * (int) icons.size());
                std::vector<std::unique_ptr<juce::Button>> buttons;
                std::vector<std::unique_ptr<juce::Component>> holders;

                for (size_t row = 0; row < icons.size(); ++row)
                {
                    // The columns are numbered 0 idle, 1 hovered, 2 held, 3 on, 4 on and hovered,
                    // 5 disabled; the conditions below test these numbers.
                    for (int state = 0; state < states; ++state)
                    {
                        // A holder per cell, so a disabled one greys only its own button.
                        holders.push_back (std::make_unique<juce::Component>());
                        auto& holder = *holders.back();
                        holder.setBounds (state * cell, (int) row * cell, cell, cell);
                        sheet.addAndMakeVisible (holder);

                        buttons.push_back (icons[row].second());
                        auto& button = *buttons.back();
                        button.setBounds ((cell - side) / 2, (cell - side) / 2, side, side);
                        // Columns 3 and 4 are on. The change is silent, so no click handler runs.
                        button.setToggleState (state == 3 || state == 4, juce::dontSendNotification);
                        holder.addAndMakeVisible (button);
                        // JUCE counts a component as enabled only if its parents are too, so
                        // disabling the holder also disables the button in it.
                        holder.setEnabled (state != 5);
                        // Comes last because a JUCE button works out its state again when its
                        // visibility or enablement changes, and without a pointer over it that
                        // would undo the forced hover or press.
                        button.setState (state == 1 || state == 4 ? juce::Button::buttonOver : state == 2 ? juce::Button::buttonDown
                                                                                                          : juce::Button::buttonNormal);
                    }
                }

                shoot (sheet, "icon-buttons", 2.0f);
                // The sheet owns neither the holders nor the buttons. A component removes itself
                // from its parent when destroyed, so both lists can be emptied while the sheet
                // still exists.
                holders.clear();
                buttons.clear();
                sheet.setLookAndFeel (nullptr);
            }

            // The option buttons of the bars: the UI-scale menu button, and the orientation and appearance toggles off and on.
            {
                juce::Component bar;
                bar.setLookAndFeel (&omni);
                // Five steps of 28 after a left margin of 4 make 144; the last widget covers x 116
                // to 136.
                bar.setSize (5 * 28 + 4, 28);

                zeltra::Button::Options scale ("UI_SCALE", zeltra::Map::UIscale::instance(), make<zeltra::Buttons::FullScreenThree>(), "MEDIUM", juce::PopupMenu::Options::PopupDirection::upwards);
                // One instance per value, because a single picture has to show both positions side
                // by side. The last argument chooses the position.
                zeltra::Button::ToggleValue landscape ("ORIENTATION", zeltra::Map::Orientation::instance(), make<zeltra::Buttons::Orientation>(), "LANDSCAPE");
                zeltra::Button::ToggleValue portrait ("ORIENTATION", zeltra::Map::Orientation::instance(), make<zeltra::Buttons::Orientation>(), "PORTRAIT");
                zeltra::Button::ToggleAppearance light (make<zeltra::Buttons::NightAndDay>(), "LIGHT");
                zeltra::Button::ToggleAppearance dark (make<zeltra::Buttons::NightAndDay>(), "DARK");

                int x = 4;
                // The element type is spelled out because the widgets are of different classes,
                // and a plain braced list of their addresses would not compile.
                for (juce::Component* widget : std::initializer_list<juce::Component*> { &scale, &landscape, &portrait, &light, &dark })
                {
                    widget->setBounds (x, 4, 20, 20);
                    bar.addAndMakeVisible (*widget);
                    x += 28;
                }

                shoot (bar, "option-buttons", 3.0f);
                bar.setLookAndFeel (nullptr);
            }

            // A knob bound to its parameter with its value box shown beneath it, as after hovering the knob.
            for (const auto& [id, width, height] : { std::tuple { juce::String ("EQUALISER_TILT"), 124, 174 }, std::tuple { juce::String ("HIGH_PASS_FREQUENCY"), 140, 183 } })
            {
                // Inside an editor, where the knob finds the font of its name label.
                varo::test::HostEditor view (*processor, &omni);
                // Leaves 10 on either side of the knob. Below it, 36 holds a gap of 4, the box of
                // 28 and a margin of 4, so the tilt knob's view is 144 by 210.
                view.setSize (width + 20, height + 36);

                // Both look-and-feels are declared before the controls that use them, so they are
                // destroyed after them.
                Knob knobLook;
                zeltra::LookAndFeel::TwoTone boxLook (zeltra::Fonts::OpenSansBold);
                zeltra::Slider knob;
                zeltra::FadingTextBox box;
                // Different prefixes with the same parameter ID bind the knob and its box to one
                // parameter.
                knob.setComponentID ("knob_" + id);
                box.setComponentID ("textBox_" + id);
                knob.setLookAndFeel (&knobLook);
                box.setLookAndFeel (&boxLook);
                knob.setBounds (10, 0, width, height);
                // Centres the box of 84 under the knob: for a width of 124 it starts at 10 + 20 =
                // 30, for 140 at 10 + 28 = 38.
                box.setBounds (10 + (width - 84) / 2, height + 4, 84, 28);
                view.addAndMakeVisible (knob);
                view.addAndMakeVisible (box);

                // These colours are set on the controls themselves and so take precedence over
                // those of their look-and-feels.
                knob.setColour (juce::Slider::backgroundColourId, id.startsWith ("EQUALISER") ? juce::Colour (dreamSetting) : appearance.window);
                knob.setColour (juce::Label::textColourId, appearance.knobLabel);
                knob.setColour (juce::Slider::thumbColourId, juce::Colours::white);
                box.setColour (juce::Label::backgroundColourId, appearance.textBoxBackground);
                box.setColour (juce::Label::textColourId, appearance.textBoxText);

                knob.attachTo (model());
                box.attachTo (model());
                // Set after both controls are attached, so the knob and the text in its box show
                // the same new value once the queue has run.
                set (id, id == "EQUALISER_TILT" ? 4.5f : 120.0f);
                juce::MessageManager::getInstance()->runDispatchLoopUntil (30);

                // Called directly, since no pointer enters the knob during the test.
                knob.onMouseEnter();
                // The box needs full alpha of its own, because a child's transparency is respected
                // when the view is painted.
                box.setAlpha (1.0f);
                // Passing true makes running animations jump to their end, so the picture can't
                // catch a half-finished fade.
                juce::Desktop::getInstance().getAnimator().cancelAllAnimations (true);

                shoot (view, "knob-with-value-" + id);

                box.setLookAndFeel (nullptr);
                knob.setLookAndFeel (nullptr);
            }

            // The master bypass push toggle and a filter's slide toggle, bound, in both positions.
            for (const auto engaged : { false, true })
            {
                juce::Component view;
                view.setLookAndFeel (&omni);
                view.setSize (200, 90);

                // Each toggle has its own look-and-feel, while the view around them uses the
                // shared one.
                Push pushLook;
                Slide slideLook;
                zeltra::Button::Toggle bypass, highPass;
                // The two IDs differ in prefix as well as parameter, and as everywhere they must
                // be set before attachTo().
                bypass.setComponentID ("toggle1_BYPASS");
                highPass.setComponentID ("toggle2_HIGH_PASS_BYPASS");
                bypass.setLookAndFeel (&pushLook);
                highPass.setLookAndFeel (&slideLook);
                bypass.setBounds (10, 8, 70, 75);
                highPass.setBounds (90, 14, 104, 64);
                view.addAndMakeVisible (bypass);
                view.addAndMakeVisible (highPass);

                for (auto* toggle : { &bypass, &highPass })
                {
                    toggle->setColour (juce::TextButton::buttonColourId, appearance.window);
                    toggle->setColour (juce::TextButton::buttonOnColourId, juce::Colour (dreamSetting));
                    toggle->attachTo (model());
                }

                // The parameters get opposite values because one engages the bypass while the
                // other releases it: with engaged true, BYPASS is 1 and HIGH_PASS_BYPASS is 0, so
                // both switches show "on". The model is shared by all passes of the test, so both
                // values are set each time rather than relying on the defaults.
                set ("BYPASS", engaged ? 1.0f : 0.0f);
                set ("HIGH_PASS_BYPASS", engaged ? 0.0f : 1.0f);
                juce::MessageManager::getInstance()->runDispatchLoopUntil (30);

                shoot (view, engaged ? "toggles-bypass-on-filter-on" : "toggles-bypass-off-filter-off");

                bypass.setLookAndFeel (nullptr);
                highPass.setLookAndFeel (nullptr);
                view.setLookAndFeel (nullptr);
            }

            // The settings page's heading, and a label on its own background.
            {
                juce::Component view;
                view.setLookAndFeel (&omni);
                view.setSize (320, 80);

                zeltra::SimpleLabel heading ("SETTINGS");
                heading.font = juce::FontOptions (zeltra::Fonts::OpenSansBold).withHeight (20.0f);
                heading.setBounds (10, 6, 300, 28);

                zeltra::SimpleLabel backed ("Panel height");
                backed.font = juce::FontOptions (zeltra::Fonts::OpenSansSemiBold).withHeight (14.0f);
                // Yellow is a placeholder that painting replaces with the look-and-feel's "on"
                // button text colour: black in the light scheme, 0xffe6e6e6 in the dark one.
                backed.colour = juce::Colours::yellow;
                backed.drawBackground = true;
                backed.backgroundColour = appearance.textBoxBackground;
                // In a label of 300 by 28, insets of 4 and 2 leave a background of 292 by 24.
                backed.backgroundInsetX = 4;
                backed.backgroundInsetY = 2;
                backed.setBounds (10, 44, 300, 28);

                view.addAndMakeVisible (heading);
                view.addAndMakeVisible (backed);
                shoot (view, "simple-label", 2.0f);
                view.setLookAndFeel (nullptr);
            }

            // The panel-height stepper of the settings page.
            {
                juce::Component view;
                view.setLookAndFeel (&omni);
                // The stepper of 293 by 20 with 10 on each side and 4 above and below.
                view.setSize (313, 28);

                zeltra::SliderIncDec stepper ("PANEL_HEIGHT", 20.0, 32.0, 1.0, zeltra::Owner<juce::Button> { new zeltra::Buttons::Plus(), new zeltra::Buttons::Minus() }, juce::Slider::LinearHorizontal);
                // Inside the range of 20 to 32, so the thumb stands a third of the way along, away
                // from both ends.
                stepper.slider->setValue (24.0, juce::dontSendNotification);
                // At a height of 20 the buttons are squares of 20, which leaves 293 - 40 = 253 for
                // the slider.
                stepper.setBounds (10, 4, 293, 20);
                view.addAndMakeVisible (stepper);
                shoot (view, "stepper", 2.0f);
                view.setLookAndFeel (nullptr);
            }

            // The knob marker's scales: three dots, and three dots with four sub-dots between each pair.
            for (const auto withSubDots : { false, true })
            {
                constexpr int side = 164;
                // These marks are drawn straight into an image instead of by a component, so this
                // block repeats the steps of shoot() and hands the result to keep().
                juce::Image image (juce::Image::ARGB, side * 2, side * 2, true, juce::SoftwareImageType());
                {
                    juce::Graphics g (image);
                    g.fillAll (appearance.window);
                    g.addTransform (juce::AffineTransform::scale (2.0f));
                    g.setColour (appearance.knobLabel);

                    // In unscaled units, (82, 82); the transform moves it to the middle of the 328
                    // by 328 image.
                    const juce::Point<float> centre { side * 0.5f, side * 0.5f };
                    // Both scales get the same centre, size, dot count and angles, so the two
                    // pictures differ only by the sub-dots. The second form takes two more
                    // arguments, the 4 after the dot count and the 0.75 before the angles.
                    if (withSubDots)
                        zeltra::Graphics::Rotary::DotSub (centre, (float) side, 3, 4, 10.0f, 8.0f, 0.75f, 140.0f, 0.0f).draw (g);
                    else
                        zeltra::Graphics::Rotary::Dot (centre, (float) side, 3, 10.0f, 8.0f, 140.0f, 0.0f).draw (g);

                    // The knob the marks surround, for scale.
                    g.setColour (appearance.textBoxBackground);
                    // A circle of 0.6 * 164 = 98.4 across, drawn after the marks and therefore on
                    // top of them where they meet.
                    g.fillEllipse (juce::Rectangle<float> (side * 0.6f, side * 0.6f).withCentre (centre));
                }

                keep (image, withSubDots ? "rotary-sub-dots" : "rotary-dots");
            }
        }
    }
} // namespace
