/*
 * Gives the engine's random seed an undoable, saveable interface; the seed itself is only ever
 * held by the engine. set() changes it and notifies listeners, and undoable changes go through
 * SeedChange, whose perform and undo call set() with the new or old value. pickNew draws a fresh
 * seed as a separate undo step, while writeTo and readFrom carry it as a decimal attribute checked
 * by parse.
 */
#include "state/RandomSeedStore.h"

namespace
{
class SeedChange final : public juce::UndoableAction
{
public:
    SeedChange (RandomSeedStore& s, std::uint32_t from, std::uint32_t to) : store (s), before (from), after (to) {}

    bool perform() override
    {
        store.set (after);
        return true;
    }

    bool undo() override
    {
        store.set (before);
        return true;
    }

    int getSizeInUnits() override { return (int)sizeof (*this); }

private:
    RandomSeedStore& store;
    std::uint32_t before, after;
};
} // namespace

RandomSeedStore::RandomSeedStore (Trellix_SeqEngine& engineToSeed, juce::UndoManager& undo) : engine (engineToSeed), undoManager (undo)
{
    engine.setRandomSeed (defaultSeed);
}

void RandomSeedStore::set (std::uint32_t seed)
{
    // An equal value reaches neither the engine nor the listeners.
    if (seed == get())
        return;
    engine.setRandomSeed (seed);
    sendChangeMessage();
}

void RandomSeedStore::pickNew (juce::Random& random)
{
    std::uint32_t seed;
    // nextInt(999999) gives 0..999998, so adding 1 gives 1..999999; a draw equal to the current
    // seed is drawn again.
    do
        seed = 1 + (std::uint32_t)random.nextInt ((int)largestPicked);
    while (seed == get());

    // Its own step: not joined to whatever edit came just before.
    undoManager.beginNewTransaction();
    setUndoably (seed);
    undoManager.beginNewTransaction();
}

void RandomSeedStore::pickNew()
{
    juce::Random random;
    pickNew (random);
}

void RandomSeedStore::setUndoably (std::uint32_t seed)
{
    if (seed != get())
        undoManager.perform (new SeedChange (*this, get(), seed));
}

void RandomSeedStore::writeTo (juce::XmlElement& state) const
{
    state.setAttribute (attributeName, juce::String ((juce::uint64)get()));
}

void RandomSeedStore::readFrom (const juce::XmlElement& state)
{
    const auto seed = parse (state.getStringAttribute (attributeName)).value_or (defaultSeed);

    // Off the message thread, or while an undo or redo is running, the seed is set directly so
    // that no action is recorded inside another.
    if (juce::MessageManager::existsAndIsCurrentThread() && !undoManager.isPerformingUndoRedo())
        setUndoably (seed);
    else
        set (seed);
}

std::optional<std::uint32_t> RandomSeedStore::parse (const juce::String& text)
{
    const auto trimmed = text.trim();
    // At most ten digits are allowed, so the 64-bit conversion cannot overflow. "4294967296"
    // passes this check and is then refused by the range check below.
    if (trimmed.isEmpty() || trimmed.length() > 10 || !trimmed.containsOnly ("0123456789"))
        return std::nullopt;

    const auto value = (juce::uint64)trimmed.getLargeIntValue();
    if (value > 0xffffffffull)
        return std::nullopt;
    return (std::uint32_t)value;
}
