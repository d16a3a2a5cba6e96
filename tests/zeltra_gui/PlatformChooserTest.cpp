/*
 * Checks asynchronous file choosers and message boxes whose requests are recorded by the fixture's
 * services instead of being shown. Each test makes a request, inspects the record and then plays
 * the user by answering it. A PendingChooser ties the completion to its holder: the answer gets
 * through while the holder exists and has made no newer request. The last test checks that folder
 * roots follow the platform setting and stay in the temporary home.
 */
#include <TemporaryHome.h>
#include <zeltra_gui/zeltra_gui.h>

namespace
{
    using varo::test::TemporaryHome;

    class PlatformChooserTest : public TemporaryHome
    {
    protected:
        zeltra::Platform::ChooserRequest request (const juce::String& title)
        {
            zeltra::Platform::ChooserRequest r;
            r.title = title;
            r.patterns = "*.zvrp";
            r.flags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles;
            return r;
        }
    };

    TEST_F (PlatformChooserTest, TheCompletionRunsOnceWithTheAnswer)
    {
        zeltra::Platform::PendingChooser holder;
        juce::Array<juce::File> answers;
        zeltra::Platform::get().chooseAsync (holder, request ("Save preset as"), [&] (const juce::File& f) { answers.add (f); });

        ASSERT_EQ (services.choosers.size(), 1u);
        EXPECT_EQ (services.choosers[0].request.title, "Save preset as");
        EXPECT_EQ (services.choosers[0].request.patterns, "*.zvrp");
        EXPECT_TRUE (holder.isPending());

        // The first answer uses up the open request; the second finds none, returns false and adds
        // nothing to the list.
        EXPECT_TRUE (services.answerChooser (home.getChildFile ("a.zvrp")));
        EXPECT_FALSE (services.answerChooser (home.getChildFile ("b.zvrp"))); // answered already
        ASSERT_EQ (answers.size(), 1);
        EXPECT_EQ (answers[0], home.getChildFile ("a.zvrp"));
        EXPECT_FALSE (holder.isPending());
    }

    TEST_F (PlatformChooserTest, ANewRequestOrAGoneHolderSilencesTheOldChooser)
    {
        int first = 0, second = 0;
        auto holder = std::make_unique<zeltra::Platform::PendingChooser>();
        zeltra::Platform::get().chooseAsync (*holder, request ("one"), [&] (const juce::File&) { ++first; });
        // Reusing the holder before an answer replaces its first request, although both stay on
        // record.
        zeltra::Platform::get().chooseAsync (*holder, request ("two"), [&] (const juce::File&) { ++second; });
        ASSERT_EQ (services.choosers.size(), 2u);

        // The replaced chooser answers late: nothing happens.
        auto stale = services.choosers[0].completion;
        // Called directly, as a dialog closing late would do it, without going through
        // answerChooser().
        stale (home);
        EXPECT_EQ (first, 0);

        auto current = services.choosers[1].completion;
        // The completion was copied out first, so it can still be called after the holder is gone
        // and has to notice that by itself.
        holder.reset();
        current (home);
        EXPECT_EQ (second, 0);
    }

    TEST_F (PlatformChooserTest, MessageBoxesAreAnsweredInOrderAndAnEmptyCallbackIsHarmless)
    {
        juce::Array<int> results;
        zeltra::Platform::get().showMessageBox (juce::MessageBoxOptions().withTitle ("first").withButton ("YES").withButton ("NO"),
                                                [&] (int r) { results.add (r); });
        // Calling an empty std::function throws, so the answer to this box has to leave the
        // callback out.
        zeltra::Platform::get().showMessageBox (juce::MessageBoxOptions().withTitle ("second"), {});

        ASSERT_EQ (services.messageBoxes.size(), 2u);
        EXPECT_EQ (services.messageBoxes[0].options.getNumButtons(), 2);
        // The oldest open box is answered first: 1 goes to "first" and is recorded, 0 goes to
        // "second", which has no callback, and the third call finds no box.
        EXPECT_TRUE (services.answerMessageBox (1));
        EXPECT_TRUE (services.answerMessageBox (0));
        EXPECT_FALSE (services.answerMessageBox (0));
        EXPECT_EQ (results, juce::Array<int> { 1 });
    }

    TEST_F (PlatformChooserTest, FolderRootsFollowTheRedirectedLocations)
    {
        EXPECT_EQ (services.getCommonFolderRoot(), commonApplicationData);
        // The platform is set by hand, so both branches run on any machine: Documents for Windows,
        // Music for macOS.
        services.os = zeltra::Platform::OS::windows;
        EXPECT_EQ (services.getUserFolderRoot(), services.getSpecialLocation (juce::File::userDocumentsDirectory));
        services.os = zeltra::Platform::OS::macOS;
        EXPECT_EQ (services.getUserFolderRoot(), services.getSpecialLocation (juce::File::userMusicDirectory));
        EXPECT_TRUE (services.getUserFolderRoot().isAChildOf (home));
    }
} // namespace
