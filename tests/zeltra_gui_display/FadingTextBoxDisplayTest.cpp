// The value boxes' fades go through proxy images only for boxes that are really on screen.
#include "../zeltra_data_structures/ModelFixture.h"

#include <zeltra_gui/zeltra_gui.h>

namespace
{
    // Two knobs side by side, each with a value box below it. A knob and its box share the end of
    // their component IDs, as in knob_OUTPUT and textBox_OUTPUT.
    class FadingTextBoxOnScreen : public varo::test::ModelTest
    {
    protected:
        void SetUp() override
        {
            ModelTest::SetUp();
            window.setSize (400, 260);
            window.addToDesktop (0);
            window.setVisible (true);

            for (const auto& [id, x] : { std::pair { juce::String ("EQUALISER_TILT"), 0 }, std::pair { juce::String ("OUTPUT"), 200 } })
            {
                knobs.push_back (std::make_unique<zeltra::Slider>());
                knobs.back()->setComponentID ("knob_" + id);
                knobs.back()->setBounds (x, 0, 124, 174);
                window.addAndMakeVisible (*knobs.back());

                boxes.push_back (std::make_unique<zeltra::FadingTextBox>());
                boxes.back()->setComponentID ("textBox_" + id);
                boxes.back()->setBounds (x, 180, 124, 28);
                window.addAndMakeVisible (*boxes.back());
            }

            // Attaching waits for a second loop, so that both knobs and both boxes are already in
            // the window when the first box is attached.
            for (auto& box : boxes)
                box->attachTo (model());

            pump (100);
        }

        void TearDown() override
        {
            // The desktop's animator is shared by the whole process, so fades still running are
            // stopped before their boxes are deleted. False leaves the components as they are
            // instead of jumping to the end state.
            juce::Desktop::getInstance().getAnimator().cancelAllAnimations (false);
            boxes.clear();
            knobs.clear();
            window.removeFromDesktop();
            ModelTest::TearDown();
        }

        static void pump (int milliseconds)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
        }

        juce::Component window;
        std::vector<std::unique_ptr<zeltra::Slider>> knobs;
        std::vector<std::unique_ptr<zeltra::FadingTextBox>> boxes;
    };

    TEST_F (FadingTextBoxOnScreen, HoveringAnotherKnobFadesTheFirstBoxOutAndKeepsTheNewOne)
    {
        knobs[0]->onMouseEnter();
        pump (300);
        ASSERT_TRUE (boxes[0]->isShowing());
        EXPECT_FLOAT_EQ (boxes[0]->getAlpha(), 1.0f);

        // No pump separates the exit from the enter, as when the mouse crosses straight over, so
        // one box fades out while the other comes in.
        knobs[0]->onMouseExit();
        knobs[1]->onMouseEnter();
        pump (500);

        EXPECT_FALSE (boxes[0]->isVisible());
        EXPECT_TRUE (boxes[1]->isShowing());
        EXPECT_FLOAT_EQ (boxes[1]->getAlpha(), 1.0f);
    }

    TEST_F (FadingTextBoxOnScreen, GreyingTheViewFadesTheShowingBoxOut)
    {
        knobs[1]->onMouseEnter();
        pump (300);
        ASSERT_TRUE (boxes[1]->isShowing());

        // Disabling the parent also disables its children. No mouse exit is sent, so the greying
        // alone has to make the box go.
        window.setEnabled (false);
        pump (500);
        EXPECT_FALSE (boxes[1]->isVisible());
        EXPECT_FALSE (boxes[0]->isVisible());
    }
} // namespace
