#pragma once

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

namespace varo::test
{
    /** A settings file as a user's machine may hold it: missing, unreadable or incomplete. */
    struct BadSettingsFile
    {
        const char* name;
        std::function<void (const juce::File&)> make;
        /** Unreadable files must survive byte for byte (a folder stays a folder); the others are
            readable enough to be completed. */
        bool keptByteForByte;
    };

    /** One of each kind, to be made at the settings file's path. */
    inline std::vector<BadSettingsFile> badSettingsFiles()
    {
        juce::String deep;
        for (int i = 0; i < 5000; ++i)
            deep << "<a>";

        return {
            { "missing", [] (const juce::File& f) { f.deleteRecursively(); }, false },
            { "empty", [] (const juce::File& f) { f.replaceWithText ({}); }, true },
            { "a folder", [] (const juce::File& f) { f.deleteFile(); f.createDirectory(); }, true },
            { "not XML", [] (const juce::File& f) { f.replaceWithText ("UI_SCALE = LARGE\n"); }, true },
            { "deeply nested", [deep] (const juce::File& f) { f.replaceWithText ("<VARO version=\"1.0.0\">" + deep); }, true },
            { "without UI_SCALE", [] (const juce::File& f) { f.replaceWithText (R"(<VARO version="1.0.0"><SETTINGS><APPEARANCE value="DARK"/></SETTINGS></VARO>)"); }, false },
        };
    }

    /** The file's bytes; nothing for a folder or a missing file. */
    inline juce::MemoryBlock bytesOf (const juce::File& file)
    {
        juce::MemoryBlock bytes;
        if (file.existsAsFile())
            file.loadFileAsData (bytes);
        return bytes;
    }

    /** Whether the file still holds what it held before; a folder must still be a folder. */
    inline void expectKeptByteForByte (const BadSettingsFile& kind, const juce::File& file, const juce::MemoryBlock& before)
    {
        EXPECT_EQ (file.isDirectory(), juce::String (kind.name) == "a folder");
        const auto after = bytesOf (file);
        // JUCE compares empty blocks with a null memcmp, so only non-empty ones are compared.
        ASSERT_EQ (before.getSize(), after.getSize());
        if (before.getSize() > 0)
        {
            EXPECT_EQ (before, after);
        }
    }
} // namespace varo::test
