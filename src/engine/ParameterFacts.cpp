/*
 * Builds the one parameter table in a fixed order: the unused general parameters, each step's
 * value parameters, then the row, swing and MIDI, keyboard and pattern-slot groups. A small
 * builder appends each entry under the current group. As it goes, the constructor records which
 * parameter each step kind of each step is, and which parameter shows each slot value. A
 * parameter's index is the position of its add call, so the order of calls decides every index.
 */
#include "engine/ParameterFacts.h"

#include "engine/SlotContents.h"

#include <algorithm>
#include <utility>

namespace trellix
{
namespace
{
// Appends entries to the table's vector and stamps each with the group last set by in(), so a
// group's parameters must be added one after another.
class Builder
{
public:
    explicit Builder (std::vector<ParameterFacts>& f) : facts (f) {}

    Builder& in (std::string id, std::string name)
    {
        group = {std::move (id), std::move (name)};
        return *this;
    }

    // Returns a reference into the vector, which a later push_back may reallocate; the caller must
    // finish with it before the next add, as the step loop does.
    ParameterFacts& add (std::string id, std::string name, float start, float end, float defaultValue, ValueKind kind,
                         EngineSetting sets = EngineSetting::nothing, int slotValue = -1)
    {
        ParameterFacts p;
        p.id = std::move (id);
        p.name = std::move (name);
        p.start = start;
        p.end = end;
        p.defaultValue = defaultValue;
        p.kind = kind;
        p.sets = sets;
        p.slotValue = slotValue;
        p.groupId = group.first;
        p.groupName = group.second;
        facts.push_back (std::move (p));
        return facts.back();
    }

private:
    std::vector<ParameterFacts>& facts;
    std::pair<std::string, std::string> group;
};
} // namespace

ParameterTable::ParameterTable()
{
    using S = EngineSetting;
    using K = ValueKind;
    Builder b (facts);

    b.in ("general", "General");
    b.add (ids::dummy1, "Dummy1", 0, 1, 1, K::unused);
    b.add (ids::mainModeGrid3, "Main Mode GRID3", 0, 1, 0, K::unused);
    b.add (ids::mainModeGrid5, "Main Mode GRID5", 0, 1, 0, K::unused);

    // Kinds that are not parameters keep -1, which indexOfStep hands back as no parameter.
    for (auto& row : stepParameters)
        std::fill (std::begin (row), std::end (row), -1);

    for (int step = 0; step < ids::numSteps; ++step)
    {
        const auto number = std::to_string (step + 1);
        b.in ("step" + number, "Step " + number);
        for (int k = 0; k < ids::numStepKinds; ++k)
        {
            const auto& kind = ids::stepKinds[k];
            if (!kind.isParameter)
                continue;
            // size() before the add is the index the new entry gets: step 1's first parameter
            // follows the three general ones at index 3, the value of firstStepParameterIndex.
            stepParameters[step][k] = size();
            // For step 7 the ID is the prefix, "7" with no padding, and the kind's word. The slot
            // value ties the parameter to that step and kind in a slot's pattern.
            auto& p = b.add (ids::stepPrefix + number + kind.word, "GRID3 Row1 Step" + number + kind.label, 0.0f,
                             kind.end, kind.defaultValue, kind.kind, S::slotValue, SlotContents::stepValue (step, k));
            p.step = step;
            p.stepKind = k;
        }
    }

    b.in ("row1", "Row 1");
    b.add (ids::seqDirection, "GRID3 Row1 SEQ Direction", 0, 6, 0, K::direction, S::slotValue, SlotContents::directionValue);
    b.add (ids::seqSpeed, "GRID3 Row1 SEQ Speed", 0, 5, 1, K::speed, S::slotValue, SlotContents::speedValue);
    b.add (ids::seqStepSize, "GRID3 Row1 SEQ Step Size", 0, 14, 14, K::stepSize, S::slotValue, SlotContents::sizeValue);
    b.add (ids::seqStartStep, "GRID3 Row1 SEQ Start Step", 0, 15, 0, K::startStep, S::slotValue, SlotContents::startValue);
    b.add (ids::root, "GRID3 Row1 Root", 0, 12, 0, K::root, S::root);
    b.add (ids::scale, "GRID3 Row1 Scale", 0, 22, 0, K::scale, S::scale);
    b.add (ids::knobRange, "GRID3 Row1 Knob Range", 0, 4, 0, K::knobRange, S::knobRange);
    b.add (ids::globalOctave, "GRID3 Row1 Goct", 0, 4, 2, K::globalOctave, S::globalOctave);
    b.add (ids::transpose, "GRID3 Row1 TP", 0, 24, 12, K::transpose, S::transpose);

    b.in ("swingmidi", "Swing and MIDI");
    b.add (ids::swingTimeSig, "GRID3 Swing Time Sig", 0, 3, 2, K::swingTimeSig, S::swingTimeSig);
    b.add (ids::swingAmount, "GRID3 Swing Amount", 0, 1, 0, K::swingAmount, S::swingAmount);
    b.add (ids::midiChannel, "GRID3 Midi OutCh", 0, 15, 0, K::midiChannel, S::midiChannel);

    // Playing from a keyboard, after every parameter of the first release.
    b.in ("keyboard", "Keyboard");
    b.add (ids::keyMode, "Key Mode", 0, 2, 0, K::keyMode, S::keyMode);
    b.add (ids::keyReference, "Key Reference", 0, 127, 60, K::keyNote, S::keyReference);
    b.add (ids::keyTranspose, "Key Transpose", 0, 1, 0, K::keyTranspose, S::keyTranspose);
    b.add (ids::keyLatch, "Latch", 0, 2, 0, K::latch, S::keyLatch);
    b.add (ids::midiThru, "MIDI Thru", 0, 1, 0, K::onOff, S::midiThru);
    // How the plug-in meets the host's song.
    b.add (ids::followSong, "Follow Song", 0, 1, 0, K::onOff, S::followSong);

    // The pattern slots. "Pattern Keys" 0 is off; n is the note n - 1.
    b.in ("patterns", "Patterns");
    b.add (ids::pattern, "Pattern", 0, 7, 0, K::patternSlot, S::patternSlot);
    b.add (ids::switchAt, "Switch At", 0, 3, 2, K::switchAt, S::switchAt);
    b.add (ids::chain, "Chain", 0, 3, 0, K::chain, S::chain);
    b.add (ids::patternKeys, "Pattern Keys", 0, 128, 0, K::noteOrOff, S::patternKeys);

    // Inverse of each entry's slotValue: slot values with no parameter keep -1, and if two
    // parameters shared a slot value, the later index would win.
    slotValueParameters.assign ((size_t)SlotContents::numValues, -1);
    for (int i = 0; i < size(); ++i)
        if (facts[(size_t)i].slotValue >= 0)
            slotValueParameters[(size_t)facts[(size_t)i].slotValue] = i;
}

const ParameterTable& ParameterTable::shared()
{
    // A function-local static, built on the first call; the language runs its initialisation once
    // even with concurrent callers.
    static const ParameterTable table;
    return table;
}

int ParameterTable::indexOf (std::string_view id) const noexcept
{
    for (int i = 0; i < size(); ++i)
        if (facts[(size_t)i].id == id)
            return i;
    return -1;
}

int ParameterTable::parameterOfSlotValue (int v) const noexcept
{
    // The range check comes first, so a negative or too-large slot value returns -1 instead of
    // indexing outside the vector.
    return v >= 0 && v < (int)slotValueParameters.size() ? slotValueParameters[(size_t)v] : -1;
}

int ParameterTable::slotValueOfParameter (int index) const noexcept
{
    return index >= 0 && index < size() ? facts[(size_t)index].slotValue : -1;
}

namespace ids
{
int stepParameterIndex (int stepNumber, int kind) noexcept
{
    // Step numbers here start at 1 and the table's at 0; out-of-range values are rejected first,
    // so the array lookup in indexOfStep stays within bounds.
    if (stepNumber < 1 || stepNumber > numSteps || kind < 0 || kind >= numStepKinds)
        return -1;
    return ParameterTable::shared().indexOfStep (stepNumber - 1, kind);
}
} // namespace ids
} // namespace trellix
