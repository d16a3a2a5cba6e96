/*
 * Checks the handles that the model gives out to its panel nodes. A handle taken from
 * getAppearanceValue, getPageValue or getNodeValue reads and writes a property in the state tree,
 * and before the node exists it is void and writes go nowhere. Two of the tests therefore call
 * addPanel first. Writes through a handle can reach other handles later, by message, so the page
 * test runs the dispatch loop before it looks.
 */
#include "ModelFixture.h"

namespace varo::test
{
    namespace
    {
        // Runs the dispatch loop for 20 ms, because juce::Value tells its followers of a change
        // asynchronously.
        void runMessageLoop() { juce::MessageManager::getInstance()->runDispatchLoopUntil (20); }
    } // namespace

    TEST_F (ModelTest, HandlesBeforeThePanelNodesExistAreVoid)
    {
        auto appearance = model().getAppearanceValue();
        EXPECT_TRUE (appearance.getValue().isVoid());
        appearance = "DARK";
        EXPECT_FALSE (node ("APPEARANCE").isValid()) << "writing a void handle creates nothing";
        EXPECT_FALSE (model().isPresetDirty());
        EXPECT_TRUE (model().getPresetValue ("file").getValue().isVoid());

        model().setUIscale ("LARGE");
        EXPECT_FALSE (node ("UI_SCALE").isValid());
    }

    TEST_F (ModelTest, HandlesReadAndWriteThePanelNodes)
    {
        addPanel();
        addPages();

        EXPECT_EQ (model().getAppearanceValue().toString(), "LIGHT");
        EXPECT_EQ (model().getOrientationValue().toString(), "LANDSCAPE");
        EXPECT_EQ (model().getNodeValue ("PRESET", "value").toString(), "INIT");
        // The root has no id in the fixture, so it gets one here for the lookup to match.
        state().setProperty ("id", "ROOT", nullptr);
        EXPECT_EQ (model().getNodeValue ("ROOT", "version").toString(), state()["version"].toString()) << "the root is searched too";

        auto page = model().getPageValue();
        juce::Value follower;
        follower.referTo (model().getPageValue());
        page = "B";
        runMessageLoop();
        EXPECT_EQ (node ("PAGE")["value"].toString(), "B");
        EXPECT_EQ (follower.toString(), "B");

        // The model's own handler sees the switch: a later parameter change goes into page B.
        set ("OUTPUT", 3.0f);
        model().flushParameters();
        const auto pageB = zeltra::ValueTree::getChildWithID (state().getChildWithName ("PAGE"), "B");
        EXPECT_NEAR ((double) zeltra::ValueTree::getChildWithID (pageB, "OUTPUT")["value"], 3.0, 1.0e-3);

        model().getPresetValue ("isDirty") = true;
        EXPECT_TRUE (model().isPresetDirty());
    }

    TEST_F (ModelTest, UIscaleTakesOnlyTheStepNames)
    {
        addPanel();
        std::vector<juce::String> seen;
        struct Recorder : juce::ValueTree::Listener
        {
            std::vector<juce::String>& seen;
            explicit Recorder (std::vector<juce::String>& s) : seen (s) {}
            void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier&) override { seen.push_back (changed["value"].toString()); }
        } recorder (seen);
        // A ValueTree listener belongs to the ValueTree object it was added to, so this one is
        // kept and the same object is used to remove the recorder.
        auto uiScale = node ("UI_SCALE");
        uiScale.addListener (&recorder);

        for (const auto* name : { "LARGE", "large", "GIANT", "", "SMALL" })
            model().setUIscale (name);

        EXPECT_EQ (node ("UI_SCALE")["value"].toString(), "SMALL");
        // The node starts at MEDIUM, so LARGE and SMALL are real changes; GIANT or the empty
        // string would appear as entries of their own had they been written.
        EXPECT_EQ (seen, (std::vector<juce::String> { "LARGE", "SMALL" }));
        uiScale.removeListener (&recorder);
    }

    TEST_F (ModelTest, ParameterIDsCompareWithCase)
    {
        EXPECT_TRUE (model().hasParameter ("OUTPUT"));
        EXPECT_FALSE (model().hasParameter ("output"));
        EXPECT_FALSE (model().hasParameter (""));
        // With true as the last argument the static lookup matches regardless of case, unlike
        // hasParameter.
        EXPECT_EQ (zeltra::Model::findParameterWithID (*processor, "output", true), model().getParameter ("OUTPUT"));
    }
} // namespace varo::test
