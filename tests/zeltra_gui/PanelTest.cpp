/*
 * Checks how a panel spreads two rows of controls over a top and a bottom bar and ties their
 * values to the processor's state. Construction parents the controls, finds or creates a place in
 * the state for those with an ID and a value, and calls the controls back; resizing then lays
 * everything out. The rows own the controls, so the fixture keeps them while each test builds its
 * panel as a local. What a panel adds to the state stays there after the panel is gone, and a
 * later panel picks it up.
 */
#include <PanelPlaceholders.h>
#include <PluginProcessor.h>
#include <ProcessorInTemporaryHome.h>

namespace
{
    using varo::test::PlaceholderControl;

    class PanelTest : public varo::test::ProcessorInTemporaryHome
    {
    protected:
        void SetUp() override
        {
            ProcessorInTemporaryHome::SetUp();
            // Tests address placeholders by position: in the top row 0 is APPEARANCE, 1
            // ORIENTATION and 3 PRESET; in the bottom row 0 is PAGE and 1 UI_SCALE.
            rows = varo::test::makePlaceholderRows();
        }

        zeltra::Model& model() { return processor->getModel(); }
        // Returned by reference so that a test can exchange the tree itself, not just edit its
        // nodes.
        juce::ValueTree& state() { return processor->getModel().state; }

        juce::Component& control (std::size_t row, std::size_t index) { return rows[row][index]; }
        // Casting to a reference throws std::bad_cast when the control is of another type, so a
        // wrong index fails the test.
        PlaceholderControl& placeholder (std::size_t row, std::size_t index) { return dynamic_cast<PlaceholderControl&> (control (row, index)); }

        // Keeps tree order, which lets tests check the order of creation; without a container the
        // list is empty.
        juce::StringArray parameterNodeIDs()
        {
            juce::StringArray ids;
            for (const auto& node : state().getChildWithName ("PARAMETER"))
                ids.add (node["id"].toString());
            return ids;
        }

        // getChildWithName() finds just the first match, so a container added twice would go
        // unnoticed without this count.
        int countChildren (const juce::Identifier& type)
        {
            int count = 0;
            for (const auto& child : state())
                count += child.hasType (type) ? 1 : 0;
            return count;
        }

        // Replaces the whole settings file, so call it before building the panel that should read
        // it. A failed ASSERT here leaves this helper, not the calling test.
        void writePanelHeight (const juce::String& value)
        {
            const auto file = processor->getParameterManager().getUserSettings();
            juce::XmlElement root ("VARO");
            root.setAttribute ("version", "1.0.0");
            root.createNewChildElement ("SETTINGS")->createNewChildElement ("PANEL_HEIGHT")->setAttribute ("value", value);
            ASSERT_TRUE (root.writeTo (file));
        }

        zeltra::Panel::Rows rows;
    };
} // namespace

TEST_F (PanelTest, BuildsBothBarsWithTheirRowsInOrder)
{
    zeltra::Panel panel (rows, model());
    EXPECT_EQ (panel.getComponentID(), "PANEL");
    ASSERT_EQ (panel.getBars().size(), 2u);
    EXPECT_EQ (panel.getBars()[0]->getComponentID(), "panel_top");
    EXPECT_EQ (panel.getBars()[1]->getComponentID(), "panel_bottom");
    EXPECT_EQ (panel.getChildComponent (0), panel.getBars()[0].get());
    EXPECT_EQ (panel.getChildComponent (1), panel.getBars()[1].get());

    for (std::size_t r = 0; r < 2; ++r)
    {
        auto& bar = *panel.getBars()[r];
        ASSERT_EQ ((std::size_t) bar.getNumChildComponents(), rows[r].size());
        for (std::size_t i = 0; i < rows[r].size(); ++i)
        {
            EXPECT_EQ (bar.getChildComponent ((int) i), &control (r, i));
            EXPECT_TRUE (control (r, i).isVisible());
        }
        EXPECT_TRUE (bar.isVisible());
    }
    // The panel shows its bars and their controls but leaves its own visibility to whoever adds it
    // to a parent.
    EXPECT_FALSE (panel.isVisible());
}

