#pragma once

#include <CustomStyleSheet.h>
#include <EditorStandIn.h>
#include <EditorView.h>
#include <PaintedImage.h>
#include <PluginProcessor.h>
#include <ProductParameters.h>
#include <TemporaryHome.h>

namespace varo::test
{
    /** A real processor and everything the editor holds for the view, in the editor's order. */
    class ViewTest : public TemporaryHome
    {
    protected:
        void SetUp() override
        {
            TemporaryHome::SetUp();
            processor = std::make_unique<VaroAudioProcessor>();
            // The fonts are added before Omni is made, because Omni is given a typeface name and a
            // pointer to this manager.
            for (const auto& [name, typeface] : CustomStyleSheet::getFonts())
                fonts.add (name, typeface);
            omni = std::make_unique<zeltra::LookAndFeel::Omni> ("OpenSans-Semibold", &fonts);
            EditorView::registerComponents (processor->getViewManager());
            EditorView::registerLookAndFeels (lookAndFeels);
            editor = std::make_unique<EditorStandIn> (*processor);
            editor->setLookAndFeel (omni.get());
            // Each test starts from light and landscape, whatever the processor's defaults; a test
            // wanting another start sets the node before build().
            setNode ("APPEARANCE", "LIGHT");
            setNode ("ORIENTATION", "LANDSCAPE");
        }

        void TearDown() override
        {
            // The view goes first, as it holds references to the editor, the model and Omni. The
            // editor goes before Omni, its look and feel, and the processor outlives them all.
            editorView.reset();
            editor.reset();
            omni.reset();
            processor.reset();
            TemporaryHome::TearDown();
        }

        zeltra::Model& model() { return processor->getModel(); }

        /** Builds the view as the editor's constructor does. */
        EditorView& build()
        {
            editorView = std::make_unique<EditorView> (*editor, model(), lookAndFeels, *omni);
            editor->editorView = editorView.get();
            editorView->setupView();
            editorView->updateAppearance();
            return *editorView;
        }

        zeltra::View::Builder& view() { return *editorView->getView(); }

        /** Sets a state node's "value", adding it as the panels would when it is missing. */
        void setNode (const juce::String& id, const juce::var& value) { setNodeOf (model(), id, value); }

        static void setNodeOf (zeltra::Model& model, const juce::String& id, const juce::var& value)
        {
            auto node = zeltra::ValueTree::getChildWithID (model.state, id);
            if (! node.isValid())
            {
                auto parameters = model.state.getOrCreateChildWithName ("PARAMETER", nullptr);
                node = juce::ValueTree ("PARAM");
                // The id is set before the node is appended, so listeners see a child they can
                // identify; the value follows as a separate property change. No undo manager is
                // passed, so nothing here can be undone.
                node.setProperty ("id", id, nullptr);
                parameters.appendChild (node, nullptr);
            }
            node.setProperty ("value", value, nullptr);
        }

        // Runs the message loop for the given time, so that timers and asynchronous callbacks get
        // their turn.
        static void pump (int milliseconds = 50) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }

        /** The view painted at its own size, as the window paints it. */
        Painting paintView() { return varo::test::paint (view()); }

        std::unique_ptr<VaroAudioProcessor> processor;
        zeltra::Font::Manager fonts;
        std::unique_ptr<zeltra::LookAndFeel::Omni> omni;
        zeltra::LookAndFeel::Manager lookAndFeels;
        std::unique_ptr<EditorStandIn> editor;
        std::unique_ptr<EditorView> editorView;
    };
} // namespace varo::test
