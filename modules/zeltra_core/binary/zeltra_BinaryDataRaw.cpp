namespace BinaryData
{
    Raw::Raw (const juce::String& sourceFileName)
    {
        const auto* wanted = sourceFileName.toRawUTF8();

        for (int i = 0; i < namedResourceListSize; ++i)
        {
            if (std::strcmp (originalFilenames[i], wanted) == 0)
            {
                data = getNamedResource (namedResourceList[i], size);

                if (data == nullptr)
                    size = 0;

                return;
            }
        }
    }
} // namespace BinaryData
