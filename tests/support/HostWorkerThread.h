#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace varo::test
{
    /** The stack a host commonly gives its worker threads; std::thread cannot choose one. */
    constexpr size_t hostWorkerStackSize = 1024 * 1024;

    /** Runs the job to its end on a thread with a host worker's stack. Returns false when the thread
        could not be started. */
    inline bool runOnHostWorkerThread (std::function<void()> job)
    {
        class Worker : public juce::Thread
        {
        public:
            explicit Worker (std::function<void()> toRun)
                : juce::Thread ("host worker", hostWorkerStackSize), job (std::move (toRun))
            {
            }

            void run() override { job(); }

        private:
            std::function<void()> job;
        };

        Worker worker (std::move (job));
        if (! worker.startThread())
            return false;
        return worker.waitForThreadToExit (-1);
    }

    /** XML text whose elements nest depth levels, far smaller than the capped document size. */
    inline juce::String nestedXml (int depth, const juce::String& innermost = {})
    {
        return juce::String::repeatedString ("<a>", depth) + innermost + juce::String::repeatedString ("</a>", depth);
    }
} // namespace varo::test
