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

        zeltra::Platform::OS getOS() const override { return os; }
        juce::File getSpecialLocation (juce::File::SpecialLocationType type) const override;
        bool isDarkModeActive() const override { return darkMode; }
        std::optional<juce::Rectangle<int>> getPrimaryDisplayUserArea() const override
        {
            return usesRealDisplay ? Services::getPrimaryDisplayUserArea() : displayUserArea;
        }
        bool openDocument (const juce::File& file) const override;
        bool openURL (const juce::URL& url) const override;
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
