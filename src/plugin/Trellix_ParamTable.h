#pragma once

#include "engine/ParameterIds.h"
#include "plugin/ParameterText.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <utility>
#include <vector>

// The parameter table (engine/ParameterFacts.h) in the framework's types: ID, display name,
// range and default in the parameter's own units, and the kind of value, which decides the
// text hosts show for it. Every operation that addresses a parameter by number uses this order.
class Trellix_ParamTable
{
public:
    Trellix_ParamTable();

    // The one table every processor of the process reads: it never changes once built.
    static const Trellix_ParamTable& shared();

    juce::StringArray ids;
    juce::StringArray names;
    juce::Array<juce::NormalisableRange<float>> ranges;
    juce::Array<float> defaults;
    juce::Array<trellix::ValueKind> kinds;

    int size() const noexcept { return ids.size(); }
    // The index of a parameter ID, -1 for none. The parameters' own ID strings are found
    // without comparing text, so this suits the audio thread; any other string is searched.
    int indexOf (const juce::String& id) const noexcept;

private:
    std::vector<std::pair<std::uintptr_t, int>> idAddresses; // sorted by address
    void add (const juce::String& id, const juce::String& name, float start, float end, float defaultValue, trellix::ValueKind kind);
};
