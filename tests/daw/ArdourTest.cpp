// Varo in a real DAW: Ardour 7 (Debian's `ardour` package) scans the built VST3 with its own scanner,
// then its headless Lua tool runs a session on the dummy engine (VaroInArdour.lua). Everything Ardour
// writes stays in the test's temporary home.
#include "BuiltBundle.h"
#include "ProductParameters.h"
#include "TemporaryHome.h"

#include <PluginProcessor.h>

#include <cmath>
#include <cstdlib>

namespace
{
    using varo::test::FinishedProcess;

    juce::File getBundle() { return varo::test::getBuiltBundle(); }

    /** Ardour's parameter as the Lua script reported it. */
    struct SeenParameter
    {
        int index = -1;
        double normal = 0, lower = 0, upper = 0;
        juce::String name;
    };

    class VaroInArdour : public varo::test::TemporaryHome
    {
    protected:
        void SetUp() override
        {
            TemporaryHome::SetUp();
            ASSERT_TRUE (getBundle().isDirectory()) << "no bundle at " << VARO_VST3_BINARY_DIR;
            ASSERT_TRUE (scanner().existsAsFile()) << "no " << scanner().getFullPathName()
                                                   << ": scripts/setup installs Debian's ardour package";

            // The dummy engine is hidden unless the configuration shows it.
            const auto config = ardourConfig().getChildFile ("config");
            ASSERT_TRUE (config.getParentDirectory().createDirectory().wasOk());
            ASSERT_TRUE (config.replaceWithText (R"(<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <Config>
    <Option name="hide-dummy-backend" value="0"/>
  </Config>
</Ardour>
)"));
        }

        juce::File ardourConfig() const { return home.getChildFile (".config/ardour7"); }
        static juce::File scanner() { return juce::File (VARO_ARDOUR_LIBRARY_DIR).getChildFile ("ardour-vst3-scanner"); }

        /** Runs an Ardour program with the temporary home as its only home (XDG folders included), the
            library folder on the loader's path and the bundle's folder as the one VST3 folder. */
        FinishedProcess runArdour (juce::StringArray command, int timeoutSeconds) const
        {
            const auto xdg = [this] (const char* variable, const char* folder) {
                return juce::String (variable) + "=" + home.getChildFile (folder).getFullPathName();
            };
            juce::StringArray line { "env", xdg ("XDG_CONFIG_HOME", ".config"), xdg ("XDG_CACHE_HOME", ".cache"), xdg ("XDG_DATA_HOME", ".local/share"), "LD_LIBRARY_PATH=" + juce::String (VARO_ARDOUR_LIBRARY_DIR), "VST3_PATH=" + getBundle().getParentDirectory().getFullPathName() };
            line.addArray (command);
            return varo::test::runCommand (line, timeoutSeconds);
        }

        FinishedProcess scan() const { return runArdour ({ scanner().getFullPathName(), "--force", getBundle().getFullPathName() }, 30); }

        static juce::StringArray linesOf (const FinishedProcess& finished, const juce::String& kind)
        {
            juce::StringArray lines;
            for (const auto& line : juce::StringArray::fromLines (finished.output))
                if (line.startsWith ("varo: " + kind + " "))
                    lines.add (line.fromFirstOccurrenceOf ("varo: " + kind + " ", false, false));
            return lines;
        }

        static juce::StringArray wordsOf (const juce::String& line) { return juce::StringArray::fromTokens (line, " ", ""); }

        /** strtod, which reads "-inf" as the meter prints silence; JUCE's getDoubleValue would read 0. */
        static double number (const juce::String& word) { return std::strtod (word.toRawUTF8(), nullptr); }
    };

    TEST_F (VaroInArdour, ArdoursScannerFindsTheEffect)
    {
        const auto scanned = scan();
        SCOPED_TRACE ("Ardour's scanner printed:\n" + scanned.output.toStdString());
        ASSERT_EQ (scanned.exitCode, 0);
        EXPECT_TRUE (scanned.output.contains ("Found Plugin: Varo"));

        // The scanner keeps what it found in its cache, where Ardour reads it.
        const auto caches = home.getChildFile (".cache/ardour7/vst").findChildFiles (juce::File::findFiles, false, "*.v3i");
        ASSERT_EQ (caches.size(), 1);
        const auto cache = juce::parseXML (caches[0]);
        ASSERT_NE (cache, nullptr);
        const auto* info = cache->getChildByName ("VST3Info");
        ASSERT_NE (info, nullptr);
        EXPECT_EQ (info->getStringAttribute ("name"), "Varo");
        EXPECT_EQ (info->getStringAttribute ("vendor"), "Zeltra");
        EXPECT_EQ (info->getStringAttribute ("category"), "Fx|EQ");
        EXPECT_EQ (info->getStringAttribute ("version"), "1.0.0");
        EXPECT_EQ (info->getIntAttribute ("n_inputs"), 2);
        EXPECT_EQ (info->getIntAttribute ("n_outputs"), 2);
        EXPECT_EQ (info->getIntAttribute ("n_midi_inputs"), 0);
    }

