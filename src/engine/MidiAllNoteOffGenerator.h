#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// After a long stop: a note-off on channel 1 for every note number i at sample i, so a
// receiver left with anything sounding is silenced. The block must hold 128 samples.
class MidiAllNoteOffGenerator
{
public:
    static void addAllNoteOffs (juce::MidiBuffer& buffer)
    {
        for (int note = 0; note < 128; ++note)
            buffer.addEvent (juce::MidiMessage::noteOff (1, note, 0.0f), note);
    }
};
