// The Standalone on a machine without libjack: the program does not name the library among
// the ones it needs, and started with the library hidden from it (an empty file bound over
// it in a mount namespace of its own) it opens its window, on ALSA or no device, and quits
// normally.
#include "support/MessagePump.h"
#include "support/SpawnedProgram.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <csignal>

namespace
{
using namespace trellix::test;

juce::String run (const juce::StringArray& command)
{
    juce::ChildProcess process;
    if (!process.start (command))
        return {};
    auto output = process.readAllProcessOutput();
    process.waitForProcessToFinish (30000);
    return output;
}

TEST (WithoutJackLibrary, TheProgramDoesNotNeedLibjackToLoad)
{
    const auto dynamic = run ({"readelf", "-d", TRELLIX_STANDALONE_PROGRAM});
    ASSERT_TRUE (dynamic.contains ("NEEDED")) << "readelf (package binutils) did not read the program";
    EXPECT_FALSE (dynamic.contains ("libjack")) << dynamic;
}

bool windowIsShown (const juce::String& title)
{
    return run ({"xwininfo", "-root", "-tree"}).contains ("\"" + title + "\"");
}

TEST (WithoutJackLibrary, TheProgramStartsAndOpensItsWindowWithTheLibraryHidden)
{
    ASSERT_NE (std::getenv ("DISPLAY"), nullptr) << "needs an X display (run under xvfb-run)";
    ASSERT_FALSE (windowIsShown ("Trellix_free"));

    // Every libjack the dynamic loader knows of reads as an empty file in the program's own
    // mount namespace; a user namespace lets the test do that without privileges.
    const char* script = "for f in $(ldconfig -p | awk '/libjack\\.so/ {print $NF}'); do "
                         "  mount --bind /dev/null \"$(readlink -f \"$f\")\" || exit 97; "
                         "done; exec \"$0\"";
    SpawnedProgram program ({"unshare", "--user", "--map-root-user", "--mount", "sh", "-c", script, TRELLIX_STANDALONE_PROGRAM});
    ASSERT_TRUE (program.started());

    const bool shown = pumpUntil ([&] { return !program.isRunning() || windowIsShown ("Trellix_free"); }, 30000);
    const auto ended = program.waitForExit (0);
    ASSERT_NE (ended && WIFEXITED (*ended) ? WEXITSTATUS (*ended) : 0, 97) << "the library could not be hidden (unshare, mount)";
    EXPECT_TRUE (shown && !ended) << (ended ? "the program ended before its window opened, " + describeWaitStatus (*ended)
                                            : std::string ("its window did not open"));

    if (!ended)
    {
        int status = 0;
        program.endWith (SIGINT, 15000, &status);
        EXPECT_TRUE (WIFEXITED (status) && WEXITSTATUS (status) == 0) << describeWaitStatus (status);
    }
}
} // namespace
