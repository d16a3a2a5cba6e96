// Light and dark appearance of the built view: Omni's scheme, each control's colours, the value boxes'
// decimals and the shadows' strength; and how stored appearances other than LIGHT and DARK resolve.
#include "ViewFixture.h"

using varo::test::ViewTest;

namespace
{
    using C = CustomStyleSheet;

    // What one appearance has to give. The appearance string is both the value stored in the
    // APPEARANCE node and the key into getColourSchemes(), so it must match the scheme's name.
    struct Expected
    {
        const char* appearance;
        juce::Colour window, otherKnob, toggleOff, boxBackground, boxText, knobLabel;
        float knobShadow, toggleShadow;
    };

    const Expected light { "LIGHT", C::placebo, C::placebo, C::placebo, C::ironFist, C::nero, C::ruthlessEmpress, 0.25f, 0.15f };
    const Expected dark { "DARK", C::pianoBlack, C::pianoBlack, C::pianoBlack, C::lead, C::walrus, C::dreamSetting, 0.4f, 0.3f };
} // namespace

// Controls are found through the component map and judged by their type, so a knob, toggle or text
// box added to the view is checked without a change here; other types are passed over.
TEST_F (ViewTest, AppearanceColoursOmniAndEveryControlAndSwitchesBackExactly)
{
    build();

    // Light comes round again after dark, so a colour or strength that dark leaves behind fails
    // the third pass.
    for (const auto& expected : { light, dark, light })
    {
        SCOPED_TRACE (expected.appearance);
        setNode ("APPEARANCE", expected.appearance);
        editorView->setAppearance();
        editorView->updateAppearance();

        for (const auto& [id, colour] : C::getColourSchemes().at (expected.appearance))
            EXPECT_EQ (omni->findColour (id), colour) << std::hex << id;

        for (const auto& [id, type] : model().getViewManager().getComponentMap())
        {
            auto* child = editorView->findChild (id);
            if (type == "knob")
            {
                // Knobs whose id starts with knob_EQUALISER keep dreamSetting in both appearances;
                // the others change from placebo to pianoBlack.
                const auto equaliser = id.startsWith ("knob_EQUALISER");
                EXPECT_EQ (child->findColour (juce::Slider::backgroundColourId), equaliser ? C::dreamSetting : expected.otherKnob) << id;
                EXPECT_EQ (child->findColour (juce::Label::textColourId), expected.knobLabel) << id;
                EXPECT_EQ (child->findColour (juce::Slider::thumbColourId), juce::Colours::white) << id;
            }
            else if (type.startsWith ("toggle"))
            {
                EXPECT_EQ (child->findColour (juce::TextButton::buttonColourId), expected.toggleOff) << id;
                EXPECT_EQ (child->findColour (juce::TextButton::buttonOnColourId), C::dreamSetting) << id;
            }
            else if (type == "textBox")
            {
                EXPECT_EQ (child->findColour (juce::Label::backgroundColourId), expected.boxBackground) << id;
                EXPECT_EQ (child->findColour (juce::Label::textColourId), expected.boxText) << id;
                // A box with another look and feel gives null here, and the ASSERT then ends the
                // whole test before decimalPlaces is read.
                auto* twoTone = dynamic_cast<zeltra::LookAndFeel::TwoTone*> (&child->getLookAndFeel());
                ASSERT_NE (twoTone, nullptr) << id;
                EXPECT_EQ (twoTone->decimalPlaces, id == "textBox_EQUALISER_Q" ? 3 : 2) << id;
            }
        }

        for (const auto& component : view().components)
        {
            using namespace zeltra::Overlay::Graphics;
            // The toggle cast is tried first, so a toggle's shadow is held to 0.15 or 0.3 and
            // cannot fall into the knob branch, even if it is a DrawShadow as well.
            if (auto* toggleShadow = dynamic_cast<ToggleShadow*> (component.get()))
                EXPECT_FLOAT_EQ (toggleShadow->getOpacity(), expected.toggleShadow);
            else if (auto* shadow = dynamic_cast<DrawShadow*> (component.get()))
            {
                EXPECT_FLOAT_EQ (shadow->getOpacity(), expected.knobShadow);
                EXPECT_TRUE (shadow->labelBacking);
            }
        }
    }
}

TEST_F (ViewTest, ShadowsBlurOnceUntilTheAppearanceChangesTheirStrength)
{
    // The store is shared across the process, so it is emptied before the view is built; otherwise
    // masks left by earlier tests could be reused and not counted.
    juce::SharedResourcePointer<zeltra::Graphics::SharedStore> store;
    store->clear();
    const auto masksMade = [&store] { return store->getMadeCount<zeltra::Graphics::GradientShadowMaskKey>(); };
    build();

    paintView();
    const auto blurs = masksMade();
    // Without this lower bound a view that blurs nothing would pass, since 0 equals both blurs and
    // 2 * blurs below.
    EXPECT_GE (blurs, 3);

    editorView->updateAppearance(); // same appearance: nothing rebuilt
    paintView();
    paintView();
    EXPECT_EQ (masksMade(), blurs);

    // Every shadow's strength changes, and each is blurred once more.
    setNode ("APPEARANCE", "DARK");
    editorView->updateAppearance();
    paintView();
    // The count is cumulative: if the first paint made 12 masks, the new strengths (0.25 to 0.4,
    // 0.15 to 0.3) bring it to 24.
    EXPECT_EQ (masksMade(), 2 * blurs);
}

// Only DESKTOP, in either case, follows the desktop. "dark" gives DARK on a light desktop, and an
// unknown name such as "SEPIA" gives LIGHT even on a dark one.
TEST_F (ViewTest, ForeignAppearanceNeverThrowsAndResolvesToLightOrDark)
{
    build();
    struct Case
    {
        const char* stored;
        bool desktopDark;
        const char* resolved;
    };
    for (const auto& c : { Case { "DESKTOP", true, "DARK" },
                           Case { "desktop", false, "LIGHT" },
                           Case { "dark", false, "DARK" },
                           Case { "", true, "LIGHT" },
                           Case { "SEPIA", true, "LIGHT" } })
    {
        SCOPED_TRACE (c.stored);
        services.darkMode = c.desktopDark;
        EXPECT_EQ (EditorView::resolveAppearance (c.stored), c.resolved);

        setNode ("APPEARANCE", c.stored);
        EXPECT_NO_THROW (editorView->setAppearance());
        EXPECT_NO_THROW (editorView->updateAppearance());
        // The expected colour is looked up under the resolved name, so "SEPIA" must leave Omni
        // with LIGHT's window background.
        EXPECT_EQ (omni->findColour (juce::ResizableWindow::backgroundColourId),
                   C::getColourSchemes().at (c.resolved).at (juce::ResizableWindow::backgroundColourId));
    }
}
