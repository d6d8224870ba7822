// main() for the in-process plug-in tests. The processor reads and writes a settings file
// in the user's application-data folder; tests must never touch the real one, so HOME
// (from which JUCE derives every user folder on Linux) points at a fresh temporary folder.
//
// On CI (CI=true) no test may pass by skipping: a test that skips there (no display, a
// program missing) shows a step missing from the machine's setup, so the run fails and
// names it. A developer's machine keeps the skips (a plain run without a display).
#include "ScratchHome.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>
#include <cstring>
#include <iostream>

namespace
{
bool onCi()
{
    const char* ci = std::getenv ("CI");
    return ci != nullptr && std::strcmp (ci, "true") == 0;
}

// The tests that skipped, one line each; none, an empty count.
int reportSkippedTests()
{
    int skipped = 0;
    const auto& unit = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < unit.total_test_suite_count(); ++i)
    {
        const auto& suite = *unit.GetTestSuite (i);
        for (int j = 0; j < suite.total_test_count(); ++j)
        {
            const auto& test = *suite.GetTestInfo (j);
            if (test.should_run() && test.result()->Skipped())
            {
                std::cerr << "skipped on CI, which counts as a failure: " << suite.name() << "." << test.name() << "\n";
                ++skipped;
            }
        }
    }
    return skipped;
}
} // namespace

int main (int argc, char** argv)
{
    ScratchHome home ("/tmp/trellix-test-home-XXXXXX");
    if (!home.made())
        return 2;

    juce::ScopedJuceInitialiser_GUI juce; // timers and async updates need the message manager
    ::testing::InitGoogleTest (&argc, argv);
    const int status = RUN_ALL_TESTS();
    if (onCi() && reportSkippedTests() > 0)
        return 1;
    return status;
}
