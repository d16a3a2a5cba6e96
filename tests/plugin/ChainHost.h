#pragma once

#include <gtest/gtest.h>
#include <ProcessorChain.h>
#include <StubProcessor.h>

namespace varo::test
{
    /** A minimal processor around a ProcessorChain: the host parameters that the product's own
        description gives, with their ranges and tapers, in the order of the Windows or of the macOS
        builds, so the chain can be driven exactly as the plug-in drives it. */
    class ChainHost : public StubProcessor,
                      private juce::AudioProcessorValueTreeState::Listener
    {
        // Before the parameters, which are built from it.
        const std::unique_ptr<juce::XmlElement> description;

    public:
        /** The parameter order of the Windows builds and that of the macOS builds, which saved host
            projects rely on. */
        static const juce::StringArray windowsOrder, macOrder;

        /** Takes the description's parameters in the platform order given, which must be one of the two
            above; the test fails otherwise. */
        explicit ChainHost (const juce::StringArray& order = windowsOrder);
        ~ChainHost() override;

        /** Sets a parameter from a value in its own units, as a host or the editor does. */
        void set (const juce::String& id, float value);

        /** Processes blocks of the given length until at least the given number of samples went through. */
        template <typename Sample>
        void run (int numSamples, int blockSize = 256, int channels = 2)
        {
            juce::AudioBuffer<Sample> buffer (channels, blockSize);
            for (int done = 0; done < numSamples; done += blockSize)
            {
                for (int ch = 0; ch < channels; ++ch)
                    for (int n = 0; n < blockSize; ++n)
                        buffer.setSample (ch, n, static_cast<Sample> (0.25 * std::sin (0.05 * (done + n))));
                chain.process (buffer);
            }
        }

        const juce::String getName() const override { return "ChainHost"; }
        void prepareToPlay (double rate, int blockSize) override;
        void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override { chain.process (buffer); }
        void processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer&) override { chain.process (buffer); }
        bool supportsDoublePrecisionProcessing() const override { return true; }

        juce::AudioProcessorValueTreeState parameters;
        ProcessorChain chain;

    private:
        void parameterChanged (const juce::String& id, float value) override { chain.parameterChanged (id, value); }
    };
} // namespace varo::test
