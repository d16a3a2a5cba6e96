// The view built from the layout drawing on a real processor, without the editor window: what is made,
// its order and stacking, the bypass greying, the layout in both orientations, and a host restore.
#include "ViewFixture.h"

using varo::test::ViewTest;

namespace
{
    // The place of a direct child in its parent's stacking order, or -1 if none has the id. JUCE
    // paints children from index 0 upwards, so a higher index lies further in front.
    int indexOf (const juce::Component& parent, const juce::String& id)
    {
        const auto& children = parent.getChildren();
        for (int i = 0; i < children.size(); ++i)
            if (children[i]->getComponentID() == id)
                return i;
        return -1;
    }

    // The ids in the order in which the view owns its components. This is apart from the stacking
    // order, which getChildren() gives and indexOf() reads.
    juce::StringArray ownedIDs (const zeltra::View::Builder& view)
    {
        juce::StringArray ids;
        for (const auto& component : view.components)
            ids.add (component->getComponentID());
        return ids;
    }

    // Counts the owned components that are a T or derive from it, so a ToggleShadow is counted
    // under DrawShadow as well.
    template <typename T>
    int countOwned (const zeltra::View::Builder& view)
    {
        return (int) std::count_if (view.components.begin(), view.components.end(), [] (const auto& c) {
            return dynamic_cast<T*> (c.get()) != nullptr;
        });
    }
} // namespace

TEST_F (ViewTest, MakesEveryControlItsOverlaysAndLookAndFeelsInDocumentOrder)
{
    build();
    const auto map = model().getViewManager().getComponentMap();
    // Six knobs, six text boxes and three toggles make the 15 entries, and the count of
    // look-and-feel instances below has to match them one for one.
    ASSERT_EQ (map.size(), 15u);

    using namespace zeltra::Overlay::Graphics;
    EXPECT_EQ (countOwned<zeltra::Slider> (view()), 6);
    EXPECT_EQ (countOwned<zeltra::FadingTextBox> (view()), 6);
    EXPECT_EQ (countOwned<zeltra::Button::Toggle> (view()), 3);
    EXPECT_EQ (countOwned<ToggleShadow> (view()), 1);
    // The one taken off is the toggle shadow, which passes for a DrawShadow: 7 - 1 leaves one for
    // each of the six knobs.
    EXPECT_EQ (countOwned<DrawShadow> (view()) - 1, 6);
    EXPECT_EQ (countOwned<RotaryMarker> (view()), 6);
    EXPECT_EQ (lookAndFeels.getFunctionMap().instances.size(), 15u);
    EXPECT_EQ (view().getComponentID(), "INTERFACE");

    // Controls in the drawing's order, then knob shadows, the toggle shadow and the markers.
    juce::StringArray expected = map.getKeys();
    // One pass per kind of overlay, each in the map's order. Only toggle1 is listed as a toggle
    // type, so the toggle2 controls get no shadow. The ids come to 15 + 6 + 1 + 6 = 28.
    for (const auto& [kind, type] : { std::pair { "knobShadow", "knob" }, { "toggleShadow", "toggle1" }, { "knobMarker", "knob" } })
        for (const auto& [id, controlType] : map)
            if (controlType == type)
                expected.add (EditorView::makeOverlayID (kind, id));
    EXPECT_EQ (ownedIDs (view()), expected);
    EXPECT_TRUE (expected.contains ("overlay_knobShadow_knob_OUTPUT"));
    EXPECT_TRUE (expected.contains ("overlay_toggleShadow_toggle1_BYPASS"));

    // One greying overlay, held apart from the owned components and a child of the view.
    ASSERT_NE (view().bypassedOverlay, nullptr);
    EXPECT_EQ (dynamic_cast<zeltra::View::Builder::Bypassed*> (view().bypassedOverlay.get())->alpha, 0.5f);
    // The 28 owned components and the greying overlay make 29 children.
    EXPECT_EQ (view().getChildren().size(), (int) view().components.size() + 1);

    // Each control drawn by its own look-and-feel instance.
    for (const auto& [id, type] : map)
        EXPECT_EQ (&editorView->findChild (id)->getLookAndFeel(), lookAndFeels.getInstance (id)) << id;
}

