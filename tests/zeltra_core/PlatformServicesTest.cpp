/*
 * Checks the services reached through zeltra::Platform::get(): which folders they report, when
 * they parse a settings file again, and which documents, pages and programs they agree to open.
 * The file-based tests build on TemporaryHome, whose root and home folders take the place of the
 * user's own, and steer the code by writing files there or by changing HOME. The settings tests
 * tell a kept document from a fresh one by comparing returned pointers and by the parse count. The
 * opening tests use a recorder, so the real checks run but no process starts. HOME and the current
 * services belong to the whole process, so tests that change either one restore it at their end.
 */
#include "TemporaryHome.h"

#include <BadSettingsFiles.h>
#include <HostWorkerThread.h>

#include <sys/stat.h>
#include <thread>

namespace
{
    using varo::test::TemporaryHome;

    // Folders of the user need only lie somewhere below root, while the common application data
    // folder must be exactly the one the fixture names.
    TEST_F (TemporaryHome, RedirectsEveryFolderTheLibraryWrites)
    {
        auto& services = zeltra::Platform::get();
        EXPECT_TRUE (services.getSpecialLocation (juce::File::userHomeDirectory).isAChildOf (root));
        EXPECT_TRUE (services.getSpecialLocation (juce::File::userMusicDirectory).isAChildOf (root));
        EXPECT_TRUE (services.getSpecialLocation (juce::File::userDocumentsDirectory).isAChildOf (root));
        EXPECT_EQ (services.getSpecialLocation (juce::File::commonApplicationDataDirectory), commonApplicationData);
    }

    // The desktop's folder list is read once per home folder, as GLib does: a later edit of the list shows
    // at the next start, while another home (a test's, a sandbox's) is read afresh.
    TEST_F (TemporaryHome, DesktopFoldersAreReadOncePerHomeFolder)
    {
        auto& services = zeltra::Platform::get();
        const auto list = home.getChildFile (".config/user-dirs.dirs");
        ASSERT_TRUE (home.getChildFile ("Klang").createDirectory().wasOk());
        ASSERT_TRUE (list.getParentDirectory().createDirectory().wasOk());
        // Klang is not a name the fallback would give, so getting it back proves that the list was
        // read and that $HOME in it was replaced by the home folder.
        ASSERT_TRUE (list.replaceWithText ("XDG_MUSIC_DIR=\"$HOME/Klang\"\n"));

        EXPECT_EQ (services.getSpecialLocation (juce::File::userMusicDirectory), home.getChildFile ("Klang"));
        // The edit comes after the first question about this home, so the answer must remain Klang
        // although the file now says Other.
        ASSERT_TRUE (list.replaceWithText ("XDG_MUSIC_DIR=\"$HOME/Other\"\n"));
        EXPECT_EQ (services.getSpecialLocation (juce::File::userMusicDirectory), home.getChildFile ("Klang"));

        // This home has no folder list, so the answers are the plain Music and Documents below it.
        // They also show that kept answers belong to the value of HOME and not to the process as a
        // whole.
        const auto otherHome = root.getChildFile ("other-home");
        ASSERT_TRUE (otherHome.createDirectory().wasOk());
        ::setenv ("HOME", otherHome.getFullPathName().toRawUTF8(), 1);
        EXPECT_EQ (services.getSpecialLocation (juce::File::userMusicDirectory), otherHome.getChildFile ("Music"));
        EXPECT_EQ (services.getSpecialLocation (juce::File::userDocumentsDirectory), otherHome.getChildFile ("Documents"));
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        // Back in the first home the answer is still Klang, though its file has said Other since
        // the edit above. The first home's answers must therefore outlast the visit to the second
        // one.
        EXPECT_EQ (services.getSpecialLocation (juce::File::userMusicDirectory), home.getChildFile ("Klang"));
    }

