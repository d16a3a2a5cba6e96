/*
 * Fits the plug-in's layout to the real primary display and checks the scale and pixel size that
 * come out. SetUp switches the services over to that display and keeps its user area; each test
 * then adds a panel and reads the result from the model.
 */
#include "../zeltra_data_structures/ModelFixture.h"

namespace varo::test
{
    /** The model asking the system for its primary display, as the editor's sizing does; scripts/test
        runs these under a virtual 1920 x 1080 display. */
    class ModelOnADisplay : public ModelTest
    {
    protected:
        void SetUp() override
        {
            ModelTest::SetUp();
            services.usesRealDisplay = true;
            display = services.getPrimaryDisplayUserArea();
            // A skip in SetUp keeps the test body from running, so the bodies may dereference the
            // display unchecked.
            if (! display.has_value())
                GTEST_SKIP() << "no display";
        }

        std::optional<juce::Rectangle<int>> display;
    };

    TEST_F (ModelOnADisplay, FitsTheLayoutToThePrimaryDisplay)
    {
        // The expected numbers hold for this area alone, so another display stops the test here.
        ASSERT_EQ (*display, juce::Rectangle<int> (0, 0, 1920, 1080)) << "the virtual display of scripts/test";
        addPanel();

        EXPECT_NEAR (model().getUIscaleFactor(), 0.4430769f, 1.0e-6f);
        EXPECT_EQ (model().getUISize(), std::make_pair (691, 247));
    }

    TEST_F (ModelOnADisplay, ALayoutWithoutASizeGivesTheDefaultFit)
    {
        processor = std::make_unique<ModelProcessor> (parseParameterDescription(), juce::parseXML (R"(<svg width="0px" height="0px"/>)"));
        addPanel();

        EXPECT_FLOAT_EQ (model().getUIscaleFactor(), 0.64f);
        EXPECT_EQ (model().getUISize(), std::make_pair (0, 48));
    }
} // namespace varo::test
