// Building the editor's view (components, look-and-feels, overlays, first layout) and painting it once
// at the MEDIUM UI scale, beside JUCE's generic parameter editor built and painted for the same
// processor, in the same run. The medians of repeated builds are printed as a ratio, once as a reopened
// editor meets them (what the process keeps from an earlier view found again) and once as the first
// opening in a process (every store of the process cleared before every build). Every build makes and
// paints a fresh view, through JUCE's component snapshot in the platform's native image.
#include <benchmark/benchmark.h>

#include "CustomStyleSheet.h"
#include "EditorBenchmarkSupport.h"
#include "EditorStandIn.h"
#include "EditorView.h"
#include "PluginProcessor.h"

#include <cstdio>

namespace
{
    using varo::bench::paintOnce;
    constexpr int repetitions = varo::bench::editorRepetitions;

    using varo::test::EditorStandIn;

    struct Shared
    {
        Shared()
        {
            for (const auto& [name, typeface] : CustomStyleSheet::getFonts())
                fonts.add (name, typeface);
            omni = std::make_unique<zeltra::LookAndFeel::Omni> ("OpenSans-Semibold", &fonts);
            EditorView::registerComponents (processor.getViewManager());

            // What the panels add to a fresh state.
            auto parameters = processor.getModel().state.getOrCreateChildWithName ("PARAMETER", nullptr);
            for (const auto& [id, value] : { std::pair { "APPEARANCE", "LIGHT" }, { "ORIENTATION", "LANDSCAPE" }, { "UI_SCALE", "MEDIUM" } })
                parameters.appendChild (juce::ValueTree ("PARAM", { { "id", id }, { "value", value } }), nullptr);
        }

        // What an editor's hold keeps between a close and a reopen: without it the shared store would go
        // with the last view of each build, and every build would find it empty.
        juce::SharedResourcePointer<zeltra::Graphics::SharedStore> store;
        VaroAudioProcessor processor;
        zeltra::Font::Manager fonts;
        std::unique_ptr<zeltra::LookAndFeel::Omni> omni;
    };

    // Made and destroyed inside main, while JUCE's message manager exists.
    Shared* sharedInstance = nullptr;

    Shared& shared()
    {
        return *sharedInstance;
    }

    // What the views of a process share is found again by a reopened editor; this forgets all of it
    // that can be reached, to measure the editor's first opening: the shared store and what the
    // product loads through JUCE's image cache. Kept: the fonts (the
    // benchmark's font manager holds them, as the process does after its first editor), the parsed
    // embedded documents and JUCE's own glyph caches.
    void clearEveryProcessStore()
    {
        if (const auto store = zeltra::Graphics::SharedStore::findHeld())
            (*store)->clear();

        juce::ImageCache::releaseUnusedImages();
    }

    juce::Rectangle<int> paintedArea, genericArea;
    float paintedScale = 0.0f;

    void buildAndPaint (benchmark::State& state, bool firstOpening)
    {
        auto& s = shared();
        for (auto _ : state)
        {
            if (firstOpening)
                clearEveryProcessStore();

            zeltra::LookAndFeel::Manager lookAndFeels;
            EditorView::registerLookAndFeels (lookAndFeels);
            EditorStandIn editor (s.processor);
            editor.setLookAndFeel (s.omni.get());
            {
                EditorView view (editor, s.processor.getModel(), lookAndFeels, *s.omni);
                editor.editorView = &view;
                view.setupView();
                view.updateAppearance();
                benchmark::DoNotOptimize (paintOnce (editor));
                paintedArea = editor.getLocalArea (view.getView(), view.getView()->getLocalBounds());
                paintedScale = view.getView()->getTransform().mat00; // a scale without rotation
                editor.editorView = nullptr;
            }
        }
    }

    void viewBuildAndFirstPaint (benchmark::State& state) { buildAndPaint (state, false); }
    void viewBuildAndFirstPaintColdCaches (benchmark::State& state) { buildAndPaint (state, true); }

    void genericEditorBuildAndFirstPaint (benchmark::State& state)
    {
        auto& s = shared();
        for (auto _ : state)
        {
            juce::GenericAudioProcessorEditor editor (s.processor);
            benchmark::DoNotOptimize (paintOnce (editor));
            genericArea = editor.getLocalBounds();
        }
    }

} // namespace

BENCHMARK (viewBuildAndFirstPaint)->Unit (benchmark::kMillisecond)->Repetitions (repetitions)->ReportAggregatesOnly (true);
BENCHMARK (viewBuildAndFirstPaintColdCaches)->Unit (benchmark::kMillisecond)->Repetitions (repetitions)->ReportAggregatesOnly (true);
BENCHMARK (genericEditorBuildAndFirstPaint)->Unit (benchmark::kMillisecond)->Repetitions (repetitions)->ReportAggregatesOnly (true);

int main (int argc, char** argv)
{
    const varo::bench::TemporaryBenchmarkHome home ("varo-view-benchmark");

    {
        const juce::ScopedJuceInitialiser_GUI juce;
        const auto instance = std::make_unique<Shared>();
        sharedInstance = instance.get();
        benchmark::Initialize (&argc, argv);
        if (benchmark::ReportUnrecognizedArguments (argc, argv))
            return 1;

        varo::bench::MedianReporter reporter;
        benchmark::RunSpecifiedBenchmarks (&reporter);

        const auto print = [&reporter] (const char* what, const std::string& name, const char* target) {
            const auto generic = reporter.median ("genericEditorBuildAndFirstPaint");
            const auto view = reporter.median (name);
            if (! (view > 0.0) || ! (generic > 0.0))
                return;

            const auto cpuView = reporter.cpuMedian (name);
            const auto cpuGeneric = reporter.cpuMedian ("genericEditorBuildAndFirstPaint");
            std::printf ("view build + first paint at MEDIUM, %s (%s): %.2f ms median; generic editor: %.2f ms; ratio %.2f%s; CPU time %.2f / %.2f ms, ratio %.2f\n",
                         what,
                         varo::bench::editorRendererNote,
                         view,
                         generic,
                         view / generic,
                         target,
                         cpuView,
                         cpuGeneric,
                         cpuGeneric > 0.0 ? cpuView / cpuGeneric : 0.0);
        };

        std::printf ("\nview painted at %d x %d pixels (scale %.3f of the layout drawing); generic editor at %d x %d\n",
                     paintedArea.getWidth(),
                     paintedArea.getHeight(),
                     paintedScale,
                     genericArea.getWidth(),
                     genericArea.getHeight());
        print ("reopened (process stores kept)", "viewBuildAndFirstPaint", " (target <= 3)");
        print ("first opening (every process store cleared)", "viewBuildAndFirstPaintColdCaches", "");

        benchmark::Shutdown();
        sharedInstance = nullptr;
    }
    return 0;
}
