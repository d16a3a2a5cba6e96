// What the editor's benchmarks share: a home folder of their own (the editor reads and writes the
// settings file), one full paint as JUCE snapshots a component, and a console report that keeps the
// medians to set them side by side at the end.
#pragma once

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <map>
#include <string>

namespace varo::bench
{
    inline constexpr int editorRepetitions = 15;

    /** Points HOME at a fresh temporary folder while it lives, away from the real user's folders.
        Made before JUCE starts, so every folder JUCE looks up lies inside it. */
    class TemporaryBenchmarkHome
    {
    public:
        explicit TemporaryBenchmarkHome (const char* name)
            : folder (juce::File::createTempFile (name))
        {
            folder.createDirectory();
            setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
        }

        ~TemporaryBenchmarkHome() { folder.deleteRecursively(); }

    private:
        juce::File folder;

        JUCE_DECLARE_NON_COPYABLE (TemporaryBenchmarkHome)
    };

    /** The renderer the editor figures come from: JUCE's snapshot paints into the platform's native
        image type, which on Linux is JUCE's software renderer (Direct2D on Windows and CoreGraphics on
        macOS would draw the same calls differently). */
    inline constexpr auto editorRendererNote = "software renderer, Linux";

    /** One whole paint of the component, through the renderer of the platform's native image. */
    inline juce::Image paintOnce (juce::Component& component)
    {
        return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
    }

    /** Prints as usual and keeps each benchmark's median wall and CPU time. */
    class MedianReporter : public benchmark::ConsoleReporter
    {
    public:
        void ReportRuns (const std::vector<Run>& runs) override
        {
            ConsoleReporter::ReportRuns (runs);
            for (const auto& run : runs)
                if (run.aggregate_name == "median")
                {
                    medians[run.run_name.function_name] = run.GetAdjustedRealTime();
                    cpuMedians[run.run_name.function_name] = run.GetAdjustedCPUTime();
                }
        }

        /** The median wall time of the named benchmark; 0 when it did not run. */
        double median (const std::string& name) const { return find (medians, name); }
        double cpuMedian (const std::string& name) const { return find (cpuMedians, name); }

    private:
        static double find (const std::map<std::string, double>& figures, const std::string& name)
        {
            const auto found = figures.find (name);
            return found != figures.end() ? found->second : 0.0;
        }

        std::map<std::string, double> medians, cpuMedians;
    };
} // namespace varo::bench