TEST_F (PanelTest, FreshStateGetsOneNodePerValueBearingControlInCreationOrder)
{
    zeltra::Panel panel (rows, model());

    EXPECT_EQ (countChildren ("PARAMETER"), 1);
    // The eight placeholders yield five nodes, as those without a value get none.
    EXPECT_EQ (parameterNodeIDs(), juce::StringArray ({ "APPEARANCE", "ORIENTATION", "PRESET", "PAGE", "UI_SCALE" }));
    for (const auto& node : state().getChildWithName ("PARAMETER"))
    {
        EXPECT_TRUE (node.hasType ("PARAM"));
        // This must hold before the names at 0 and 1 are read; "id" has to come first.
        ASSERT_EQ (node.getNumProperties(), 2);
        EXPECT_EQ (node.getPropertyName (0).toString(), "id");
        EXPECT_EQ (node.getPropertyName (1).toString(), "value");
    }
    // A new node starts with the value its control already had.
    EXPECT_EQ (zeltra::ValueTree::getChildWithID (state(), "PRESET")["value"], juce::var ("INIT"));

    // Every zeltra::Component is called back once, those without a value too; the plain bars are not.
    for (std::size_t r = 0; r < 2; ++r)
        for (std::size_t i = 0; i < rows[r].size(); ++i)
            EXPECT_EQ (placeholder (r, i).attachCount, 1) << control (r, i).getComponentID();
}

TEST_F (PanelTest, BoundControlsAndNodesShareOneValue)
{
    zeltra::Panel panel (rows, model());
    auto node = zeltra::ValueTree::getChildWithID (state(), "ORIENTATION");

    // Control and node share one value source, so a write on either side can be read on the other
    // at once, without running the message loop.
    placeholder (0, 1).value = "PORTRAIT";
    EXPECT_EQ (node["value"], juce::var ("PORTRAIT"));

    node.setProperty ("value", "LANDSCAPE", nullptr);
    EXPECT_EQ (placeholder (0, 1).value.getValue(), juce::var ("LANDSCAPE"));
}

TEST_F (PanelTest, ALaterPanelOnTheSameStateAddsNothingAndShowsTheStoredValues)
{
    {
        // The inner scope destroys the first panel, so "LARGE" can reach the second one through
        // the state alone.
        zeltra::Panel first (rows, model());
        placeholder (1, 1).value = "LARGE";
    }
    // A plain assignment would be another handle to the same nodes and would match whatever the
    // second panel did; the deep copy makes the comparison mean something.
    const auto nodesBefore = state().getChildWithName ("PARAMETER").createCopy();

    auto secondRows = varo::test::makePlaceholderRows();
    zeltra::Panel second (secondRows, model());

    EXPECT_EQ (countChildren ("PARAMETER"), 1);
    EXPECT_TRUE (state().getChildWithName ("PARAMETER").isEquivalentTo (nodesBefore));
    // This placeholder is newly made, so "LARGE" shows that the stored value replaced its initial
    // one.
    EXPECT_EQ (dynamic_cast<PlaceholderControl&> (secondRows[1][1]).value.getValue(), juce::var ("LARGE"));
}

TEST_F (PanelTest, ANodeNamedAfterABarTakesThatBarsControlsAsProperties)
{
    juce::ValueTree container ("PARAMETER");
    juce::ValueTree barNode ("PARAM");
    // The ID equals the top bar's component ID. One property is stored in advance and the others
    // are left out, to test both an existing and a missing one.
    barNode.setProperty ("id", "panel_top", nullptr).setProperty ("APPEARANCE", "DARK", nullptr);
    container.appendChild (barNode, nullptr);
    state().appendChild (container, nullptr);

    zeltra::Panel panel (rows, model());

    // The top bar's values move into the bar's node and get none of their own, while the bottom
    // bar has no such node and its controls still get one each.
    EXPECT_EQ (parameterNodeIDs(), juce::StringArray ({ "panel_top", "PAGE", "UI_SCALE" }));
    EXPECT_EQ (placeholder (0, 0).value.getValue(), juce::var ("DARK")); // the stored property wins
    // Properties missing from the bar's node are filled with the controls' own values.
    EXPECT_EQ (barNode["ORIENTATION"], juce::var ("LANDSCAPE"));
    EXPECT_EQ (barNode["PRESET"], juce::var ("INIT"));
    EXPECT_FALSE (barNode.hasProperty ("presetMenu"));

    placeholder (0, 3).value = "Warm";
    EXPECT_EQ (barNode["PRESET"], juce::var ("Warm"));
}

