/*
 * Reads, checks and writes the small XML documents kept on disk, and works out the folders they
 * live in. A read passes through one gate after another: the file must be regular and within a
 * byte limit, its text must hold no document type or entity marker and must not nest too deeply,
 * and only then does JUCE's parser see it. A write goes to a temporary file that replaces the
 * target once its size has been checked. Folder paths are computed by functions without side
 * effects from base folders the platform services supply, and separate getters create the result
 * on disk. Nothing here keeps state between calls.
 */
#include <sys/stat.h>
#include <sys/types.h>

#if ! JUCE_WINDOWS
    #include <cerrno>
    #include <fcntl.h>
    #include <unistd.h>
#endif

namespace zeltra
{
    namespace
    {
        // Follows links, so a link to a regular file counts as one. size is set only on success;
        // on failure it keeps the caller's value.
        bool statRegularFile (const juce::File& file, juce::int64& size)
        {
            const auto path = file.getFullPathName();
            if (path.isEmpty())
                return false;

#if JUCE_WINDOWS
            struct _stat64 info
            {};
            if (_wstat64 (path.toWideCharPointer(), &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG)
                return false;
#else
            struct stat info
            {};
            if (::stat (path.toRawUTF8(), &info) != 0 || ! S_ISREG (info.st_mode))
                return false;
#endif
            size = static_cast<juce::int64> (info.st_size);
            return true;
        }

        // Looks at the raw text, so a marker inside a comment or CDATA section counts too. Erring
        // that way keeps the test independent of any parsing.
        bool declaresDocumentTypeOrEntity (const juce::String& text)
        {
            return text.containsIgnoreCase ("<!DOCTYPE") || text.containsIgnoreCase ("<!ENTITY");
        }

        // Walks the markup of a document as JUCE's parser would meet it, tracking only the depth. Markup
        // characters are ASCII, so the UTF-8 bytes can be scanned directly.
        class NestingScan
        {
        public:
            // Holds a view, not a copy: the scanned bytes must outlive this object.
            explicit NestingScan (std::string_view textToScan) noexcept
                : text (textToScan)
            {
            }

            // Good for one call per object, because position is not reset. With maxDepth 2,
            // "<a><b></b></a>" goes 1, 2, 1, 0 and passes, while "<a><b><c>" reaches 3 and fails.
            bool staysWithin (int maxDepth) noexcept
            {
                int depth = 0;

                // Each branch must leave position behind the construct it handled. That keeps the
                // scan to one pass, and stops a '<' inside a comment or a quoted value from being
                // taken for a tag.
                while ((position = text.find ('<', position)) != std::string_view::npos)
                {
                    // The order of these tests matters: "<!--" and "<![CDATA[" also begin with
                    // "<!", so the declaration branch has to come after them, and the start tag
                    // branch takes whatever is left.
                    if (startsWith ("<!--"))
                    {
                        if (! skipPast ("-->", 4))
                            return false;
                    }
                    else if (startsWith ("<![CDATA["))
                    {
                        if (! skipPast ("]]>", 9))
                            return false;
                    }
                    else if (startsWith ("<?"))
                    {
                        if (! skipPast ("?>", 2))
                            return false;
                    }
                    else if (startsWith ("<!"))
                    {
                        if (! skipDeclaration())
                            return false;
                    }
                    else if (startsWith ("</"))
                    {
                        // An end tag with nothing open brings depth to -1 and is refused;
                        // otherwise a stray one would lower the count and hide real depth later.
                        // Names are not compared, since only the depth matters here.
                        if (--depth < 0 || ! skipPast (">", 2))
                            return false;
                    }
                    else
                    {
                        bool selfClosing = false;
                        if (! skipTag (selfClosing))
                            return false;
                        if (! selfClosing && ++depth > maxDepth)
                            return false;
                    }
                }

                // Elements still open at the end do not fail the scan; judging whether the
                // document is complete is left to the parser.
                return true;
            }

        private:
            // position comes from a successful find, so substr cannot throw here. Near the end of
            // the text it returns a shorter piece, which simply compares unequal.
            bool startsWith (std::string_view prefix) const noexcept { return text.substr (position, prefix.size()) == prefix; }

            // The search starts behind the opener so the two cannot share characters: in "<!-->"
            // the "-->" at offset 2 is part of the opener and does not end the comment.
            bool skipPast (std::string_view terminator, size_t openerLength) noexcept
            {
                const auto end = text.find (terminator, position + openerLength);
                if (end == std::string_view::npos)
                    return false;
                position = end + terminator.size();
                return true;
            }

            bool skipQuoted() noexcept
            {
                // Expects position on the opening quote and looks for the same character again, so
                // the other kind of quote may appear inside the value.
                const auto end = text.find (text[position], position + 1);
                if (end == std::string_view::npos)
                    return false;
                position = end + 1;
                return true;
            }

            // A start or empty-element tag; quoted attribute values may hold '>' and '/'.
            bool skipTag (bool& selfClosing) noexcept
            {
                ++position;
                while (position < text.size())
                {
                    const auto c = text[position];
                    if (c == '"' || c == '\'')
                    {
                        if (! skipQuoted())
                            return false;
                    }
                    else if (c == '>')
                    {
                        // A quoted value has been skipped whole by now, so in <a b="/"> the
                        // character before '>' is the quote and the tag counts as a start tag. The
                        // step past '<' above guarantees that there is a character before.
                        selfClosing = text[position - 1] == '/';
                        ++position;
                        return true;
                    }
                    else
                    {
                        ++position;
                    }
                }
                return false;
            }

            // <!DOCTYPE ...> without an internal subset; a subset could hide markup of its own.
            bool skipDeclaration() noexcept
            {
                position += 2;
                while (position < text.size())
                {
                    const auto c = text[position];
                    // Quoted identifiers are skipped below, so this refuses only a bracket or '<'
                    // standing outside quotes.
                    if (c == '[' || c == '<')
                        return false;
                    if (c == '"' || c == '\'')
                    {
                        if (! skipQuoted())
                            return false;
                    }
                    else if (c == '>')
                    {
                        ++position;
                        return true;
                    }
                    else
                    {
                        ++position;
                    }
                }
                return false;
            }

            std::string_view text;
            // Byte offset into text, shared by all the skip methods; when one of them fails, the
            // scan ends and the offset is of no further use.
            size_t position = 0;
        };
    } // namespace

