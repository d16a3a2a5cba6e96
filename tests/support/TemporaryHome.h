#pragma once

#include <gtest/gtest.h>
#include <zeltra_core/zeltra_core.h>

namespace varo::test
{
    /** Services whose system folders and desktop queries a test sets; everything else as JUCE does it. */
    class FakeServices : public zeltra::Platform::Services
    {
    public:
        zeltra::Platform::OS os = Services::getOS();
        juce::File commonApplicationData;
        bool darkMode = false;
        std::optional<juce::Rectangle<int>> displayUserArea;
        bool usesRealDisplay = false; // the system's primary display instead of displayUserArea
        mutable juce::Array<juce::File> openedDocuments;
        mutable juce::StringArray openedURLs;

        /** A chooser the code under test asked for; answer it with answerChooser. */
        struct ChooserCall
        {
            zeltra::Platform::ChooserRequest request;
            std::function<void (const juce::File&)> completion;
        };
        mutable std::vector<ChooserCall> choosers;

        /** A message box the code under test showed; answer it with answerMessageBox. */
        struct MessageBoxCall
        {
            juce::MessageBoxOptions options;
            std::function<void (int)> callback;
        };
        mutable std::vector<MessageBoxCall> messageBoxes;

        mutable int foregroundRequests = 0;

        /** Answers the latest chooser request with a file (an empty one cancels); false when none is open. */
        bool answerChooser (const juce::File& chosen);

        /** Answers the oldest unanswered message box with a button index; false when none is open. */
        bool answerMessageBox (int buttonIndex);

        void showMessageBox (const juce::MessageBoxOptions& options, std::function<void (int)> callback) const override;
        void bringProcessToFront() const override { ++foregroundRequests; }

        zeltra::Platform::OS getOS() const override { return os; }
        juce::File getSpecialLocation (juce::File::SpecialLocationType type) const override;
        bool isDarkModeActive() const override { return darkMode; }
        std::optional<juce::Rectangle<int>> getPrimaryDisplayUserArea() const override
        {
            return usesRealDisplay ? Services::getPrimaryDisplayUserArea() : displayUserArea;
        }
        bool openDocument (const juce::File& file) const override;
        bool openURL (const juce::URL& url) const override;

    protected:
        void launchChooser (std::unique_ptr<juce::FileChooser>&,
                            const zeltra::Platform::ChooserRequest& request,
                            std::function<void (const juce::File&)> completion) const override;

    private:
        mutable size_t answeredMessageBoxes = 0;
    };

    /** Runs a test with HOME and the common application-data folder inside a fresh temporary folder,
        and fails it when anything appeared in the real user's maker folders meanwhile. */
    class TemporaryHome : public ::testing::Test
    {
    protected:
        void SetUp() override;
        void TearDown() override;

        juce::File root, home, commonApplicationData;
        FakeServices services;

    private:
        std::unique_ptr<zeltra::Platform::ScopedServices> scope;
        juce::String previousHome;
        juce::StringArray watchedOutside;
        juce::Array<bool> existedBefore;
    };
} // namespace varo::test