TEST_F (ViewTest, StacksTextBoxesOnTopAndTheGreyingUnderTheMasterBypass)
{
    build();
    const auto& children = view().getChildren();
    const auto count = children.size();

    // Six text boxes end on top.
    for (int i = count - 6; i < count; ++i)
        EXPECT_NE (dynamic_cast<zeltra::FadingTextBox*> (children[i]), nullptr) << i;

    const auto bypass = indexOf (view(), "toggle1_BYPASS");
    const auto bypassShadow = indexOf (view(), "overlay_toggleShadow_toggle1_BYPASS");
    const auto greying = children.indexOf (view().bypassedOverlay.get());
    // From back to front the order is greying, bypass shadow, bypass, with nothing in between. The
    // greying therefore covers the knobs and the toggle2 buttons but leaves the master bypass and
    // its shadow clear; the six text boxes also lie in front of it.
    EXPECT_EQ (bypassShadow, bypass - 1);
    EXPECT_EQ (greying, bypassShadow - 1);
    // JUCE keeps always-on-top children in front of the others, so bringing an ordinary control to
    // the front cannot put it over the master bypass.
    EXPECT_TRUE (children[bypass]->isAlwaysOnTop());

    // Every knob above its shadow and marker, all of them below the greying overlay.
    for (const auto& [id, type] : model().getViewManager().getComponentMap())
    {
        if (type == "knob")
        {
            const auto knob = indexOf (view(), id);
            EXPECT_GT (knob, indexOf (view(), EditorView::makeOverlayID ("knobShadow", id))) << id;
            EXPECT_GT (knob, indexOf (view(), EditorView::makeOverlayID ("knobMarker", id))) << id;
            EXPECT_LT (knob, greying) << id;
        }
        if (type == "toggle2")
        {
            EXPECT_FALSE (editorView->findChild (id)->isAlwaysOnTop()) << id;
            EXPECT_LT (indexOf (view(), id), greying) << id;
        }
    }
}

TEST_F (ViewTest, BypassDisablesAllButTheMasterBypassAndShowsTheGreying)
{
    build();
    auto* overlay = view().bypassedOverlay.get();
    EXPECT_FALSE (overlay->isVisible());

    // The second pass switches the same view back, so it also shows that nothing stays disabled
    // after a bypass.
    for (const auto bypassed : { true, false })
    {
        SCOPED_TRACE (bypassed ? "bypassed" : "live");
        setNode ("BYPASS", bypassed);
        pump();

        EXPECT_EQ (overlay->isVisible(), bypassed);
        EXPECT_EQ (overlay->getBounds(), view().getLocalBounds());
        for (auto* child : view().getChildren())
        {
            const auto id = child->getComponentID();
            // Overlays are left out because the rule below is about controls.
            if (id.startsWith ("overlay"))
                continue;
            const auto staysLive = id == "toggle1_BYPASS";
            EXPECT_EQ (child->isEnabled(), staysLive || ! bypassed) << id;
            // In JUCE a disabled component still catches the mouse, so whether it takes clicks is
            // a second condition, checked apart from isEnabled().
            bool clicks = false, childClicks = false;
            child->getInterceptsMouseClicks (clicks, childClicks);
            EXPECT_EQ (clicks, staysLive || ! bypassed) << id;
        }
        // This id ends in BYPASS too, but the exemption belongs to toggle1_BYPASS alone, so the
        // filter's own bypass is disabled with the rest.
        EXPECT_EQ (editorView->findChild ("toggle2_HIGH_PASS_BYPASS")->isEnabled(), ! bypassed);
    }
}

TEST_F (ViewTest, BypassParameterReachesTheViewThroughTheStateTree)
{
    build();
    // The value goes in at the parameter and not at the tree's node as with setNode, so the whole
    // way is covered: parameter, state tree, view.
    varo::test::setInUnits (*processor, "BYPASS", 1.0f);
    pump (700); // the parameter store flushes into its tree on a timer

    EXPECT_TRUE (view().bypassedOverlay->isVisible());
    EXPECT_FALSE (editorView->findChild ("knob_OUTPUT")->isEnabled());
}