    TEST_F (VaroInArdour, PlaysSavesAndReloadsASessionOnTheDummyEngine)
    {
        {
            const auto scanned = scan();
            ASSERT_EQ (scanned.exitCode, 0) << scanned.output;
        }

        // What Ardour should see, from the embedded description through an instance of our own.
        const VaroAudioProcessor reference;
        const auto description = varo::test::parseParameterDescription();
        ASSERT_NE (description, nullptr);
        const auto rows = zeltra::Parameter::Layout::getRows (description.get());
        ASSERT_EQ (rows.size(), 9);

        const auto indexOf = [&] (const juce::String& id) {
            const auto* parameter = varo::test::findParameter (reference, id);
            return parameter != nullptr ? parameter->getParameterIndex() : -1;
        };
        const auto normalised = [&] (const juce::String& id, float value) {
            const auto* parameter = varo::test::findParameter (reference, id);
            return parameter != nullptr ? parameter->convertTo0to1 (value) : -1.0f;
        };

        // Output 6 dB down is what the meter after the plug-in must show; the others change nothing audible
        // for a 1 kHz sine (a flat tilt whatever its Q, a high-pass at 20 Hz, a bypassed low-pass), so that
        // their coming back is seen as values only.
        const std::vector<std::pair<juce::String, float>> settings { { "OUTPUT", -6.0f },
                                                                     { "EQUALISER_Q", 0.9535f },
                                                                     { "EQUALISER_FREQUENCY", 2500.0f },
                                                                     { "HIGH_PASS_BYPASS", 0.0f },
                                                                     { "HIGH_PASS_FREQUENCY", 20.0f },
                                                                     { "LOW_PASS_FREQUENCY", 12000.0f } };
        const auto session = root.getChildFile ("session");
        juce::StringArray command { "ardour7-lua", juce::File (VARO_SOURCE_DIR).getChildFile ("tests/daw/VaroInArdour.lua").getFullPathName(), session.getFullPathName(), "varo" };
        for (const auto& [id, value] : settings)
            command.add (juce::String (indexOf (id)) + "=" + juce::String (normalised (id, value), 9));

        const auto ran = runArdour (command, 50);
        SCOPED_TRACE ("Ardour printed:\n" + ran.output.toStdString());
        EXPECT_EQ (ran.exitCode, 0);
        ASSERT_TRUE (ran.output.contains ("varo: done")) << "the script did not finish";

        EXPECT_EQ (linesOf (ran, "track"), juce::StringArray { "2 2" });
        ASSERT_EQ (linesOf (ran, "plugin").size(), 1);
        EXPECT_TRUE (linesOf (ran, "plugin")[0].startsWith ("Varo Zeltra"));

        // The nine parameters with the description's names and defaults, in the plug-in's order.
        std::map<int, SeenParameter> seen;
        for (const auto& line : linesOf (ran, "parameter"))
        {
            const auto words = wordsOf (line);
            ASSERT_GE (words.size(), 5) << line;
            seen[words[0].getIntValue()] = { words[0].getIntValue(), number (words[1]), number (words[2]), number (words[3]), words.joinIntoString (" ", 4) };
        }
        ASSERT_EQ (seen.size(), 9u);
        for (const auto* row : rows)
        {
            const auto id = zeltra::Parameter::Layout::getParameterID (row);
            SCOPED_TRACE (id.toStdString());
            const auto index = indexOf (id);
            ASSERT_TRUE (seen.count (index) == 1);
            const auto& parameter = seen[index];
            EXPECT_EQ (parameter.name, zeltra::Parameter::Layout::getParameterName (row));
            ASSERT_TRUE (zeltra::Parameter::Layout::getDefaultValue (row).has_value());
            EXPECT_NEAR (parameter.normal, normalised (id, (float) *zeltra::Parameter::Layout::getDefaultValue (row)), 1.0e-6);
            EXPECT_EQ (parameter.lower, 0.0);
            EXPECT_EQ (parameter.upper, 1.0);
        }

        // A -18 dBFS sine went through for a few seconds: unchanged with the defaults, 6 dB down once
        // OUTPUT is set, and again after the reload, so the restored value is the one processing.
        for (const auto& [what, expected] : std::vector<std::pair<juce::String, double>> { { "defaults", -18.0 }, { "set", -24.0 }, { "reloaded", -24.0 } })
        {
            SCOPED_TRACE (what.toStdString());
            const auto rolled = linesOf (ran, "rolled " + what);
            ASSERT_EQ (rolled.size(), 1);
            const auto roll = wordsOf (rolled[0]);
            EXPECT_EQ (roll[0], "1") << "the transport was not rolling";
            EXPECT_GT (number (roll[1]), number (roll[2])) << "the transport ran for less than a second";

            const auto levels = linesOf (ran, "level " + what);
            ASSERT_EQ (levels.size(), 1);
            for (const auto& level : wordsOf (levels[0]))
                EXPECT_NEAR (number (level), expected, 0.5);
        }

        // Every value came back from the saved session as it was saved, the settings among them.
        const auto saved = linesOf (ran, "saved");
        EXPECT_EQ (saved.size(), 9);
        EXPECT_EQ (linesOf (ran, "reloaded"), saved);
        for (const auto& [id, value] : settings)
        {
            SCOPED_TRACE (id.toStdString());
            const auto prefix = juce::String (indexOf (id)) + " ";
            const auto found = std::find_if (saved.begin(), saved.end(), [&] (const auto& line) { return line.startsWith (prefix); });
            ASSERT_NE (found, saved.end());
            EXPECT_NEAR (number (found->fromFirstOccurrenceOf (prefix, false, false)), normalised (id, value), 1.0e-6);
        }
        EXPECT_TRUE (session.getChildFile ("varo.ardour").existsAsFile());
    }
} // namespace
