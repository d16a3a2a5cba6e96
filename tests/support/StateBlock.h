#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace varo::test
{
    /** A tree as a host's state blob holds it: JUCE's binary form, as the processor writes it. */
    inline juce::MemoryBlock stateBlockOf (const juce::ValueTree& tree)
    {
        juce::MemoryBlock block;
        juce::MemoryOutputStream stream (block, false);
        tree.writeToStream (stream);
        stream.flush();
        return block;
    }
} // namespace varo::test