    // The list is outside input: whatever stands in its place, the folders fall back to the home's own.
    TEST_F (TemporaryHome, AnUnreadableDesktopFolderListGivesTheUsualFolders)
    {
        // The oversized case begins with this valid entry and pads it with 100 * 1024 characters.
        // A reader that took just the first part of the file would answer Klang, so the expected
        // Music shows that the whole list is refused.
        const auto pointsToKlang = juce::String ("XDG_MUSIC_DIR=\"$HOME/Klang\"\n");
        // Each entry puts something in the place of the list. Opening a FIFO that nobody writes to
        // normally blocks, and /dev/zero never ends, so a reader that opened either one like a
        // plain file would hang this test rather than fail it.
        const std::vector<std::pair<const char*, std::function<void (const juce::File&)>>> cases {
            { "a FIFO", [] (const juce::File& list) { ASSERT_EQ (::mkfifo (list.getFullPathName().toRawUTF8(), 0600), 0); } },
            { "a link to /dev/zero", [] (const juce::File& list) { ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (list, true)); } },
            { "larger than a folder list", [&] (const juce::File& list) { ASSERT_TRUE (list.replaceWithText (pointsToKlang + juce::String::repeatedString ("#", 100 * 1024))); } },
            { "a relative folder", [] (const juce::File& list) { ASSERT_TRUE (list.replaceWithText ("XDG_MUSIC_DIR=\"Klang\"\n")); } },
        };

