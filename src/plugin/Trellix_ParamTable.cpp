#include "plugin/Trellix_ParamTable.h"

namespace
{
struct StepKindSpec
{
    float end;
    float defaultValue;
};

// Ranges start at 0; the octave spans 0..3 (-12..+24 semitones), everything else 0..1.
constexpr StepKindSpec stepKinds[trellix::ids::numStepKinds] = {
    {1.0f, 0.0f},  // note
    {3.0f, 1.0f},  // oct
    {1.0f, 0.79f}, // velo
    {1.0f, 0.5f},  // gate
    {1.0f, 1.0f},  // prob
    {1.0f, 0.0f},  // tie
    {1.0f, 0.0f},  // mute
};
} // namespace

Trellix_ParamTable::Trellix_ParamTable()
{
    namespace ids = trellix::ids;

    add (ids::dummy1, "Dummy1", 0, 1, 1);
    add (ids::mainModeGrid3, "Main Mode GRID3", 0, 1, 0);
    add (ids::mainModeGrid5, "Main Mode GRID5", 0, 1, 0);

    for (int step = 1; step <= ids::numSteps; ++step)
        for (int k = 0; k < ids::numStepKinds; ++k)
            add (ids::stepPrefix + juce::String (step) + ids::stepKindWords[k],
                 "GRID3 Row1 Step" + juce::String (step) + ids::stepKindLabels[k], 0.0f, stepKinds[k].end, stepKinds[k].defaultValue);

    add (ids::seqDirection, "GRID3 Row1 SEQ Direction", 0, 6, 0);
    add (ids::seqSpeed, "GRID3 Row1 SEQ Speed", 0, 5, 1);
    add (ids::seqStepSize, "GRID3 Row1 SEQ Step Size", 0, 14, 14);
    add (ids::seqStartStep, "GRID3 Row1 SEQ Start Step", 0, 15, 0);
    add (ids::root, "GRID3 Row1 Root", 0, 12, 0);
    add (ids::scale, "GRID3 Row1 Scale", 0, 22, 0);
    add (ids::knobRange, "GRID3 Row1 Knob Range", 0, 4, 0);
    add (ids::globalOctave, "GRID3 Row1 Goct", 0, 4, 2);
    add (ids::transpose, "GRID3 Row1 TP", 0, 24, 12);
    add (ids::swingTimeSig, "GRID3 Swing Time Sig", 0, 3, 2);
    add (ids::swingAmount, "GRID3 Swing Amount", 0, 1, 0);
    add (ids::midiChannel, "GRID3 Midi OutCh", 0, 15, 0);

    jassert (size() == ids::numParameters);
}

void Trellix_ParamTable::add (const juce::String& id, const juce::String& name, float start, float end, float defaultValue)
{
    ids.add (id);
    names.add (name);
    ranges.add (juce::NormalisableRange<float> (start, end));
    defaults.add (defaultValue);
}