    bool File::isRegularFile (const juce::File& file)
    {
        juce::int64 size = 0;
        return statRegularFile (file, size);
    }

    bool File::nestsNoDeeperThan (const juce::String& text, int maxDepth)
    {
        // The pointer belongs to text, which the caller keeps alive during the scan. The length is
        // taken in bytes because String::length() counts characters, which would cut the scan
        // short for non-ASCII text.
        const auto* bytes = text.toRawUTF8();
        return NestingScan ({ bytes, std::strlen (bytes) }).staysWithin (maxDepth);
    }

    File::BaseFolders File::BaseFolders::fromPlatform (Platform::OS os, Use use)
    {
        // One folder only: on Linux each user folder is a read of the desktop's folder list, and the
        // settings and preset folders are asked for many times while an editor opens.
        const auto& services = Platform::get();
        // The folders not asked for stay empty, so the result must go to the function that matches
        // use, with the same os; otherwise the path would be built on an empty base.
        BaseFolders folders;
        if (use == Use::commonFolder)
            folders.commonApplicationData = services.getSpecialLocation (juce::File::commonApplicationDataDirectory);
        else if (os == Platform::OS::windows)
            folders.userDocuments = services.getSpecialLocation (juce::File::userDocumentsDirectory);
        else
            folders.userMusic = services.getSpecialLocation (juce::File::userMusicDirectory);
        return folders;
    }

    juce::File File::userDirectoryFor (Platform::OS os, const BaseFolders& base, const juce::String& name)
    {
        return (os == Platform::OS::windows ? base.userDocuments : base.userMusic).getChildFile (name);
    }

    juce::File File::commonApplicationDataDirectoryFor (Platform::OS os, const BaseFolders& base, const juce::String& name)
    {
        const auto parent = os == Platform::OS::windows ? base.commonApplicationData
                                                        : base.commonApplicationData.getChildFile (Identifier<juce::StringRef>::applicationSupport);
        return name.isEmpty() ? parent : parent.getChildFile (name);
    }