        for (size_t i = 0; i < cases.size(); ++i)
        {
            SCOPED_TRACE (cases[i].first);
            // A home of its own for each case, since each home's answers are kept.
            const auto caseHome = home.getChildFile ("case" + juce::String ((int) i));
            // Klang exists in each home, so an answer of Music cannot be put down to a listed
            // folder that is absent.
            ASSERT_TRUE (caseHome.getChildFile ("Klang").createDirectory().wasOk());
            ASSERT_TRUE (caseHome.getChildFile (".config").createDirectory().wasOk());
            cases[i].second (caseHome.getChildFile (".config/user-dirs.dirs"));
            ::setenv ("HOME", caseHome.getFullPathName().toRawUTF8(), 1);

            const auto& services = zeltra::Platform::get();
            EXPECT_EQ (services.getSpecialLocation (juce::File::userMusicDirectory), caseHome.getChildFile ("Music"));
            EXPECT_EQ (services.getSpecialLocation (juce::File::userDocumentsDirectory), caseHome.getChildFile ("Documents"));
        }
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    }

    // Gives each test one settings file below root: write() fills it, settle() ages it and
    // valueIn() reads its single value back.
    class SettingsReads : public TemporaryHome
    {
    protected:
        void SetUp() override
        {
            // root belongs to the base fixture, so the base is set up before root is used.
            TemporaryHome::SetUp();
            file = root.getChildFile ("Varo.setting");
        }

        // The value goes into the attribute unescaped, so it has to be plain text. Values of equal
        // length give files of equal size.
        void write (const juce::String& value)
        {
            ASSERT_TRUE (file.replaceWithText ("<VARO><SETTINGS><A value=\"" + value + "\"/></SETTINGS></VARO>"));
        }

        // As a file left alone for a while: well past every guard.
        void settle (const juce::File& f)
        {
            ASSERT_TRUE (f.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::seconds (10)));
        }

        // Answers "none" for a null document as well as for one without SETTINGS or A, so a failed
        // read shows up as a failed comparison and not as a null dereference.
        static juce::String valueIn (const std::shared_ptr<const juce::XmlElement>& document)
        {
            const auto* setting = document != nullptr ? document->getChildByName ("SETTINGS") : nullptr;
            return setting != nullptr && setting->getChildByName ("A") != nullptr ? setting->getChildByName ("A")->getStringAttribute ("value") : "none";
        }

        juce::File file;
    };

    // Kept by the services that read it, and only where the message manager's rule allows it.
    TEST_F (SettingsReads, ASettledFileIsParsedOnceOnTheMessageThreadAndEveryTimeElsewhere)
    {
        // The file is aged before the first read, because the count of one expected below holds
        // for a settled file.
        write ("1");
        settle (file);

        const auto first = services.readSettings (file);
        EXPECT_EQ (valueIn (first), "1");
        // Comparing shared pointers compares addresses, so this asks for the very same document
        // and not merely for equal content.
        EXPECT_EQ (services.readSettings (file), first);
        EXPECT_EQ (services.readSettings (file), first);
        EXPECT_EQ (services.getSettingsParseCount(), 1);

        // Off the message thread each read parses anew: one parse so far plus two here makes the
        // three expected below. As first is still held, a fresh document cannot turn up at its
        // address, which makes the pointer comparison reliable.
        ASSERT_TRUE (varo::test::runOnHostWorkerThread ([&] {
            for (int i = 0; i < 2; ++i)
            {
                const auto fresh = services.readSettings (file);
                EXPECT_NE (fresh, first);
                EXPECT_EQ (valueIn (fresh), "1");
            }
        }));
        EXPECT_EQ (services.getSettingsParseCount(), 3);

        // A thread holding the message manager lock shares the message thread's parse.
        std::atomic<bool> done { false };
        std::shared_ptr<const juce::XmlElement> underLock;
        std::thread locking ([&] {
            const juce::MessageManagerLock lock;
            underLock = services.readSettings (file);
            done = true;
        });
        // The lock is granted only while the message thread serves its queue, so this thread has
        // to run the dispatch loop in 5 ms slices. Joining straight away would leave both threads
        // waiting for each other. underLock is written before done is set and is read only after
        // the join.
        while (! done)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        locking.join();
        EXPECT_EQ (underLock, first);
        EXPECT_EQ (services.getSettingsParseCount(), 3);

        // Other services keep their own.
        const varo::test::FakeServices other;
        // A separate object starts its own count, so one read makes it 1 while the fixture's
        // services remain at 3.
        EXPECT_EQ (valueIn (other.readSettings (file)), "1");
        EXPECT_EQ (other.getSettingsParseCount(), 1);
        EXPECT_EQ (services.getSettingsParseCount(), 3);

        // A time in the future is never trusted.
        ASSERT_TRUE (file.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::minutes (1)));
        // Two reads cost two parses, 3 + 2 = 5. The changed time alone would explain just one of
        // them; the second shows that a document dated in the future is not kept.
        services.readSettings (file);
        services.readSettings (file);
        EXPECT_EQ (services.getSettingsParseCount(), 5);
    }

    // JUCE reads modification times to the second on Linux, and some file systems keep no more: within
    // that second a rewrite in place of the same size looks like the file that was kept.
    TEST_F (SettingsReads, ARewriteWithinTheSecondOfAKeptReadIsSeen)
    {
        // Taking off 200 ms before cutting to the whole second makes the time between 200 and 1199
        // ms old, so it is recent but never in the future. At 10 050 ms it gives 9 000, and at 10
        // 300 ms it gives 10 000.
        const auto wholeSecond = juce::Time ((juce::Time::currentTimeMillis() - 200) / 1000 * 1000);

        write ("1");
        ASSERT_TRUE (file.setLastModificationTime (wholeSecond));
        EXPECT_EQ (valueIn (services.readSettings (file)), "1");

        // The rewrite has to keep the file's identity, or a changed identifier could give it away
        // and the test would not cover the case it is about.
        const auto inode = file.getFileIdentifier();
        {
            // JUCE opens an existing file for appending, so the position is moved to 0 to
            // overwrite it. The new text is as long as the old one, which leaves no remainder
            // behind. The block closes the stream before the time is set again, since a later
            // write would move the time.
            juce::FileOutputStream out (file);
            ASSERT_TRUE (out.openedOk());
            out.setPosition (0);
            out.writeText ("<VARO><SETTINGS><A value=\"2\"/></SETTINGS></VARO>", false, false, nullptr);
        }
        ASSERT_TRUE (file.setLastModificationTime (wholeSecond));
        ASSERT_EQ (file.getFileIdentifier(), inode);

        EXPECT_EQ (valueIn (services.readSettings (file)), "2");
    }

    // Whatever replaces a kept file is read as the capped reader reads it; nothing unreadable is kept.
    TEST_F (SettingsReads, WhateverReplacesAKeptFileIsReadAsTheCappedReaderDoes)
    {
        for (const auto& kind : varo::test::badSettingsFiles())
        {
            // The loop expects null from each kind it runs, so this one is left out.
            if (juce::String (kind.name) == "without UI_SCALE")
                continue;

            SCOPED_TRACE (kind.name);
            write ("1");
            settle (file);
            // A good document is read first, so something is there to be kept. If it were still
            // served after the replacement, the reads below would return it instead of null.
            ASSERT_EQ (valueIn (services.readSettings (file)), "1");

            file.deleteRecursively();
            kind.make (file);
            // Ageing the replacement rules out its recent date as the reason for a second parse. A
            // link is left alone because setting its time would reach through to the target.
            if (! file.isSymbolicLink())
                file.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::seconds (10));

            // A refused read counts as a parse too, so two reads must add exactly two. An increase
            // of one would mean that the null result had been kept.
            const auto parses = services.getSettingsParseCount();
            EXPECT_EQ (services.readSettings (file), nullptr);
            EXPECT_EQ (services.readSettings (file), nullptr);
            EXPECT_EQ (services.getSettingsParseCount(), parses + 2);

            file.deleteRecursively();
            // A Varo.dtd beside the settings file must not carry over into the next round.
            file.getSiblingFile ("Varo.dtd").deleteFile();
        }
    }

    // Scopes nest like a stack: leaving the inner one brings back outer and not the defaults, and
    // leaving the outer one brings back whatever was current on entry. Addresses are compared, so
    // these must be the same objects.
    TEST (PlatformServices, ScopesRestoreTheServicesTheyReplaced)
    {
        auto& defaults = zeltra::Platform::get();
        varo::test::FakeServices outer, inner;
        {
            const zeltra::Platform::ScopedServices outerScope (outer);
            {
                const zeltra::Platform::ScopedServices innerScope (inner);
                EXPECT_EQ (&zeltra::Platform::get(), &inner);
            }
            EXPECT_EQ (&zeltra::Platform::get(), &outer);
        }
        EXPECT_EQ (&zeltra::Platform::get(), &defaults);
    }
} // namespace

