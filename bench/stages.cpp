// Each stage of the signal path on its own, as the chain drives it.
#include "BenchmarkSupport.h"

#include <zeltra_dsp/zeltra_dsp.h>

#include "BiquadFilter.h"
#include "Varo.h"

namespace
{
    using namespace varo::bench;

    /** The noise block, and the double copy a double-only stage runs on. */
    template <typename Sample>
    struct StageWorkspace : Workspace<Sample>
    {
        /** The double-precision copy the filters run on (the block itself for double audio). */
        double* widen (int channel)
        {
            // For double audio the filter works on the block directly and nothing is copied. For
            // float audio the conversions both ways are timed, as part of what a double-only stage
            // costs there.
            if constexpr (std::is_same_v<Sample, double>)
            {
                return this->buffer.getWritePointer (channel);
            }
            else
            {
                auto* wide = scratch.getWritePointer (channel);
                const auto* narrow = this->buffer.getReadPointer (channel);

                for (int n = 0; n < blockSize; ++n)
                    wide[n] = static_cast<double> (narrow[n]);

                return wide;
            }
        }

        void narrow (int channel)
        {
            // Has to follow widen and the filter for the same channel, because it overwrites the
            // block with whatever scratch holds. For double it does nothing, as the filter has
            // already written into the block.
            if constexpr (! std::is_same_v<Sample, double>)
            {
                const auto* wide = scratch.getReadPointer (channel);
                auto* out = this->buffer.getWritePointer (channel);

                for (int n = 0; n < blockSize; ++n)
                    out[n] = static_cast<Sample> (wide[n]);
            }
        }

        juce::AudioBuffer<double> scratch { numChannels, blockSize };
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
        // Has to follow change, so that the new settings are installed before the first block.
        stage.pullSettings();
        StageWorkspace<Sample> w;

        for (auto _ : state)
        {
            w.refill();
            // This stage takes the block in its own precision and both channels in one call, so no
            // widening is involved.
            stage.processBlock (w.buffer.getWritePointer (0), w.buffer.getWritePointer (1), blockSize);
            w.consume();
        }

        setPerFrameCounter (state);
    }

    /** Keeps a ramp running for ever: a length far beyond the run, with non-zero steps. */
    void startEndlessRamp (BiquadFilterRT& filter)
    {
        filter.setRampTime (static_cast<float> (sampleRate), 10.0f);
        // The first design, at +6 dB, is where the long ramp starts from.
        filter.set (BiquadFilter::highShelf, 1000.0f, 0.707f, 6.0f);
        filter.calc();
        filter.startRamp();
        // 2^30 samples are 2,097,152 blocks of 512, or about 6.2 hours of audio at 48 kHz. The
        // length is set before the second startRamp, the one that has to last.
        filter.setRampLength (1 << 30);
        // The target has to differ from the +6 dB start, or the steps would be zero.
        filter.setGain (-6.0f);
        filter.calc();
        filter.startRamp();
    }

