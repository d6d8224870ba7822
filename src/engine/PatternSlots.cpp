#include "engine/PatternSlots.h"

#include "engine/SettingValues.h"

PatternSlots::PatternSlots() noexcept
{
    const auto defaults = trellix::Pattern::defaults();
    for (int s = 0; s < trellix::numPatternSlots; ++s)
        setPattern (s, defaults);
}

void PatternSlots::set (int slot, int valueIndex, float value) noexcept
{
    using trellix::Pattern;
    namespace setting = trellix::setting;

    if (slot < 0 || slot >= trellix::numPatternSlots || valueIndex < 0 || valueIndex >= Pattern::numValues)
        return;

    auto& s = slots[(std::size_t)slot];
    s.values[(std::size_t)valueIndex].store (value, std::memory_order_relaxed);

    if (valueIndex < Pattern::numStepValues)
    {
        const int step = valueIndex / trellix::ids::numStepKinds, kind = valueIndex % trellix::ids::numStepKinds;
        const float played = kind == trellix::ids::kindOct ? setting::octaveSemitones (value) : value;
        s.steps[kind][step].store (played, std::memory_order_relaxed);
        return;
    }

    switch (valueIndex)
    {
        case Pattern::directionValue:
            s.order.setDirection (setting::direction (value));
            break;
        case Pattern::speedValue:
            s.speed.store (setting::speedIndex (value), std::memory_order_relaxed);
            break;
        case Pattern::sizeValue:
            s.order.setSize (setting::stepCount (value));
            break;
        default:
            s.order.setStart (setting::startStep (value));
            break;
    }
}

float PatternSlots::get (int slot, int valueIndex) const noexcept
{
    if (slot < 0 || slot >= trellix::numPatternSlots || valueIndex < 0 || valueIndex >= trellix::Pattern::numValues)
        return 0.0f;
    return slots[(std::size_t)slot].values[(std::size_t)valueIndex].load (std::memory_order_relaxed);
}

trellix::Pattern PatternSlots::pattern (int slot) const noexcept
{
    trellix::Pattern p;
    for (int v = 0; v < trellix::Pattern::numValues; ++v)
        p.values[(std::size_t)v] = get (slot, v);
    return p;
}

void PatternSlots::setPattern (int slot, const trellix::Pattern& pattern) noexcept
{
    for (int v = 0; v < trellix::Pattern::numValues; ++v)
        set (slot, v, pattern.values[(std::size_t)v]);
}

void PatternSlots::setRandomSeed (std::uint32_t seed) noexcept
{
    for (auto& s : slots)
        s.order.setRandomSeed (seed);
}
