// Runs every benchmark of the signal path, then prints each figure as a ratio to the reference it is
// held to. Usage: dsp_benchmark [Google Benchmark options, e.g. --benchmark_filter=Chain]
#include "BenchmarkSupport.h"

#include <juce_events/juce_events.h>

#include <cstdio>
#include <map>

namespace
{
    using namespace varo::bench;

    /** The usual table, then ns per stereo frame and the ratios, from the medians of the repetitions. */
    class RatioReporter : public benchmark::ConsoleReporter
    {
    public:
        // Keeps one figure per benchmark name. Failed runs and aggregates other than the median
        // are skipped; a plain run passes too, and a later one under the same name replaces the
        // earlier.
        void ReportRuns (const std::vector<Run>& runs) override
        {
            ConsoleReporter::ReportRuns (runs);

            for (const auto& run : runs)
            {
                if (run.error_occurred || (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median"))
                    continue;

                const auto found = run.counters.find (perFrameCounter);

                // The counter holds seconds per frame: 5.12 microseconds for a 512-frame block
                // gives 1e-8, stored as 10 ns. The key is the name as passed to add, without the
                // repetition suffix.
                if (found != run.counters.end())
                    nsPerFrame[run.run_name.function_name] = found->second.value * 1.0e9;
            }
        }

        void Finalize() override
        {
            ConsoleReporter::Finalize();
            std::printf ("\nns per stereo frame (%g Hz, %d-sample blocks, median of 5)\n", sampleRate, blockSize);

            for (const auto& [name, ns] : nsPerFrame)
                std::printf ("  %-36s %8.3f\n", name.c_str(), ns);

            std::printf ("\nall stages on; the reference is JuceChain: 4 x juce::dsp::IIR::Filter per channel, juce::dsp::Gain, juce::dsp::DryWetMixer\n");

            for (const char* subject : { "processBlock", "ProcessorChain" })
            {
                for (const char* precision : { "float", "double" })
                {
                    // With the tilt steady the plug-in may cost at most half the reference; with
                    // it automated, as much as the reference.
                    ratio (subject, precision, "steady", 0.5);
                    ratio (subject, precision, "automated", 1.0);
                }
            }

            const auto floatCost = find ("ProcessorChain<float>/automated"), doubleCost = find ("ProcessorChain<double>/automated");

            if (floatCost > 0 && doubleCost > 0)
                std::printf ("  ProcessorChain<float>/automated / ProcessorChain<double>/automated = %.3f\n", floatCost / doubleCost);
        }

    private:
        void ratio (const std::string& subject, const std::string& precision, const std::string& state, double target) const
        {
            const auto name = subject + "<" + precision + ">/" + state;
            const auto reference = "JuceChain<" + precision + ">/" + state;
            const auto a = find (name), b = find (reference);

            // A pair is printed only when both have a figure, so a filter of "Chain" leaves out
            // the processBlock lines. The verdict uses the unrounded ratio: 0.5004 prints as 0.500
            // and still misses a target of 0.5.
            if (a > 0 && b > 0)
                std::printf ("  %-36s / %-26s = %.3f (target <= %.1f: %s)\n", name.c_str(), reference.c_str(), a / b, target, a / b <= target ? "met" : "missed");
        }

        double find (const std::string& name) const
        {
            // 0 stands for a benchmark without a figure, so callers test for > 0 before dividing.
            const auto found = nsPerFrame.find (name);
            return found != nsPerFrame.end() ? found->second : 0.0;
        }

        std::map<std::string, double> nsPerFrame;
    };
} // namespace

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    // Covers the stage benchmarks too, which run on this thread and set no such guard themselves.
    const juce::ScopedNoDenormals noDenormals;

    registerStages();
    registerChain();
    registerJuceReference();

    // Initialize takes the options it knows out of argv; whatever is left is reported and ends the
    // run before anything is measured.
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    return 0;
}
