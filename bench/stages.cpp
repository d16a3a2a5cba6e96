// Per-stage and whole-chain cost of the DSP, in ns per channel-sample, beside a reference built
// from JUCE's own processors doing the same filtering: 48 kHz, 512-sample stereo blocks, noise in.
#include <benchmark/benchmark.h>

#include <juce_dsp/juce_dsp.h>
#include <zeltra_dsp/zeltra_dsp.h>

#include "BiquadFilter.h"
#include "Varo.h"

#include <cstdio>
#include <map>
#include <random>

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    constexpr int numChannels = 2;
    constexpr double channelSamplesPerBlock = blockSize * numChannels;

    template <typename Sample>
    juce::AudioBuffer<Sample> makeNoise()
    {
        juce::AudioBuffer<Sample> buffer (numChannels, blockSize);
        std::mt19937 generator (42);
        std::uniform_real_distribution<double> distribution (-0.5, 0.5);

        for (int ch = 0; ch < numChannels; ++ch)
            for (int n = 0; n < blockSize; ++n)
                buffer.setSample (ch, n, static_cast<Sample> (distribution (generator)));

        return buffer;
    }

    template <typename Sample>
    const char* precisionName()
    {
        return std::is_same_v<Sample, float> ? "float" : "double";
    }

    void setPerChannelSampleCounter (benchmark::State& state)
    {
        state.counters["per_ch_sample"] = benchmark::Counter (channelSamplesPerBlock, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }

    /** Restores a fresh copy of the noise block each iteration (the copy is part of every figure,
        reference included). */
    template <typename Sample>
    struct Workspace
    {
        juce::AudioBuffer<Sample> source = makeNoise<Sample>();
        juce::AudioBuffer<Sample> buffer { numChannels, blockSize };

        void refill()
        {
            for (int ch = 0; ch < numChannels; ++ch)
                buffer.copyFrom (ch, 0, source, ch, 0, blockSize);
        }

        /** The double-precision copy the filters run on (the block itself for double audio). */
        double* widen (int channel)
        {
            if constexpr (std::is_same_v<Sample, double>)
            {
                return buffer.getWritePointer (channel);
            }
            else
            {
                auto* wide = scratch.getWritePointer (channel);
                const auto* narrow = buffer.getReadPointer (channel);

                for (int n = 0; n < blockSize; ++n)
                    wide[n] = static_cast<double> (narrow[n]);

                return wide;
            }
        }

        void narrow (int channel)
        {
            if constexpr (! std::is_same_v<Sample, double>)
            {
                const auto* wide = scratch.getReadPointer (channel);
                auto* out = buffer.getWritePointer (channel);

                for (int n = 0; n < blockSize; ++n)
                    out[n] = static_cast<Sample> (wide[n]);
            }
        }

        juce::AudioBuffer<double> scratch { numChannels, blockSize };

        void consume()
        {
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
            benchmark::DoNotOptimize (buffer.getReadPointer (1));
            benchmark::ClobberMemory();
        }
    };

    //==============================================================================
    // Stages
    template <typename Sample>
    void rbjStage (benchmark::State& state)
    {
        using namespace zeltra::dsp;
        Channel::Processor<Filter::RBJ, Filter::Type, Filter::Pole> stage (numChannels, Filter::Type::lowPass, Filter::Pole::two);
        stage.setSampleRate (sampleRate);
        stage.change ([] (Filter::RBJ& f) { f.setFrequency (8000.0f); });
        stage.pullSettings();
        Workspace<Sample> w;

        for (auto _ : state)
        {
            w.refill();
            stage.processBlock (w.buffer.getWritePointer (0), w.buffer.getWritePointer (1), blockSize);
            w.consume();
        }

        setPerChannelSampleCounter (state);
    }

    /** Keeps a ramp running for ever: a length far beyond the run, with non-zero steps. */
    void startEndlessRamp (BiquadFilterRT& filter)
    {
        filter.setRampTime (static_cast<float> (sampleRate), 10.0f);
        filter.set (BiquadFilter::highShelf, 1000.0f, 0.707f, 6.0f);
        filter.calc();
        filter.startRamp();
        filter.setRampLength (1 << 30);
        filter.setGain (-6.0f);
        filter.calc();
        filter.startRamp();
    }

    template <typename Sample>
    void biquadRTStage (benchmark::State& state, bool ramping)
    {
        BiquadFilterRT filters[numChannels];

        for (auto& f : filters)
        {
            if (ramping)
            {
                startEndlessRamp (f);
            }
            else
            {
                f.setRampTime (static_cast<float> (sampleRate), 10.0f);
                f.set (BiquadFilter::highShelf, 1000.0f, 0.707f, 6.0f);
                f.calc();
            }
        }

        Workspace<Sample> w;

        for (auto _ : state)
        {
            w.refill();

            for (int ch = 0; ch < numChannels; ++ch)
            {
                filters[ch].process (w.widen (ch), blockSize);
                w.narrow (ch);
            }

            w.consume();
        }

        setPerChannelSampleCounter (state);
    }

    template <typename Sample>
    void varoStage (benchmark::State& state, bool ramping)
    {
        zeltra::dsp::Channel::Processor<Varo> stage (numChannels);
        stage.setSampleRate (sampleRate);
        stage.change ([] (Varo& v) {
            v.setTilt (6.0f);
            v.setFrequency (1000.0f);
            v.setQ (0.707f);
        });
        stage.pullSettings();
        Workspace<Sample> w;
        float tilt = 6.0f;

        for (auto _ : state)
        {
            w.refill();

            // A new tilt every block, the way automation arrives: designed on the parameter side,
            // installed between two samples.
            if (ramping)
            {
                tilt = -tilt;
                stage.change ([tilt] (Varo& v) { v.setTilt (tilt); });
                stage.pullSettings();
            }

            for (int ch = 0; ch < numChannels; ++ch)
            {
                stage[(size_t) ch].process (w.widen (ch), blockSize);
                w.narrow (ch);
            }

            w.consume();
        }

        setPerChannelSampleCounter (state);
    }

    template <typename Sample>
    void gainStage (benchmark::State& state, bool ramping)
    {
        zeltra::dsp::Channel::Processor<zeltra::dsp::PurestGain> stage (numChannels);
        stage.setSampleRate (sampleRate);
        stage.change ([] (zeltra::dsp::PurestGain& g) { g.setGain (-3.0); });
        stage.pullSettings();
        Workspace<Sample> w;

        // Let the smoother come to rest.
        for (int i = 0; i < 200; ++i)
        {
            w.refill();

            for (int ch = 0; ch < numChannels; ++ch)
                stage[(size_t) ch].process (w.buffer.getWritePointer (ch), blockSize);
        }

        double gain = -3.0;

        for (auto _ : state)
        {
            w.refill();

            if (ramping)
            {
                gain = -gain;
                stage.change ([gain] (zeltra::dsp::PurestGain& g) { g.setGain (gain); });
                stage.pullSettings();
            }

            stage.processBlock (w.buffer.getWritePointer (0), w.buffer.getWritePointer (1), blockSize);
            w.consume();
        }

        setPerChannelSampleCounter (state);
    }

    template <typename Sample>
    void mixerStage (benchmark::State& state, bool fading)
    {
        zeltra::dsp::DryWetMixer mixer;
        mixer.prepare ({ sampleRate, (juce::uint32) blockSize, (juce::uint32) numChannels });
        Workspace<Sample> w;
        bool bypassed = false;

        for (auto _ : state)
        {
            w.refill();
            juce::dsp::AudioBlock<Sample> block (w.buffer);
            mixer.pushDrySamples (juce::dsp::AudioBlock<const Sample> (w.buffer));

            if (fading && ! mixer.getRamp().isSmoothing())
            {
                bypassed = ! bypassed;
                mixer.setBypassed (bypassed);
            }

            for (int n = 0; n < blockSize; ++n)
                mixer.updateMix();

            mixer.mixWetSamples (block);
            w.consume();
        }

        setPerChannelSampleCounter (state);
    }

    //==============================================================================
    // The whole chain per channel: high-pass, tilt, low-pass, gain, bypass mixer.
    template <typename Sample>
    class StageChain
    {
    public:
        StageChain()
        {
            using namespace zeltra::dsp;
            highPass.setSampleRate (sampleRate);
            lowPass.setSampleRate (sampleRate);
            tilt.setSampleRate (sampleRate);
            gain.setSampleRate (sampleRate);
            mixer.prepare ({ sampleRate, (juce::uint32) blockSize, (juce::uint32) numChannels });

            highPass.change ([] (Filter::RBJ& f) { f.setFrequency (40.0f); });
            lowPass.change ([] (Filter::RBJ& f) { f.setFrequency (16000.0f); });
            setTilt (6.0f);
            tilt.change ([] (Varo& v) {
                v.setFrequency (1000.0f);
                v.setQ (0.707f);
            });
            setGain (-3.0);
        }

        void setTilt (float t)
        {
            tilt.change ([t] (Varo& v) { v.setTilt (t); });
        }
        void setGain (double g)
        {
            gain.change ([g] (zeltra::dsp::PurestGain& p) { p.setGain (g); });
        }
        void setBypassed (bool b) { mixer.setBypassed (b); }
        bool isFading() const { return mixer.getRamp().isSmoothing(); }

        void process (juce::AudioBuffer<Sample>& buffer)
        {
            const auto numSamples = buffer.getNumSamples();

            // Settings published since the last block arrive here, between two samples.
            highPass.pullSettings();
            tilt.pullSettings();
            lowPass.pullSettings();
            gain.pullSettings();

            juce::dsp::AudioBlock<Sample> block (buffer);
            mixer.pushDrySamples (juce::dsp::AudioBlock<const Sample> (buffer));

            for (int n = 0; n < numSamples; ++n)
                mixer.updateMix();

            // Every stage keeps its state in double and the sample is rounded once, at the end.
            double* left = nullptr;
            double* right = nullptr;

            if constexpr (std::is_same_v<Sample, double>)
            {
                left = buffer.getWritePointer (0);
                right = buffer.getWritePointer (1);
            }
            else
            {
                left = wide.getWritePointer (0);
                right = wide.getWritePointer (1);

                for (int n = 0; n < numSamples; ++n)
                {
                    left[n] = buffer.getSample (0, n);
                    right[n] = buffer.getSample (1, n);
                }
            }

            // Stage after stage over the block gives the same samples as stage after stage per
            // sample: no stage's state depends on another's.
            highPass.processBlock (left, right, numSamples);
            tilt[0].process (left, numSamples);
            tilt[1].process (right, numSamples);
            lowPass.processBlock (left, right, numSamples);

            if constexpr (! std::is_same_v<Sample, double>)
            {
                auto* outLeft = buffer.getWritePointer (0);
                auto* outRight = buffer.getWritePointer (1);

                for (int n = 0; n < numSamples; ++n)
                {
                    outLeft[n] = static_cast<Sample> (left[n]);
                    outRight[n] = static_cast<Sample> (right[n]);
                }
            }

            gain.processBlock (buffer.getWritePointer (0), buffer.getWritePointer (1), numSamples);
            mixer.mixWetSamples (block);

            highPass.resetNonFiniteElements();
            tilt.resetNonFiniteElements();
            lowPass.resetNonFiniteElements();
        }

    private:
        using FilterStage = zeltra::dsp::Channel::Processor<zeltra::dsp::Filter::RBJ, zeltra::dsp::Filter::Type, zeltra::dsp::Filter::Pole>;

        FilterStage highPass { numChannels, zeltra::dsp::Filter::Type::highPass, zeltra::dsp::Filter::Pole::two };
        zeltra::dsp::Channel::Processor<Varo> tilt { numChannels };
        FilterStage lowPass { numChannels, zeltra::dsp::Filter::Type::lowPass, zeltra::dsp::Filter::Pole::two };
        zeltra::dsp::Channel::Processor<zeltra::dsp::PurestGain> gain { numChannels };
        zeltra::dsp::DryWetMixer mixer;
        juce::AudioBuffer<double> wide { numChannels, blockSize }; // sized once, before processing
    };

    /** The same filtering from JUCE's own parts: four IIR sections per channel, Gain, DryWetMixer. */
    template <typename Sample>
    class JuceReference
    {
    public:
        JuceReference()
        {
            const juce::dsp::ProcessSpec mono { sampleRate, (juce::uint32) blockSize, 1 };
            const juce::dsp::ProcessSpec stereo { sampleRate, (juce::uint32) blockSize, (juce::uint32) numChannels };

            for (auto& channel : sections)
                for (auto& filter : channel)
                    filter.prepare (mono);

            setTilt (6.0f);
            const auto q = static_cast<Sample> (0.707);

            for (auto& channel : sections)
            {
                channel[0].coefficients = Coefficients::makeHighPass (sampleRate, static_cast<Sample> (40), q);
                channel[3].coefficients = Coefficients::makeLowPass (sampleRate, static_cast<Sample> (16000), q);
            }

            gain.prepare (stereo);
            gain.setRampDurationSeconds (0.05);
            gain.setGainDecibels (static_cast<Sample> (-3));
            mixer.prepare (stereo);
            mixer.setWetMixProportion (1);
        }

        /** Changing a JUCE filter means new coefficient objects; this is what a tilt move costs there. */
        void setTilt (float t)
        {
            const auto q = static_cast<Sample> (0.707);
            const auto highShelf = Coefficients::makeHighShelf (sampleRate, static_cast<Sample> (1000), q, juce::Decibels::decibelsToGain (static_cast<Sample> (t)));
            const auto lowShelf = Coefficients::makeLowShelf (sampleRate, static_cast<Sample> (1000), q, juce::Decibels::decibelsToGain (static_cast<Sample> (-t)));

            for (auto& channel : sections)
            {
                channel[1].coefficients = highShelf;
                channel[2].coefficients = lowShelf;
            }
        }

        void setGain (double g) { gain.setGainDecibels (static_cast<Sample> (g)); }
        void setMix (Sample m) { mixer.setWetMixProportion (m); }

        void process (juce::AudioBuffer<Sample>& buffer)
        {
            juce::dsp::AudioBlock<Sample> block (buffer);
            mixer.pushDrySamples (juce::dsp::AudioBlock<const Sample> (buffer));

            for (size_t ch = 0; ch < (size_t) numChannels; ++ch)
            {
                auto channelBlock = block.getSingleChannelBlock (ch);
                juce::dsp::ProcessContextReplacing<Sample> context (channelBlock);

                for (auto& filter : sections[ch])
                    filter.process (context);
            }

            juce::dsp::ProcessContextReplacing<Sample> context (block);
            gain.process (context);
            mixer.mixWetSamples (block);
        }

    private:
        using Coefficients = juce::dsp::IIR::Coefficients<Sample>;

        std::array<std::array<juce::dsp::IIR::Filter<Sample>, 4>, numChannels> sections;
        juce::dsp::Gain<Sample> gain;
        juce::dsp::DryWetMixer<Sample> mixer;
    };

    template <typename Sample>
    void chain (benchmark::State& state, bool ramping)
    {
        StageChain<Sample> c;
        Workspace<Sample> w;
        float tilt = 6.0f;
        double gain = -3.0;
        bool bypassed = false;

        for (auto _ : state)
        {
            w.refill();

            if (ramping)
            {
                tilt = -tilt;
                gain = -gain;
                c.setTilt (tilt);
                c.setGain (gain);

                if (! c.isFading())
                {
                    bypassed = ! bypassed;
                    c.setBypassed (bypassed);
                }
            }

            c.process (w.buffer);
            w.consume();
        }

        setPerChannelSampleCounter (state);
    }

    template <typename Sample>
    void reference (benchmark::State& state, bool ramping)
    {
        JuceReference<Sample> r;
        Workspace<Sample> w;
        float tilt = 6.0f;
        double gain = -3.0;
        int block = 0;

        for (auto _ : state)
        {
            w.refill();

            if (ramping)
            {
                tilt = -tilt;
                gain = -gain;
                r.setTilt (tilt);
                r.setGain (gain);
                // A fade of 0.15 s in block steps, back and forth.
                const auto position = (block++ % 28) / 14.0;
                r.setMix (static_cast<Sample> (position <= 1.0 ? position : 2.0 - position));
            }

            r.process (w.buffer);
            w.consume();
        }

        setPerChannelSampleCounter (state);
    }

    //==============================================================================
    /** Prints the usual table, then ns per channel-sample and the chain's ratio to the reference. */
    class SummaryReporter : public benchmark::ConsoleReporter
    {
    public:
        void ReportRuns (const std::vector<Run>& runs) override
        {
            ConsoleReporter::ReportRuns (runs);

            for (const auto& run : runs)
            {
                if (run.error_occurred || (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median"))
                    continue;

                const auto found = run.counters.find ("per_ch_sample");

                if (found != run.counters.end())
                    nsPerChannelSample[run.run_name.function_name] = found->second.value * 1.0e9;
            }
        }

        void Finalize() override
        {
            ConsoleReporter::Finalize();
            std::printf ("\nns per channel-sample (%g Hz, %d-sample stereo blocks)\n", sampleRate, blockSize);

            for (const auto& [name, ns] : nsPerChannelSample)
                std::printf ("  %-40s %8.3f\n", name.c_str(), ns);

            std::printf ("\nchain / JUCE reference\n");

            for (const char* precision : { "float", "double" })
            {
                const auto steady = find (std::string ("Chain<") + precision + ">/steady");
                const auto ramping = find (std::string ("Chain<") + precision + ">/ramping");
                const auto refSteady = find (std::string ("JuceReference<") + precision + ">/steady");
                const auto refRamping = find (std::string ("JuceReference<") + precision + ">/ramping");

                if (steady > 0 && refSteady > 0)
                    std::printf ("  %-7s steady  %.3f (target <= 1)\n", precision, steady / refSteady);

                if (ramping > 0 && refSteady > 0)
                    std::printf ("  %-7s ramping %.3f of the reference's steady cost, %.3f of its ramping cost (target <= 1.5)\n",
                                 precision,
                                 ramping / refSteady,
                                 refRamping > 0 ? ramping / refRamping : 0.0);
            }
        }

    private:
        double find (const std::string& name) const
        {
            const auto found = nsPerChannelSample.find (name);
            return found != nsPerChannelSample.end() ? found->second : 0.0;
        }

        std::map<std::string, double> nsPerChannelSample;
    };

    template <typename Sample>
    void registerAll()
    {
        const std::string p = precisionName<Sample>();
        const auto add = [] (const std::string& name, auto function) {
            benchmark::RegisterBenchmark (name.c_str(), function)->Unit (benchmark::kMicrosecond)->Repetitions (5)->ReportAggregatesOnly (true);
        };

        add ("RBJ<" + p + ">/steady", [] (benchmark::State& s) { rbjStage<Sample> (s); });
        add ("BiquadFilterRT<" + p + ">/steady", [] (benchmark::State& s) { biquadRTStage<Sample> (s, false); });
        add ("BiquadFilterRT<" + p + ">/ramping", [] (benchmark::State& s) { biquadRTStage<Sample> (s, true); });
        add ("Varo<" + p + ">/steady", [] (benchmark::State& s) { varoStage<Sample> (s, false); });
        add ("Varo<" + p + ">/ramping", [] (benchmark::State& s) { varoStage<Sample> (s, true); });
        add ("PurestGain<" + p + ">/steady", [] (benchmark::State& s) { gainStage<Sample> (s, false); });
        add ("PurestGain<" + p + ">/ramping", [] (benchmark::State& s) { gainStage<Sample> (s, true); });
        add ("DryWetMixer<" + p + ">/steady", [] (benchmark::State& s) { mixerStage<Sample> (s, false); });
        add ("DryWetMixer<" + p + ">/ramping", [] (benchmark::State& s) { mixerStage<Sample> (s, true); });
        add ("Chain<" + p + ">/steady", [] (benchmark::State& s) { chain<Sample> (s, false); });
        add ("Chain<" + p + ">/ramping", [] (benchmark::State& s) { chain<Sample> (s, true); });
        add ("JuceReference<" + p + ">/steady", [] (benchmark::State& s) { reference<Sample> (s, false); });
        add ("JuceReference<" + p + ">/ramping", [] (benchmark::State& s) { reference<Sample> (s, true); });
    }
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedNoDenormals noDenormals;
    registerAll<float>();
    registerAll<double>();

    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    return 0;
}
