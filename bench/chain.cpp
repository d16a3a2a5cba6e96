// The plug-in's own signal path with every stage on: the ProcessorChain it runs, and its
// processBlock around it, steady and with the tilt automated every block.
#include "BenchmarkSupport.h"

#include <PluginProcessor.h>

namespace
{
    using namespace varo::bench;

    /** Keeps the processor's settings and presets out of the real user folders. */
    class TemporaryFolders : public zeltra::Platform::Services
    {
    public:
        TemporaryFolders() { root.createDirectory(); }
        ~TemporaryFolders() override { root.deleteRecursively(); }

        juce::File getSpecialLocation (juce::File::SpecialLocationType type) const override
        {
            const auto folder = root.getChildFile (juce::String (static_cast<int> (type)));
            folder.createDirectory();
            return folder;
        }

    private:
        const juce::File root = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("varo-benchmark", {});
    };

    /** The plug-in as a host sees it: high-pass 40 Hz, tilt +6 dB at 1 kHz, low-pass 16 kHz,
        output -3 dB, and two seconds run so the gain and every ramp have settled. */
    class Plugin
    {
    public:
        Plugin()
        {
            set ("HIGH_PASS_BYPASS", 0.0f);
            set ("LOW_PASS_BYPASS", 0.0f);
            set ("HIGH_PASS_FREQUENCY", 40.0f);
            set ("LOW_PASS_FREQUENCY", 16000.0f);
            set ("EQUALISER_TILT", tilt);
            set ("EQUALISER_FREQUENCY", 1000.0f);
            set ("EQUALISER_Q", 0.707f);
            set ("OUTPUT", -3.0f);
            processor.prepareToPlay (sampleRate, blockSize);
        }

        template <typename Sample>
        void settle (Workspace<Sample>& w)
        {
            juce::MidiBuffer midi;

            for (int i = 0; i < static_cast<int> (2.0 * sampleRate) / blockSize; ++i)
            {
                w.refill();
                processor.processBlock (w.buffer, midi);
            }
        }

        /** A value in the parameter's own units, as a host's automation delivers it. */
        void set (const char* id, float value)
        {
            auto* parameter = processor.getModel().getParameter (id);
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
        }

        float nextTilt() noexcept { return tilt = -tilt; }

        VaroAudioProcessor& get() noexcept { return processor; }

    private:
        TemporaryFolders folders;
        zeltra::Platform::ScopedServices services { folders };
        VaroAudioProcessor processor;
        float tilt = 6.0f;
    };

    template <typename Sample>
    void processBlock (benchmark::State& state, bool automated)
    {
        Plugin plugin;
        Workspace<Sample> w;
        plugin.settle (w);
        juce::MidiBuffer midi;

        for (auto _ : state)
        {
            w.refill();

            // As the VST3 wrapper does: the block's automation on the audio thread, then the block.
            if (automated)
                plugin.set ("EQUALISER_TILT", plugin.nextTilt());

            plugin.get().processBlock (w.buffer, midi);
            w.consume();
        }

        setPerFrameCounter (state);
    }

    template <typename Sample>
    void chain (benchmark::State& state, bool automated)
    {
        Plugin plugin;
        Workspace<Sample> w;
        plugin.settle (w);
        auto& chain = plugin.get().getProcessorChain();
        const juce::String tiltID ("EQUALISER_TILT");
        const juce::ScopedNoDenormals noDenormals;

        for (auto _ : state)
        {
            w.refill();

            if (automated)
                chain.parameterChanged (tiltID, plugin.nextTilt());

            chain.process (w.buffer);
            w.consume();
        }

        setPerFrameCounter (state);
    }

    template <typename Sample>
    void registerAll()
    {
        const std::string p = precisionName<Sample>();
        add ("ProcessorChain<" + p + ">/steady", [] (benchmark::State& s) { chain<Sample> (s, false); });
        add ("ProcessorChain<" + p + ">/automated", [] (benchmark::State& s) { chain<Sample> (s, true); });
        add ("processBlock<" + p + ">/steady", [] (benchmark::State& s) { processBlock<Sample> (s, false); });
        add ("processBlock<" + p + ">/automated", [] (benchmark::State& s) { processBlock<Sample> (s, true); });
    }
} // namespace

namespace varo::bench
{
    void registerChain()
    {
        registerAll<float>();
        registerAll<double>();
    }
} // namespace varo::bench