TEST_F (ViewTest, HostRestoreRebindsTheBypassOnTheMessageThread)
{
    build();

    // A saved state with BYPASS on, restored while the view is open.
    juce::MemoryBlock saved;
    {
        // The state comes from a second processor that is gone before the restore, so the open
        // view cannot have seen BYPASS change in any way but through setStateInformation.
        VaroAudioProcessor other;
        varo::test::setInUnits (other, "BYPASS", 1.0f);
        pump (700);
        other.getStateInformation (saved);
    }
    processor->setStateInformation (saved.getData(), (int) saved.getSize());
    // The view takes up the restored tree while the message loop runs, so nothing can be checked
    // before this pump.
    pump (700);

    EXPECT_TRUE (view().bypassedOverlay->isVisible());
    EXPECT_FALSE (editorView->findChild ("knob_OUTPUT")->isEnabled());

    // Later changes follow the new tree, not the old one.
    varo::test::setInUnits (*processor, "BYPASS", 0.0f);
    // A view still listening to the replaced tree would miss this change and stay greyed.
    pump (700);
    EXPECT_FALSE (view().bypassedOverlay->isVisible());
    EXPECT_TRUE (editorView->findChild ("knob_OUTPUT")->isEnabled());
}

TEST_F (ViewTest, LaysControlsOutFromTheBoundsOfEitherOrientation)
{
    build();
    auto& viewManager = model().getViewManager();

    for (const auto* orientation : { "LANDSCAPE", "PORTRAIT" })
    {
        SCOPED_TRACE (orientation);
        setNode ("ORIENTATION", orientation);
        editorView->placeView();

        // The size is asked for at scale 1 because the view keeps its bounds unscaled in both
        // orientations; the scale is applied by its transform, as the MEDIUM check below shows.
        const auto [width, height] = viewManager.getUIsize (orientation, 1.0f);
        EXPECT_EQ (view().getWidth(), width);
        EXPECT_EQ (view().getHeight(), height);

        const auto bounds = viewManager.getBoundsMap (orientation);
        for (const auto& [id, rectangle] : bounds)
        {
            // The bounds map may name an id for which no component exists; such an entry is passed
            // over.
            if (auto* child = editorView->findChild (id))
            {
                EXPECT_EQ (child->getBounds(), rectangle) << id;
            }
        }

        // The overlays followed their controls.
        auto* knob = editorView->findChild ("knob_OUTPUT");
        auto* marker = editorView->findChild ("overlay_knobMarker_knob_OUTPUT");
        // The marker reaches 20 beyond the knob on the left and at the top, and sits 12 lower
        // because of the knob's look-and-feel. With a knob at (69, 205) that gives (49, 197).
        EXPECT_EQ (marker->getX(), knob->getX() - 20);
        EXPECT_EQ (marker->getY(), knob->getY() + 12 - 20);
    }

    // Headless MEDIUM: scaled by 0.64 below a 24-unit bar.
    setNode ("ORIENTATION", "LANDSCAPE");
    editorView->placeView();
    EXPECT_EQ (editor->getWidth(), 998);
    EXPECT_EQ (editor->getHeight(), 336);
    EXPECT_NEAR (view().getTransform().mat00, 0.64f, 1.0e-4f);
    // The transform scales the position along with the size, so the bar's height has to be divided
    // by the scale first: 24 / 0.64 = 37.5, rounded to 38, which comes out at about 24.3 in the
    // editor.
    EXPECT_EQ (view().getY(), juce::roundToInt (24.0f / model().getUIscaleFactor()));
}

TEST_F (ViewTest, ControlMissingFromTheOrientationKeepsItsBounds)
{
    build();
    auto* knob = editorView->findChild ("knob_OUTPUT");
    // The new id is in neither orientation's bounds map, which makes this control a missing one
    // without changing the drawing. The pointer has to be fetched first, under the old id.
    knob->setComponentID ("knob_ELSEWHERE");
    const auto before = knob->getBounds();

    setNode ("ORIENTATION", "PORTRAIT");
    // The layout is run directly, without placeView(). For an unknown id it must leave the control
    // alone and not give it empty bounds.
    view().resized();
    EXPECT_EQ (knob->getBounds(), before);
}

