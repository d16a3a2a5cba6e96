// Merging a saved tree into a live one (zeltra::ValueTree::merge, what loadFromFile does after parsing)
// with n children of one type, beside JUCE's own copyPropertiesAndChildrenFrom, which replaces the
// children instead of keeping the live nodes. Both are reported as time per child, which stays flat
// from 10 k to 160 k children when the merge is linear.
#include <benchmark/benchmark.h>

#include <zeltra_core/zeltra_core.h>

namespace
{
    juce::ValueTree makeState (int children, int value)
    {
        juce::ValueTree state ("STATE");
        for (int i = 0; i < children; ++i)
            state.appendChild (juce::ValueTree ("PARAM", { { "id", "P" + juce::String (i) }, { "value", value } }), nullptr);
        return state;
    }

    void setPerChild (benchmark::State& state)
    {
        state.counters["per child"] = benchmark::Counter (static_cast<double> (state.range (0)),
                                                          benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }

    // Two saved trees in turn, so that every merge changes every value.
    void zeltraMerge (benchmark::State& state)
    {
        const auto children = static_cast<int> (state.range (0));
        auto live = makeState (children, 0);
        const juce::ValueTree saved[] { makeState (children, 1), makeState (children, 2) };
        size_t turn = 0;

        for (auto _ : state)
            benchmark::DoNotOptimize (zeltra::ValueTree::merge (live, saved[turn++ & 1]));

        setPerChild (state);
    }

    void juceCopyPropertiesAndChildren (benchmark::State& state)
    {
        const auto children = static_cast<int> (state.range (0));
        auto live = makeState (children, 0);
        const juce::ValueTree saved[] { makeState (children, 1), makeState (children, 2) };
        size_t turn = 0;

        for (auto _ : state)
            live.copyPropertiesAndChildrenFrom (saved[turn++ & 1], nullptr);

        setPerChild (state);
    }
} // namespace

namespace
{
    void childCounts (benchmark::internal::Benchmark* benchmark)
    {
        for (const auto children : { 10000, 20000, 40000, 80000, 160000 })
            benchmark->Arg (children);
        benchmark->Unit (benchmark::kMillisecond);
    }
} // namespace

BENCHMARK (zeltraMerge)->Apply (childCounts);
BENCHMARK (juceCopyPropertiesAndChildren)->Apply (childCounts);

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
