#pragma once

#include <zeltra_core/zeltra_core.h>

namespace varo::test
{
    /** Platform services that record the web pages asked for instead of opening a browser. */
    class RecordingPlatform : public zeltra::Platform::Services
    {
    public:
        bool openURL (const juce::URL& url) const override
        {
            openedURLs.add (url.toString (true));
            return true;
        }

        bool openDocument (const juce::File& file) const override
        {
            openedDocuments.add (file.getFullPathName());
            return true;
        }

        mutable juce::StringArray openedURLs, openedDocuments;
    };

    /** Installs recording platform services for the life of the fixture. */
    struct ScopedRecordingPlatform
    {
        RecordingPlatform platform;
        zeltra::Platform::ScopedServices scope { platform };
    };
} // namespace varo::test
