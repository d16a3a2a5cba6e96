#pragma once

namespace zeltra::StateData
{
    /** Whether the bytes hold one value tree in JUCE's binary stream format, every count and length
        within the bytes and nesting no deeper than maxDepth. Reading unchecked bytes with JUCE can
        allocate gigabytes or recurse without bound; after this check it cannot. Trailing bytes are
        allowed, as JUCE ignores them. */
    bool isWellFormed (const void* data, size_t numBytes, int maxDepth = 64) noexcept;
} // namespace zeltra::StateData
