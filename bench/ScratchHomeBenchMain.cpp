// The main of the benchmarks that build a processor, a panel or an editor: those read and write the
// settings file and fill a missing preset folder, so they run in a throw-away home that
// keeps the user's own files out of it.
#include "support/ScratchHome.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

int main (int argc, char** argv)
{
    ScratchHome home ("/tmp/trellix-bench-home-XXXXXX");
    if (!home.made())
        return 2;

    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
