#pragma once

#include <sys/resource.h>

#include <csignal>

namespace varo::test
{
    /** Lets no file of this process grow beyond a few bytes while it lives, so writes fail as on a full
        disk, even for root. */
    struct FileSizeLimit
    {
        FileSizeLimit()
        {
            previousHandler = std::signal (SIGXFSZ, SIG_IGN);
            getrlimit (RLIMIT_FSIZE, &previous);
            auto limited = previous;
            limited.rlim_cur = 16;
            setrlimit (RLIMIT_FSIZE, &limited);
        }

        ~FileSizeLimit()
        {
            setrlimit (RLIMIT_FSIZE, &previous);
            std::signal (SIGXFSZ, previousHandler);
        }

        FileSizeLimit (const FileSizeLimit&) = delete;
        FileSizeLimit& operator= (const FileSizeLimit&) = delete;

        rlimit previous {};
        void (*previousHandler) (int) = nullptr;
    };
} // namespace varo::test
