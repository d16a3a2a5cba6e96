// The yardstick: the same filtering from JUCE's own processors, four juce::dsp::IIR::Filter
// sections per channel (high-pass 40 Hz, high and low shelf at 1 kHz, low-pass 16 kHz), then
// juce::dsp::Gain and juce::dsp::DryWetMixer, steady and with the tilt changed every block.
#include "BenchmarkSupport.h"

#include <juce_dsp/juce_dsp.h>

namespace
{
    using namespace varo::bench;

    // Each channel has its own four mono sections, because a JUCE IIR filter holds the state of a
    // single channel; the gain and the mixer take both channels at once. The section index is also
    // the processing order: 0 high-pass, 1 high shelf, 2 low shelf, 3 low-pass.
    template <typename Sample>
    class JuceChain
    {
    public:
        JuceChain()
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
            // 0.05 s at 48 kHz is 2400 samples, so the move to -3 dB ends within the fifth
            // 512-sample block.
            gain.setRampDurationSeconds (0.05);
            gain.setGainDecibels (static_cast<Sample> (-3));
            mixer.prepare (stereo);
            // Fully wet: the dry signal adds nothing to the output, but copying and mixing it
            // stays part of the cost.
            mixer.setWetMixProportion (1);
        }

        /** A JUCE filter changes through new coefficient objects: this is what a tilt move costs there. */
        void setTilt (float t)
        {
            const auto q = static_cast<Sample> (0.707);
            // Opposite shelf gains make the tilt: for t = 6 the highs get a factor of about 1.995
            // and the lows about 0.501.
            const auto highShelf = Coefficients::makeHighShelf (sampleRate, static_cast<Sample> (1000), q, juce::Decibels::decibelsToGain (static_cast<Sample> (t)));
            const auto lowShelf = Coefficients::makeLowShelf (sampleRate, static_cast<Sample> (1000), q, juce::Decibels::decibelsToGain (static_cast<Sample> (-t)));

            // Both channels share the two reference-counted coefficient objects. The filter state
            // stays in each section, so a tilt move between blocks does not clear it.
            for (auto& channel : sections)
            {
                channel[1].coefficients = highShelf;
                channel[2].coefficients = lowShelf;
            }
        }

        void process (juce::AudioBuffer<Sample>& buffer)
        {
            juce::dsp::AudioBlock<Sample> block (buffer);
            // The dry copy has to be taken first, since the sections below overwrite the buffer in
            // place.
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
    void reference (benchmark::State& state, bool automated)
    {
        JuceChain<Sample> chain;
        Workspace<Sample> w;
        // Starts at the tilt the constructor set, so the first automated block already changes it,
        // to -6 dB, and each later block flips the sign again.
        float tilt = 6.0f;
        const juce::ScopedNoDenormals noDenormals;

        for (auto _ : state)
        {
            w.refill();

            if (automated)
                chain.setTilt (tilt = -tilt);

            chain.process (w.buffer);
            w.consume();
        }

        setPerFrameCounter (state);
    }

    template <typename Sample>
    void registerAll()
    {
        // RatioReporter in main.cpp builds these names itself to look up the figures, so the
        // spelling has to match there, down to "JuceChain<float>/steady".
        const std::string p = precisionName<Sample>();
        add ("JuceChain<" + p + ">/steady", [] (benchmark::State& s) { reference<Sample> (s, false); });
        add ("JuceChain<" + p + ">/automated", [] (benchmark::State& s) { reference<Sample> (s, true); });
    }
} // namespace

namespace varo::bench
{
    void registerJuceReference()
    {
        registerAll<float>();
        registerAll<double>();
    }
} // namespace varo::bench
