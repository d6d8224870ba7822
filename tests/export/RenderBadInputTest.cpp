// trellix-render refuses bad input with one line, status 2 and no file.
#include "ExportTestSupport.h"

#include "export/MidiExport.h"
#include "state/AtomicFileWriter.h"

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using namespace trellix::test;

TEST (RenderBadInput, OneLineStatusTwoAndNoFile)
{
    ScratchDir dir;
    // The output path is never created; the check on dir.names() below shows that no case leaves
    // it or anything else behind.
    const auto out = dir.file ("out.mid").getFullPathName();
    // Writes text to a file in the scratch folder and returns its full path, for use as a --preset
    // argument.
    const auto presetWith = [&] (const char* name, const juce::String& text)
    {
        const auto file = dir.file (name);
        file.replaceWithText (text);
        return file.getFullPathName();
    };

    const auto good = presetWith ("good.qvpreset", "<TRELLIXFREE presetName=\"x\"/>");
    // A DOCTYPE with an entity declaration must be refused as not well-formed, not expanded into
    // the preset name.
    const auto dtd = presetWith ("dtd.qvpreset", "<?xml version=\"1.0\"?><!DOCTYPE TRELLIXFREE [<!ENTITY a \"b\">]><TRELLIXFREE presetName=\"&a;\"/>");
    // The text stops inside an attribute value, so the document never closes.
    const auto cut = presetWith ("cut.qvpreset", "<TRELLIXFREE presetName=\"x\" grid3_row1_seqdir=\"0.");
    const auto other = presetWith ("other.qvpreset", "<SOMEONEELSE presetName=\"x\"/>");
    // The preset name is 1,100,000 characters long, and the renderer refuses the file for its size
    // alone.
    const auto huge = presetWith ("huge.qvpreset", "<TRELLIXFREE presetName=\"" + juce::String::repeatedString ("x", 1100000) + "\"/>");
    // A plain file, used below as if it were a folder in an --out path.
    const auto notFolder = presetWith ("plain-file", "x");
    // A folder whose name looks like a preset, so reading it must fail as a read and not as a
    // missing file.
    dir.file ("folder.qvpreset").createDirectory();
    const auto folder = dir.file ("folder.qvpreset").getFullPathName();

    struct BadInput
    {
        juce::StringArray arguments;
        const char* message;
    };
    // Each case pairs arguments with a substring of the one expected error line. Range checks are
    // probed just outside both ends, for example bars 0 and 257 against 1..256, and seed
    // 4294967296, one past 2^32 - 1.
    const BadInput cases[] = {
        {{"--preset", dir.file ("missing.qvpreset").getFullPathName(), "--out", out}, "no such file"},
        {{"--preset", folder, "--out", out}, "cannot read preset"},
        {{"--preset", dtd, "--out", out}, "not a well-formed preset file"},
        {{"--preset", cut, "--out", out}, "not a well-formed preset file"},
        {{"--preset", huge, "--out", out}, "too large to be a preset"},
        {{"--preset", other, "--out", out}, "another plug-in's state"},
        {{"--preset", good, "--bars", "0", "--out", out}, "--bars must be a whole number from 1 to 256, not '0'"},
        {{"--preset", good, "--bars", "257", "--out", out}, "--bars must be a whole number from 1 to 256, not '257'"},
        {{"--bars", "2.5", "--out", out}, "--bars must be a whole number"},
        {{"--bars", "four", "--out", out}, "--bars must be a whole number"},
        {{"--bpm", "19.99", "--out", out}, "--bpm must be a number from 20 to 300, not '19.99'"},
        {{"--bpm", "300.5", "--out", out}, "--bpm must be a number from 20 to 300"},
        {{"--bpm", "nan", "--out", out}, "--bpm must be a number"},
        // The child process is started without the empty argument: --bpm meets --out.
        {{"--bpm", "", "--out", out}, "--bpm needs a value, not the option '--out'"},
        {{"--rate", "0", "--out", out}, "--rate must be a whole number"},
        {{"--rate", "48k", "--out", out}, "--rate must be a whole number"},
        {{"--seed", "1e3", "--out", out}, "--seed must be a whole number"},
        {{"--seed", "99999999999999999999", "--out", out}, "--seed must be a whole number"},
        {{"--seed", "4294967296", "--out", out}, "--seed must be a whole number from 0 to 4294967295, not '4294967296'"},
        {{"--seed", "-1", "--out", out}, "--seed must be a whole number from 0 to 4294967295"},
        {{"--pattern", "I", "--out", out}, "--pattern must be a slot from A to H, not 'I'"},
        {{"--pattern", "AB", "--out", out}, "--pattern must be a slot from A to H"},
        {{"--chain", "A-C", "--out", out}, "--chain must be off, A-B, A-D or A-H, not 'A-C'"},
        {{"--chain", "on", "--out", out}, "--chain must be off, A-B, A-D or A-H"},
        {{"--out", out, "--bars"}, "--bars needs a value"},
        {{"--bars", "4"}, "--out FILE.mid is missing"},
        {{"--colour", "red", "--out", out}, "unknown option '--colour'"},
        {{"stray", "--out", out}, "unexpected argument 'stray'"},
        {{"--out", dir.file ("no-such-folder/out.mid").getFullPathName()}, "no such folder"},
        {{"--out", notFolder + "/out.mid"}, "no such folder"},
        {{"--out", folder}, "it is a folder"},
    };

    // Snapshot of the folder before any run. Any file the renderer leaves, final or temporary,
    // makes a later listing differ.
    const auto before = dir.names();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.arguments.joinIntoString (" ").substring (0, 200));
        const auto run = runRenderer (c.arguments);
        EXPECT_EQ (run.status, 2);
        EXPECT_TRUE (run.output.startsWith ("trellix-render: ")) << run.output;
        EXPECT_TRUE (run.output.contains (c.message)) << run.output;
        // trimEnd drops the trailing newline, so exactly one line passes and any inner newline
        // fails.
        EXPECT_EQ (run.output.trimEnd().indexOfChar ('\n'), -1) << "one line: " << run.output;
        EXPECT_EQ (dir.names(), before) << "a file was left behind";
    }
}