TEST_F (ViewTest, AttachEntryMissingStopsTheBuildWithItsText)
{
    // The entry has to be gone before setupView() runs, since that is where it is looked up.
    processor->getViewManager().getFunctionMap().attach.erase ("knob");
    // Made by hand and not with build(), so that setupView() can be called inside the try block
    // and its exception examined.
    editorView = std::make_unique<EditorView> (*editor, model(), lookAndFeels, *omni);

    try
    {
        editorView->setupView();
        FAIL() << "no exception";
    }
    catch (const std::invalid_argument& error)
    {
        // The text names the control's type, not the id of the knob at which the build stopped.
        EXPECT_STREQ (error.what(), "Component: knob has no attachTo function");
    }
}

TEST_F (ViewTest, DeletingTheViewRemovesOverlaysBeforeTheirControls)
{
    // Stands in for an overlay that needs its control until the end. The SafePointer turns null
    // when the control is deleted, so the destructor can tell which of the two went first; it
    // reports through a reference because the watcher itself is gone by the time of the check.
    struct Watcher : juce::Component
    {
        explicit Watcher (juce::Component& c, bool& ok) : control (&c), stillThere (ok) {}
        ~Watcher() override { stillThere = control != nullptr; }
        SafePointer<juce::Component> control;
        bool& stillThere;
    };

    // Starts false, so the test also fails if the watcher is not destroyed with the view.
    bool controlAlive = false;
    {
        zeltra::View::Builder view (model(), lookAndFeels);
        view.components.push_back (std::make_unique<juce::Component>());
        // The watcher is pushed after its control, as overlays are in the built view. std::vector
        // does not promise the order in which it destroys its elements, so the builder has to
        // remove them from the back itself.
        view.components.push_back (std::make_unique<Watcher> (*view.components.front(), controlAlive));
    }
    EXPECT_TRUE (controlAlive);
}

TEST_F (ViewTest, WithoutABypassNodeEverythingStaysEnabled)
{
    zeltra::View::Builder view (model(), lookAndFeels);
    juce::Component control;
    control.setComponentID ("knob_OUTPUT");
    view.addAndMakeVisible (control);
    // The overlay is supplied here because a bare builder is used, without an EditorView to make
    // one; the last check needs it.
    view.bypassedOverlay = std::make_unique<zeltra::View::Builder::Bypassed>();
    view.addChildComponent (*view.bypassedOverlay);

    // This tree has no BYPASS child. Binding to it must succeed, and the absent value must count
    // as not bypassed.
    view.bindBypass (juce::ValueTree ("EMPTY"));
    view.updateEnablement();

    EXPECT_TRUE (control.isEnabled());
    EXPECT_FALSE (view.bypassedOverlay->isVisible());
}

TEST_F (ViewTest, WithoutTheMasterBypassTypeThereIsNoGreyingAndBypassOnlyDisables)
{
    // A type without a create entry is left out together with its look-and-feel and its overlays,
    // and the build goes on. A missing attach entry, in contrast, stops the build with an
    // exception.
    processor->getViewManager().getFunctionMap().create.erase ("toggle1");
    build();

    EXPECT_EQ (editorView->findChild ("toggle1_BYPASS"), nullptr);
    EXPECT_EQ (lookAndFeels.getFunctionMap().instances.count ("toggle1_BYPASS"), 0u);
    EXPECT_EQ (view().bypassedOverlay, nullptr);
    EXPECT_EQ (editorView->findChild ("overlay_toggleShadow_toggle1_BYPASS"), nullptr);

    setNode ("BYPASS", true);
    pump();
    // Disabling the controls does not depend on the greying overlay: with bypassedOverlay null the
    // knob must still follow the node.
    EXPECT_FALSE (editorView->findChild ("knob_OUTPUT")->isEnabled());
}
