#pragma once

#include "engine/HeldNotes.h"
#include "engine/KeyboardInput.h"
#include "engine/NoteRowData.h"
#include "engine/PatternSlots.h"
#include "engine/SwingQueue.h"
#include "engine/RowClock.h"
#include "engine/SlotSwitcher.h"
#include "engine/StepExtrasSlots.h"
#include "engine/StepLengthTable.h"
#include "engine/StepOrder.h"
#include "engine/SwingWarp.h"
#include "engine/Trellix_LfoHandler.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>
#include <cstdint>

// The sequencer: row 1's step clock, note generation and MIDI output. The processor
// calls it once per block on the audio thread; parameter changes arrive through
// applyParameter on whichever thread made them.
//
// Time runs in samples: three countdowns (the sixteenth clock, the gate of the sounding
// note and row 1's step) fall by one each sample, and something happens only on the
// sample where one of them runs out. A block therefore jumps from one such sample to the
// next and handles each exactly as if it had counted every sample on the way.
//
// Swing moves note messages later than the step clock makes them (SwingWarp). A moved
// message goes into the block's output at the sample where it falls due; one that falls
// beyond the block waits in the swing queue (SwingQueue) and goes out when its block comes. The warp is applied to the position a step
// stands for on the host's grid, not to the sample where the clock happened to reach it
// (the clock runs up to a few samples late between its realignments), so a step that
// starts a pair stays exactly where it was and the late one moves by exactly its delay.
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
    // Messages the swing still holds back go too: its note-offs are sent, its note-ons (and
    // the note-offs that belong to them) are dropped, as they fall after this moment.
    void releaseHeldNotes (juce::MidiBuffer& output, int sampleIndex) noexcept;

    // Samples 0..numSamples-1 of one block; events are added to `output` at their sample.
    // `position` is the block's host position in quarter notes: a negative position
    // (pre-roll) counts as stopped.
    void processSamples (juce::MidiBuffer& output, double position, int numSamples, bool playing) noexcept;
    // While the processor no longer calls processSamples after a long stop: a slot asked for
    // still takes its place at once, as in any stopped block, and a slot pasted, cleared or
    // loaded is what the engine holds (the step displays read it).
    void keepSlotsCurrentWhileHalted() noexcept
    {
        slots.takeReplaced();
        extras.takeChanges();
        placeSlotAskedForWhileStopped();
    }

    // Puts the sixteenth clock and row 1's step boundary on the host's grid at position
    // ppq (>= 0). Returns false when row 1 could not be realigned yet (no step has started,
    // or a step boundary is less than half a sixteenth away): the caller tries again.
    bool resyncClocks (double ppq) noexcept;

    // For a clock of the plug-in's own, which knows exactly where row 1's next step is due:
    // `samplesAhead` samples after the first sample of the next block (rounded to the
    // nearest sample; >= -0.5). Does nothing while the row waits for its first step.
    void placeNextStep (double samplesAhead) noexcept
    {
        if (restartPending)
            return;
        row.countdown = std::max (1, (int)std::floor (samplesAhead + 0.5) + 1);
        nominalNextStep = (double)blockStart + samplesAhead;
    }

    // The seed of every random draw (probability and the two random directions). A draw
    // depends only on the seed and the step's index, so the same seed and pattern give the
    // same notes at the same step in every run. Any thread.
    void setRandomSeed (std::uint32_t seed) noexcept { slots.setRandomSeed (seed); }
    std::uint32_t getRandomSeed() const noexcept { return slots.order (0).getRandomSeed(); }

    // With "Follow Song" on, the step that plays is the one the host's song position
    // says, counted from position 0 (SongFollower.cpp), and with a chain on, the chain's
    // slot too; off, the row starts afresh at each transport start. Any thread; taken up at
    // the next block.
    void setFollowSong (bool on) noexcept { followSong.store (on, std::memory_order_relaxed); }
    bool getFollowSong() const noexcept { return followSong.load (std::memory_order_relaxed); }

    // What applying a value changed in a pattern slot: the slot (-1: the value is not the
    // pattern's) and the value it held there before.
    struct SlotEdit
    {
        int slot = -1;
        float before = 0.0f;
    };

    // Applies one parameter value (in range units) by its index in the parameter table
    // (engine/ParameterFacts.h); an index outside it changes nothing. A pattern value goes
    // into the slot playing now, as the audio thread last left it (also in the moment after
    // a switch before the parameters show the new slot).
    SlotEdit applyParameter (int parameterIndex, float value) noexcept;

    // ---- pattern slots
    // The eight slots' data. Any thread writes through set/setPattern; a whole slot set
    // plays from the next block on (PatternSlots).
    PatternSlots& getPatternSlots() noexcept { return slots; }
    const PatternSlots& getPatternSlots() const noexcept { return slots; }
    // Which slot plays and when another takes over ("Pattern", "Switch At", "Chain").
    SlotSwitcher& getSlotSwitcher() noexcept { return switcher; }
    const SlotSwitcher& getSlotSwitcher() const noexcept { return switcher; }
    // The slot whose values the pattern parameters hold. It trails the playing slot by the
    // moment the processor takes to bring the parameters to a new slot. Any thread.
    void setShownSlot (int slot) noexcept { shownSlot.store (PatternSlots::clampSlot (slot), std::memory_order_relaxed); }
    int getShownSlot() const noexcept { return shownSlot.load (std::memory_order_relaxed); }

    // ---- step extras
    // The eight slots' ratchets, conditions and nudges (StepExtrasSlots). Any thread sets
    // them; a slot's set plays whole from the next block on.
    StepExtrasSlots& getStepExtras() noexcept { return extras; }
    const StepExtrasSlots& getStepExtras() const noexcept { return extras; }
    // "Fill": while held, Fill steps play and Not Fill steps rest. Any thread; each step
    // looks at it when it begins.
    void setFillHeld (bool held) noexcept { fillHeld.store (held, std::memory_order_relaxed); }
    bool isFillHeld() const noexcept { return fillHeld.load (std::memory_order_relaxed); }
    // The step the step lights show: the current step, or -1 while it rests by its
    // condition (or before the first step). Any thread.
    int getStepToLight() const noexcept { return stepToLight.load (std::memory_order_relaxed); }
    // The pass of the playing slot its current step belongs to (0: the slot's first since
    // the transport's start, or, following the song, since the song's start). Audio thread
    // (or tests).
    std::int64_t getPlayingPass() const noexcept { return passOf (switcher.current()); }

    // "Pattern Keys": the first of the eight keys that select slots A..H (-1: off). Any thread.
    int getPatternKeyNote() const noexcept { return keyboard.sharedSettings().patternKeyNote(); }

    // A value of the slot playing now (in what the engine plays: octaves in semitones).
    float getStepValue (int kind, int step) const noexcept { return slots.stepValue (switcher.current(), kind, step); }
    // The note number step s of the playing slot plays with the current settings, 0..127.
    int noteNumberForStep (int step) const noexcept { return noteNumberForStep (slots.steps (switcher.current()), step); }

    int getMidiChannel() const noexcept { return midiChannel.load (std::memory_order_relaxed); }
    int getSpeed() const noexcept { return slots.speed (switcher.current()); }
    float getSwingAmount() const noexcept { return swingAmount.load (std::memory_order_relaxed); }
    int getSwingGrid() const noexcept { return swingTimeSig.load (std::memory_order_relaxed); }

    // Element 0 is row 1's current step (0..15, -1 before the first), for the step lights.
    std::array<std::atomic<int>, 1> currentSteps;

    // Set by the editor's Panic button, served (and cleared) while the transport is stopped.
    std::atomic<bool> panicRequested{false};
    // Panic for the engine and for the keys a keyboard holds.
    void requestPanic() noexcept
    {
        keyboard.requestPanic();
        panicRequested.store (true);
    }

    // The settings and keys of a keyboard playing the plug-in; the processor feeds it.
    trellix::keys::KeyboardInput& getKeyboard() noexcept { return keyboard; }

    // Read access for tests and the editor.
    const Trellix_StepLengthTable& getStepLengths() const noexcept { return lengths; }
    const HeldNotes& getHeldNotes() const noexcept { return heldNotes; }
    Trellix_StepOrder& getStepOrder() noexcept { return slots.order (switcher.current()); }
    Trellix_NoteRowData& getNoteRowData() noexcept { return notes; }
    bool isRestartPending() const noexcept { return restartPending; }
    const PendingMidi& getPendingMidi() const noexcept { return swungMessages.messages(); }

