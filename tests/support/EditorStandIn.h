#pragma once

#include <EditorView.h>

namespace varo::test
{
    /** Stands in for the editor window: an editor of the processor that lays the view out as the window
        does, without a window. Used by the view's tests and its benchmark alike. */
    class EditorStandIn : public juce::AudioProcessorEditor
    {
    public:
        explicit EditorStandIn (juce::AudioProcessor& processor) : juce::AudioProcessorEditor (processor) {}
        ~EditorStandIn() override { setLookAndFeel (nullptr); }

        void paint (juce::Graphics& g) override { g.fillAll (findColour (juce::ResizableWindow::backgroundColourId)); }

        void resized() override
        {
            if (editorView != nullptr)
                editorView->placeView();
        }

        EditorView* editorView = nullptr;
    };
} // namespace varo::test
