/*
 * Builds the test processor whose host parameters come from the product's description and whose
 * changes are passed on to its ProcessorChain. The constructor parses the description, creates the
 * parameters for one platform and registers a listener for each ID; from then on set() leads
 * through parameterChanged() to the chain. prepareToPlay() must come before blocks are run.
 */
#include "ChainHost.h"

#include <ProductParameters.h>
#include <zeltra_data_structures/zeltra_data_structures.h>

namespace varo::test
{
    namespace
    {
        // Keeps the host's order and leaves out parameters that carry no ID of this kind.
        juce::StringArray parameterIDsOf (const juce::AudioProcessor& processor)
        {
            juce::StringArray ids;
            for (auto* parameter : processor.getParameters())
                if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
                    ids.add (ranged->getParameterID());
            return ids;
        }
    } // namespace

    // The two lists hold the same nine IDs: the groups come in opposite order, while the order
    // inside a group stays.
    const juce::StringArray ChainHost::windowsOrder { "BYPASS", "OUTPUT", "HIGH_PASS_BYPASS", "HIGH_PASS_FREQUENCY", "EQUALISER_TILT", "EQUALISER_FREQUENCY", "EQUALISER_Q", "LOW_PASS_BYPASS", "LOW_PASS_FREQUENCY" };
    const juce::StringArray ChainHost::macOrder { "LOW_PASS_BYPASS", "LOW_PASS_FREQUENCY", "EQUALISER_TILT", "EQUALISER_FREQUENCY", "EQUALISER_Q", "HIGH_PASS_BYPASS", "HIGH_PASS_FREQUENCY", "BYPASS", "OUTPUT" };

    ChainHost::ChainHost (const juce::StringArray& order)
        : StubProcessor (BusesProperties()
                             .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                             .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
          description (parseParameterDescription()),
          parameters (*this,
                      nullptr,
                      "VARO",
                      zeltra::Parameter::Layout::get (description.get(),
                                                      order == macOrder ? zeltra::Platform::OS::macOS : zeltra::Platform::OS::windows)),
          chain (*this)
    {
        // An order other than macOrder selects the Windows layout above, so an unknown list is
        // caught here.
        EXPECT_EQ (parameterIDsOf (*this), order) << "the description gives the parameters in another order";

        // Registered last, when the chain that receives the changes already exists.
        for (auto& id : parameterIDsOf (*this))
            parameters.addParameterListener (id, this);
    }

    // Unregisters while the parameters and the chain are still alive; members are destroyed after
    // this body.
    ChainHost::~ChainHost()
    {
        for (auto& id : parameterIDsOf (*this))
            parameters.removeParameterListener (id, this);
    }

    void ChainHost::set (const juce::String& id, float value) { setInUnits (*this, id, value); }

    void ChainHost::prepareToPlay (double rate, int blockSize)
    {
        // The channel count comes from the bus layout, 2 by default, not from the buffers passed
        // later.
        chain.prepare ({ rate, static_cast<juce::uint32> (blockSize), static_cast<juce::uint32> (getTotalNumInputChannels()) });
    }
} // namespace varo::test
