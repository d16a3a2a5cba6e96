// Opening the plug-in's editor at the MEDIUM UI scale (construction with its settings gate, fonts,
// look-and-feels, bars and view, the first layout and the first paint), beside JUCE's generic parameter
// editor built and painted for the same processor, in the same run. The medians of repeated runs are
// printed as a ratio, with the processor's own construction as a third figure. The paint is JUCE's
// component snapshot, in the platform's native image.
#include <benchmark/benchmark.h>

#include "EditorBenchmarkSupport.h"
#include "PluginEditor.h"
#include "PluginProcessor.h"

#include <cstdio>

namespace
{
    using varo::bench::paintOnce;
    constexpr int repetitions = varo::bench::editorRepetitions;

    bool opensAtMedium (VaroAudioProcessor& processor, const juce::AudioProcessorEditor* editor)
    {
        const auto* varoEditor = dynamic_cast<const VaroAudioProcessorEditor*> (editor);
        const auto scale = zeltra::ValueTree::getChildWithID (processor.getModel().state, "UI_SCALE")["value"].toString();
        return varoEditor != nullptr && varoEditor->isBuilt() && scale == "MEDIUM";
    }

    // Each run opens the first editor of a fresh processor, as a host does after loading the plug-in;
    // the settings file is there from the first run on, as on a user's machine.
    void editorOpenAndFirstPaint (benchmark::State& state)
    {
        for (auto _ : state)
        {
            state.PauseTiming();
            auto processor = std::make_unique<VaroAudioProcessor>();
            state.ResumeTiming();

            std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditor());
            benchmark::DoNotOptimize (paintOnce (*editor));

            state.PauseTiming();
            if (! opensAtMedium (*processor, editor.get()))
                state.SkipWithError ("the editor did not open built at MEDIUM");
            editor.reset();
            processor.reset();
            state.ResumeTiming();
        }
    }

    void processorAndEditorOpenAndFirstPaint (benchmark::State& state)
    {
        for (auto _ : state)
        {
            auto processor = std::make_unique<VaroAudioProcessor>();
            std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditor());
            benchmark::DoNotOptimize (paintOnce (*editor));
            editor.reset();
            processor.reset();
        }
    }

    void genericEditorOpenAndFirstPaint (benchmark::State& state)
    {
        for (auto _ : state)
        {
            state.PauseTiming();
            auto processor = std::make_unique<VaroAudioProcessor>();
            state.ResumeTiming();

            {
                juce::GenericAudioProcessorEditor editor (*processor);
                benchmark::DoNotOptimize (paintOnce (editor));
            }

            state.PauseTiming();
            processor.reset();
            state.ResumeTiming();
        }
    }

} // namespace

BENCHMARK (editorOpenAndFirstPaint)->Unit (benchmark::kMillisecond)->Repetitions (repetitions)->ReportAggregatesOnly (true);
BENCHMARK (genericEditorOpenAndFirstPaint)->Unit (benchmark::kMillisecond)->Repetitions (repetitions)->ReportAggregatesOnly (true);
BENCHMARK (processorAndEditorOpenAndFirstPaint)->Unit (benchmark::kMillisecond)->Repetitions (repetitions)->ReportAggregatesOnly (true);

int main (int argc, char** argv)
{
    const varo::bench::TemporaryBenchmarkHome home ("varo-editor-benchmark");

    {
        const juce::ScopedJuceInitialiser_GUI juce;
        benchmark::Initialize (&argc, argv);
        if (benchmark::ReportUnrecognizedArguments (argc, argv))
            return 1;

        varo::bench::MedianReporter reporter;
        benchmark::RunSpecifiedBenchmarks (&reporter);

        const auto editor = reporter.median ("editorOpenAndFirstPaint");
        const auto generic = reporter.median ("genericEditorOpenAndFirstPaint");
        const auto withProcessor = reporter.median ("processorAndEditorOpenAndFirstPaint");
        if (editor > 0.0 && generic > 0.0)
            std::printf ("\neditor open + first layout + first paint at MEDIUM (%s): %.2f ms median; generic editor: %.2f ms; ratio %.2f (target <= 3)"
                         "\nwith the processor's construction (%s): %.2f ms\n",
                         varo::bench::editorRendererNote,
                         editor,
                         generic,
                         editor / generic,
                         varo::bench::editorRendererNote,
                         withProcessor);

        benchmark::Shutdown();
    }
    return 0;
}
