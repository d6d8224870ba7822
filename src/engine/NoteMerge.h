#pragma once

#include "engine/IncomingMidi.h"

#include <juce_audio_basics/juce_audio_basics.h>

// The output carries two sources of notes: the sequencer's own and the incoming notes that
// pass through. A receiver knows only channel and pitch, so where both sources sound the
// same note neither may cut the other off, and neither may leave it hanging: a note-on
// while the note already sounds retriggers it (note-off, then note-on), and the note-off
// goes out only when the last source holding the note lets go.
//
// The sequencer's notes are counted all the time (observe), so the counts are right the
// moment notes start passing through. Audio thread only; fixed size, no allocation.
class NoteMerge
{
public:
    NoteMerge() { clear(); }

    // Counts the sequencer's notes in a block that nothing passes through.
    void observe (const juce::MidiBuffer& sequencerOutput) noexcept;

    // The sequencer's block and the incoming messages offered for passing, into `output` in
    // sample order (the sequencer's first on a shared sample). With `thru` off only the
    // note-offs of notes that passed earlier go out.
    void merge (const juce::MidiBuffer& sequencerOutput, const IncomingMidi& incoming, bool thru, juce::MidiBuffer& output) noexcept;

    // Note-offs at `sample` for every passed note still sounding (the sequencer's own
    // notes of the same pitch and channel keep sounding until the sequencer ends them).
    void endPassedNotes (juce::MidiBuffer& output, int sample) noexcept;

    bool anyPassedNoteSounding() const noexcept { return passedSounding > 0; }
    int sequencerCount (int channel, int note) const noexcept { return counts[sequencer][channel - 1][note]; }
    int passedCount (int channel, int note) const noexcept { return counts[passed][channel - 1][note]; }

    void clear() noexcept;

private:
    enum Source
    {
        sequencer = 0,
        passed = 1
    };

    void handle (Source, const unsigned char* data, int size, int sample, juce::MidiBuffer* output) noexcept;

    unsigned char counts[2][16][128];
    int passedSounding = 0;
};
