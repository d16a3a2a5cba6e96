/*
 * Checks the scale factor and window size that the model derives from size step, orientation,
 * desktop scale, display and panel height. The factor is the fit to the display times the step,
 * divided by the desktop scale. The layout is multiplied by it and rounded, and two panels are
 * then added to the height unscaled. Tests put these inputs into the state, the services or the
 * settings file and read the results from the model; others ask the view manager directly for the
 * layout's bounds.
 */
#include "ModelFixture.h"

namespace varo::test
{
    struct SizeCase
    {
        const char* uiScale;
        const char* orientation;
        float desktopScale;
        float factor;
        int width, height;
    };

    class UISizeTest : public ModelTest,
                       public ::testing::WithParamInterface<SizeCase>
    {
    };

    // No display: the layout fits 0.8 of itself; PANEL_HEIGHT unset adds 2 × 24.
    TEST_P (UISizeTest, FactorAndSizeWithoutADisplay)
    {
        const auto& c = GetParam();
        addPanel();
        node ("UI_SCALE").setProperty ("value", c.uiScale, nullptr);
        node ("ORIENTATION").setProperty ("value", c.orientation, nullptr);
        model().setDesktopScale (c.desktopScale);

        EXPECT_NEAR (model().getUIscaleFactor(), c.factor, 1.0e-6f);
        const auto [width, height] = model().getUISize();
        EXPECT_EQ (width, c.width);
        EXPECT_EQ (height, c.height);
    }

    // The steps are 0.6, 0.7, 0.8, 0.9 and 1, so MEDIUM gives 0.8 × 0.8 = 0.64. From a layout of
    // 1560 × 450 that makes 998.4, rounded to 998, and 288 + 48 = 336. MINI shows rounding to the
    // nearest: 1560 × 0.48 = 748.8 gives 749. A desktop scale of 2 halves the layout but not the
    // 48.
    INSTANTIATE_TEST_SUITE_P (Steps, UISizeTest, ::testing::Values (SizeCase { "MINI", "LANDSCAPE", 1.0f, 0.48f, 749, 264 }, SizeCase { "SMALL", "LANDSCAPE", 1.0f, 0.56f, 874, 300 }, SizeCase { "MEDIUM", "LANDSCAPE", 1.0f, 0.64f, 998, 336 }, SizeCase { "LARGE", "LANDSCAPE", 1.0f, 0.72f, 1123, 372 }, SizeCase { "HUGE", "LANDSCAPE", 1.0f, 0.8f, 1248, 408 }, SizeCase { "MEDIUM", "PORTRAIT", 1.0f, 0.64f, 288, 1046 }, SizeCase { "MEDIUM", "LANDSCAPE", 2.0f, 0.32f, 499, 192 },
                                                                    // Texts a restored state may hold: the default step, never a throw.
                                                                    SizeCase { "medium", "LANDSCAPE", 1.0f, 0.64f, 998, 336 },
                                                                    SizeCase { "GIANT", "LANDSCAPE", 1.0f, 0.64f, 998, 336 },
                                                                    // Desktop scales that cannot divide count as 1.
                                                                    SizeCase { "MEDIUM", "LANDSCAPE", 0.0f, 0.64f, 998, 336 },
                                                                    SizeCase { "MEDIUM", "LANDSCAPE", -1.0f, 0.64f, 998, 336 },
                                                                    SizeCase { "MEDIUM", "LANDSCAPE", std::numeric_limits<float>::quiet_NaN(), 0.64f, 998, 336 }));

    TEST_F (ModelTest, FactorFitsThePrimaryDisplay)
    {
        addPanel();
        services.displayUserArea = juce::Rectangle<int> (0, 0, 1920, 1080);
        // The layout's long side is fitted to the display's height: 1080 / 1560 × 0.8 = 0.5538,
        // times 0.8 for the medium step.
        EXPECT_NEAR (model().getUIscaleFactor(), 0.4430769f, 1.0e-6f);
        const auto [width, height] = model().getUISize();
        EXPECT_EQ (width, 691);
        // 450 × 0.4431 is 199.4, rounded to 199 before the panels are added.
        EXPECT_EQ (height, 199 + 48);

        model().setDesktopScale (2.0f);
        EXPECT_NEAR (model().getUIscaleFactor(), 0.4430769f / 2.0f, 1.0e-6f);
    }

    // A drawing without a size must not divide the display by zero.
    TEST_F (ModelTest, ALayoutWithoutASizeFitsNoDisplayAndGivesTheDefaultFactor)
    {
        services.displayUserArea = juce::Rectangle<int> (0, 0, 1920, 1080);

        for (const auto* drawing : { R"(<svg width="0px" height="0px" version="1.1"/>)", "" })
        {
            SCOPED_TRACE (drawing);
            // This replaces the fixture's processor, so the panel has to be added again
            // afterwards. The empty text parses to null, which means no drawing at all.
            processor = std::make_unique<ModelProcessor> (parseParameterDescription(), juce::parseXML (juce::String (drawing)));
            addPanel();

            EXPECT_FLOAT_EQ (model().getUIscaleFactor(), 0.64f);
            EXPECT_EQ (model().getUISize(), std::make_pair (0, 48));
        }
    }

    TEST_F (ModelTest, PanelHeightSettingIsAddedTwice)
    {
        addPanel();
        juce::XmlElement settings ("VARO");
        settings.setAttribute ("version", "1.0.0");
        settings.createNewChildElement ("SETTINGS")->createNewChildElement ("PANEL_HEIGHT")->setAttribute ("value", "30");
        // Written after the processor was built, so the height must be read when the size is asked
        // for.
        ASSERT_TRUE (settings.writeTo (processor->parameterManager.getUserSettings()));

        // 450 × 0.64 = 288, plus 2 × 30.
        EXPECT_EQ (model().getUISize().second, 288 + 60);
    }

    TEST_F (ModelTest, LayoutSizeOfTheOrientationsBounds)
    {
        const auto& view = processor->viewManager;
        EXPECT_EQ (view.getUIsize ("LANDSCAPE", 1.0f), std::make_pair (1560, 450));
        EXPECT_EQ (view.getUIsize ("PORTRAIT", 1.0f), std::make_pair (450, 1560));
        EXPECT_EQ (view.getUIsize ("landscape", 0.5f), std::make_pair (780, 225));
        // An unknown orientation is no error: it gives 2240 × 1720, larger than the bounds of
        // either known one.
        EXPECT_EQ (view.getUIsize ("SIDEWAYS", 1.0f), std::make_pair (2240, 1720));
        EXPECT_EQ (view.getUIsize ("", 1.0f), std::make_pair (2240, 1720));

        zeltra::View::Manager withoutDrawing (nullptr, nullptr);
        EXPECT_EQ (withoutDrawing.getUIsize ("LANDSCAPE", 1.0f), std::make_pair (0, 0));
    }
} // namespace varo::test

namespace varo::test
{
    TEST (EmbeddedLayout, BoundsOfBothOrientations)
    {
        auto drawing = parseEmbedded ("InterfaceLayout.svg");
        // Stops here because a manager without a drawing reports sizes of 0, which would hide that
        // the resource failed to load.
        ASSERT_NE (drawing, nullptr);
        const zeltra::View::Manager view (nullptr, drawing.get());
        EXPECT_EQ (view.getUIsize ("LANDSCAPE", 1.0f), std::make_pair (1560, 450));
        EXPECT_EQ (view.getUIsize ("PORTRAIT", 1.0f), std::make_pair (450, 1560));
        EXPECT_EQ (view.getUIsize ("NONE", 1.0f), std::make_pair (2240, 1720));
    }
} // namespace varo::test
