#pragma once

#include <BinaryData.h>

namespace BinaryData
{
    /** A table of embedded items in the form juce_add_binary_data generates, for a namespace other
        than the product's. */
    struct Table
    {
        const char* const* resourceNames = nullptr;
        const char* const* sourceFileNames = nullptr;
        int size = 0;
        const char* (*getResource) (const char* resourceName, int& dataSizeInBytes) = nullptr;
    };

    /** Makes the items of another table findable after the product's own for the life of this object
        (tests only, installed before any lookup runs elsewhere); scopes nest. */
    class ScopedTable
    {
    public:
        explicit ScopedTable (const Table& table);
        ~ScopedTable();

        ScopedTable (const ScopedTable&) = delete;
        ScopedTable& operator= (const ScopedTable&) = delete;

    private:
        friend struct Raw;

        Table table;
        ScopedTable* previous;
    };

    /** An embedded data item found by the name of the file it was made from ("ParameterLayout.xml").
        The bytes belong to the library and are not copied; they carry no terminating zero, so read
        exactly size bytes. A name that is not embedded (names compare case-sensitively) gives null and 0. */
    struct Raw
    {
        explicit Raw (const juce::String& sourceFileName);

        /** The same lookup for a NUL-terminated name; null finds nothing. */
        explicit Raw (const char* sourceFileName);

        bool isValid() const noexcept { return data != nullptr; }

        const char* data = nullptr;
        int size = 0;
    };

    /** The embedded image made from the file; a null image when the name is not embedded or does not
        decode. Decoded once: the image cache keeps it by the data's address. Message thread. */
    juce::Image getImage (const juce::String& sourceFileName);

    /** The image of the file's alternative version ("knob.png" gives "knob_alt.png") when that is
        embedded, otherwise the image of the file itself. Message thread. */
    juce::Image getAlternativeImage (const juce::String& sourceFileName);

    /** getAlternativeImage when alternative is set, otherwise getImage. Message thread. */
    juce::Image getImage (const juce::String& sourceFileName, bool alternative);
} // namespace BinaryData
