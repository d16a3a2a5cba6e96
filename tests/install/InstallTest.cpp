// Installs the built plug-in and app the two ways the README gives, into the test's temporary home
// and a prefix inside it, and checks that what landed is complete, follows the freedesktop layout and
// loads from there the way a DAW loads it; then removes it again.
#include "BuiltBundle.h"
#include "TemporaryHome.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <unistd.h>

namespace
{
    using varo::test::FinishedProcess;
    using varo::test::getBuiltBundle;

    FinishedProcess run (const juce::StringArray& command) { return varo::test::runCommand (command); }

    /** Every file below a folder, by its path relative to the folder. */
    std::map<juce::String, juce::File> filesBelow (const juce::File& folder)
    {
        // Sorted by relative path, so that the trees below two different folders can be compared
        // key by key; a folder that does not exist gives an empty map.
        std::map<juce::String, juce::File> files;
        for (const auto& file : folder.findChildFiles (juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no))
            files[file.getRelativePathFrom (folder)] = file;
        return files;
    }

    class InstalledVaro : public varo::test::TemporaryHome
    {
    protected:
        FinishedProcess script (juce::StringArray arguments) const
        {
            // Each insertion goes to the front, so they stand in reverse: "--uninstall" becomes
            // env, VARO_BUILD_DIR=..., scripts/install, --uninstall. env sets the variable for
            // that one child process and leaves the test's own environment alone.
            arguments.insert (0, juce::File (VARO_SOURCE_DIR).getChildFile ("scripts/install").getFullPathName());
            arguments.insert (0, "VARO_BUILD_DIR=" + juce::String (VARO_TEST_BUILD_DIR));
            arguments.insert (0, "env");
            return run (arguments);
        }

        /** The bundle in vst3Folder, and the app, its menu entry and icon below apps. */
        void expectInstalled (const juce::File& vst3Folder, const juce::File& apps)
        {
            // The bundle holds exactly the built bundle's files, byte for byte.
            const auto bundle = vst3Folder.getChildFile ("Varo.vst3");
            const auto built = filesBelow (getBuiltBundle());
            const auto installed = filesBelow (bundle);
            // Two empty trees would otherwise compare as equal and pass.
            ASSERT_FALSE (built.empty());
            EXPECT_TRUE (built.count ("Contents/x86_64-linux/Varo.so") == 1 && built.count ("Contents/Resources/moduleinfo.json") == 1);
            // Equal counts, with every built path found, mean the same set of paths. With a and b
            // built but a and c installed, the counts agree at 2 and the loop then misses b.
            ASSERT_EQ (installed.size(), built.size());
            for (const auto& [path, file] : built)
            {
                ASSERT_TRUE (installed.count (path) == 1) << path;
                EXPECT_TRUE (installed.at (path).hasIdenticalContentTo (file)) << path;
            }

            const auto app = apps.getChildFile ("bin/Varo");
            EXPECT_TRUE (app.hasIdenticalContentTo (juce::File (VARO_STANDALONE_FILE)));
            // Identical content says nothing about permissions, so the right to execute is asked
            // for separately; access returns 0 when it is granted.
            EXPECT_EQ (::access (app.getFullPathName().toRawUTF8(), X_OK), 0);

            // The menu entry passes the freedesktop checker and names the installed app and the icon.
            const auto entry = apps.getChildFile ("share/applications/audio.zeltra.varo.desktop");
            ASSERT_TRUE (entry.existsAsFile());
            const auto validated = run ({ "desktop-file-validate", entry.getFullPathName() });
            EXPECT_EQ (validated.exitCode, 0) << validated.output;
            // An exit code of 0 alone would let through remarks that the checker prints without
            // failing, so the output must be empty as well.
            EXPECT_EQ (validated.output.trim(), "");
            const auto lines = juce::StringArray::fromLines (entry.loadFileAsString());
            // Whole lines are compared, so nothing may follow the path; the quotes keep a path
            // with spaces one argument.
            EXPECT_TRUE (lines.contains ("Exec=\"" + app.getFullPathName() + "\"")) << entry.loadFileAsString();
            EXPECT_TRUE (lines.contains ("Icon=audio.zeltra.varo"));

            // The icon theme's folders name their images' size.
            const auto icon = juce::ImageFileFormat::loadFrom (apps.getChildFile ("share/icons/hicolor/256x256/apps/audio.zeltra.varo.png"));
            // A missing or undecodable image loads as a null image of width 0 and so fails here
            // instead of crashing.
            EXPECT_EQ (icon.getWidth(), 256);
            EXPECT_EQ (icon.getHeight(), 256);

            expectLoadsAndPlays (bundle);
        }

