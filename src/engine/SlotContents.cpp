/*
 * Builds the pattern the parameter defaults make and passes lookups between value and parameter
 * indices on to the shared parameter table.
 */
#include "engine/SlotContents.h"

#include "engine/ParameterFacts.h"

namespace trellix
{
SlotContents SlotContents::defaults() noexcept
{
    const auto& table = ParameterTable::shared();

    SlotContents p;
    // Values the table maps to a parameter take that parameter's default; the rest stay 0 until
    // the step-kind pass below.
    for (int v = 0; v < numValues; ++v)
        if (const int index = table.parameterOfSlotValue (v); index >= 0)
            p.values[(std::size_t)v] = table[index].defaultValue;

    // A step value without a parameter takes its kind's default.
    for (int s = 0; s < ids::numSteps; ++s)
        for (int k = 0; k < ids::numStepKinds; ++k)
            if (!ids::stepKinds[k].isParameter)
                p.values[(std::size_t)stepValue (s, k)] = ids::stepKinds[k].defaultValue;
    return p;
}

int SlotContents::parameterIndex (int v) noexcept
{
    // A value no parameter shows gives -1, as the table returns it.
    return ParameterTable::shared().parameterOfSlotValue (v);
}

int SlotContents::valueOfParameter (int parameterIndex) noexcept
{
    return ParameterTable::shared().slotValueOfParameter (parameterIndex);
}
} // namespace trellix