TEST_F (PanelTest, ControlsWithoutIDOrValueAreNotBound)
{
    auto extra = std::make_unique<zeltra::Owner<juce::Component>>();
    auto unnamed = std::make_unique<PlaceholderControl> ("", "x");
    auto* unnamedControl = unnamed.get();
    extra->add (std::move (unnamed));
    auto plain = std::make_unique<juce::Component> ("plain");
    plain->setComponentID ("plain");
    extra->add (std::move (plain));
    rows.add (std::move (extra)); // a third row has no bar and is left alone

    zeltra::Panel panel (rows, model());

    EXPECT_EQ (unnamedControl->attachCount, 0);
    EXPECT_EQ (unnamedControl->getParentComponent(), nullptr);
    EXPECT_FALSE (parameterNodeIDs().contains ("presetMenu"));
    EXPECT_FALSE (parameterNodeIDs().contains ("SETTINGS"));

    // The value handed out for controls zeltra::Value does not know stays unbound and empty.
    EXPECT_TRUE (zeltra::Value::getFrom (&control (0, 2)).getValue().isVoid());
    // A null component is accepted and gives an empty value.
    EXPECT_TRUE (zeltra::Value::getFrom (nullptr).getValue().isVoid());
}

TEST_F (PanelTest, RebindingFollowsAReplacedStateTree)
{
    zeltra::Panel panel (rows, model());

    auto restored = state().createCopy();
    // The edit is made on the detached copy, so the tree in use still says "LIGHT" until it is
    // replaced, and the two can be told apart.
    zeltra::ValueTree::getChildWithID (restored, "APPEARANCE").setProperty ("value", "DARK", nullptr);
    model().replaceState (restored);
    EXPECT_EQ (placeholder (0, 0).value.getValue(), juce::var ("LIGHT")); // still the old tree's

    // Values hold on to nodes of the tree they were bound to, so a replaced state needs this call.
    // It looks the nodes up again and calls the controls back a second time, hence the count of 2.
    panel.bindToState();
    EXPECT_EQ (placeholder (0, 0).value.getValue(), juce::var ("DARK"));
    placeholder (0, 1).value = "PORTRAIT";
    EXPECT_EQ (zeltra::ValueTree::getChildWithID (state(), "ORIENTATION")["value"], juce::var ("PORTRAIT"));
    EXPECT_EQ (placeholder (0, 0).attachCount, 2);
}

TEST_F (PanelTest, DestroyingThePanelLeavesTheRowControlsToTheirOwner)
{
    {
        zeltra::Panel panel (rows, model());
        juce::LookAndFeel_V4 lookAndFeel;
        panel.setLookAndFeel (&lookAndFeel);
    }
    // A JUCE component lets go of its children without deleting them, so the controls outlive the
    // bars and end up without a parent.
    for (std::size_t r = 0; r < 2; ++r)
        for (std::size_t i = 0; i < rows[r].size(); ++i)
            EXPECT_EQ (control (r, i).getParentComponent(), nullptr);
}

namespace
{
    // One panel width with the bounds expected at it, in row order and relative to the bar that
    // holds the control.
    struct Geometry
    {
        int width;
        std::vector<juce::Rectangle<int>> top, bottom;
    };
} // namespace

