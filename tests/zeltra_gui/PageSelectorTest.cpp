/*
 * Clicks the page selector's buttons and checks what each click does to the page name, the live
 * parameter values and the values stored for pages A and B. The fixture builds the selector on the
 * model of a real processor and places it in a one-row panel. Clicks are posted rather than run at
 * once, so the message loop has to run before a test looks at the result.
 */
#include <PluginProcessor.h>
#include <ProductParameters.h>
#include <TemporaryHome.h>
#include <zeltra_gui/zeltra_gui.h>

namespace
{
    constexpr auto tilt = "EQUALISER_TILT";

    /** The bottom bar's page selector bound to a processor's state as the panels bind it. */
    class PageSelectorTest : public varo::test::TemporaryHome
    {
    protected:
        void SetUp() override
        {
            TemporaryHome::SetUp();
            processor = std::make_unique<VaroAudioProcessor>();
            rows.add (std::make_unique<zeltra::Owner<juce::Component>>());
            auto made = std::make_unique<zeltra::PageSelector> (model(), std::make_unique<zeltra::Buttons::CopyAB>());
            pages = made.get();
            rows[0].add (std::move (made));
            panel = std::make_unique<zeltra::Panel> (rows, model());
            pump();
        }

        void TearDown() override
        {
            // Taken down in reverse: the panel was built from the rows, and the selector in them
            // is bound to the processor's model.
            panel.reset();
            rows = {};
            processor.reset();
            TemporaryHome::TearDown();
        }

        static void pump() { juce::MessageManager::getInstance()->runDispatchLoopUntil (30); }

        /** The page nodes a preset load makes: copies of the live values. */
        void addPages()
        {
            // The pages are copied from the PARAM children, so the live values must be written to
            // those first.
            model().flushParameters();
            juce::ValueTree pageNodes ("PAGE");
            for (const auto* name : { "A", "B" })
            {
                juce::ValueTree page ("PARAMETER");
                page.setProperty ("id", name, nullptr);
                for (const auto& child : model().state)
                    if (child.hasType ("PARAM"))
                        page.appendChild (child.createCopy(), nullptr);
                pageNodes.appendChild (page, nullptr);
            }
            model().state.appendChild (pageNodes, nullptr);
        }

        // Button 0 shows page A, 1 shows page B and 2 copies the shown page to the other.
        void click (std::size_t index)
        {
            pages->getButton (index).triggerClick();
            pump();
        }

        zeltra::Model& model() { return processor->getModel(); }
        float valueOf (const juce::String& id) { return model().getRawParameterValue (id)->load(); }
        void set (const juce::String& id, float value) { varo::test::setInUnits (*processor, id, value); }
        // The name of the shown page sits under PARAMETER; the top-level PAGE node that stored()
        // reads holds the two pages' values.
        juce::ValueTree pageNode() { return zeltra::ValueTree::getChildWithID (model().state.getChildWithName ("PARAMETER"), "PAGE"); }
        juce::var stored (const juce::String& page, const juce::String& id)
        {
            return model().state.getChildWithName ("PAGE").getChildWithProperty ("id", page).getChildWithProperty ("id", id)["value"];
        }

        std::unique_ptr<VaroAudioProcessor> processor;
        zeltra::Panel::Rows rows;
        std::unique_ptr<zeltra::Panel> panel;
        zeltra::PageSelector* pages = nullptr;
    };

    TEST_F (PageSelectorTest, AFreshInstanceShowsPageAInThreeEqualColumns)
    {
        EXPECT_EQ (pageNode()["value"].toString(), "A");
        EXPECT_TRUE (pages->getButton (0).getToggleState());
        EXPECT_FALSE (pages->getButton (1).getToggleState());
        EXPECT_FALSE (pages->getButton (2).getToggleState());
        EXPECT_EQ (zeltra::PageSelector::getRadioGroupID(), 2448015);
        EXPECT_EQ (pages->getPanelWidth(), zeltra::Panel::Width::threeRowHeights);

        pages->setBounds (0, 0, 100, 20);
        // Three columns of at least 33 pixels take 99 of the 100, so the spare pixel may go to any
        // column or stay at the edge.
        int previousRight = -1;
        for (std::size_t i = 0; i < 3; ++i)
        {
            const auto bounds = pages->getButton (i).getBounds();
            EXPECT_GE (bounds.getWidth(), 33);
            EXPECT_EQ (bounds.getHeight(), 20);
            EXPECT_GE (bounds.getX(), previousRight);
            previousRight = bounds.getRight();
        }
        EXPECT_LE (previousRight, 100);
    }

