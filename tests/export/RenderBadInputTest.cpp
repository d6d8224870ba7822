// trellix-render refuses bad input with one line, status 2 and no file.
#include "ExportTestSupport.h"

#include "presets/AtomicFileWriter.h"

namespace
{
using namespace trellix::test;

TEST (RenderBadInput, OneLineStatusTwoAndNoFile)
{
    ScratchDir dir;
    const auto out = dir.file ("out.mid").getFullPathName();
    const auto presetWith = [&] (const char* name, const juce::String& text)
    {
        const auto file = dir.file (name);
        file.replaceWithText (text);
        return file.getFullPathName();
    };

    const auto good = presetWith ("good.qvpreset", "<TRELLIXFREE presetName=\"x\"/>");
    const auto dtd = presetWith ("dtd.qvpreset", "<?xml version=\"1.0\"?><!DOCTYPE TRELLIXFREE [<!ENTITY a \"b\">]><TRELLIXFREE presetName=\"&a;\"/>");
    const auto cut = presetWith ("cut.qvpreset", "<TRELLIXFREE presetName=\"x\" grid3_row1_seqdir=\"0.");
    const auto other = presetWith ("other.qvpreset", "<SOMEONEELSE presetName=\"x\"/>");
    const auto huge = presetWith ("huge.qvpreset", "<TRELLIXFREE presetName=\"" + juce::String::repeatedString ("x", 1100000) + "\"/>");
    const auto notFolder = presetWith ("plain-file", "x");
    dir.file ("folder.qvpreset").createDirectory();
    const auto folder = dir.file ("folder.qvpreset").getFullPathName();

    struct BadInput
    {
        juce::StringArray arguments;
        const char* message;
    };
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
        {{"--bpm", "", "--out", out}, "--bpm must be a number"},
        {{"--rate", "0", "--out", out}, "--rate must be a whole number"},
        {{"--rate", "48k", "--out", out}, "--rate must be a whole number"},
        {{"--seed", "1e3", "--out", out}, "--seed must be a whole number"},
        {{"--seed", "99999999999999999999", "--out", out}, "--seed must be a whole number"},
        {{"--seed", "4294967296", "--out", out}, "--seed must be a whole number from 0 to 4294967295, not '4294967296'"},
        {{"--seed", "-1", "--out", out}, "--seed must be a whole number from 0 to 4294967295"},
        {{"--out", out, "--bars"}, "--bars needs a value"},
        {{"--bars", "4"}, "--out FILE.mid is missing"},
        {{"--colour", "red", "--out", out}, "unknown option '--colour'"},
        {{"stray", "--out", out}, "unexpected argument 'stray'"},
        {{"--out", dir.file ("no-such-folder/out.mid").getFullPathName()}, "no such folder"},
        {{"--out", notFolder + "/out.mid"}, "no such folder"},
        {{"--out", folder}, "it is a folder"},
        {{"--out", "/proc/trellix-render-test.mid"}, "cannot write '/proc/trellix-render-test.mid'"},
    };

    const auto before = dir.names();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.arguments.joinIntoString (" ").substring (0, 200));
        const auto run = runRenderer (c.arguments);
        EXPECT_EQ (run.status, 2);
        EXPECT_TRUE (run.output.startsWith ("trellix-render: ")) << run.output;
        EXPECT_TRUE (run.output.contains (c.message)) << run.output;
        EXPECT_EQ (run.output.trimEnd().indexOfChar ('\n'), -1) << "one line: " << run.output;
        EXPECT_EQ (dir.names(), before) << "a file was left behind";
    }
    EXPECT_FALSE (juce::File ("/proc/trellix-render-test.mid").exists());
}

TEST (RenderBadInput, HelpPrintsTheUsage)
{
    const auto run = runRenderer ({"--help"}, juce::ChildProcess::wantStdOut);
    EXPECT_EQ (run.status, 0);
    EXPECT_TRUE (run.output.startsWith ("usage: trellix-render [--preset FILE.qvpreset] [--bars N] [--bpm BPM] [--rate HZ] [--seed N] --out FILE.mid"))
        << run.output;
}
} // namespace
