#include "TemporaryHome.h"

namespace
{
    using varo::test::TemporaryHome;

    TEST_F (TemporaryHome, RedirectsEveryFolderTheLibraryWrites)
    {
        auto& services = zeltra::Platform::get();
        EXPECT_TRUE (services.getSpecialLocation (juce::File::userHomeDirectory).isAChildOf (root));
        EXPECT_TRUE (services.getSpecialLocation (juce::File::userMusicDirectory).isAChildOf (root));
        EXPECT_TRUE (services.getSpecialLocation (juce::File::userDocumentsDirectory).isAChildOf (root));
        EXPECT_EQ (services.getSpecialLocation (juce::File::commonApplicationDataDirectory), commonApplicationData);
    }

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