// Where JUCE's FlexBox puts the bars and their controls at PANEL_HEIGHT 24. With the preset selector shown,
// its share leaves out its own margins, so the gaps narrow and the last control ends flush with the bar.
TEST_F (PanelTest, BarsAndControlsAreLaidOutByFlexBox)
{
    // At 600 the 20-pixel controls start every 24 pixels at 4, 28 and 52; the selector runs from
    // 76 to 552, and the last two start at 556 and 580, the latter ending at 600. At 225 the
    // selector shrinks to 101, ending at 177. The height is 24 less 2 above and 2 below. The
    // bottom bar keeps its right margin: 600 - 4 - 20 = 576.
    const Geometry cases[] {
        { 600,
          { { 4, 2, 20, 20 }, { 28, 2, 20, 20 }, { 52, 2, 20, 20 }, { 76, 2, 476, 20 }, { 556, 2, 20, 20 }, { 580, 2, 20, 20 } },
          { { 4, 2, 60, 20 }, { 576, 2, 20, 20 } } },
        { 225,
          { { 4, 2, 20, 20 }, { 28, 2, 20, 20 }, { 52, 2, 20, 20 }, { 76, 2, 101, 20 }, { 181, 2, 20, 20 }, { 205, 2, 20, 20 } },
          { { 4, 2, 60, 20 }, { 201, 2, 20, 20 } } },
    };

    zeltra::Panel panel (rows, model());
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        panel.setSize (c.width, 500);
        EXPECT_EQ (panel.getBars()[0]->getBounds(), juce::Rectangle<int> (0, 0, c.width, 24));
        // The bottom bar hangs from the lower edge: 500 - 24 = 476. The space between the bars
        // stays free.
        EXPECT_EQ (panel.getBars()[1]->getBounds(), juce::Rectangle<int> (0, 476, c.width, 24));
        for (std::size_t i = 0; i < c.top.size(); ++i)
            EXPECT_EQ (control (0, i).getBounds(), c.top[i]) << control (0, i).getComponentID();
        for (std::size_t i = 0; i < c.bottom.size(); ++i)
            EXPECT_EQ (control (1, i).getBounds(), c.bottom[i]) << control (1, i).getComponentID();
        EXPECT_TRUE (control (0, 3).isVisible());
    }
}

TEST_F (PanelTest, ANarrowBarHidesItsPresetSelectorAndKeepsItsLastBounds)
{
    zeltra::Panel panel (rows, model());
    panel.setSize (225, 100);
    const auto shownBounds = control (0, 3).getBounds();

    // One pixel less than the width at which the selector was still shown, 101 pixels wide.
    panel.setSize (224, 100);
    EXPECT_FALSE (control (0, 3).isVisible());
    // A hidden selector is left out of the layout, so its bounds stay as they were.
    EXPECT_EQ (control (0, 3).getBounds(), shownBounds);
    EXPECT_EQ (control (0, 0).getX(), 4);
    // Without the selector the last control keeps its margin: 224 - 4 = 220.
    EXPECT_EQ (control (0, 5).getRight(), 220);

    panel.setSize (225, 100);
    EXPECT_TRUE (control (0, 3).isVisible());
}

TEST_F (PanelTest, BarHeightIsTheOnePanelHeightSetting)
{
    // Leading spaces and trailing text are tolerated, text without a number and an empty setting
    // fall back to 24, and numbers too large or too small are limited to 32 and 20.
    const std::pair<const char*, int> cases[] { { "32", 32 }, { " 28", 28 }, { "20px", 20 }, { "abc", 24 }, { "", 24 }, { "100000", 32 }, { "-5", 20 } };
    for (const auto& [setting, height] : cases)
    {
        SCOPED_TRACE (setting);
        // The file is written before this round's panel exists, so the panel is built with the new
        // height.
        writePanelHeight (setting);
        zeltra::Panel panel (rows, model());
        panel.setSize (600, 400);
        EXPECT_EQ (panel.getBars()[0]->getBounds(), juce::Rectangle<int> (0, 0, 600, height));
        EXPECT_EQ (panel.getBars()[1]->getBounds(), juce::Rectangle<int> (0, 400 - height, 600, height));
        // The controls follow the bar, less 2 pixels above and below: a height of 32 gives 28.
        EXPECT_EQ (control (1, 1).getHeight(), height - 4);
    }
}

