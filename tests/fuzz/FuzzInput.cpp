/*
 * Shared fuzzer helpers: a check that prints and aborts so the fuzzer keeps the input, a writer
 * that makes the input the whole of a file, and a scan of every parameter for a value in 0..1.
 */
#include "FuzzInput.h"

#include "plugin/TrellixAudioProcessor.h"

#include <cstdio>
#include <cstdlib>

void fuzzCheck (bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf (stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

void writeInputFile (const juce::File& file, const std::uint8_t* data, std::size_t size)
{
    if (!file.getParentDirectory().isDirectory())
        fuzzCheck (file.getParentDirectory().createDirectory().wasOk(), "cannot make the input file's folder");
    juce::FileOutputStream out (file);
    // A FileOutputStream appends to an existing file, so rewinding and truncating drop a longer
    // earlier input.
    fuzzCheck (out.openedOk() && out.setPosition (0) && out.truncate().wasOk(), "cannot write the input file");
    fuzzCheck (out.write (data, size), "cannot write the input file");
}

void checkParametersNormalised (TrellixAudioProcessor& processor)
{
    for (int i = 0; i < processor.parameterIndexList.size(); ++i)
    {
        const auto value = processor.getValueByIndex (i);
        // A NaN fails both comparisons, so it also stops the run.
        fuzzCheck (value >= 0.0f && value <= 1.0f, "parameter outside 0..1");
    }
}
