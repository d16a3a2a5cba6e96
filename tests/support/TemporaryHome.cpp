/*
 * Records what the code under test asks of the platform instead of carrying it out, and gives each
 * test home and shared data folders of its own. Requests pile up in lists; choosers and message
 * boxes wait there until the test answers them, which runs the stored callback. SetUp redirects
 * the environment and then installs the fake services; TearDown undoes this in reverse order
 * before it checks the watched folders and deletes the temporary ones.
 */
#include "TemporaryHome.h"

#include <cstdlib>
#include <unistd.h>

namespace varo::test
{
    juce::File FakeServices::getSpecialLocation (juce::File::SpecialLocationType type) const
    {
        // An empty commonApplicationData means no override, and other locations go to the base
        // class in either case.
        if (type == juce::File::commonApplicationDataDirectory && commonApplicationData != juce::File())
            return commonApplicationData;
        return Services::getSpecialLocation (type);
    }

    // The same checks as the real services, so a test sees what would really be opened; nothing starts.
    bool FakeServices::openDocument (const juce::File& file) const
    {
        if (checkDocument (file).failed())
            return false;
        openedDocuments.add (file);
        return true;
    }

    bool FakeServices::openURL (const juce::URL& url) const
    {
        if (checkURL (url).failed())
            return false;
        // The query parameters are part of the recorded text, so an expected string has to include
        // them.
        openedURLs.add (url.toString (true));
        return true;
    }

    void FakeServices::launchChooser (std::unique_ptr<juce::FileChooser>&,
                                      const zeltra::Platform::ChooserRequest& request,
                                      std::function<void (const juce::File&)> completion) const
    {
        // No dialog opens and the caller's chooser pointer stays untouched; the completion waits
        // here for answerChooser.
        choosers.push_back ({ request, std::move (completion) });
    }

    bool FakeServices::answerChooser (const juce::File& chosen)
    {
        // An emptied completion marks the latest request as answered, so answering it twice
        // returns false.
        if (choosers.empty() || ! choosers.back().completion)
            return false;
        // Taken out first: the completion may open the next chooser.
        auto completion = std::exchange (choosers.back().completion, nullptr);
        completion (chosen);
        return true;
    }

    void FakeServices::showMessageBox (const juce::MessageBoxOptions& options, std::function<void (int)> callback) const
    {
        messageBoxes.push_back ({ options, std::move (callback) });
    }

    bool FakeServices::answerMessageBox (int buttonIndex)
    {
        if (answeredMessageBoxes >= messageBoxes.size())
            return false;
        // The index moves on before the callback runs, and the callback is a copy, because it may
        // show another box and so make the vector reallocate. With two boxes shown, the first call
        // answers box 0, the second box 1, and a third returns false.
        auto callback = messageBoxes[answeredMessageBoxes++].callback;
        if (callback)
            callback (buttonIndex);
        return true;
    }

    void TemporaryHome::SetUp()
    {
        // Has to be read before HOME changes below, or the watched folders would lie inside the
        // temporary home.
        const auto realHome = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
        watchedOutside = { realHome.getChildFile ("Music/Zeltra").getFullPathName(),
                           realHome.getChildFile ("Documents/Zeltra").getFullPathName(),
                           juce::File ("/opt/Application Support").getFullPathName(),
                           juce::File ("/opt/Zeltra").getFullPathName() };
        // Filled in the order of watchedOutside; TearDown pairs the two lists by index.
        for (auto& path : watchedOutside)
            existedBefore.add (juce::File (path).exists());

        // ctest runs test processes in parallel: the name must be unique across processes, not only
        // unused at the moment of asking.
        root = juce::File::getSpecialLocation (juce::File::tempDirectory)
                   .getChildFile ("varo-test-" + juce::String (::getpid()) + "-"
                                  + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()));
        ASSERT_TRUE (root.createDirectory().wasOk());
        home = root.getChildFile ("home");
        commonApplicationData = root.getChildFile ("common");
        ASSERT_TRUE (home.createDirectory().wasOk());
        ASSERT_TRUE (commonApplicationData.createDirectory().wasOk());

        // Copied into a string before setenv, which may invalidate the pointer that getenv
        // returned.
        if (const char* value = std::getenv ("HOME"))
            previousHome = value;
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        // Reaches the services of a plug-in loaded into the test, which the scope below cannot.
        ::setenv ("ZELTRA_COMMON_APPLICATION_DATA", commonApplicationData.getFullPathName().toRawUTF8(), 1);

        services.commonApplicationData = commonApplicationData;
        scope = std::make_unique<zeltra::Platform::ScopedServices> (services);
    }

    void TemporaryHome::TearDown()
    {
        scope.reset();
        ::unsetenv ("ZELTRA_COMMON_APPLICATION_DATA");
        if (previousHome.isNotEmpty())
            ::setenv ("HOME", previousHome.toRawUTF8(), 1);
        else
            ::unsetenv ("HOME");

        // Compares with the state before the test, so a folder that was already there passes.
        // EXPECT rather than ASSERT lets the loop finish and the temporary folder still be
        // deleted.
        for (int i = 0; i < watchedOutside.size(); ++i)
            EXPECT_EQ (juce::File (watchedOutside[i]).exists(), existedBefore[i])
                << "a test wrote outside its temporary home: " << watchedOutside[i];

        if (root.isDirectory())
            root.deleteRecursively();
    }
} // namespace varo::test
