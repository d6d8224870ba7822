#pragma once

#include "engine/ParameterFacts.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace trellix
{
namespace parameterText
{
// How many values a host can step through; 0 for a continuous parameter.
int numSteps (ValueKind kind) noexcept;
bool isBoolean (ValueKind kind) noexcept;

// The text for a value in the parameter's own range units.
juce::String toText (ValueKind kind, float value);

// The value (range units) a text stands for: what toText writes, or a plain number in the
// musical unit ("16" steps, channel "5", scale "dorian"). Nothing when the text means
// nothing for this kind; the caller checks the result against the parameter's range.
std::optional<float> fromText (ValueKind kind, const juce::String& text);

// A note number as the editor names it: the pitch class and the octave, 60 is "C5".
juce::String noteName (int noteNumber);
std::optional<int> noteNumberFromName (const juce::String& text);
} // namespace parameterText
} // namespace trellix
