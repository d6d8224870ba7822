#include "plugin/Trellix_ParamTable.h"

#include <cmath>

namespace
{
using trellix::ValueKind;

struct StepKindRange
{
    float end;
    float defaultValue;
    ValueKind kind;
};

// Ranges start at 0; the octave spans 0..3 (-12..+24 semitones), everything else 0..1.
constexpr StepKindRange stepKinds[trellix::ids::numStepKinds] = {
    {1.0f, 0.0f, ValueKind::notePosition}, // note
    {3.0f, 1.0f, ValueKind::octave},       // oct
    {1.0f, 0.79f, ValueKind::velocity},    // velo
    {1.0f, 0.5f, ValueKind::gate},         // gate
    {1.0f, 1.0f, ValueKind::probability},  // prob
    {1.0f, 0.0f, ValueKind::onOff},        // tie
    {1.0f, 0.0f, ValueKind::onOff},        // mute
};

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
    namespace ids = trellix::ids;

    add (ids::dummy1, "Dummy1", 0, 1, 1, ValueKind::unused);
    add (ids::mainModeGrid3, "Main Mode GRID3", 0, 1, 0, ValueKind::unused);
    add (ids::mainModeGrid5, "Main Mode GRID5", 0, 1, 0, ValueKind::unused);

    for (int step = 1; step <= ids::numSteps; ++step)
        for (int k = 0; k < ids::numStepKinds; ++k)
            add (ids::stepPrefix + juce::String (step) + ids::stepKindWords[k],
                 "GRID3 Row1 Step" + juce::String (step) + ids::stepKindLabels[k], 0.0f, stepKinds[k].end, stepKinds[k].defaultValue,
                 stepKinds[k].kind);

    add (ids::seqDirection, "GRID3 Row1 SEQ Direction", 0, 6, 0, ValueKind::direction);
    add (ids::seqSpeed, "GRID3 Row1 SEQ Speed", 0, 5, 1, ValueKind::speed);
    add (ids::seqStepSize, "GRID3 Row1 SEQ Step Size", 0, 14, 14, ValueKind::stepSize);
    add (ids::seqStartStep, "GRID3 Row1 SEQ Start Step", 0, 15, 0, ValueKind::startStep);
    add (ids::root, "GRID3 Row1 Root", 0, 12, 0, ValueKind::root);
    add (ids::scale, "GRID3 Row1 Scale", 0, 22, 0, ValueKind::scale);
    add (ids::knobRange, "GRID3 Row1 Knob Range", 0, 4, 0, ValueKind::knobRange);
    add (ids::globalOctave, "GRID3 Row1 Goct", 0, 4, 2, ValueKind::globalOctave);
    add (ids::transpose, "GRID3 Row1 TP", 0, 24, 12, ValueKind::transpose);
    add (ids::swingTimeSig, "GRID3 Swing Time Sig", 0, 3, 2, ValueKind::swingTimeSig);
    add (ids::swingAmount, "GRID3 Swing Amount", 0, 1, 0, ValueKind::swingAmount);
    add (ids::midiChannel, "GRID3 Midi OutCh", 0, 15, 0, ValueKind::midiChannel);

    add (ids::keyMode, "Key Mode", 0, 2, 0, ValueKind::keyMode);
    add (ids::keyReference, "Key Reference", 0, 127, 60, ValueKind::keyNote);
    add (ids::keyTranspose, "Key Transpose", 0, 1, 0, ValueKind::keyTranspose);
    add (ids::keyLatch, "Latch", 0, 2, 0, ValueKind::latch);
    add (ids::midiThru, "MIDI Thru", 0, 1, 0, ValueKind::onOff);

    // How the plug-in meets the host's song.
    add (ids::followSong, "Follow Song", 0, 1, 0, ValueKind::onOff);

    // The pattern slots. "Pattern Keys" 0 is off; n is the note n - 1.
    add (ids::pattern, "Pattern", 0, 7, 0, ValueKind::patternSlot);
    add (ids::switchAt, "Switch At", 0, 3, 2, ValueKind::switchAt);
    add (ids::chain, "Chain", 0, 3, 0, ValueKind::chain);
    add (ids::patternKeys, "Pattern Keys", 0, 128, 0, ValueKind::noteOrOff);

    jassert (size() == ids::numParameters);
}

const Trellix_ParamTable& Trellix_ParamTable::shared()
{
    static const Trellix_ParamTable table;
    return table;
}

void Trellix_ParamTable::add (const juce::String& id, const juce::String& name, float start, float end, float defaultValue, ValueKind kind)
{
    ids.add (id);
    names.add (name);
    ranges.add (makeRange (start, end, kind));
    defaults.add (defaultValue);
    kinds.add (kind);
}
