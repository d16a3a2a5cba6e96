// The editor in a top-level window, as a host shows it: these run under the virtual display.
#include <PluginEditor.h>
#include <ProcessorInTemporaryHome.h>

#include <gtest/gtest.h>

namespace varo::test
{
    namespace
    {
        void pump (int milliseconds = 80) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }

        class EditorWindowTest : public ProcessorInTemporaryHome
        {
        protected:
            void SetUp() override
            {
                ProcessorInTemporaryHome::SetUp();
                editor.reset (dynamic_cast<VaroAudioProcessorEditor*> (processor->createEditor()));
                ASSERT_NE (editor, nullptr);
                ASSERT_TRUE (editor->isBuilt());
                editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
                editor->setVisible (true);

                // Without a window manager nothing has the focus, and an open menu closes itself unless
                // the pointer is over it; the window takes the focus as a user's click would give it.
                editor->setWantsKeyboardFocus (true);
                editor->toFront (true);
                pump();
                editor->grabKeyboardFocus();
                pump();
            }

            void TearDown() override
            {
                juce::PopupMenu::dismissAllActiveMenus();
                editor.reset();
                pump();
                ProcessorInTemporaryHome::TearDown();
            }

            zeltra::Model& model() { return processor->getModel(); }
            juce::String stateValue (const juce::String& id) { return zeltra::ValueTree::getChildWithID (model().state, id)["value"].toString(); }

            /** Clicks whatever button the window shows at the centre of the given control's part. */
            void clickAt (juce::Component& part)
            {
                const auto centre = editor->getLocalPoint (&part, part.getLocalBounds().getCentre());
                auto* hit = editor->getComponentAt (centre);
                ASSERT_NE (hit, nullptr);
                auto* button = dynamic_cast<juce::Button*> (hit);
                if (button == nullptr)
                    button = hit->findParentComponentOfClass<juce::Button>();
                ASSERT_NE (button, nullptr) << "no button at " << centre.toString();
                button->triggerClick();
                pump();
            }

            /** A menu's window: a desktop component other than the editor, once it appears. */
            juce::Component* waitForOtherWindow() const
            {
                auto& desktop = juce::Desktop::getInstance();
                for (int attempt = 0; attempt < 100; ++attempt)
                {
                    for (int i = desktop.getNumComponents(); --i >= 0;)
                        if (auto* c = desktop.getComponent (i); c != editor.get() && c->isVisible())
                            return c;
                    pump (10);
                }
                return nullptr;
            }

            juce::Component& control (size_t bar, const juce::String& id)
            {
                auto* found = editor->findPanelControl (bar, id);
                if (found == nullptr)
                    throw std::runtime_error (id.toStdString());
                return *found;
            }

            void expectSizeFromModel()
            {
                const auto [width, height] = model().getUISize();
                EXPECT_EQ (editor->getWidth(), width);
                EXPECT_EQ (editor->getHeight(), height);
                EXPECT_EQ (editor->getPeer()->getBounds().getWidth(), juce::roundToInt (width * editor->getDesktopScaleFactor()));
            }

            std::unique_ptr<VaroAudioProcessorEditor> editor;
        };

        TEST_F (EditorWindowTest, ClicksOnTheBarsChangeStateAndSize)
        {
            expectSizeFromModel();
            const auto landscape = editor->getBounds();

            clickAt (control (0, "ORIENTATION"));
            EXPECT_EQ (stateValue ("ORIENTATION"), "PORTRAIT");
            expectSizeFromModel();
            EXPECT_LT (editor->getWidth(), landscape.getWidth());
            EXPECT_GT (editor->getHeight(), landscape.getHeight());

            clickAt (control (0, "ORIENTATION"));
            EXPECT_EQ (stateValue ("ORIENTATION"), "LANDSCAPE");
            EXPECT_EQ (editor->getBounds().getWidth(), landscape.getWidth());

            clickAt (control (0, "APPEARANCE"));
            EXPECT_EQ (stateValue ("APPEARANCE"), "DARK");
            clickAt (control (0, "APPEARANCE"));
            EXPECT_EQ (stateValue ("APPEARANCE"), "LIGHT");

            auto& pages = dynamic_cast<zeltra::PageSelector&> (control (1, "PAGE"));
            clickAt (pages.getButton (1));
            EXPECT_EQ (stateValue ("PAGE"), "B");
            clickAt (pages.getButton (0));
            EXPECT_EQ (stateValue ("PAGE"), "A");

            auto& scale = dynamic_cast<zeltra::Button::Options&> (control (1, "UI_SCALE"));
            clickAt (scale);
            EXPECT_NE (waitForOtherWindow(), nullptr) << "the click opens the scale menu";
            juce::PopupMenu::dismissAllActiveMenus();
            pump();
            scale.action (3) (5); // the menu's answer for HUGE
            pump();
            EXPECT_EQ (stateValue ("UI_SCALE"), "HUGE");
            expectSizeFromModel();
            EXPECT_GT (editor->getWidth(), landscape.getWidth());
        }

        TEST_F (EditorWindowTest, DeletedWithADialogOpen)
        {
            for (const auto* id : { "SETTINGS", "aboutBox" })
            {
                SCOPED_TRACE (id);
                auto& dialog = dynamic_cast<zeltra::Button::Dialog&> (control (0, id));
                clickAt (*dialog.button);
                ASSERT_TRUE (dialog.isOpen());
                if (juce::String (id) == "SETTINGS")
                {
                    dialog.window->exitModalState (0);
                    pump();
                }
            }

            editor.reset();
            pump (200);
            EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);

            // The instance opens a fresh editor afterwards.
            editor.reset (dynamic_cast<VaroAudioProcessorEditor*> (processor->createEditor()));
            ASSERT_NE (editor, nullptr);
            EXPECT_TRUE (editor->isBuilt());
        }
    } // namespace
} // namespace varo::test
