#pragma once

#include <BinaryData.h>

namespace BinaryData
{
    /** An embedded data item found by the name of the file it was made from ("ParameterLayout.xml").
        The bytes belong to the library and are not copied; they carry no terminating zero, so read
        exactly size bytes. A name that is not embedded (names compare case-sensitively) gives null and 0. */
    struct Raw
    {
        explicit Raw (const juce::String& sourceFileName);

        const char* data = nullptr;
        int size = 0;
    };
} // namespace BinaryData
