#pragma once

#include "engine/HeldNotes.h"
#include "engine/NoteRowData.h"
#include "engine/RowClock.h"
#include "engine/StepLengthTable.h"
#include "engine/StepOrder.h"
#include "engine/Trellix_LfoHandler.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>

// The sequencer: row 1's step clock, note generation and MIDI output. The processor
// calls it once per block on the audio thread; parameter changes arrive through
// applyParameter on whichever thread made them.
//
// Time runs in samples: three countdowns (the sixteenth clock, the gate of the sounding
// note and row 1's step) fall by one each sample, and something happens only on the
// sample where one of them runs out. A block therefore jumps from one such sample to the
// next and handles each exactly as if it had counted every sample on the way.
class Trellix_SeqEngine : public Trellix_LfoHandler
{
public:
    Trellix_SeqEngine (float sampleRate, float tempo);

    void setTempo (float tempo) noexcept { lengths.setTempo (tempo); }
    void setSampleRate (float sampleRate) noexcept { lengths.setSampleRate (sampleRate); }
    float getTempo() const noexcept { return lengths.getTempo(); }
    float getSampleRate() const noexcept { return lengths.getSampleRate(); }

    // Back to the state before the first step; the next playing sample starts the row afresh.
    void resetClocks() noexcept;

    // Ends every note the engine holds, at `sampleIndex`, each on the channel it started on.
    void releaseHeldNotes (juce::MidiBuffer& output, int sampleIndex) noexcept;

    // Samples 0..numSamples-1 of one block; events are added to `output` at their sample.
    // `position` is the block's host position in quarter notes: a negative position
    // (pre-roll) counts as stopped.
    void processSamples (juce::MidiBuffer& output, double position, int numSamples, bool playing) noexcept;

    // Puts the sixteenth clock and row 1's step boundary on the host's grid at position
    // ppq (>= 0). Returns false when row 1 could not be realigned yet (no step has started,
    // or a step boundary is less than half a sixteenth away): the caller tries again.
    bool resyncClocks (double ppq) noexcept;

    // Offline rendering only: puts the random directions and the probability draws on a
    // fixed sequence for `seed`, so that a render can be repeated. The plug-in never calls
    // it and keeps its random seeds. Not while the audio thread may run.
    void seedRandomDraws (juce::int64 seed) noexcept;

    // Applies one parameter value (in range units) by ID; unknown IDs change nothing.
    void applyParameter (const juce::String& parameterID, float value) noexcept;

    int getMidiChannel() const noexcept { return midiChannel.load (std::memory_order_relaxed); }
    int getSpeed() const noexcept { return row.speed.load (std::memory_order_relaxed); }

    // Element 0 is row 1's current step (0..15, -1 before the first), for the step lights.
    std::array<std::atomic<int>, 1> currentSteps;

    // Set by the editor's Panic button, served (and cleared) while the transport is stopped.
    std::atomic<bool> panicRequested{false};

    // Read access for tests and the editor.
    const Trellix_StepLengthTable& getStepLengths() const noexcept { return lengths; }
    const HeldNotes& getHeldNotes() const noexcept { return heldNotes; }
    Trellix_StepOrder& getStepOrder() noexcept { return order; }
    Trellix_NoteRowData& getNoteRowData() noexcept { return notes; }
    bool isRestartPending() const noexcept { return restartPending; }

private:
    void processPlayingBlock (juce::MidiBuffer&, int numSamples) noexcept;
    void processStoppedBlock (juce::MidiBuffer&, int numSamples) noexcept;
    int samplesBeforeNextEvent() const noexcept;
    void skipSamples (int numSamples) noexcept;
    bool gateEndPending() const noexcept { return !tieActive && !heldNotes.isEmpty() && heldNotes.last().number >= 0; }

    // One sample on which a countdown runs out (or the row restarts).
    void processPlayingTick (juce::MidiBuffer&, int sampleIndex) noexcept;
    void processStoppedTick (juce::MidiBuffer&, int sampleIndex) noexcept;
    void generateStep (juce::MidiBuffer&, int step, int stepLength, int sampleIndex) noexcept;
    bool stepPlays (int step) noexcept;
    void releaseLastNote (juce::MidiBuffer&, int sampleIndex) noexcept;

    Trellix_StepLengthTable lengths;
    Trellix_RowClock row;
    Trellix_SwingClock sixteenths;
    Trellix_StepOrder order;
    Trellix_NoteRowData notes;

    std::atomic<int> midiChannel{1};
    std::atomic<int> swingTimeSig{2};
    std::atomic<float> swingAmount{0.0f};

    // Audio thread only.
    HeldNotes heldNotes;
    int noteOffCountdown = 0;
    bool tieActive = false;
    bool restartPending = true;
};
