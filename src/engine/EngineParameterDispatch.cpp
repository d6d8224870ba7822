// How each parameter ID reaches the engine. Runs on whichever thread changed the
// parameter (the audio thread for host automation), so it parses the ID in place
// without building strings.
#include "engine/ParameterIds.h"
#include "engine/SettingValues.h"
#include "engine/Trellix_SeqEngine.h"

#include <algorithm>
#include <cstring>

namespace
{
// Parses "<step number 1..16><kind word>" after the step prefix. Returns false if the
// rest is not of that form.
bool parseStepSuffix (const char* rest, int& stepIndex, int& kind) noexcept
{
    int number = 0, digits = 0;
    while (*rest >= '0' && *rest <= '9' && digits < 3)
        number = number * 10 + (*rest++ - '0'), ++digits;

    if (digits == 0 || number < 1 || number > trellix::ids::numSteps)
        return false;

    for (int k = 0; k < trellix::ids::numStepKinds; ++k)
    {
        if (std::strcmp (rest, trellix::ids::stepKindWords[k]) == 0)
        {
            stepIndex = number - 1;
            kind = k;
            return true;
        }
    }
    return false;
}

bool is (const char* id, const char* known) noexcept
{
    return std::strcmp (id, known) == 0;
}
} // namespace

Trellix_SeqEngine::SlotEdit Trellix_SeqEngine::applyParameter (const juce::String& parameterID, float value) noexcept
{
    namespace ids = trellix::ids;
    namespace setting = trellix::setting;

    const char* id = parameterID.toRawUTF8();

    static const size_t stepPrefixLength = std::strlen (ids::stepPrefix);
    if (std::strncmp (id, ids::stepPrefix, stepPrefixLength) == 0)
    {
        int step = 0, kind = 0;
        if (!parseStepSuffix (id + stepPrefixLength, step, kind))
            return {};
        return editPlayingSlot (trellix::Pattern::stepValue (step, kind), value);
    }

    using trellix::Pattern;
    if (is (id, ids::seqDirection))
        return editPlayingSlot (Pattern::directionValue, value);
    if (is (id, ids::seqSpeed))
        return editPlayingSlot (Pattern::speedValue, value);
    if (is (id, ids::seqStepSize))
        return editPlayingSlot (Pattern::sizeValue, value);
    if (is (id, ids::seqStartStep))
        return editPlayingSlot (Pattern::startValue, value);

    if (is (id, ids::root))
        notes.setRoot (setting::rootSemitones (value));
    else if (is (id, ids::scale))
        notes.setScale (setting::scaleIndex (value));
    else if (is (id, ids::knobRange))
        notes.setKnobSpan (setting::knobSpanSemitones (setting::knobRangeOctaves (value)));
    else if (is (id, ids::globalOctave))
        notes.setGlobalOctave (setting::globalOctaveSemitones (value));
    else if (is (id, ids::transpose))
        notes.setTranspose (setting::transposeSemitones (value));
    else if (is (id, ids::swingTimeSig))
    {
        swingTimeSig.store (setting::swingGrid (value), std::memory_order_relaxed);
        swingChanges.fetch_add (1, std::memory_order_release);
    }
    else if (is (id, ids::swingAmount))
    {
        swingAmount.store (value, std::memory_order_relaxed);
        swingChanges.fetch_add (1, std::memory_order_release);
    }
    else if (is (id, ids::midiChannel))
        midiChannel.store (setting::midiChannel (value), std::memory_order_relaxed);
    else if (is (id, ids::followSong))
        setFollowSong (value > 0.0f);
    else if (is (id, ids::pattern))
        switcher.request (setting::patternSlot (value));
    else if (is (id, ids::switchAt))
        switcher.setSwitchAt (setting::switchAt (value));
    else if (is (id, ids::chain))
        switcher.setChain (setting::chain (value));
    else
        keyboard.sharedSettings().apply (id, value);
    return {};
}

Trellix_SeqEngine::SlotEdit Trellix_SeqEngine::editPlayingSlot (int valueIndex, float value) noexcept
{
    const int slot = switcher.playingSlot();
    const SlotEdit edit{slot, slots.get (slot, valueIndex)};
    slots.set (slot, valueIndex, value);
    return edit;
}