        /** Loaded from where it was installed through juce::VST3PluginFormat, as a DAW does, a sine goes through. */
        void expectLoadsAndPlays (const juce::File& bundle)
        {
            juce::VST3PluginFormat format;
            juce::OwnedArray<juce::PluginDescription> descriptions;
            format.findAllTypesForFile (descriptions, bundle.getFullPathName());
            ASSERT_EQ (descriptions.size(), 1);
            EXPECT_EQ (descriptions[0]->name, "Varo");
            EXPECT_EQ (descriptions[0]->manufacturerName, "Zeltra");
            // The description has to point below the folder the bundle was installed in, so a copy
            // found elsewhere does not count.
            EXPECT_TRUE (juce::File (descriptions[0]->fileOrIdentifier).isAChildOf (bundle.getParentDirectory())
                         || juce::File (descriptions[0]->fileOrIdentifier) == bundle);

            juce::String error;
            auto instance = format.createInstanceFromDescription (*descriptions[0], 48000.0, 512, error);
            ASSERT_NE (instance, nullptr) << error;
            EXPECT_EQ (instance->getParameters().size(), 9);

            instance->setPlayConfigDetails (2, 2, 48000.0, 512);
            instance->prepareToPlay (48000.0, 512);
            juce::AudioBuffer<float> buffer (2, 512);
            juce::MidiBuffer midi;
            double energy = 0;
            for (int block = 0; block < 4; ++block)
            {
                // The sine runs on across blocks: block 1 starts at sample 512, where block 0 left
                // off. The buffer is refilled each time because processBlock overwrites it with
                // its output.
                for (int n = 0; n < buffer.getNumSamples(); ++n)
                    for (int ch = 0; ch < 2; ++ch)
                        buffer.setSample (ch, n, 0.25f * (float) std::sin (0.13 * (block * 512 + n)));
                instance->processBlock (buffer, midi);
                for (int ch = 0; ch < 2; ++ch)
                    for (int n = 0; n < buffer.getNumSamples(); ++n)
                    {
                        ASSERT_TRUE (std::isfinite (buffer.getSample (ch, n)));
                        energy += buffer.getSample (ch, n) * buffer.getSample (ch, n);
                    }
            }
            instance->releaseResources();
            // A sine of amplitude 0.25 has a mean square of 0.25 * 0.25 / 2 = 0.03125. Over 4
            // blocks of 512 samples in 2 channels, 4096 values, that sums to about 128, so the
            // bound rejects silence and a loss of much more than 1 dB.
            EXPECT_GT (energy, 100.0);
        }

        static void expectNoFileLeft (const juce::File& folder)
        {
            // Only files count: empty folders may stay behind, and a folder that is gone
            // altogether passes.
            for (const auto& [path, file] : filesBelow (folder))
                ADD_FAILURE() << "left behind: " << file.getFullPathName();
        }
    };

    TEST_F (InstalledVaro, ForOneUserWithTheScriptAndRemovedAgain)
    {
        const auto installed = script ({});
        ASSERT_EQ (installed.exitCode, 0) << installed.output;
        // A failed ASSERT inside this helper leaves only the helper, so the removal below still
        // runs.
        expectInstalled (home.getChildFile (".vst3"), home.getChildFile (".local"));

        const auto removed = script ({ "--uninstall" });
        ASSERT_EQ (removed.exitCode, 0) << removed.output;
        expectNoFileLeft (home.getChildFile (".vst3"));
        expectNoFileLeft (home.getChildFile (".local"));
    }

    TEST_F (InstalledVaro, ForEveryoneIntoAPrefixWithCMakeAndRemovedAgain)
    {
        const auto prefix = root.getChildFile ("prefix");
        const auto installed = run ({ VARO_CMAKE_COMMAND, "--install", VARO_TEST_BUILD_DIR, "--prefix", prefix.getFullPathName() });
        ASSERT_EQ (installed.exitCode, 0) << installed.output;
        expectInstalled (prefix.getChildFile ("lib/vst3"), prefix);

        // The script removes what CMake installed, so the two have to agree on the layout below
        // the prefix.
        const auto removed = script ({ "--uninstall", "--prefix", prefix.getFullPathName() });
        ASSERT_EQ (removed.exitCode, 0) << removed.output;
        expectNoFileLeft (prefix);
        // Neither installing into the prefix, loading from it nor removing it again may create the
        // per-user folders.
        EXPECT_FALSE (home.getChildFile (".vst3").exists() || home.getChildFile (".local").exists());
    }
} // namespace
