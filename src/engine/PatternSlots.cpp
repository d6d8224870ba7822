#include "engine/PatternSlots.h"

#include "engine/SettingValues.h"

PatternSlots::PatternSlots() noexcept
{
    const auto defaults = trellix::SlotContents::defaults();
    for (int s = 0; s < trellix::numPatternSlots; ++s)
        for (int v = 0; v < trellix::SlotContents::numValues; ++v)
            set (s, v, defaults.values[(std::size_t)v]);
}

// The order of a sequence lock: the count of writes begun is raised before any value is
// written, the count of writes ended after the last.
void PatternSlots::beginWrite (Slot& s) noexcept
{
    s.writesStarted.fetch_add (1, std::memory_order_relaxed);
    std::atomic_thread_fence (std::memory_order_release);
}

void PatternSlots::endWrite (Slot& s) noexcept
{
    s.writesFinished.fetch_add (1, std::memory_order_release);
}

void PatternSlots::set (int slot, int valueIndex, float value) noexcept
{
    if (slot < 0 || slot >= trellix::numPatternSlots || valueIndex < 0 || valueIndex >= trellix::SlotContents::numValues)
        return;

    auto& s = slots[(std::size_t)slot];
    beginWrite (s);
    s.values[(std::size_t)valueIndex].store (value, std::memory_order_relaxed);
    play (s, valueIndex, value);
    endWrite (s);
}

void PatternSlots::play (Slot& s, int valueIndex, float value) noexcept
{
    using trellix::SlotContents;
    namespace setting = trellix::setting;

    if (valueIndex < SlotContents::numStepValues)
    {
        const int step = valueIndex / trellix::ids::numStepKinds, kind = valueIndex % trellix::ids::numStepKinds;
        const float played = kind == trellix::ids::kindOct ? setting::octaveSemitones (value) : value;
        s.steps[kind][step].store (played, std::memory_order_relaxed);
        return;
    }

    switch (valueIndex)
    {
        case SlotContents::directionValue:
            s.order.setDirection (setting::direction (value));
            break;
        case SlotContents::speedValue:
            s.speed.store (setting::speedIndex (value), std::memory_order_relaxed);
            break;
        case SlotContents::sizeValue:
            s.order.setSize (setting::stepCount (value));
            break;
        default:
            s.order.setStart (setting::startStep (value));
            break;
    }
}

float PatternSlots::get (int slot, int valueIndex) const noexcept
{
    if (slot < 0 || slot >= trellix::numPatternSlots || valueIndex < 0 || valueIndex >= trellix::SlotContents::numValues)
        return 0.0f;
    return slots[(std::size_t)slot].values[(std::size_t)valueIndex].load (std::memory_order_relaxed);
}

trellix::SlotContents PatternSlots::pattern (int slot) const noexcept
{
    trellix::SlotContents p;
    for (int v = 0; v < trellix::SlotContents::numValues; ++v)
        p.values[(std::size_t)v] = get (slot, v);
    return p;
}

void PatternSlots::setPattern (int slot, const trellix::SlotContents& pattern) noexcept
{
    if (slot < 0 || slot >= trellix::numPatternSlots)
        return;

    auto& s = slots[(std::size_t)slot];
    beginWrite (s);
    for (int v = 0; v < trellix::SlotContents::numValues; ++v)
        s.values[(std::size_t)v].store (pattern.values[(std::size_t)v], std::memory_order_relaxed);
    s.replacements.fetch_add (1, std::memory_order_relaxed);
    endWrite (s);
    replacementsInAnySlot.fetch_add (1, std::memory_order_release);
}

void PatternSlots::takeReplaced() noexcept
{
    // Nearly every block has nothing to take: one count says so without reading the eight
    // slots' own counts, which lie far apart in memory.
    const auto replacedInAny = replacementsInAnySlot.load (std::memory_order_acquire);
    if (replacedInAny == replacementsInAnySlotTaken)
        return;

    bool allTaken = true;
    for (auto& s : slots)
    {
        const auto replaced = s.replacements.load (std::memory_order_acquire);
        if (replaced == s.replacementsTaken)
            continue;

        // Ended before begun is read: equal counts mean no write was under way.
        const auto finished = s.writesFinished.load (std::memory_order_acquire);
        const auto started = s.writesStarted.load (std::memory_order_acquire);
        if (started != finished)
        {
            allTaken = false;
            continue;
        }

        trellix::SlotContents pattern;
        for (int v = 0; v < trellix::SlotContents::numValues; ++v)
            pattern.values[(std::size_t)v] = s.values[(std::size_t)v].load (std::memory_order_relaxed);
        std::atomic_thread_fence (std::memory_order_acquire);
        if (s.writesStarted.load (std::memory_order_relaxed) != started)
        {
            allTaken = false;
            continue; // written meanwhile: perhaps torn
        }

        for (int v = 0; v < trellix::SlotContents::numValues; ++v)
            play (s, v, pattern.values[(std::size_t)v]);

        // A value set while this was played in may have been played over with the copy's
        // older one: then the slot is taken again next time, from its values.
        if (s.writesStarted.load (std::memory_order_acquire) == started)
            s.replacementsTaken = replaced;
        else
            allTaken = false;
    }

    // A slot left for later keeps the count unequal, so the next block looks again.
    if (allTaken)
        replacementsInAnySlotTaken = replacedInAny;
}

void PatternSlots::setRandomSeed (std::uint32_t seed) noexcept
{
    for (auto& s : slots)
        s.order.setRandomSeed (seed);
}
