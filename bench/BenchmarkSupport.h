// What every benchmark of the signal path shares: 48 kHz, 512-sample stereo blocks of noise, a fresh
// copy of the noise before each block (part of every figure, the reference's included), and the
// figure itself, ns per stereo frame.
#pragma once

#include <benchmark/benchmark.h>

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>
#include <random>
#include <string>
#include <type_traits>

namespace varo::bench
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    constexpr int numChannels = 2;

    /** The counter every figure is read from. */
    inline constexpr const char* perFrameCounter = "per_frame";

    template <typename Sample>
    const char* precisionName()
    {
        return std::is_same_v<Sample, float> ? "float" : "double";
    }

    inline void setPerFrameCounter (benchmark::State& state)
    {
        state.counters[perFrameCounter] = benchmark::Counter (blockSize, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }

    template <typename Sample>
    struct Workspace
    {
        Workspace()
        {
            std::mt19937 generator (42);
            std::uniform_real_distribution<double> distribution (-0.5, 0.5);

            for (int ch = 0; ch < numChannels; ++ch)
                for (int n = 0; n < blockSize; ++n)
                    source.setSample (ch, n, static_cast<Sample> (distribution (generator)));
        }

        void refill()
        {
            for (int ch = 0; ch < numChannels; ++ch)
                buffer.copyFrom (ch, 0, source, ch, 0, blockSize);
        }

        void consume()
        {
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
            benchmark::DoNotOptimize (buffer.getReadPointer (1));
            benchmark::ClobberMemory();
        }

        juce::AudioBuffer<Sample> source { numChannels, blockSize };
        juce::AudioBuffer<Sample> buffer { numChannels, blockSize };
    };

    /** Registers a benchmark with the repetitions every figure uses (the reporter takes the median). */
    inline void add (const std::string& name, std::function<void (benchmark::State&)> function)
    {
        benchmark::RegisterBenchmark (name.c_str(), std::move (function))->Unit (benchmark::kMicrosecond)->Repetitions (5)->ReportAggregatesOnly (true);
    }

    // One per file, called by main.
    void registerStages();
    void registerChain();
    void registerJuceReference();
} // namespace varo::bench
