#pragma once

#include "engine/ParameterIds.h"
#include "plugin/ParameterText.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The parameters in index order: ID, display name, range and default in the
// parameter's own units, and the kind of value, which decides the text hosts show for it.
// Every operation that addresses a parameter by number uses this order.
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

private:
    void add (const juce::String& id, const juce::String& name, float start, float end, float defaultValue, trellix::ValueKind kind);
};
