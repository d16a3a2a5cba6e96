#include "ChainHost.h"

namespace varo::test
{
    namespace
    {
        std::unique_ptr<juce::RangedAudioParameter> makeParameter (const juce::String& id)
        {
            const juce::ParameterID parameterID { id, 1 };
            auto ranged = [&] (float low, float high, float fallback) { return std::make_unique<juce::AudioParameterFloat> (parameterID, id, juce::NormalisableRange<float> (low, high), fallback); };

            if (id == "BYPASS")
                return std::make_unique<juce::AudioParameterBool> (parameterID, id, false);
            if (id == "HIGH_PASS_BYPASS" || id == "LOW_PASS_BYPASS")
                return std::make_unique<juce::AudioParameterBool> (parameterID, id, true);
            if (id == "HIGH_PASS_FREQUENCY")
                return ranged (5.0f, 1000.0f, 5.0f);
            if (id == "EQUALISER_TILT" || id == "OUTPUT")
                return ranged (-15.0f, 15.0f, 0.0f);
            if (id == "EQUALISER_FREQUENCY")
                return ranged (100.0f, 10000.0f, 1000.0f);
            if (id == "EQUALISER_Q")
                return ranged (0.3535f, 1.0605f, 0.707f);
            if (id == "LOW_PASS_FREQUENCY")
                return ranged (1000.0f, 20000.0f, 20000.0f);

            jassertfalse;
            return nullptr;
        }

        juce::AudioProcessorValueTreeState::ParameterLayout makeLayout (const juce::StringArray& order)
        {
            juce::AudioProcessorValueTreeState::ParameterLayout layout;
            for (auto& id : order)
                layout.add (makeParameter (id));
            return layout;
        }
    } // namespace

    const juce::StringArray ChainHost::windowsOrder { "BYPASS", "OUTPUT", "HIGH_PASS_BYPASS", "HIGH_PASS_FREQUENCY", "EQUALISER_TILT", "EQUALISER_FREQUENCY", "EQUALISER_Q", "LOW_PASS_BYPASS", "LOW_PASS_FREQUENCY" };
    const juce::StringArray ChainHost::macOrder { "LOW_PASS_BYPASS", "LOW_PASS_FREQUENCY", "EQUALISER_TILT", "EQUALISER_FREQUENCY", "EQUALISER_Q", "HIGH_PASS_BYPASS", "HIGH_PASS_FREQUENCY", "BYPASS", "OUTPUT" };

    ChainHost::ChainHost (const juce::StringArray& order)
        : StubProcessor (BusesProperties()
                             .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                             .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
          parameters (*this, nullptr, "VARO", makeLayout (order)),
          chain (*this)
    {
        for (auto& id : order)
            parameters.addParameterListener (id, this);
    }

    ChainHost::~ChainHost()
    {
        for (auto* parameter : getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
                parameters.removeParameterListener (ranged->getParameterID(), this);
    }

    void ChainHost::set (const juce::String& id, float value)
    {
        auto* parameter = parameters.getParameter (id);
        ASSERT_NE (parameter, nullptr) << id;
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    void ChainHost::prepareToPlay (double rate, int blockSize)
    {
        chain.prepare ({ rate, static_cast<juce::uint32> (blockSize), static_cast<juce::uint32> (getTotalNumInputChannels()) });
    }
} // namespace varo::test
