#pragma once

namespace zeltra::StateData
{
    /** The most properties one node, and the most children one node, may have: far above the product's
        own states (a handful of each), and low enough that JUCE, which adds each property after a
        search through those before it, reads any state quickly. */
    constexpr int maxPropertiesPerNode = 1024;
    constexpr int maxChildrenPerNode = 4096;

    /** Whether the bytes hold one value tree in JUCE's binary stream format, every count and length
        within the bytes, nesting no deeper than maxDepth and no node with more properties or children
        than the bounds above. Reading unchecked bytes with JUCE can allocate gigabytes, recurse without
        bound or take minutes; after this check it cannot. Trailing bytes are allowed, as JUCE ignores
        them. */
    bool isWellFormed (const void* data, size_t numBytes, int maxDepth = 64) noexcept;
} // namespace zeltra::StateData
