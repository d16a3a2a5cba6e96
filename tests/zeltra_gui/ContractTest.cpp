// What the editor takes from the model, the processor and the look-and-feels, pinned where the editor
// relies on it: if one of these changes, the editor's controls would bind or draw wrongly without failing.
#include <CustomStyleSheet.h>
#include <PanelPlaceholders.h>
#include <PluginProcessor.h>
#include <ProcessorInTemporaryHome.h>

namespace
{
    // A bare component is enough to register a type when a test looks at IDs and types alone.
    struct Placeholder : juce::Component
    {
    };

    using EditorContract = varo::test::ProcessorInTemporaryHome;
} // namespace

TEST_F (EditorContract, ProcessorHandsOutItsLayoutReaderWithEmptyRegistriesAndItsModel)
{
    auto& view = processor->getViewManager();
    // Compares addresses: the view must refer to the processor's own layouts, not to equal copies.
    EXPECT_EQ (view.getInterfaceLayout(), &processor->getInterfaceLayout());
    EXPECT_EQ (view.getParameterLayout(), &processor->getParameterLayout());
    EXPECT_TRUE (processor->getInterfaceLayout().hasTagName ("svg"));
    // A new processor has nothing registered in these three maps, so whoever needs component types
    // has to add them.
    EXPECT_TRUE (view.getFunctionMap().create.empty());
    EXPECT_TRUE (view.getFunctionMap().attach.empty());
    EXPECT_TRUE (view.getFunctionMap().setImage.empty());

    auto& model = processor->getModel();
    EXPECT_EQ (&model.getViewManager(), &view);
    EXPECT_EQ (&model.getParameterManager(), &processor->getParameterManager());
    EXPECT_TRUE (model.state.hasType ("VARO"));
    EXPECT_FALSE (model.state.getChildWithName ("PARAMETER").isValid()); // the panels add it
    EXPECT_TRUE (processor->hasEditor());
}

// Checks the pairing in both directions: each control must name an existing parameter of the right
// class, and each parameter must be named by some control.
TEST_F (EditorContract, EveryControlOfTheLayoutNamesAHostParameterOfTheKindItsWidgetBinds)
{
    auto& view = processor->getViewManager();
    for (const auto* type : { "knob", "textBox", "toggle1", "toggle2" })
        view.registerComponent<Placeholder> (type);

    auto& model = processor->getModel();
    // A set, because two controls may share a parameter, as a knob and a text box could, and it
    // should then count once.
    std::set<juce::String> bound;
    for (const auto& [id, type] : view.getComponentMap())
    {
        const auto parameterID = zeltra::View::ComponentID::getParameterID (id);
        auto* parameter = model.getParameter (parameterID);
        ASSERT_NE (parameter, nullptr) << id;
        // The prefix covers "toggle1" and "toggle2", which need a bool parameter; the remaining
        // types need a float one.
        if (type.startsWith ("toggle"))
            EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (parameter), nullptr) << id;
        else
            EXPECT_NE (dynamic_cast<juce::AudioParameterFloat*> (parameter), nullptr) << id;
        bound.insert (parameterID);
    }

    // Every host parameter has a control, and every one is of a kind the widgets know.
    const auto& parameters = processor->getParameters();
    // Equal sizes alone do not prove a match, so the loop below also looks up each parameter's ID
    // in the set.
    EXPECT_EQ (bound.size(), (std::size_t) parameters.size());
    for (auto* parameter : parameters)
    {
        // The cast is needed to reach getParameterID, which the plain parameter base class does
        // not offer.
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        ASSERT_NE (ranged, nullptr);
        EXPECT_TRUE (bound.count (ranged->getParameterID()) == 1) << ranged->getParameterID();
        EXPECT_TRUE (dynamic_cast<juce::AudioParameterBool*> (parameter) != nullptr
                     || dynamic_cast<juce::AudioParameterFloat*> (parameter) != nullptr);
    }
}

// Addresses are compared because a binding made to a copy of the value would miss later writes to
// the control.
TEST_F (EditorContract, AControlsValueIsTheOneItHandsOut)
{
    varo::test::PlaceholderControl control ("APPEARANCE", "LIGHT");
    EXPECT_EQ (&zeltra::Value::getFrom (&control), &control.getValueObject());
    EXPECT_TRUE (zeltra::Value::isNonVoid (&control));

    varo::test::PlaceholderControl empty ("SETTINGS", juce::var());
    EXPECT_FALSE (zeltra::Value::isNonVoid (&empty));

    // For a JUCE button, which has no value object of the zeltra kind, the toggle state takes that
    // role.
    juce::ToggleButton toggle;
    EXPECT_EQ (&zeltra::Value::getFrom (&toggle), &toggle.getToggleStateValue());
}

