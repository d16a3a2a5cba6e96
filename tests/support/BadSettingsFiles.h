#pragma once

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <functional>
#include <sys/stat.h>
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

    /** A settings file that JUCE's own parser would read, with more inside it. */
    inline juce::String readable (const juce::String& inside = {})
    {
        return R"(<VARO version="1.0.0"><SETTINGS><UI_SCALE value="LARGE"/></SETTINGS>)" + inside + "</VARO>";
    }

    /** One of each kind, to be made at the settings file's path; "without UI_SCALE" comes last. */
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
            { "a FIFO", [] (const juce::File& f) { ASSERT_EQ (::mkfifo (f.getFullPathName().toRawUTF8(), 0600), 0); }, true },
            { "a link to /dev/zero", [] (const juce::File& f) { ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (f, true)); }, true },
            { "nested 30 000 levels", [] (const juce::File& f) { f.replaceWithText (readable (juce::String::repeatedString ("<a>", 30000) + juce::String::repeatedString ("</a>", 30000))); }, true },
            { "an entity that refers to itself", [] (const juce::File& f) { f.replaceWithText ("<!DOCTYPE VARO [<!ENTITY a \"&a;&a;\">]>" + readable ("<b c=\"&a;\"/>")); }, true },
            { "an external document type that is a FIFO",
              [] (const juce::File& f) {
                  const auto definitions = f.getSiblingFile ("Varo.dtd");
                  definitions.deleteFile();
                  ASSERT_EQ (::mkfifo (definitions.getFullPathName().toRawUTF8(), 0600), 0);
                  f.replaceWithText ("<!DOCTYPE VARO SYSTEM \"Varo.dtd\">" + readable());
              },
              true },
            { "larger than any settings file", [] (const juce::File& f) { f.replaceWithText (readable ("<!--" + juce::String::repeatedString ("x", 1100 * 1024) + "-->")); }, true },
            { "without UI_SCALE", [] (const juce::File& f) { f.replaceWithText (R"(<VARO version="1.0.0"><SETTINGS><APPEARANCE value="DARK"/></SETTINGS></VARO>)"); }, false },
        };
    }

    /** What the path is (a link and its target, a FIFO, a folder...) and, for a regular file, its bytes;
        a FIFO or device is never opened. */
    inline juce::MemoryBlock bytesOf (const juce::File& file)
    {
        const auto path = file.getFullPathName();
        juce::MemoryOutputStream out;
        struct stat info
        {};
        if (::lstat (path.toRawUTF8(), &info) != 0)
            return {};

        if (S_ISLNK (info.st_mode))
            out << "link to " << file.getLinkedTarget().getFullPathName() << "\n";
        else if (S_ISFIFO (info.st_mode))
            out << "FIFO\n";
        else if (S_ISREG (info.st_mode))
        {
            juce::MemoryBlock bytes;
            file.loadFileAsData (bytes);
            out << bytes;
        }
        return out.getMemoryBlock();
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
