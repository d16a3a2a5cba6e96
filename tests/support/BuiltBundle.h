#pragma once

#include <juce_core/juce_core.h>

namespace varo::test
{
    /** The built VST3 bundle: its binary lies in <bundle>/Contents/<architecture>-linux (or Contents/MacOS,
        Contents/x86_64-win), which the test targets that need it name as VARO_VST3_BINARY_DIR. */
    inline juce::File getBuiltBundle()
    {
        for (auto folder = juce::File (VARO_VST3_BINARY_DIR); folder != folder.getParentDirectory(); folder = folder.getParentDirectory())
            if (folder.hasFileExtension ("vst3"))
                return folder;

        return {};
    }

    /** What a child process printed (standard output and error together) and how it ended. */
    struct FinishedProcess
    {
        int exitCode = -1;
        juce::String output;
    };

    /** Runs a command under `timeout`, so that a child that hangs ends its test instead of the run. */
    inline FinishedProcess runCommand (const juce::StringArray& command, int timeoutSeconds = 120)
    {
        juce::StringArray line { "timeout", "--kill-after=5", juce::String (timeoutSeconds) };
        line.addArray (command);

        juce::ChildProcess process;
        if (! process.start (line, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
            return { -1, "could not start " + line.joinIntoString (" ") };

        FinishedProcess finished;
        finished.output = process.readAllProcessOutput();
        process.waitForProcessToFinish (10000);
        finished.exitCode = (int) process.getExitCode();
        if (finished.exitCode == 124)
            finished.output << "\n(stopped after " << timeoutSeconds << " s)";
        return finished;
    }
} // namespace varo::test
