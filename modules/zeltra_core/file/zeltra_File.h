#pragma once

namespace zeltra
{
    /** Where the maker keeps its files on this machine, and the careful reads and writes that user files need.
        Every system folder comes through zeltra::Platform, so tests can move them into a temporary folder. */
    struct File
    {
        /** The system folders the maker's folders are made from. */
        struct BaseFolders
        {
            juce::File userMusic, userDocuments, commonApplicationData;

            enum class Use
            {
                userFolder,
                commonFolder
            };

            /** The folders the platform services give now: only the one that os makes the user folder or the
                common folder from is asked for, the others stay empty. */
            static BaseFolders fromPlatform (Platform::OS os, Use use);
        };

        /** The maker's user folder: music / name on macOS (and every platform that is not Windows),
            documents / name on Windows. Only computes the path. */
        static juce::File userDirectoryFor (Platform::OS os, const BaseFolders& base, const juce::String& name);

        /** The folder for name in the common application data: common / "Application Support" / name on macOS
            (and every platform that is not Windows), common / name on Windows; the folder above for an empty name.
            Only computes the path. */
        static juce::File commonApplicationDataDirectoryFor (Platform::OS os, const BaseFolders& base, const juce::String& name);

        /** The maker's user folder, created when missing. */
        static juce::File getUserDirectory();

        /** The folder for name in the common application data, created when missing; for an empty name the
            folder above it, not created. */
        static juce::File getCommonApplicationDataDirectory (const juce::String& name);

        /** The maker's common folder (created when missing), or its sub-folder when subFolder is not empty
            (created when missing). */
        static juce::File getCompanyCommonApplicationDataDirectory (const juce::String& subFolder);

        /** Creates the folder when it is not a directory yet, with any missing parents. */
        static void createDirectoryIfMissing (const juce::File& folder);

        //==============================================================================
        /** Upper bound for a settings or preset document read from disk. */
        static constexpr juce::int64 maximumDocumentSize = 1024 * 1024;

        /** The text of a regular file of at most maxBytes. Devices, FIFOs, folders, missing and larger files
            give nothing, and nothing blocks on them. */
        static std::optional<juce::String> readRegularFile (const juce::File& file, juce::int64 maxBytes = maximumDocumentSize);

        /** Whether the path names a regular file (not a device, FIFO, socket or folder), following links. */
        static bool isRegularFile (const juce::File& file);

        /** The deepest element nesting accepted from a document read from outside. JUCE's parser recurses
            once per level, so deep nesting would overflow a host thread's stack; the system's own
            documents need far fewer levels. */
        static constexpr int maximumElementDepth = 64;

        /** Whether no element of the XML text nests deeper than maxDepth, found without parsing and
            without recursion, in one pass. Comments, CDATA sections, processing instructions and quoted
            attribute values are skipped; a document type declaration with an internal subset, an
            unterminated construct or an unbalanced end tag counts as too deep, since it cannot be
            vouched for. Any thread. */
        static bool nestsNoDeeperThan (const juce::String& text, int maxDepth = maximumElementDepth);

        /** Parses XML text, refusing any document type declaration or entity definition, and any element
            nesting deeper than maximumElementDepth. Any thread: the model's flush runs it on host threads. */
        static std::unique_ptr<juce::XmlElement> parseXmlText (const juce::String& text);

        /** Reads and parses an XML document from a regular file of at most maxBytes, refusing document type
            declarations, entity definitions and deep nesting as parseXmlText does; nothing when any of that
            fails. */
        static std::unique_ptr<juce::XmlElement> parseXmlFile (const juce::File& file, juce::int64 maxBytes = maximumDocumentSize);

        /** Writes the element, in JUCE's default XML format, to a hidden temporary file beside target and then
            moves it over target, so target holds either its old or its new content, never a part of either.
            The temporary file's name starts with "." and ends in ".tmp", so folder scans for documents skip it.
            Fails without touching anything for an empty path or a target that is a directory. */
        static juce::Result writeXmlReplacing (const juce::XmlElement& element, const juce::File& target);
    };
} // namespace zeltra