    TEST_F (PageSelectorTest, SwitchingLoadsTheOtherPageAndKeepsAFreshEditOfTheCurrentOne)
    {
        addPages();
        set (tilt, 4.0f); // no flush of the store before the switch
        click (1);
        EXPECT_EQ (pageNode()["value"].toString(), "B");
        // Both pages were copied with the tilt at 0, so B brings back 0. The edit to 4 has to be
        // stored in A on the way out, or the next click would bring 0 there too.
        EXPECT_FLOAT_EQ (valueOf (tilt), 0.0f);
        EXPECT_TRUE (pages->getButton (1).getToggleState());
        EXPECT_TRUE (pages->getButton (2).getToggleState());

        click (0);
        EXPECT_FLOAT_EQ (valueOf (tilt), 4.0f);

        set (tilt, -3.0f);
        // A click on the page already shown must not load its stored 4 over the live -3.
        click (0);
        EXPECT_FLOAT_EQ (valueOf (tilt), -3.0f);
    }

    TEST_F (PageSelectorTest, CopyThenSwitchChangesNothingAndTheBypassIsNeverCompared)
    {
        addPages();
        set (tilt, 6.0f);
        set ("BYPASS", 1.0f);

        click (2);
        EXPECT_DOUBLE_EQ ((double) stored ("B", tilt), 6.0);
        EXPECT_DOUBLE_EQ ((double) stored ("B", "BYPASS"), 0.0);
        EXPECT_EQ (pageNode()["value"].toString(), "A");

        // B now holds 6 as well, so the tilt stays. Its stored bypass is 0 while the live one is
        // 1, so a switch that loaded the bypass would turn it off.
        click (1);
        EXPECT_FLOAT_EQ (valueOf (tilt), 6.0f);
        EXPECT_FLOAT_EQ (valueOf ("BYPASS"), 1.0f);

        set ("BYPASS", 0.0f);
        click (0);
        EXPECT_FLOAT_EQ (valueOf ("BYPASS"), 0.0f);
    }

    TEST_F (PageSelectorTest, AFreshInstanceComparesFromTheFirstSwitch)
    {
        // No pages exist until the first switch, which has to make them both from the live 5.
        ASSERT_FALSE (model().state.getChildWithName ("PAGE").isValid());
        set (tilt, 5.0f);
        click (1);
        EXPECT_EQ (pageNode()["value"].toString(), "B");
        EXPECT_FLOAT_EQ (valueOf (tilt), 5.0f) << "both pages start from the live values";

        // The -7 belongs to page B, so A still gives 5 and B gives -7 when it returns.
        set (tilt, -7.0f);
        click (0);
        EXPECT_FLOAT_EQ (valueOf (tilt), 5.0f);
        click (1);
        EXPECT_FLOAT_EQ (valueOf (tilt), -7.0f);
        EXPECT_DOUBLE_EQ ((double) stored ("A", tilt), 5.0);
    }

    TEST_F (PageSelectorTest, ARestoredOrForeignPageNameShowsAPageWithoutThrowing)
    {
        addPages();
        pageNode().setProperty ("value", "B", nullptr);
        pump();
        EXPECT_TRUE (pages->getButton (1).getToggleState());
        EXPECT_FALSE (pages->getButton (0).getToggleState());

        pageNode().setProperty ("value", "C", nullptr);
        pageNode().setProperty ("value", "A", nullptr);
        pageNode().setProperty ("value", "C", nullptr);
        pump();
        EXPECT_TRUE (pages->getButton (1).getToggleState());

        // Page "C" counts as B, so the copy fills A.
        set (tilt, 7.0f);
        click (2);
        EXPECT_DOUBLE_EQ ((double) stored ("A", tilt), 7.0);
    }
} // namespace