    template <typename Sample>
    void biquadRTStage (benchmark::State& state, bool ramping)
    {
        // One filter per channel, since process takes a single channel. They live outside the
        // timed loop, so a ramp started once carries on from block to block.
        BiquadFilterRT filters[numChannels];

        for (auto& f : filters)
        {
            if (ramping)
            {
                startEndlessRamp (f);
            }
            else
            {
                // The same design the ramping case starts from, but without startRamp, so the two
                // figures differ by the cost of the ramp.
                f.setRampTime (static_cast<float> (sampleRate), 10.0f);
                f.set (BiquadFilter::highShelf, 1000.0f, 0.707f, 6.0f);
                f.calc();
            }
        }

        StageWorkspace<Sample> w;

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

        setPerFrameCounter (state);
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
        StageWorkspace<Sample> w;
        float tilt = 6.0f;

        for (auto _ : state)
        {
            w.refill();

            // A new tilt every block, the way automation arrives: designed on the parameter side,
            // installed between two samples.
            if (ramping)
            {
                // Starting from 6, the blocks get -6, 6, -6 and so on, so each one brings a real
                // change. Design and installation are both timed along with the audio.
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

        setPerFrameCounter (state);
    }

    template <typename Sample>
    void gainStage (benchmark::State& state, bool ramping)
    {
        zeltra::dsp::Channel::Processor<zeltra::dsp::PurestGain> stage (numChannels);
        stage.setSampleRate (sampleRate);
        stage.change ([] (zeltra::dsp::PurestGain& g) { g.setGain (-3.0); });
        stage.pullSettings();
        StageWorkspace<Sample> w;

        // Let the smoother come to rest.
        for (int i = 0; i < 200; ++i)
        {
            // 200 blocks are 102,400 samples, about 2.1 s at 48 kHz. The gain works in place, so
            // without the refill each pass would run on the output of the one before.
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
                // The warm-up ended at -3, so the first timed block asks for 3. A new target every
                // 512 samples keeps the smoother busy.
                gain = -gain;
                stage.change ([gain] (zeltra::dsp::PurestGain& g) { g.setGain (gain); });
                stage.pullSettings();
            }

            stage.processBlock (w.buffer.getWritePointer (0), w.buffer.getWritePointer (1), blockSize);
            w.consume();
        }

        setPerFrameCounter (state);
    }

    template <typename Sample>
    void mixerStage (benchmark::State& state, bool fading)
    {
        zeltra::dsp::DryWetMixer mixer;
        mixer.prepare ({ sampleRate, (juce::uint32) blockSize, (juce::uint32) numChannels });
        StageWorkspace<Sample> w;
        bool bypassed = false;

        for (auto _ : state)
        {
            w.refill();
            juce::dsp::AudioBlock<Sample> block (w.buffer);
            // Nothing is processed between this push and the mix, so wet and dry are the same
            // noise and no other stage enters the figure.
            mixer.pushDrySamples (juce::dsp::AudioBlock<const Sample> (w.buffer));

            // The bypass flips only at the start of a block and only once the last fade is over,
            // so no fade is cut short by the next. The steady case never calls setBypassed.
            if (fading && ! mixer.getRamp().isSmoothing())
            {
                bypassed = ! bypassed;
                mixer.setBypassed (bypassed);
            }

            // One call per frame, 512 for each block, all made before the block is mixed.
            for (int n = 0; n < blockSize; ++n)
                mixer.updateMix();

            mixer.mixWetSamples (block);
            w.consume();
        }

        setPerFrameCounter (state);
    }

    template <typename Sample>
    void registerAll()
    {
        // The lambdas capture nothing; the bool chooses the variant that the name announces. These
        // figures appear in the table of ns per frame, but RatioReporter looks none of them up for
        // a ratio.
        const std::string p = precisionName<Sample>();

        add ("RBJ<" + p + ">/steady", [] (benchmark::State& s) { rbjStage<Sample> (s); });
        add ("BiquadFilterRT<" + p + ">/steady", [] (benchmark::State& s) { biquadRTStage<Sample> (s, false); });
        add ("BiquadFilterRT<" + p + ">/ramping", [] (benchmark::State& s) { biquadRTStage<Sample> (s, true); });
        add ("Varo<" + p + ">/steady", [] (benchmark::State& s) { varoStage<Sample> (s, false); });
        add ("Varo<" + p + ">/ramping", [] (benchmark::State& s) { varoStage<Sample> (s, true); });
        add ("PurestGain<" + p + ">/steady", [] (benchmark::State& s) { gainStage<Sample> (s, false); });
        add ("PurestGain<" + p + ">/ramping", [] (benchmark::State& s) { gainStage<Sample> (s, true); });
        add ("DryWetMixer<" + p + ">/steady", [] (benchmark::State& s) { mixerStage<Sample> (s, false); });
        add ("DryWetMixer<" + p + ">/ramping", [] (benchmark::State& s) { mixerStage<Sample> (s, true); });
    }
} // namespace

namespace varo::bench
{
    void registerStages()
    {
        registerAll<float>();
        registerAll<double>();
    }
} // namespace varo::bench