    void File::createDirectoryIfMissing (const juce::File& folder)
    {
        // A failed creation is not reported; callers still get the path and notice only when they
        // use the folder.
        if (! folder.isDirectory())
            folder.createDirectory();
    }

    juce::File File::getUserDirectory()
    {
        const auto os = Platform::get().getOS();
        auto folder = userDirectoryFor (os, BaseFolders::fromPlatform (os, BaseFolders::Use::userFolder), companyName);
        createDirectoryIfMissing (folder);
        return folder;
    }

    juce::File File::getCommonApplicationDataDirectory (const juce::String& name)
    {
        const auto os = Platform::get().getOS();
        auto folder = commonApplicationDataDirectoryFor (os, BaseFolders::fromPlatform (os, BaseFolders::Use::commonFolder), name);
        // For an empty name the folder is the system's own parent folder, which is not this code's
        // to create.
        if (name.isNotEmpty())
            createDirectoryIfMissing (folder);
        return folder;
    }

    juce::File File::getCompanyCommonApplicationDataDirectory (const juce::String& subFolder)
    {
        auto folder = getCommonApplicationDataDirectory (companyName);
        if (subFolder.isEmpty())
            return folder;

        folder = folder.getChildFile (subFolder);
        createDirectoryIfMissing (folder);
        return folder;
    }

