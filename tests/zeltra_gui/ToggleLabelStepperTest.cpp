/*
 * Drives three widgets through their public members and checks what they do to their surroundings:
 * a toggle bound to a model parameter, a text label, and a slider between a decrement and an
 * increment button. The toggle tests use the model fixture, where valueOf() reads a parameter the
 * toggle wrote and set() changes one the toggle must follow. The label tests paint into an image,
 * then read back the recorded text operations and the pixels. Where a change may arrive through
 * the message queue, the test runs the dispatch loop before it checks the result.
 */
#include "../zeltra_data_structures/ModelFixture.h"

#include <PaintedImage.h>
#include <SyntheticMouse.h>
#include <zeltra_gui/zeltra_gui.h>

namespace
{
    using varo::test::DrawOperation;

    // Adds nothing to its base; GoogleTest uses the fixture's class name as the suite name, so the
    // toggle tests get one of their own.
    class ToggleTest : public varo::test::ModelTest
    {
    };

    TEST_F (ToggleTest, APressFlipsTheParameterBeforeTheRelease)
    {
        juce::Component parent;
        zeltra::Button::Toggle toggle;
        // The part after the first underscore, HIGH_PASS_BYPASS, selects the parameter, so the ID
        // must be set before attachTo() looks it up.
        toggle.setComponentID ("toggle2_HIGH_PASS_BYPASS");
        toggle.setSize (104, 64);
        parent.addAndMakeVisible (toggle);

        int attached = 0;
        // Assigned before attachTo(), because the callback runs inside that call: the count is
        // already 1 when it returns.
        toggle.onAttached = [&] { ++attached; };
        toggle.attachTo (model());
        EXPECT_EQ (attached, 1);
        EXPECT_TRUE (toggle.getToggleState()); // the filter starts bypassed

        // Called through juce::Component, where mouseDown is public whatever access the toggle
        // gives its override. The press alone takes both the button and the parameter from 1 to 0.
        static_cast<juce::Component&> (toggle).mouseDown (varo::test::mouseEventAt (toggle, { 50.0f, 30.0f }));
        EXPECT_FALSE (toggle.getToggleState());
        EXPECT_EQ (valueOf ("HIGH_PASS_BYPASS"), 0.0f);

        // A stock JUCE button toggles on release; here that would flip the state back to true, so
        // the release must change nothing.
        static_cast<juce::Component&> (toggle).mouseUp (varo::test::mouseEventAt (toggle, { 50.0f, 30.0f }));
        EXPECT_FALSE (toggle.getToggleState());

        // A second binding replaces the first and still follows the parameter.
        toggle.attachTo (model());
        EXPECT_EQ (attached, 2);
        set ("HIGH_PASS_BYPASS", 1.0f);
        // The parameter change may be delivered to the toggle asynchronously, so the queue gets 50
        // ms to run.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        EXPECT_TRUE (toggle.getToggleState());
    }

    TEST_F (ToggleTest, BindsTheMasterBypassAndLeavesAnUnknownParameterUnbound)
    {
        zeltra::Button::Toggle bypass;
        bypass.setComponentID ("toggle1_BYPASS");
        bypass.attachTo (model());
        // The synchronous notification runs the listeners before the call returns, so the
        // parameter can be read at once without running the message loop.
        bypass.setToggleState (true, juce::sendNotificationSync);
        EXPECT_EQ (valueOf ("BYPASS"), 1.0f);

        // A parameter the store lacks leaves the toggle working on its own.
        zeltra::Button::Toggle unknown;
        unknown.setComponentID ("toggle1_NOTHING");
        unknown.attachTo (model());
        unknown.setToggleState (true, juce::sendNotificationSync);
        EXPECT_TRUE (unknown.getToggleState());
        EXPECT_EQ (valueOf ("BYPASS"), 1.0f);
    }

    //==============================================================================
    std::vector<DrawOperation> textOf (const varo::test::Painting& painting)
    {
        return painting.ofKind (DrawOperation::Kind::text);
    }

