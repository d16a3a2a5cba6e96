#pragma once

#include "TemporaryHome.h"

namespace varo::test
{
    /** Installs the fake platform services for the life of the fixture, for tests that only need to see
        which web pages and documents would be opened. */
    struct ScopedRecordingPlatform
    {
        FakeServices platform;
        zeltra::Platform::ScopedServices scope { platform };
    };
} // namespace varo::test