// A write that fails after it began: a file-size limit of 1 KB, set in a child process only,
// with its signal ignored, so that the write returns an error part-way as on a full disk.
// The renderer, and the export's writing in the plug-in, leave the file that was there byte
// for byte and no temporary file beside it.
TEST (RenderBadInput, AWriteThatFailsPartWayLeavesTheOldFileAndNothingElse)
{
    ScratchDir dir;
    const auto out = dir.file ("kept.mid");
    trellix::RenderSettings settings;
    // A default-state render of 64 bars must be over 4096 bytes, well past the 1 KB limit, so the
    // write is certain to fail part-way.
    settings.bars = 64; // far more than 1 KB of notes
    const auto bytes = trellix::renderPatternMidiFile (nullptr, settings);
    ASSERT_GT (bytes.getSize(), 4096u);

    struct Writer
    {
        const char* name;
        std::function<int()> writeUnderTheLimit; // the exit status of the child
    };
    const Writer writers[] = {
        {"trellix-render",
         [&]
         {
             // The shell ignores SIGXFSZ and lowers its file-size limit. exec then replaces the
             // shell with the renderer, which keeps both: "$0" is TRELLIX_RENDER_PATH, the first
             // word after the -c script, and "$@" is the remaining arguments.
             const auto run = runRenderer ({"-c", "trap '' XFSZ; ulimit -f 2; exec \"$0\" \"$@\"", TRELLIX_RENDER_PATH, "--bars", "64",
                                            "--out", out.getFullPathName()},
                                           juce::ChildProcess::wantStdErr, "/bin/sh");
             EXPECT_TRUE (run.output.contains ("cannot write")) << run.output;
             return run.status;
         }},
        {"the export's write",
         [&]
         {
             // The limit is set only in a forked child, so the test process keeps writing without
             // limit. _exit ends the child without running the parent's exit handlers, and maps a
             // failed write to 2 and success to 0.
             const pid_t child = ::fork();
             if (child == 0)
             {
                 ::signal (SIGXFSZ, SIG_IGN);
                 // Soft and hard limits are both 1024 bytes; with SIGXFSZ ignored, a write past
                 // the limit returns an error instead of killing the child.
                 const rlimit limit{1024, 1024};
                 ::setrlimit (RLIMIT_FSIZE, &limit);
                 ::_exit (trellix::writeFileAtomicallyWithReason (out, bytes.getData(), bytes.getSize()).failed() ? 2 : 0);
             }
             int status = 0;
             ::waitpid (child, &status, 0);
             // A child killed by a signal gives -1, which matches neither expected status.
             return WIFEXITED (status) ? WEXITSTATUS (status) : -1;
         }},
    };

    for (const auto& writer : writers)
    {
        SCOPED_TRACE (writer.name);
        // The old text is distinctive, so any partial overwrite or truncation shows up in the
        // comparison below.
        const juce::String old = "the file that was there\n" + juce::String::repeatedString ("old ", 100);
        // Written with no Unicode header and "\n" line endings, so loadFileAsString returns
        // exactly the old text.
        ASSERT_TRUE (out.replaceWithText (old, false, false, "\n"));
        // The renderer's status for a write that failed on the way is 1 (bad input is 2);
        // the writer run on its own reports 2 as before.
        EXPECT_EQ (writer.writeUnderTheLimit(), juce::String (writer.name).contains ("trellix-render") ? 1 : 2);
        EXPECT_EQ (out.loadFileAsString(), old);
        EXPECT_EQ (dir.names(), juce::StringArray ({"kept.mid"})) << "a temporary file was left";
    }
}

TEST (RenderBadInput, HelpPrintsTheUsage)
{
    // Help goes to standard output with status 0, while errors go to standard error with status 2,
    // so only stdout is read here.
    const auto run = runRenderer ({"--help"}, juce::ChildProcess::wantStdOut);
    EXPECT_EQ (run.status, 0);
    EXPECT_TRUE (run.output.startsWith ("usage: trellix-render [--preset FILE.qvpreset] [--bars N] [--bpm BPM] [--rate HZ] [--seed N] [--pattern A..H]\n"
                                        "                     [--chain off|A-B|A-D|A-H] --out FILE.mid"))
        << run.output;
}
} // namespace
