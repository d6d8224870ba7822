#pragma once

// The plug-in sends no MIDI clock; the class stays as the editions' common processor base.
class Vm_MidiClock
{
};
