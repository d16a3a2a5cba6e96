#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// The test thread becomes JUCE's message thread, as the host's main thread is for a plug-in.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    return RUN_ALL_TESTS();
}
