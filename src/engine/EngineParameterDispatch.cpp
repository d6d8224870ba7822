// How each parameter reaches the engine. Runs on whichever thread changed the parameter
// (the audio thread for host automation): what a parameter sets was resolved once, when the
// parameter table was built, so a change is one look-up by index.
#include "engine/ParameterFacts.h"
#include "engine/SettingValues.h"
#include "engine/Trellix_SeqEngine.h"

// Writes one parameter's value into the engine. It returns an empty SlotEdit except for slot
// values, which return the slot and the value it held before the write. An index outside the table
// returns empty and changes nothing.
Trellix_SeqEngine::SlotEdit Trellix_SeqEngine::applyParameter (int parameterIndex, float value) noexcept
{
    namespace setting = trellix::setting;
    using trellix::EngineSetting;

    // A function-local static, so the table is fetched on the first call only.
    static const auto& table = trellix::ParameterTable::shared();
    if (parameterIndex < 0 || parameterIndex >= table.size())
        return {};

    const auto& parameter = table[parameterIndex];
    switch (parameter.sets)
    {
        case EngineSetting::slotValue: return editPlayingSlot (parameter.slotValue, value);
        case EngineSetting::root: notes.setRoot (setting::rootSemitones (value)); break;
        case EngineSetting::scale: notes.setScale (setting::scaleIndex (value)); break;
        case EngineSetting::knobRange: notes.setKnobSpan (setting::knobSpanSemitones (setting::knobRangeOctaves (value))); break;
        case EngineSetting::globalOctave: notes.setGlobalOctave (setting::globalOctaveSemitones (value)); break;
        case EngineSetting::transpose: notes.setTranspose (setting::transposeSemitones (value)); break;
        case EngineSetting::swingTimeSig:
            // The counter is raised with release after the relaxed store, so a reader that
            // acquires the counter and sees the rise also sees the new swing value.
            swingTimeSig.store (setting::swingGrid (value), std::memory_order_relaxed);
            swingChanges.fetch_add (1, std::memory_order_release);
            break;
        case EngineSetting::swingAmount:
            swingAmount.store (value, std::memory_order_relaxed);
            swingChanges.fetch_add (1, std::memory_order_release);
            break;
        case EngineSetting::midiChannel: midiChannel.store (setting::midiChannel (value), std::memory_order_relaxed); break;
        case EngineSetting::followSong: setFollowSong (value > 0.0f); break;
        case EngineSetting::patternSlot: switcher.request (setting::patternSlot (value)); break;
        case EngineSetting::switchAt: switcher.setSwitchAt (setting::switchAt (value)); break;
        case EngineSetting::chain: switcher.setChain (setting::chain (value)); break;
        case EngineSetting::keyMode:
        case EngineSetting::keyReference:
        case EngineSetting::keyTranspose:
        case EngineSetting::keyLatch:
        case EngineSetting::midiThru:
        // All six keyboard settings go through one apply call, which is given parameter.sets to
        // tell them apart.
        case EngineSetting::patternKeys: keyboard.sharedSettings().apply (parameter.sets, value); break;
        case EngineSetting::nothing: break;
    }
    return {};
}

Trellix_SeqEngine::SlotEdit Trellix_SeqEngine::editPlayingSlot (int valueIndex, float value) noexcept
{
    // The playing slot is read once, so the old value saved and the write go to the same slot.
    const int slot = switcher.playingSlot();
    const SlotEdit edit{slot, slots.get (slot, valueIndex)};
    slots.set (slot, valueIndex, value);
    return edit;
}