TEST_F (EditorContract, EditorSizeAddsBothBarsOfTheOnePanelHeightReader)
{
    auto rows = varo::test::makePlaceholderRows();
    // Has to be built before getUISize is called, since the size depends on nodes that its
    // constructor adds.
    zeltra::Panel panel (rows, processor->getModel()); // makes the ORIENTATION and UI_SCALE nodes

    // No display here: MEDIUM scales the 1560 x 450 landscape bounds by 0.64.
    EXPECT_EQ (processor->getParameterManager().getPanelHeight(), 24);
    // 1560 x 0.64 = 998.4, cut to 998, and 450 x 0.64 = 288. The two bars of 24 add 48 to the
    // height alone, giving 336.
    EXPECT_EQ (processor->getModel().getUISize(), std::make_pair (998, 288 + 2 * 24));
}

// Reads freshly built objects with no setter called, so a changed default fails here instead of
// showing up as shifted drawing.
TEST (LookAndFeelContract, MembersTheEditorReadsAndSetsStartAtTheirDefaults)
{
    zeltra::LookAndFeel::Graphics::Knob_V1 knob;
    EXPECT_EQ (knob.getLabelHeight(), 28);
    EXPECT_EQ (knob.getLabelPosition(), 1);
    EXPECT_TRUE (knob.isLabelShown());
    EXPECT_FLOAT_EQ (knob.getMinExtrusionDepth(), 20.0f);

    zeltra::LookAndFeel::Graphics::Toggle::Push push;
    EXPECT_TRUE (push.inverted);
    EXPECT_FLOAT_EQ (push.getExtrusionDepth(), 10.0f);
    EXPECT_FLOAT_EQ (push.getCapInset(), 2.0f);

    zeltra::LookAndFeel::Graphics::Toggle::Slide slide;
    EXPECT_TRUE (slide.inverted);

    zeltra::LookAndFeel::TwoTone twoTone (zeltra::Fonts::OpenSansBold);
    EXPECT_EQ (twoTone.decimalPlaces, 2);
}

TEST (LookAndFeelContract, KnobPutsItsValueBoxAtTheBottomAtMost28High)
{
    zeltra::LookAndFeel::Graphics::Knob_V1 knob;
    juce::Slider slider (juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxBelow);
    slider.setLookAndFeel (&knob);
    // With height 174 the box starts at 174 - 28 = 146. A slider only 20 high has less than 28 to
    // give, so the box fills it from the top.
    for (const auto& [size, box] : { std::pair { juce::Point<int> (124, 174), juce::Rectangle<int> (0, 146, 124, 28) },
                                     std::pair { juce::Point<int> (100, 20), juce::Rectangle<int> (0, 0, 100, 20) } })
    {
        slider.setSize (size.x, size.y);
        EXPECT_EQ (knob.getSliderLayout (slider).textBoxBounds, box) << size.toString();
    }
    // Releases the knob before both go out of scope, as JUCE expects no component to be using a
    // look-and-feel that is destroyed.
    slider.setLookAndFeel (nullptr);
}

TEST (LookAndFeelContract, StyleSheetFontsServeOmniAndUnknownNamesRaiseFontNotFound)
{
    // Declared before omni, which is given a pointer to it, and so destroyed after it.
    zeltra::Font::Manager fonts;
    for (const auto& [name, typeface] : CustomStyleSheet::getFonts())
        fonts.add (name, typeface);
    for (const auto* name : { "OpenSans-Regular", "OpenSans-Medium", "OpenSans-Semibold", "OpenSans-Bold", "title" })
        EXPECT_NO_THROW (fonts.get (name)) << name;
    // Names are case-sensitive: this differs from "OpenSans-Bold" in its capitals alone, and the
    // lookup throws instead of falling back to another font.
    EXPECT_THROW (fonts.get ("opensans-bold"), std::runtime_error);

    zeltra::LookAndFeel::Omni omni ("OpenSans-Semibold", &fonts);
    EXPECT_FLOAT_EQ (omni.getCommonFont().getHeight(), 15.0f);
}