TEST_F (PanelTest, TinyPanelsGiveNoNegativeSizes)
{
    zeltra::Panel panel (rows, model());
    // These sizes are smaller than the margins in one or both directions, for example 3 pixels of
    // width against 4 on each side, so plain subtraction would go below zero.
    for (const auto& size : { juce::Point<int> (3, 3), juce::Point<int> (0, 0), juce::Point<int> (4, 600) })
    {
        panel.setSize (size.x, size.y);
        for (std::size_t r = 0; r < 2; ++r)
            for (std::size_t i = 0; i < rows[r].size(); ++i)
            {
                EXPECT_GE (control (r, i).getWidth(), 0);
                EXPECT_GE (control (r, i).getHeight(), 0);
            }
    }
}

TEST_F (PanelTest, OneRowFillsTheTopBarOnly)
{
    zeltra::Panel::Rows oneRow;
    auto row = std::make_unique<zeltra::Owner<juce::Component>>();
    row->add (std::make_unique<PlaceholderControl> ("APPEARANCE", "LIGHT"));
    oneRow.add (std::move (row));

    zeltra::Panel panel (oneRow, model());
    panel.setSize (600, 500);
    EXPECT_EQ (panel.getBars()[0]->getNumChildComponents(), 1);
    // The second bar is built even though there is no row for it.
    EXPECT_EQ (panel.getBars()[1]->getNumChildComponents(), 0);
    EXPECT_EQ (oneRow[0][0].getBounds(), juce::Rectangle<int> (4, 2, 20, 20));

    // With no rows at all, neither bar may index into them, yet both are still placed.
    zeltra::Panel::Rows none;
    zeltra::Panel empty (none, model());
    empty.setSize (600, 500);
    EXPECT_EQ (empty.getBars()[1]->getBounds(), juce::Rectangle<int> (0, 476, 600, 24));
}

TEST_F (PanelTest, BarsPaintTheirLookAndFeelsWindowBackground)
{
    zeltra::Panel panel (rows, model());
    juce::LookAndFeel_V4 lookAndFeel;
    lookAndFeel.setColour (juce::ResizableWindow::backgroundColourId, juce::Colour (0xff1a1a1a));
    panel.setColour (juce::ResizableWindow::backgroundColourId, juce::Colours::red); // the panel's own is not used
    panel.setLookAndFeel (&lookAndFeel);
    panel.setSize (600, 500);

    // A software image keeps its pixels in ordinary memory, so they do not depend on the
    // platform's native drawing.
    juce::Image image (juce::Image::ARGB, 600, 24, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        // Calling paint() directly draws the bar without its children, so the centre pixel shows
        // the background and not a control.
        panel.getBars()[0]->paint (g);
    }
    EXPECT_EQ (image.getPixelAt (300, 12), juce::Colour (0xff1a1a1a));
    // The look-and-feel is declared after the panel and is therefore destroyed first, so the panel
    // has to let go of it here.
    panel.setLookAndFeel (nullptr);
}

TEST_F (PanelTest, WithoutAStateTreeNothingIsBoundButEveryControlIsCalledBack)
{
    // A second handle keeps the real tree alive while the state is swapped for an invalid one.
    const auto kept = state();
    state() = juce::ValueTree();
    {
        zeltra::Panel panel (rows, model());
        EXPECT_EQ (placeholder (0, 0).attachCount, 1);
        EXPECT_EQ (placeholder (0, 2).attachCount, 1);
        // With nothing to bind to, the control keeps the value it was made with.
        EXPECT_EQ (placeholder (0, 0).value.getValue(), juce::var ("LIGHT"));
    }
    // The panel's scope has ended by now, so putting the tree back cannot cause a late binding;
    // the next check shows that the tree gained nothing.
    state() = kept;
    EXPECT_FALSE (kept.getChildWithName ("PARAMETER").isValid());
}
