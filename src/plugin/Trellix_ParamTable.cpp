#include "plugin/Trellix_ParamTable.h"

#include <algorithm>
#include <cmath>

namespace
{
using trellix::ValueKind;

// Every value between start and end stays storable: the engine truncates, and host
// automation or the editing tools may deliver fractions. A discrete kind still carries the
// distance between its steps as the interval, which is how hosts learn the number of steps;
// the snap function replaces the interval's rounding with a plain clamp.
juce::NormalisableRange<float> makeRange (float start, float end, ValueKind kind)
{
    using Remap = juce::NormalisableRange<float>::ValueRemapFunction;
    const Remap clampOnly = [] (float rangeStart, float rangeEnd, float v)
    { return (v <= rangeStart || rangeEnd <= rangeStart) ? rangeStart : (v >= rangeEnd ? rangeEnd : v); };

    // No remap functions: the mapping to 0..1 stays the plain linear one.
    juce::NormalisableRange<float> range (start, end, Remap{}, Remap{}, clampOnly);

    if (const int steps = trellix::parameterText::numSteps (kind); steps > 1)
    {
        range.interval = (end - start) / (float)(steps - 1);

        // Where rounding leaves (end - start) / interval just short of steps - 1, hosts would
        // count one step less: the next smaller float fixes that.
        if ((int)((end - start) / range.interval) + 1 != steps)
            range.interval = std::nextafter (range.interval, 0.0f);
    }
    return range;
}
} // namespace

Trellix_ParamTable::Trellix_ParamTable()
{
    const auto& facts = trellix::ParameterTable::shared();
    for (int i = 0; i < facts.size(); ++i)
    {
        const auto& p = facts[i];
        add (juce::String (p.id), juce::String (p.name), p.start, p.end, p.defaultValue, p.kind);
    }
    jassert (size() == trellix::ids::numParameters);

    // The parameters share these very strings as their IDs: a change names its parameter by
    // one of them, found by its address without comparing text.
    for (int i = 0; i < size(); ++i)
        idAddresses.push_back ({(std::uintptr_t)ids[i].getCharPointer().getAddress(), i});
    std::sort (idAddresses.begin(), idAddresses.end());
}

const Trellix_ParamTable& Trellix_ParamTable::shared()
{
    static const Trellix_ParamTable table;
    return table;
}

int Trellix_ParamTable::indexOf (const juce::String& id) const noexcept
{
    const auto address = (std::uintptr_t)id.getCharPointer().getAddress();
    const auto found = std::lower_bound (idAddresses.begin(), idAddresses.end(), std::pair<std::uintptr_t, int>{address, -1});
    if (found != idAddresses.end() && found->first == address)
        return found->second;
    return ids.indexOf (id);
}

void Trellix_ParamTable::add (const juce::String& id, const juce::String& name, float start, float end, float defaultValue, ValueKind kind)
{
    ids.add (id);
    names.add (name);
    ranges.add (makeRange (start, end, kind));
    defaults.add (defaultValue);
    kinds.add (kind);
}
