// The built Standalone app, started as a user starts it, on the virtual display.
#include <TemporaryHome.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace varo::test
{
    namespace
    {
        /** The top-level windows of the display with their names and sizes, as xwininfo lists them. */
        juce::StringArray listWindows()
        {
            juce::ChildProcess lister;
            if (! lister.start (juce::StringArray { "xwininfo", "-root", "-tree" }, juce::ChildProcess::wantStdOut))
                return {};
            return juce::StringArray::fromLines (lister.readAllProcessOutput());
        }

        /** The line of the first window named exactly like the app; empty while there is none. */
        juce::String findWindowNamed (const juce::String& name)
        {
            for (const auto& line : listWindows())
                if (line.contains ("\"" + name + "\":"))
                    return line.trim();
            return {};
        }

        class StandaloneApp : public TemporaryHome
        {
        protected:
            void TearDown() override
            {
                if (app.isRunning())
                    app.kill();
                app.waitForProcessToFinish (5000);
                TemporaryHome::TearDown();
            }

            juce::ChildProcess app;
        };

        TEST_F (StandaloneApp, OpensItsWindowWithTheEditorAndKeepsRunning)
        {
#ifndef VARO_STANDALONE_APP
            GTEST_SKIP() << "this build makes no Standalone app";
#else
            if (std::getenv ("DISPLAY") == nullptr)
                GTEST_SKIP() << "needs the virtual display";
            ASSERT_TRUE (juce::File (VARO_STANDALONE_APP).existsAsFile());

            // HOME and the common data folder point into the temporary root; the app inherits both.
            ASSERT_TRUE (app.start (juce::StringArray { VARO_STANDALONE_APP }, 0));

            // On the 1920 x 1080 screen of scripts/test the window holds the 691 x 247 editor at MEDIUM, not
            // the settings-failure message of 450 x 120. The window first shows at a small default size, so
            // the wait lasts until it has grown to hold the editor.
            const auto area = static_cast<const zeltra::Platform::Services&> (services).Services::getPrimaryDisplayUserArea();
            const auto checksSize = area.has_value() && area->getWidth() == 1920 && area->getHeight() == 1080;
            const auto holdsTheEditor = [checksSize] (const juce::String& line) {
                const auto size = line.fromLastOccurrenceOf (")", false, false).trim().upToFirstOccurrenceOf ("+", false, false);
                return ! checksSize || (size.upToFirstOccurrenceOf ("x", false, false).getIntValue() >= 691 && size.fromFirstOccurrenceOf ("x", false, false).getIntValue() >= 247);
            };

            juce::String window;
            const auto deadline = juce::Time::getMillisecondCounter() + 30000;
            while (app.isRunning() && juce::Time::getMillisecondCounter() < deadline)
            {
                window = findWindowNamed ("Varo");
                if (window.isNotEmpty() && holdsTheEditor (window))
                    break;
                juce::Thread::sleep (100);
            }
            ASSERT_TRUE (window.isNotEmpty()) << "no window named Varo appeared; the app is " << (app.isRunning() ? "still running" : "gone");
            EXPECT_TRUE (holdsTheEditor (window)) << window;

            // Still running once its first layout and paint are done: the window is listed again.
            juce::Thread::sleep (500);
            EXPECT_TRUE (app.isRunning());
            EXPECT_TRUE (findWindowNamed ("Varo").isNotEmpty());

            // It wrote its settings into the temporary home, as the plug-in does.
            juce::StringArray settings;
            for (const auto& entry : juce::RangedDirectoryIterator (home, true, "Varo.setting"))
                settings.add (entry.getFile().getRelativePathFrom (home));
            EXPECT_FALSE (settings.isEmpty());

            EXPECT_TRUE (app.kill());
            EXPECT_TRUE (app.waitForProcessToFinish (5000));
#endif
        }
    } // namespace
} // namespace varo::test
