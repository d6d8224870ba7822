// main() for the in-process plug-in tests. The processor reads and writes a settings file
// in the user's application-data folder; tests must never touch the real one, so HOME
// (from which JUCE derives every user folder on Linux) points at a fresh temporary folder.
#include "ScratchHome.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>


int main (int argc, char** argv)
{
    ScratchHome home ("/tmp/trellix-test-home-XXXXXX");
    if (!home.made())
        return 2;

    juce::ScopedJuceInitialiser_GUI juce; // timers and async updates need the message manager
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