    std::optional<juce::String> File::readRegularFile (const juce::File& file, juce::int64 maxBytes)
    {
#if JUCE_WINDOWS
        // No FIFOs or devices live among a Windows user's files, so looking first is enough there.
        juce::int64 size = 0;
        // A negative maxBytes ends here too, as no size is below zero, so the cast to size_t
        // further down cannot wrap.
        if (! statRegularFile (file, size) || size > maxBytes)
            return std::nullopt;

        juce::FileInputStream stream (file);
        if (! stream.openedOk())
            return std::nullopt;

        // The file may have grown since it was looked at: never read more than allowed.
        juce::MemoryBlock bytes;
        // Asking for one byte more than allowed tells a file of exactly maxBytes from a larger
        // one: with a limit of 100, a result of 101 means too large.
        if (stream.readIntoMemoryBlock (bytes, maxBytes + 1) > static_cast<size_t> (maxBytes))
            return std::nullopt;
#else
        const auto path = file.getFullPathName();
        // A negative limit would become a huge number in the size_t casts below.
        if (path.isEmpty() || maxBytes < 0)
            return std::nullopt;

        // Opened first and then looked at, so what is checked is what is read: a name swapped for a FIFO
        // in between can no longer block. Non-blocking, so opening a FIFO returns at once.
        const auto descriptor = ::open (path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (descriptor < 0)
            return std::nullopt;

        // Set up only once the descriptor is valid; it closes the file on every return below.
        const juce::ScopeGuard closer { [descriptor] { ::close (descriptor); } };

        struct stat info
        {};
        if (::fstat (descriptor, &info) != 0 || ! S_ISREG (info.st_mode) || static_cast<juce::int64> (info.st_size) > maxBytes)
            return std::nullopt;

        // The file may grow while it is read: never read more than allowed.
        juce::MemoryBlock bytes;
        // The spare byte lets an unchanged file finish without growing the buffer: for 10 bytes
        // the buffer holds 11, the first read can bring 10, and the next asks for 1 and gets 0,
        // the end of the file.
        bytes.setSize (static_cast<size_t> (juce::jmin<juce::int64> (static_cast<juce::int64> (info.st_size), maxBytes)) + 1);
        size_t filled = 0;

        while (true)
        {
            if (filled == bytes.getSize())
            {
                if (static_cast<juce::int64> (filled) > maxBytes)
                    return std::nullopt;
                // The new size is always larger than filled, because filled is at least 1 and at
                // most maxBytes here. The next read therefore never asks for zero bytes, whose
                // result of 0 would look like the end of the file.
                bytes.setSize (juce::jmin (filled * 2, static_cast<size_t> (maxBytes) + 1));
            }

            const auto got = ::read (descriptor, static_cast<char*> (bytes.getData()) + filled, bytes.getSize() - filled);
            // A signal interrupted the read before any data arrived, so it is tried again rather
            // than treated as a failure.
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return std::nullopt;
            if (got == 0)
                break;
            filled += static_cast<size_t> (got);
        }

        if (static_cast<juce::int64> (filled) > maxBytes)
            return std::nullopt;
        // Drops the unused tail, which would otherwise be decoded as part of the text.
        bytes.setSize (filled);
#endif

        // The stream refers to bytes without copying them. Decoding happens before any check of
        // the markup, so a UTF-16 file with a byte order mark is checked as the same text the
        // parser will get.
        juce::MemoryInputStream text (bytes, false);
        return text.readEntireStreamAsString();
    }

    std::unique_ptr<juce::XmlElement> File::parseXmlText (const juce::String& text)
    {
        // Both checks must run before the parser, since the depth limit is there to bound its
        // recursion. The caller gets null for a refusal and for malformed XML alike.
        if (declaresDocumentTypeOrEntity (text) || ! nestsNoDeeperThan (text))
            return nullptr;

        juce::XmlDocument document (text);
        return document.getDocumentElement();
    }

    std::unique_ptr<juce::XmlElement> File::parseXmlFile (const juce::File& file, juce::int64 maxBytes)
    {
        // An empty file still gives a text, an empty one, which then yields no element; a failed
        // read never reaches the parser.
        if (const auto text = readRegularFile (file, maxBytes))
            return parseXmlText (*text);
        return nullptr;
    }

    juce::Result File::writeXmlReplacing (const juce::XmlElement& element, const juce::File& target)
    {
        if (target == juce::File())
            return juce::Result::fail ("No file to write to");
        if (target.isDirectory())
            return juce::Result::fail ("A folder is in the way of " + target.getFullPathName());

        // Random, so that two processes saving the same file at once never share a temporary file.
        const auto temporary = target.getParentDirectory()
                                   .getNonexistentChildFile ("." + target.getFileName() + "."
                                                                 + juce::String::toHexString (juce::Random::getSystemRandom().nextInt()),
                                                             ".tmp",
                                                             false);
        // Deletes the temporary file when it goes out of scope, so the early returns below leave
        // none behind. The file sits in the target's own folder so that the final move stays on
        // one volume.
        juce::TemporaryFile scratch (target, temporary);

        // The document is built in memory first, which gives the exact byte count that the file on
        // disk is compared with later.
        juce::MemoryOutputStream text;
        element.writeTo (text, {});

        // The messages name what the user knows, the target and its folder, never the temporary file.
        const auto because = [] (const juce::Result& status) {
            return status.failed() && status.getErrorMessage().isNotEmpty() ? " (" + status.getErrorMessage() + ")" : juce::String();
        };

        {
            // The inner scope closes the stream before the size is checked and the file is moved;
            // Windows would not let a file still open for writing be moved.
            juce::FileOutputStream out (scratch.getFile());
            if (! out.openedOk())
                return juce::Result::fail ("The folder " + target.getParentDirectory().getFullPathName() + " cannot be written to" + because (out.getStatus()));
            const auto written = out.write (text.getData(), text.getDataSize());
            // The stream buffers, so a write that reported success may still fail here; the status
            // is therefore read after the flush.
            out.flush();
            if (! written || out.getStatus().failed())
                return juce::Result::fail ("Not all of " + target.getFullPathName() + " could be written; the disk may be full" + because (out.getStatus()));
        }

        // A short write (a full disk, a size limit) is not always reported by the stream: check what arrived.
        if (scratch.getFile().getSize() != static_cast<juce::int64> (text.getDataSize()))
            return juce::Result::fail ("Not all of " + target.getFullPathName() + " could be written; the disk may be full");

        // Up to this point the target has not been touched, so every failure above leaves its old
        // content in place.
        if (! scratch.overwriteTargetFileWithTemporary())
            return juce::Result::fail ("Could not replace " + target.getFullPathName());
        return juce::Result::ok();
    }
} // namespace zeltra
