// main() for the in-process plug-in tests. The processor reads and writes a settings file
// in the user's application-data folder; tests must never touch the real one, so HOME
// (from which JUCE derives every user folder on Linux) points at a fresh temporary folder.
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>
#include <string>

int main (int argc, char** argv)
{
    char pattern[] = "/tmp/trellix-test-home-XXXXXX";
    const char* home = mkdtemp (pattern);
    if (home == nullptr)
        return 2;

    setenv ("HOME", home, 1);
    unsetenv ("XDG_CONFIG_HOME");

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce; // timers and async updates need the message manager
        ::testing::InitGoogleTest (&argc, argv);
        result = RUN_ALL_TESTS();
    }

    std::system (("rm -rf '" + std::string (home) + "'").c_str());
    return result;
}
