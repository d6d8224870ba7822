#pragma once

namespace trellix
{
// What a parameter's value means to a musician. It decides the text hosts show and accept
// for the value, and whether hosts step through whole values or sweep continuously.
enum class ValueKind
{
    unused,       // the three parameters nothing reads: plain numbers
    notePosition, // step note knob, 0..1 shown as its travel in percent
    octave,       // step octave, 0..3 = -1..+2 octaves
    velocity,     // 0..1 shown as the MIDI velocity byte it sends
    gate,         // 0..1 as percent of the step
    probability,  // 0..1 as the whole percent the engine plays with
    onOff,        // tie and mute
    direction,
    speed,
    stepSize,
    startStep,
    root,
    scale,
    knobRange,
    globalOctave,
    transpose,
    swingTimeSig,
    swingAmount,
    midiChannel,
    keyMode,      // Off / Transpose / Trigger
    keyNote,      // a MIDI note number, shown by the editor's note names ("C5" is 60)
    keyTranspose, // Chromatic / In Scale
    latch,        // Off / On / Pedal
    patternSlot,  // A..H
    switchAt,     // Next Step / Next Beat / Next Bar / End of Pattern
    chain,        // Off / A-B / A-D / A-H
    noteOrOff,    // Off, then the notes 0..127 as 1..128
};
} // namespace trellix
