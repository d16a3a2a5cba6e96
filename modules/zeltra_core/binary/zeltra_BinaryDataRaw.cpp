/*
 * Finds embedded files by their original names, first in the product's own table and then in the
 * tables of live ScopedTable objects. Those objects form a linked list that starts at
 * innermostTable, and each destructor puts back the previous head, so they must be destroyed in
 * reverse order of creation. The image functions look up through Raw and hand its bytes to JUCE's
 * image cache.
 */
namespace BinaryData
{
    namespace
    {
        ScopedTable* innermostTable = nullptr;

        bool findIn (const Table& table, const char* wanted, const char*& data, int& size)
        {
            for (int i = 0; i < table.size; ++i)
            {
                if (std::strcmp (table.sourceFileNames[i], wanted) == 0)
                {
                    // A listed name whose resource is null still counts as found: size becomes 0
                    // and no later table is tried.
                    data = table.getResource (table.resourceNames[i], size);

                    if (data == nullptr)
                        size = 0;

                    return true;
                }
            }

            return false;
        }
    } // namespace

    ScopedTable::ScopedTable (const Table& t)
        : table (t), previous (innermostTable)
    {
        innermostTable = this;
    }

    ScopedTable::~ScopedTable()
    {
        innermostTable = previous;
    }

    Raw::Raw (const juce::String& sourceFileName)
        : Raw (sourceFileName.toRawUTF8())
    {
    }

    Raw::Raw (const char* sourceFileName)
    {
        if (sourceFileName == nullptr)
            return;

        const Table product { namedResourceList, originalFilenames, namedResourceListSize, &getNamedResource };

        if (findIn (product, sourceFileName, data, size))
            return;

        // Goes from the newest scope to the oldest, so a nested table hides an outer one for the
        // same name, while neither can hide a product item.
        for (auto* scoped = innermostTable; scoped != nullptr; scoped = scoped->previous)
            if (findIn (scoped->table, sourceFileName, data, size))
                return;
    }

    juce::Image getImage (const juce::String& sourceFileName)
    {
        const Raw raw (sourceFileName);

        if (! raw.isValid())
            return {};

        return juce::ImageCache::getFromMemory (raw.data, raw.size);
    }

    juce::Image getAlternativeImage (const juce::String& sourceFileName)
    {
        const auto alternative = zeltra::String::toAlternativeFileName (sourceFileName);

        if (Raw (alternative).isValid())
            return getImage (alternative);

        return getImage (sourceFileName);
    }

    juce::Image getImage (const juce::String& sourceFileName, bool alternative)
    {
        return alternative ? getAlternativeImage (sourceFileName) : getImage (sourceFileName);
    }
} // namespace BinaryData
