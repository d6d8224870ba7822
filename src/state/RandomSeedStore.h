#pragma once

#include "engine/Trellix_SeqEngine.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include <cstdint>
#include <optional>

// The "Random Seed": the number every random draw of the engine is keyed by. It is kept in
// the saved state and in presets beside the parameters, not as a parameter, so no host
// automates it and its whole value survives every round trip. The editing tools
// (randomise, reset) never touch it; a new one comes from the settings page's button,
// as one undo step.
class RandomSeedStore : public juce::ChangeBroadcaster
{
public:
    RandomSeedStore (Trellix_SeqEngine& engineToSeed, juce::UndoManager& undo);

    static constexpr std::uint32_t defaultSeed = Trellix_StepOrder::defaultSeed;
    // A new seed is picked from 1..largestPicked: short enough to read and type.
    static constexpr std::uint32_t largestPicked = 999999;
    static constexpr const char* attributeName = "randomSeed";

    std::uint32_t get() const noexcept { return engine.getRandomSeed(); }

    // Any thread. Listeners hear of a change on the message thread.
    void set (std::uint32_t seed);

    // Message thread: a seed that differs from the current one, drawn from `random`, as
    // an undo step of its own.
    void pickNew (juce::Random& random);
    void pickNew();

    // The state element's attribute. A state without it (saved before the seed existed) or
    // with anything but a whole number 0..4294967295 means the default seed. On the message
    // thread the change joins the undo step of the state's parameters.
    void writeTo (juce::XmlElement& state) const;
    void readFrom (const juce::XmlElement& state);

    static std::optional<std::uint32_t> parse (const juce::String& text);

private:
    void setUndoably (std::uint32_t seed);

    Trellix_SeqEngine& engine;
    juce::UndoManager& undoManager;
};