namespace
{
    /** The real services, except that starting a process only records what would have run. */
    class LaunchRecorder : public varo::test::FakeServices
    {
    public:
        // Naming Services skips the overrides of the classes in between, so the real checks
        // decide. An accepted document then arrives at launchProcess() below, which is virtual.
        bool openDocument (const juce::File& file) const override { return Services::openDocument (file); }
        bool openURL (const juce::URL& url) const override { return Services::openURL (url); }

        bool launchProcess (const juce::StringArray& arguments) const override
        {
            // Reports success without starting anything, so the caller goes on as if the program
            // had run.
            launched.push_back (arguments);
            return true;
        }

        // One entry for each launch, in order. It is mutable because launchProcess() is const.
        mutable std::vector<juce::StringArray> launched;
    };

    // The tests call the recorder directly and do not install it as the current services.
    class Opening : public varo::test::TemporaryHome
    {
    protected:
        LaunchRecorder recorder;
    };

    TEST_F (Opening, OnlyFoldersAndRegularPdfDocumentsAreOpenedEachAsOneArgument)
    {
        // The blanks, quotes, semicolon and $HOME would be split or expanded by a shell. The path
        // must arrive as one unchanged argument.
        const auto manual = root.getChildFile ("Varo \"Manual\"; rm -rf $HOME.pdf");
        ASSERT_TRUE (manual.replaceWithText ("%PDF-1.4"));
        const auto upper = root.getChildFile ("MANUAL.PDF");
        ASSERT_TRUE (upper.replaceWithText ("%PDF-1.4"));
        const auto script = root.getChildFile ("run.sh");
        ASSERT_TRUE (script.replaceWithText ("#!/bin/sh\n"));
        ASSERT_TRUE (script.setExecutePermission (true));
        // The FIFO and the device link both end in .pdf, so the name alone must not be enough: the
        // target has to be a regular file.
        const auto fifo = root.getChildFile ("pipe.pdf");
        ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
        const auto device = root.getChildFile ("device.pdf");
        ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (device, true));