    TEST (SimpleLabel, PlaceholderColoursTakeTheLookAndFeelsAndKeepThem)
    {
        juce::LookAndFeel_V4 lookAndFeel;
        lookAndFeel.setColour (juce::Label::textColourId, juce::Colour (0xff5424a1));
        lookAndFeel.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffff7cbc));

        struct Case
        {
            juce::Colour given, painted;
        };

        // Magenta and yellow act as placeholders: painting swaps magenta for the look-and-feel's
        // label text colour and yellow for its "on" button text colour. A colour such as
        // 0xff123456 is painted as given.
        for (const auto& c : { Case { juce::Colours::magenta, juce::Colour (0xff5424a1) }, Case { juce::Colours::yellow, juce::Colour (0xffff7cbc) }, Case { juce::Colour (0xff123456), juce::Colour (0xff123456) } })
        {
            zeltra::SimpleLabel label ("SETTINGS");
            label.setLookAndFeel (&lookAndFeel);
            label.setSize (200, 28);
            label.colour = c.given;

            const auto glyphs = textOf (varo::test::paint (label));
            ASSERT_FALSE (glyphs.empty());
            EXPECT_EQ (glyphs.front().getColour(), c.painted);
            // The resolved colour is stored back in the label's field, so the placeholder is gone
            // after the first paint.
            EXPECT_EQ (label.colour, c.painted);

            // Kept after a change of theme.
            lookAndFeel.setColour (juce::Label::textColourId, juce::Colours::green);
            // Only the magenta case could turn green here, and it doesn't, because the field no
            // longer holds magenta.
            varo::test::paint (label);
            EXPECT_EQ (label.colour, c.painted);
            // The look-and-feel is shared by the three cases, so its colour is restored for the
            // next one.
            lookAndFeel.setColour (juce::Label::textColourId, juce::Colour (0xff5424a1));
            label.setLookAndFeel (nullptr);
        }
    }

    TEST (SimpleLabel, HasItsTextAsIDAndDrawsOnlyItsBackgroundWhenEmpty)
    {
        zeltra::SimpleLabel heading ("User Presets");
        // The space becomes an underscore in the ID, while the drawn text is a separate member.
        EXPECT_EQ (heading.getComponentID(), "User_Presets");
        EXPECT_EQ (heading.text.getJustification(), juce::Justification::centred);

        zeltra::SimpleLabel empty ("");
        empty.setSize (100, 30);
        empty.drawBackground = true;
        empty.backgroundInsetX = 10;
        empty.backgroundInsetY = 5;
        empty.backgroundColour = juce::Colours::darkgrey;

        const auto painting = varo::test::paint (empty);
        EXPECT_TRUE (textOf (painting).empty());
        // Insets of 10 and 5 in a 100 by 30 label leave a background from x 10 to 90 and y 5 to
        // 25. The point (50, 15) is inside it, (5, 15) is left of it and (50, 2) above it.
        EXPECT_EQ (painting.pixel (50, 15), juce::Colours::darkgrey);
        EXPECT_EQ (painting.pixel (5, 15).getAlpha(), 0);
        EXPECT_EQ (painting.pixel (50, 2).getAlpha(), 0);

        // Insets larger than the label leave no background and no failure.
        empty.backgroundInsetX = 80;
        // Two insets of 80 would take 160 from a width of 100, so even the centre pixel stays
        // transparent.
        EXPECT_EQ (varo::test::paint (empty).pixel (50, 15).getAlpha(), 0);
    }

    TEST (SimpleLabel, CentresItsTextInTheGivenFont)
    {
        zeltra::SimpleLabel label ("SETTINGS");
        label.setSize (300, 40);
        label.colour = juce::Colours::black;
        label.font = juce::FontOptions (zeltra::Fonts::OpenSansBold).withHeight (20.0f);

        const auto painting = varo::test::paint (label);
        const auto glyphs = textOf (painting);
        ASSERT_FALSE (glyphs.empty());

        // The inked pixels, wherever the glyph boxes say they are.
        juce::Rectangle<int> inked;
        // Grows one rectangle around the pixels with an alpha above 64, which leaves out the faint
        // edges of antialiasing.
        for (int y = 0; y < painting.image.getHeight(); ++y)
            for (int x = 0; x < painting.image.getWidth(); ++x)
                if (painting.pixel (x, y).getAlpha() > 64)
                    inked = inked.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : inked.getUnion ({ x, y, 1, 1 });

        EXPECT_NEAR (inked.toFloat().getCentreX(), 150.0f, 2.0f);
        // The vertical tolerance is wider because capitals have no descenders, so their ink need
        // not be centred on the line of text.
        EXPECT_NEAR (inked.toFloat().getCentreY(), 20.0f, 3.0f);
        EXPECT_FLOAT_EQ (glyphs.front().font.getHeight(), 20.0f);
    }

    //==============================================================================
    std::unique_ptr<zeltra::SliderIncDec> makePanelHeightStepper()
    {
        // The increment button comes first in the list and the decrement button second. The value
        // runs from 20 to 32 in steps of 1.
        auto stepper = std::make_unique<zeltra::SliderIncDec> ("PANEL_HEIGHT", 20.0, 32.0, 1.0, zeltra::Owner<juce::Button> { new zeltra::Buttons::Plus(), new zeltra::Buttons::Minus() }, juce::Slider::LinearHorizontal);
        stepper->setSize (100, 24);
        return stepper;
    }

    void pump()
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }

    TEST (SliderIncDec, LaysOutMinusSliderAndPlusAcrossItsWidth)
    {
        const auto stepper = makePanelHeightStepper();
        // Each button is a square as high as the stepper, here 24, and the slider gets the
        // remaining 100 - 2 * 24 = 52.
        EXPECT_EQ (stepper->getDecrementButton()->getBounds(), juce::Rectangle<int> (0, 0, 24, 24));
        EXPECT_EQ (stepper->slider->getBounds(), juce::Rectangle<int> (24, 0, 52, 24));
        EXPECT_EQ (stepper->getIncrementButton()->getBounds(), juce::Rectangle<int> (76, 0, 24, 24));
        EXPECT_NE (dynamic_cast<zeltra::Buttons::Plus*> (stepper->getIncrementButton()), nullptr);
        EXPECT_EQ (stepper->slider->getComponentID(), "value");
        EXPECT_EQ (stepper->slider->getTextBoxPosition(), juce::Slider::NoTextBox);

        // Narrower than two squares: the buttons share what there is and the slider gets nothing.
        stepper->setSize (30, 24);
        // The increment button takes its 24 from the right edge first, which leaves 6 of the 30
        // for the decrement button.
        EXPECT_EQ (stepper->getIncrementButton()->getBounds(), juce::Rectangle<int> (6, 0, 24, 24));
        EXPECT_EQ (stepper->getDecrementButton()->getBounds(), juce::Rectangle<int> (0, 0, 6, 24));
        EXPECT_EQ (stepper->slider->getWidth(), 0);
    }

    TEST (SliderIncDec, ButtonsStepByOneWithinTheRangeAndNotifyOnlyOnAChange)
    {
        struct Case
        {
            double start;
            bool increment;
            double expected;
            int notifications;
        };

        // The last two cases start at a limit: the value is held at 32 or 20, and since nothing
        // changed there is no notification.
        for (const auto& c : { Case { 24.0, true, 25.0, 1 }, Case { 24.0, false, 23.0, 1 }, Case { 32.0, true, 32.0, 0 }, Case { 20.0, false, 20.0, 0 } })
        {
            const auto stepper = makePanelHeightStepper();
            // Set silently and before the callback is assigned, so the starting value is not
            // counted as a change.
            stepper->slider->setValue (c.start, juce::dontSendNotification);
            int calls = 0;
            stepper->onValueChange = [&] { ++calls; };

            auto* button = c.increment ? stepper->getIncrementButton() : stepper->getDecrementButton();
            // Calls the handler the stepper installed on its button, without a mouse event; an
            // empty onClick would throw here.
            button->onClick();
            pump();

            EXPECT_EQ (stepper->slider->getValue(), c.expected) << c.start;
            EXPECT_EQ (calls, c.notifications) << c.start;
            EXPECT_EQ (stepper->getValueObject().getValue(), juce::var (c.expected));
        }
    }

    TEST (SliderIncDec, DraggingTheSliderNotifiesToo)
    {
        const auto stepper = makePanelHeightStepper();
        int calls = 0;
        stepper->onValueChange = [&] { ++calls; };
        stepper->slider->setValue (28.0, juce::sendNotificationSync);
        EXPECT_EQ (calls, 1);
        // Compares addresses: the stepper hands out the slider's own value object, so a listener
        // on either one follows both.
        EXPECT_EQ (&stepper->getValueObject(), &stepper->slider->getValueObject());
    }
} // namespace
