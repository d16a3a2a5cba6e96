// One refresh of the preset list, as every press on the list and every step runs it on the message
// thread: over a folder of 100 000 presets, and over a small folder beside a link to a large tree
// outside (the system's /usr), which only gets its share. The work is bounded by the entries read.
#include <benchmark/benchmark.h>

#include "EditorBenchmarkSupport.h"

#include <zeltra_gui/zeltra_gui.h>

#include <fcntl.h>
#include <unistd.h>

namespace
{
    juce::File benchmarkFolder;

    juce::File makeFolder (const char* name)
    {
        auto folder = benchmarkFolder.getChildFile (name);
        folder.createDirectory();
        return folder;
    }

    void makeEmptyFile (const juce::File& file)
    {
        if (const auto fd = ::open (file.getFullPathName().toRawUTF8(), O_CREAT | O_WRONLY, 0644); fd >= 0)
            ::close (fd);
    }

    void refresh (benchmark::State& state, const juce::File& user)
    {
        const auto factory = benchmarkFolder.getChildFile ("factory");
        juce::ComboBox box;
        size_t listed = 0;
        for (auto _ : state)
        {
            const auto files = zeltra::ComboBox::addPresetsToComboBox (&box, factory, user, "*.zvrp");
            listed = (size_t) files.size();
            benchmark::DoNotOptimize (listed);
        }
        state.counters["listed"] = (double) listed;
    }

    void hundredThousandPresets (benchmark::State& state)
    {
        static const auto user = [] {
            auto folder = makeFolder ("huge");
            for (int i = 0; i < 100000; ++i)
                makeEmptyFile (folder.getChildFile ("p" + juce::String (i) + ".zvrp"));
            return folder;
        }();
        refresh (state, user);
    }

    void linkToALargeTreeOutside (benchmark::State& state)
    {
        static const auto user = [] {
            auto folder = makeFolder ("linked");
            for (int i = 0; i < 20; ++i)
                makeEmptyFile (folder.getChildFile ("Mine " + juce::String (i) + ".zvrp"));
            juce::File ("/usr").createSymbolicLink (folder.getChildFile ("a system folder"), true);
            return folder;
        }();
        refresh (state, user);
    }
} // namespace

BENCHMARK (hundredThousandPresets)->Unit (benchmark::kMillisecond)->Repetitions (5)->ReportAggregatesOnly (true);
BENCHMARK (linkToALargeTreeOutside)->Unit (benchmark::kMillisecond)->Repetitions (5)->ReportAggregatesOnly (true);

int main (int argc, char** argv)
{
    const varo::bench::TemporaryBenchmarkHome home ("varo-preset-list-benchmark");
    const juce::ScopedJuceInitialiser_GUI juce;
    benchmarkFolder = juce::File::createTempFile ("varo-preset-lists");
    benchmarkFolder.createDirectory();

    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    benchmarkFolder.deleteRecursively (false);
    return 0;
}