        for (const auto& accepted : { root, manual, upper })
        {
            SCOPED_TRACE (accepted.getFullPathName());
            // Cleared in each round, so the size of one below belongs to this path alone.
            recorder.launched.clear();
            EXPECT_TRUE (zeltra::Platform::Services::checkDocument (accepted).wasOk());
            EXPECT_TRUE (recorder.openDocument (accepted));
            ASSERT_EQ (recorder.launched.size(), 1u);
            EXPECT_EQ (recorder.launched.front(), juce::StringArray (juce::String ("xdg-open"), accepted.getFullPathName()));
        }

        // Cleared once for all refusals, so a launch by any one of them is still there for the
        // check after the loop.
        recorder.launched.clear();
        for (const auto& refused : { script, fifo, device, root.getChildFile ("missing.pdf"), root.getChildFile ("missing"), juce::File() })
        {
            SCOPED_TRACE (refused.getFullPathName());
            const auto check = zeltra::Platform::Services::checkDocument (refused);
            EXPECT_TRUE (check.failed());
            EXPECT_TRUE (check.getErrorMessage().isNotEmpty());
            EXPECT_FALSE (recorder.openDocument (refused));
        }
        EXPECT_TRUE (recorder.launched.empty());
    }

    TEST_F (Opening, OnlyHttpAndHttpsPagesAreOpened)
    {
        for (const juce::String accepted : { "https://zeltra.example/varo", "http://zeltra.example", "HTTPS://zeltra.example/a?b=c&d=e" })
        {
            SCOPED_TRACE (accepted);
            recorder.launched.clear();
            // JUCE takes the query apart into parameters, and toString (true) puts them back. The
            // last address therefore also checks that a=…-style queries with & reach the launcher
            // as a single argument.
            const juce::URL url (accepted);
            EXPECT_TRUE (recorder.openURL (url));
            ASSERT_EQ (recorder.launched.size(), 1u);
            EXPECT_EQ (recorder.launched.front(), juce::StringArray (juce::String ("xdg-open"), url.toString (true)));
        }

        recorder.launched.clear();
        // Each entry misses the rule in its own way, such as another scheme, a dash before the
        // scheme, no host, or a blank or control character inside the address. The check and the
        // opening call must both refuse it.
        for (const juce::String refused : { "file:///etc/passwd",
                                            "javascript:alert(1)",
                                            "ftp://zeltra.example",
                                            "xdg-open://zeltra.example",
                                            "-https://zeltra.example",
                                            "https://",
                                            "https://zeltra example",
                                            "https://zeltra.example/\n--help",
                                            "https://zeltra.example/\t",
                                            "" })
        {
            SCOPED_TRACE (refused);
            EXPECT_TRUE (zeltra::Platform::Services::checkURL (juce::URL (refused)).failed());
            EXPECT_FALSE (recorder.openURL (juce::URL (refused)));
        }
        EXPECT_TRUE (recorder.launched.empty());
    }

    TEST (Launching, AProgramThatCannotBeFoundOrAnEmptyArgumentStartsNothing)
    {
        // These are the real services, not the recorder, so each call here has to fail before
        // anything starts.
        const zeltra::Platform::Services services;
        EXPECT_FALSE (services.launchProcess ({}));
        EXPECT_FALSE (services.launchProcess ({ "varo-no-such-program-anywhere", "x" }));
        EXPECT_FALSE (services.launchProcess ({ "/etc/passwd" })) << "not a program";
        EXPECT_FALSE (services.launchProcess ({ "true", "" })) << "an empty argument would shift the others";
    }
} // namespace
