/*
 * Checks how zeltra::File names and creates the maker's folders, reads files under a size limit,
 * refuses XML it will not parse and replaces a file on writing; the last test covers
 * PanelHeight::parse. Tests built on TemporaryHome work in its root, home and
 * commonApplicationData folders, and set services.os before a call whose answer depends on the
 * platform. The folder rules and the nesting counter are driven by parameterised tables, so a new
 * case is one more entry. A reader that blocks on a FIFO or reads a device to its end shows up as
 * a hang, not as a failed expectation.
 */
#include <HostWorkerThread.h>
#include "TemporaryHome.h"

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{
    using varo::test::TemporaryHome;
    using zeltra::Platform::OS;

    // The three paths are relative to the test's base folder. commonWithoutName is what the common
    // folder becomes when the company name is empty.
    struct FolderCase
    {
        OS os;
        const char* user;
        const char* common;
        const char* commonWithoutName;
    };

    class MakerFolders : public ::testing::TestWithParam<FolderCase>
    {
    };

    TEST_P (MakerFolders, FollowThePlatformsRule)
    {
        // The base folders are handed in as plain values, so the rules of all three platforms are
        // checked on whichever system runs the test. The results are compared as paths, so nothing
        // under /base has to exist.
        const auto& c = GetParam();
        const juce::File base ("/base");
        const zeltra::File::BaseFolders folders { base.getChildFile ("Music"), base.getChildFile ("Documents"), base.getChildFile ("Common") };
        EXPECT_EQ (zeltra::File::userDirectoryFor (c.os, folders, "Zeltra"), base.getChildFile (c.user));
        EXPECT_EQ (zeltra::File::commonApplicationDataDirectoryFor (c.os, folders, "Zeltra"), base.getChildFile (c.common));
        EXPECT_EQ (zeltra::File::commonApplicationDataDirectoryFor (c.os, folders, {}), base.getChildFile (c.commonWithoutName));
    }

    // Windows differs twice: the user folder hangs below Documents instead of Music, and the
    // common folder gets no "Application Support" level. An empty name just drops the last level,
    // which on Windows leaves the common folder itself.
    INSTANTIATE_TEST_SUITE_P (File, MakerFolders, ::testing::Values (FolderCase { OS::macOS, "Music/Zeltra", "Common/Application Support/Zeltra", "Common/Application Support" }, FolderCase { OS::other, "Music/Zeltra", "Common/Application Support/Zeltra", "Common/Application Support" }, FolderCase { OS::windows, "Documents/Zeltra", "Common/Zeltra", "Common" }));

    TEST_F (TemporaryHome, MakerFoldersAreCreatedInsideTheHome)
    {
        for (const auto os : { OS::other, OS::windows })
        {
            // Must be set before the getters run, as they take no platform argument and still have
            // to follow the one chosen here.
            services.os = os;
            const auto user = zeltra::File::getUserDirectory();
            EXPECT_TRUE (user.isDirectory());
            EXPECT_EQ (user, os == OS::windows ? home.getChildFile ("Documents/Zeltra") : home.getChildFile ("Music/Zeltra"));

            const auto manuals = zeltra::File::getCompanyCommonApplicationDataDirectory ("User Manuals");
            EXPECT_TRUE (manuals.isDirectory());
            EXPECT_EQ (manuals, os == OS::windows ? commonApplicationData.getChildFile ("Zeltra/User Manuals") : commonApplicationData.getChildFile ("Application Support/Zeltra/User Manuals"));
            // An empty sub-folder name gives the maker's own folder, here the parent of "User
            // Manuals".
            EXPECT_EQ (zeltra::File::getCompanyCommonApplicationDataDirectory ({}), manuals.getParentDirectory());
        }

        // The folder above the maker's is only named, never made.
        services.os = OS::other;
        // The OS::other pass of the loop created this folder on the way to "User Manuals". Without
        // deleting it, the check below would find it there whether or not the getter makes it.
        commonApplicationData.getChildFile ("Application Support").deleteRecursively();
        EXPECT_FALSE (zeltra::File::getCommonApplicationDataDirectory ({}).exists());
    }

    TEST_F (TemporaryHome, OnlySmallRegularFilesAreRead)
    {
        const auto small = root.getChildFile ("small.xml");
        ASSERT_TRUE (small.replaceWithText ("<A b=\"1\"/>"));
        EXPECT_EQ (zeltra::File::readRegularFile (small).value_or ("none"), "<A b=\"1\"/>");
        // The text is 10 bytes long, so a limit of 4 refuses the whole file; the reader does not
        // hand back a shortened text.
        EXPECT_FALSE (zeltra::File::readRegularFile (small, 4).has_value());

        const auto fifo = root.getChildFile ("fifo.xml");
        // Nothing ever opens this FIFO for writing, so a plain blocking open for reading would
        // wait for good.
        ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
        // Apart from the missing file and the empty File, these paths exist but are not regular
        // files. /dev/zero never reaches an end, so it has to be turned down by its kind and not
        // by reading it until it stops.
        for (const auto& unreadable : { fifo, root, root.getChildFile ("missing.xml"), juce::File ("/dev/zero"), juce::File() })
        {
            EXPECT_FALSE (zeltra::File::readRegularFile (unreadable).has_value()) << unreadable.getFullPathName();
            EXPECT_EQ (zeltra::File::parseXmlFile (unreadable), nullptr) << unreadable.getFullPathName();
        }

        const auto large = root.getChildFile ("large.xml");
        // The attribute value alone fills the limit and the markup around it adds 9 bytes. The
        // document is well formed, so a null result comes from its size and not from a syntax
        // error.
        ASSERT_TRUE (large.replaceWithText ("<A b=\"" + juce::String::repeatedString ("x", (int) zeltra::File::maximumDocumentSize) + "\"/>"));
        EXPECT_EQ (zeltra::File::parseXmlFile (large), nullptr);
    }

    // A name that turns into a FIFO between a look at it and its opening: the reader must check what it
    // opened. The FIFO's writer side answers every reader that opened it, so a reader that took the FIFO
    // for the file returns the FIFO's text instead of blocking for good.
    TEST_F (TemporaryHome, ANameSwappedForAFifoIsNeverReadAsTheFile)
    {
        const auto regular = root.getChildFile ("regular.xml");
        ASSERT_TRUE (regular.replaceWithText ("<REGULAR/>"));
        const auto fifo = root.getChildFile ("fifo.xml");
        ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
        // The name under test is a symbolic link, which starts out on the regular file so that the
        // reader finds it from its first pass.
        const auto name = root.getChildFile ("settings.xml");
        ASSERT_EQ (::symlink (regular.getFullPathName().toRawUTF8(), name.getFullPathName().toRawUTF8()), 0);

        // Ends both the swapper's loop and the writer loop on the main thread. The threads hold
        // references to these locals, so both must be joined before the test returns.
        std::atomic<bool> readerDone { false };
        std::thread swapper ([&] {
            // Each link is made aside and renamed over the name, so the name always exists.
            for (int i = 0; ! readerDone; ++i)
            {
                const auto aside = root.getChildFile ("aside").getFullPathName();
                // Even passes point the link at the regular file, odd ones at the FIFO. The old
                // link is removed first because symlink fails when its path already exists; on the
                // first pass there is nothing to remove and the result is ignored.
                const auto& target = (i & 1) != 0 ? fifo : regular;
                ::unlink (aside.toRawUTF8());
                if (::symlink (target.getFullPathName().toRawUTF8(), aside.toRawUTF8()) == 0)
                    ::rename (aside.toRawUTF8(), name.getFullPathName().toRawUTF8());
            }
        });

        // A reader that lets go of the FIFO between the writer's open and its write must not end the test.
        const auto previousPipeHandler = std::signal (SIGPIPE, SIG_IGN);
        std::atomic<int> fifoTexts { 0 };
        std::thread reader ([&] {
            // The swap has to fall between two steps inside the reader, which is a matter of
            // chance, hence the many attempts. Being refused counts as fine here, since the link
            // may well point at the FIFO at that moment; just the FIFO's own text counts as a
            // failure.
            for (int i = 0; i < 20000; ++i)
                if (zeltra::File::readRegularFile (name).value_or (juce::String()).contains ("FIFO"))
                    ++fifoTexts;
            readerDone = true;
        });

        while (! readerDone)
        {
            // With O_NONBLOCK, opening a FIFO for writing fails at once while nobody has it open
            // for reading. A valid descriptor therefore means that a reader really did open the
            // FIFO.
            const auto writer = ::open (fifo.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
            {
                // The write may fail with EPIPE if the reader has closed its end by now. That is
                // expected, so the result is dropped.
                [[maybe_unused]] const auto written = ::write (writer, "<FIFO/>", 7);
                ::close (writer);
            }
            std::this_thread::yield();
        }

        reader.join();
        swapper.join();
        // Restored after the last write, so later tests in this process see the earlier SIGPIPE
        // handling again.
        std::signal (SIGPIPE, previousPipeHandler);
        EXPECT_EQ (fifoTexts.load(), 0);
        // A reader that refused everything would also have counted zero, so the regular file must
        // still be readable by its own path.
        EXPECT_EQ (zeltra::File::readRegularFile (regular).value_or (juce::String()), "<REGULAR/>");
    }

    TEST_F (TemporaryHome, DocumentTypesAndEntitiesAreRefused)
    {
        // The file really exists, so a parser that followed the references below would find
        // something to load.
        const auto secret = root.getChildFile ("secret.txt");
        ASSERT_TRUE (secret.replaceWithText ("secret"));

        // In order: an external document type, an entity pointing at a file, an entity declaration
        // outside any document type, and text without markup. Each goes through both the text and
        // the file entry point.
        for (const auto& text : { juce::String ("<!DOCTYPE A SYSTEM \"" + secret.getFullPathName() + "\"><A/>"),
                                  juce::String ("<?xml version=\"1.0\"?><!DOCTYPE A [<!ENTITY e SYSTEM \"" + secret.getFullPathName()
                                                + "\">]><A v=\"&e;\"/>"),
                                  juce::String ("<A><!ENTITY e \"x\"></A>"),
                                  juce::String ("not xml") })
        {
            EXPECT_EQ (zeltra::File::parseXmlText (text), nullptr) << text;
            const auto file = root.getChildFile ("document.xml");
            ASSERT_TRUE (file.replaceWithText (text));
            EXPECT_EQ (zeltra::File::parseXmlFile (file), nullptr) << text;
        }

        // The counterpart to the refusals: an XML declaration and the predefined &amp; entity must
        // keep working.
        const auto parsed = zeltra::File::parseXmlText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<A b=\"&amp;\"/>");
        ASSERT_NE (parsed, nullptr);
        EXPECT_EQ (parsed->getStringAttribute ("b"), "&");
    }

    // withinTwo is the expected answer for a limit of two levels.
    struct NestingCase
    {
        const char* text;
        bool withinTwo;
    };

    // GoogleTest finds this overload by argument lookup and prints the text of a failing case
    // instead of the struct's raw bytes.
    void PrintTo (const NestingCase& c, std::ostream* os) { *os << c.text; }

    class XmlNesting : public ::testing::TestWithParam<NestingCase>
    {
    };

    TEST_P (XmlNesting, CountsOnlyRealElements)
    {
        EXPECT_EQ (zeltra::File::nestsNoDeeperThan (GetParam().text, 2), GetParam().withinTwo);
    }

    // An element counts when its start tag opens a level, so <c/> inside <b> stays within two
    // while <c></c> does not. Tags inside comments, CDATA, processing instructions and quoted
    // values are skipped: in <a y='/>'> the quoted /> must not end the tag, or <a> would go
    // uncounted and <b><c></c></b> would pass. Unclosed constructs, a stray end tag and an
    // internal document type subset give false whatever the depth. A document type without a
    // subset passes here, although parseXmlText refuses one.
    INSTANTIATE_TEST_SUITE_P (File,
                              XmlNesting,
                              ::testing::Values (NestingCase { "<a><b><c/></b><b/></a>", true },
                                                 NestingCase { "<a><b><c></c></b></a>", false },
                                                 NestingCase { "<a><b/><b/><b/></a><a><b></b></a>", true },
                                                 NestingCase { "<?xml version=\"1.0\"?><a><?pi <b><c>?></a>", true },
                                                 NestingCase { "<a><!-- <b><c><d> --><b/></a>", true },
                                                 NestingCase { "<a><![CDATA[<b><c><d>]]></a>", true },
                                                 NestingCase { "<a x=\"<b><c>\" y='<d>'><b/></a>", true },
                                                 NestingCase { "<a y='/>'><b><c/></b></a>", true },
                                                 NestingCase { "<a y='/>'><b><c></c></b></a>", false },
                                                 NestingCase { "<!DOCTYPE a PUBLIC \"-//x\" \"x>y\"><a><b/></a>", true },
                                                 NestingCase { "<!DOCTYPE a [<!ELEMENT a ANY>]><a/>", false },
                                                 NestingCase { "<a><!-- never closed <b/></a>", false },
                                                 NestingCase { "<a><![CDATA[ never closed</a>", false },
                                                 NestingCase { "<a x=\"never closed/></a>", false },
                                                 NestingCase { "</a><a><b><c/></b></a>", false },
                                                 NestingCase { "no markup at all", true }),
                              [] (const auto& info) { return "case_" + std::to_string (info.index); });

    TEST_F (TemporaryHome, DeeplyNestedDocumentsAreRefusedOnAHostWorkersStack)
    {
        using varo::test::nestedXml;
        const auto deep = nestedXml (100000);
        // Keeps the document below the size limit, so that its refusal can come from depth alone.
        ASSERT_LT (deep.getNumBytesAsUTF8(), (size_t) zeltra::File::maximumDocumentSize);
        const auto file = root.getChildFile ("deep.zvrp");
        ASSERT_TRUE (file.replaceWithText (deep));

        // The worker's lambda just records its findings; they are checked back on the test's own
        // thread once the run has returned.
        bool textRefused = false, fileRefused = false, shallowParsed = false, oneTooDeepRefused = false;
        ASSERT_TRUE (varo::test::runOnHostWorkerThread ([&] {
            textRefused = zeltra::File::parseXmlText (deep) == nullptr;
            fileRefused = zeltra::File::parseXmlFile (file) == nullptr;
            // Exactly the allowed depth still parses, with an empty element inside the innermost
            // level; one level more, in the next call, is refused.
            shallowParsed = zeltra::File::parseXmlText (nestedXml (zeltra::File::maximumElementDepth, "<PARAM/>")) != nullptr;
            oneTooDeepRefused = zeltra::File::parseXmlText (nestedXml (zeltra::File::maximumElementDepth + 1)) == nullptr;
        }));

        EXPECT_TRUE (textRefused);
        EXPECT_TRUE (fileRefused);
        EXPECT_TRUE (shallowParsed) << "empty-element tags add no level";
        EXPECT_TRUE (oneTooDeepRefused);
        // Drawings take the same kind of input, and too deep a document yields an empty path there
        // instead of a null pointer.
        EXPECT_TRUE (zeltra::SVG::getPath (nestedXml (100000), { 0.0f, 0.0f, 10.0f, 10.0f }).isEmpty());
    }

    TEST_F (TemporaryHome, WritesReplaceTheTargetInOneStep)
    {
        const auto target = root.getChildFile ("folder/target.xml");
        ASSERT_TRUE (target.getParentDirectory().createDirectory());
        juce::XmlElement first ("FIRST"), second ("SECOND");
        second.setAttribute ("value", "2");

        // The first write creates the file and the second finds it in place, so both situations
        // are covered.
        EXPECT_TRUE (zeltra::File::writeXmlReplacing (first, target).wasOk());
        EXPECT_TRUE (zeltra::File::writeXmlReplacing (second, target).wasOk());

        const auto text = target.loadFileAsString();
        EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
        EXPECT_TRUE (text.contains ("<SECOND value=\"2\"/>"));
        EXPECT_EQ (target.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 1);
        // Counts hidden entries too, so a temporary file left beside the target would make this 2.
        EXPECT_EQ (target.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);

        EXPECT_TRUE (zeltra::File::writeXmlReplacing (first, juce::File()).failed());
        // An existing directory is no valid target: the write must report failure and leave the
        // directory standing.
        EXPECT_TRUE (zeltra::File::writeXmlReplacing (first, root).failed());
        EXPECT_TRUE (root.isDirectory());
    }

    TEST (PanelHeight, IsALeadingIntegerWithinTheAllowedHeights)
    {
        // Leading blanks and a sign are accepted, and reading stops at the first character that is
        // not a digit, so "27.9" gives 27. Numbers are then held within 20 to 32, also when they
        // have too many digits for an int. Text without a leading number gives 24, which is why
        // "-" and "px24" differ from "-5".
        const std::vector<std::pair<const char*, int>> cases { { "24", 24 }, { "20", 20 }, { "32", 32 }, { " 28px", 28 }, { "27.9", 27 }, { "19", 20 }, { "33", 32 }, { "-5", 20 }, { "+30", 30 }, { "99999999", 32 }, { "99999999999999999999999", 32 }, { "", 24 }, { "abc", 24 }, { "-", 24 }, { "px24", 24 } };
        for (const auto& [text, height] : cases)
            EXPECT_EQ (zeltra::PanelHeight::parse (text), height) << text;
    }
} // namespace
