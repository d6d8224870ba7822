#pragma once

// What the file fuzzers share: the check that stops a run, the input written as the file the
// plug-in reads, and the check every fuzzer of the processor makes after each input.

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>

class TrellixAudioProcessor;

// Stops the run (the fuzzer keeps the input that did it) with `what` on the standard error
// unless `condition` holds.
void fuzzCheck (bool condition, const char* what);

// The input as the whole of `file`, written over what the input before left there (its
// folder made when missing).
void writeInputFile (const juce::File& file, const std::uint8_t* data, std::size_t size);

// Every parameter of the processor holds a normalised value.
void checkParametersNormalised (TrellixAudioProcessor& processor);