private:
    // How a message leaves: moved by the swing, or at once (stop, restart, bypass).
    enum class Timing
    {
        swung,
        now
    };

    SlotEdit editPlayingSlot (int valueIndex, float value) noexcept;

    void processPlayingBlock (juce::MidiBuffer&, double position, int numSamples) noexcept;
    void processStoppedBlock (juce::MidiBuffer&, int numSamples) noexcept;
    void useSwing (int changes) noexcept;
    int samplesBeforeNextEvent() const noexcept;
    void skipSamples (int numSamples) noexcept;
    bool gateEndPending() const noexcept { return !tieActive && !heldNotes.isEmpty() && heldNotes.last().number >= 0; }

    // One sample on which a countdown runs out (or the row restarts).
    void processPlayingTick (juce::MidiBuffer&, int sampleIndex) noexcept;
    void followSongPosition (juce::MidiBuffer&, double position) noexcept;
    std::int64_t placeChain (double position) noexcept;
    int samplesToNextSongStep (int sampleIndex) const noexcept;
    void processStoppedTick (juce::MidiBuffer&, int sampleIndex) noexcept;
    // Standing still, a slot asked for (or queued before the stop) plays at once.
    void placeSlotAskedForWhileStopped() noexcept
    {
        switcher.takeRequest (0.0, false);
        switcher.transportStopped();
    }
    void generateStep (juce::MidiBuffer&, int slot, int step, int stepLength, int sampleIndex) noexcept;
    bool stepPlays (const PatternSlots::StepValues&, int step, std::int64_t counter) noexcept;
    bool conditionLets (int slot, int step, std::int64_t pass) const noexcept;
    void startRepeats (int ratchet, double stepSamples, int noteNumber, int channel, const juce::uint8 (&noteOn)[3]) noexcept;
    void playRepeat (juce::MidiBuffer&, int sampleIndex) noexcept;
    int repeatGap() const noexcept;
    void lookAhead (bool onThisSample) noexcept;
    void startEarlyStep (juce::MidiBuffer&, int sampleIndex) noexcept;
    std::int64_t passOf (int slot) const noexcept;
    void countPassesOfSlotLeft (int slot) noexcept;
    int noteNumberForStep (const PatternSlots::StepValues&, int step) const noexcept;
    int beginStep (int sampleIndex) noexcept;
    void switchAtBoundary (int sampleIndex) noexcept;
    double gridPosition (double sampleCount) const noexcept;
    void releaseLastNote (juce::MidiBuffer&, int sampleIndex, Timing) noexcept;
    void noteStepTime (int sampleIndex, int speed) noexcept;

    // Every note message passes here.
    void send (juce::MidiBuffer&, const juce::uint8 (&bytes)[3], int sampleIndex, Timing) noexcept;
    void sendLater (juce::MidiBuffer&, const juce::uint8 (&bytes)[3], int sampleIndex, bool moved) noexcept;
    void flushPending (juce::MidiBuffer&, int sampleIndex) noexcept;

    Trellix_StepLengthTable lengths;
    Trellix_RowClock row;
    Trellix_SwingClock sixteenths;
    Trellix_NoteRowData notes;
    SlotSwitcher switcher;
    std::atomic<int> shownSlot{0};

    std::atomic<int> midiChannel{1};
    std::atomic<int> swingTimeSig{2};
    std::atomic<float> swingAmount{0.0f};
    std::atomic<int> swingChanges{0}; // counts the writes of the two above
    std::atomic<bool> followSong{false};
    std::atomic<bool> fillHeld{false};
    std::atomic<int> stepToLight{-1};

    // Audio thread only.
    HeldNotes heldNotes;
    int noteOffCountdown = 0;
    bool tieActive = false;
    bool restartPending = true;
    bool followingSong = false; // the follow setting of the current block
    std::int64_t slotBase = 0;  // the step counter at which the playing slot began
    bool rolledOn = false;      // the previous block played
    double nextBlockPosition = 0.0; // where the next block begins if the transport rolls on
    bool stepRests = false;         // the current step rests by its condition: it does not light

    // Ratchets, audio thread only: the repeats of the current step still to come.
    struct Repeats
    {
        int left = 0;          // note-ons still to send
        int countdown = 0;     // samples until the next, counted like the others
        int done = 0;          // sent so far, the step's first note included
        double offset = 0.0;   // the step's nudge in samples: its notes sit this far off its start
        int gate = 0;          // the gate of each, in samples
        bool tied = false;     // the step is tied: its last repeat holds on
        double spacing = 0.0;  // the step's length shared out, in samples
        HeldNotes::Note note{-1, 1};
        juce::uint8 bytes[3]{};
    } repeats;
    // Micro-timing, audio thread only. A step moved earlier than its boundary begins while
    // the step before it still runs: `lookahead` counts down to that moment, and the step
    // whose notes began early is remembered so its boundary lets them play on.
    struct Lookahead
    {
        bool pending = false;
        int countdown = 0;
        std::int64_t counter = -1; // the step counter of the step that began early (-1: none)
        int slot = 0, step = 0;
    } early;
    // Passes each slot played before its current stint (conditions count passes per slot).
    std::array<std::int64_t, trellix::numPatternSlots> passBase{};

    // Swing, audio thread only. Samples are counted from the engine's first block on.
    SwingWarp swing;              // the settings of the current block
    int swingChangesSeen = -1;    // the count of changes they were read at
    double blockPosition = 0.0;   // the host position of the block's first sample
    juce::int64 blockStart = 0;   // the sample count at the block's first sample
    int blockLength = 0;          // and its number of samples
    double nominalNextStep = 0.0; // the sample count where the next step is due on the host's grid
    double stepLateness = 0.0;    // how many samples after that the current step began
    int silencedNote = -1;        // a held note whose note-on was dropped: its note-off is not sent
    SwingQueue swungMessages;     // large and mostly untouched: after what every block reads

    // After the block's hot state, which they would otherwise spread over more cache lines.
    trellix::keys::KeyboardInput keyboard;
    PatternSlots slots; // a step reads one slot's few values from it
    StepExtrasSlots extras;
};
