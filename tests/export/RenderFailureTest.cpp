// trellix-render under conditions a script meets: a preset path that is a FIFO or a device, a
// value forgotten before the next option, a write that fails on the way. Each ends at once
// with one line saying why; a failed write has a status of its own.
#include "ExportTestSupport.h"

#include <sys/stat.h>

namespace
{
using namespace trellix::test;

// Runs the renderer without ever waiting for it for ever: one that blocks is killed.
struct BoundedRun
{
    bool finished = false;
    int status = -1;
    juce::String output;
};

BoundedRun runRendererWithin (const juce::StringArray& arguments, int limitMs = 30000)
{
    juce::StringArray command{TRELLIX_RENDER_PATH};
    command.addArray (arguments);
    BoundedRun run;
    juce::ChildProcess process;
    if (!process.start (command, juce::ChildProcess::wantStdErr))
        return run;
    run.finished = process.waitForProcessToFinish (limitMs);
    if (!run.finished)
    {
        process.kill();
        return run;
    }
    run.status = (int)process.getExitCode();
    run.output = process.readAllProcessOutput();
    return run;
}

TEST (RenderFailure, RefusesPresetsThatAreNotFilesAndOptionsGivenAsValuesAtOnce)
{
    ScratchDir dir;
    const auto out = dir.file ("out.mid").getFullPathName();
    const auto fifo = dir.file ("fifo.qvpreset");
    ASSERT_EQ (mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);

    struct Case
    {
        juce::StringArray arguments;
        juce::String message;
    };
    const Case cases[] = {
        {{"--preset", fifo.getFullPathName(), "--out", out}, "not a regular file"},
        {{"--preset", "/dev/zero", "--out", out}, "not a regular file"},
        {{"--preset", dir.folder.getFullPathName(), "--out", out}, "not a regular file"},
        {{"--out", "--bars", "8"}, "--out needs a value, not the option '--bars'"},
        {{"--preset", "--out", out}, "--preset needs a value, not the option '--out'"},
        {{"--bars", "--bpm", "100", "--out", out}, "--bars needs a value, not the option '--bpm'"},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.arguments.joinIntoString (" "));
        const auto run = runRendererWithin (c.arguments);
        ASSERT_TRUE (run.finished) << "the renderer blocked";
        EXPECT_EQ (run.status, 2);
        EXPECT_TRUE (run.output.contains (c.message)) << run.output;
        EXPECT_EQ (run.output.trimEnd().indexOfChar ('\n'), -1) << "one line: " << run.output;
        EXPECT_FALSE (dir.file ("out.mid").exists());
        EXPECT_FALSE (dir.file ("--bars").exists());
    }
}

TEST (RenderFailure, AFailedWriteSaysWhyAndIsNotCalledBadInput)
{
    // Folders that exist but take no new file, even from root.
    for (const auto* target : {"/proc/trellix-render-test.mid", "/sys/trellix-render-test.mid"})
    {
        SCOPED_TRACE (target);
        const auto run = runRendererWithin ({"--out", target});
        ASSERT_TRUE (run.finished);
        EXPECT_EQ (run.status, 1) << run.output;
        const juce::String start = juce::String ("trellix-render: cannot write '") + target + "': ";
        EXPECT_TRUE (run.output.startsWith (start)) << run.output;
        EXPECT_GT (run.output.trimEnd().length(), start.length() + 3) << "the reason is missing: " << run.output;
        EXPECT_EQ (run.output.trimEnd().indexOfChar ('\n'), -1) << "one line: " << run.output;
        EXPECT_FALSE (juce::File (target).exists());
    }
}
} // namespace
