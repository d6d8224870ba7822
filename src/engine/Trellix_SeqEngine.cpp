#include "engine/Trellix_SeqEngine.h"

#include "engine/CounterRandom.h"
#include "engine/SongPosition.h"

#include <algorithm>
#include <cmath>

namespace
{
// The bytes juce::MidiMessage::noteOn and noteOff build, made without a message object:
// a step boundary is the engine's busiest moment.
void noteOnBytes (juce::uint8 (&bytes)[3], int channel, int note, float velocity) noexcept
{
    bytes[0] = (juce::uint8) (0x90 | juce::jlimit (0, 15, channel - 1));
    bytes[1] = (juce::uint8) (note & 127);
    bytes[2] = (juce::uint8)juce::jlimit (0, 127, juce::roundToInt (velocity * 127.0f));
}

void noteOffBytes (juce::uint8 (&bytes)[3], int channel, int note) noexcept
{
    bytes[0] = (juce::uint8) (0x80 | juce::jlimit (0, 15, channel - 1));
    bytes[1] = (juce::uint8) (note & 127);
    bytes[2] = 0;
}

float valueOf (const PatternSlots::StepValues& values, int kind, int step) noexcept
{
    return values[kind][step].load (std::memory_order_relaxed);
}

// Channel and note of a held note, as the swing queue keys its messages.
int noteKey (const HeldNotes::Note& note) noexcept
{
    return ((juce::jlimit (1, 16, note.channel) - 1) << 7) | (note.number & 127);
}

// std::floor, by truncation where that gives the same result: a beat position is
// normally positive, and the general floor is the slower path on most builds.
double wholePart (double x) noexcept
{
    return x >= 0.0 && x < 1.0e15 ? (double)(juce::int64)x : std::floor (x);
}

// std::fmod (f, 1.0 / parts) for 0 <= f < 1 and parts a power of two, without the
// division: scaling by a power of two, the whole part and the subtraction are all exact
// here, so the result is bit for bit the same.
double positionInPart (double f, int parts) noexcept
{
    const double width = 1.0 / parts;
    return f - width * (double)(int)(f * parts);
}
} // namespace

// Every note message passes here; most go straight out.
inline void Trellix_SeqEngine::send (juce::MidiBuffer& output, const juce::uint8 (&bytes)[3], int sampleIndex, Timing timing) noexcept
{
    const bool moved = timing == Timing::swung && !swing.isStraight();

    // Nothing to move and nothing made earlier still to come: straight out, as without swing.
    if (!moved && swungMessages.nothingDueAfter (blockStart + sampleIndex))
        output.addEvent (bytes, 3, sampleIndex);
    else
        sendLater (output, bytes, sampleIndex, moved);
}

Trellix_SeqEngine::Trellix_SeqEngine (float sampleRate, float tempo) : lengths (sampleRate, tempo)
{
    currentSteps[0].store (-1, std::memory_order_relaxed);
    resetClocks();
}

void Trellix_SeqEngine::resetClocks() noexcept
{
    row.step = -1;
    row.stepCounter = -1;
    row.countdown = lengths.stepLength (getSpeed());
    sixteenths.counter = -1;
    slotBase = 0;
    restartPending = true;
    noteOffCountdown = 0;
    repeats.left = 0;
    early = {};
    passBase.fill (0);
    stepRests = false;
}

void Trellix_SeqEngine::processSamples (juce::MidiBuffer& output, double position, int numSamples, bool playing) noexcept
{
    if (numSamples <= 0)
        return;

    // A slot pasted, cleared or loaded plays whole from this block on.
    slots.takeReplaced();
    extras.takeChanges();

    // Each counts its samples into blockStart at its end.
    if (playing && position >= 0.0)
        processPlayingBlock (output, position, numSamples);
    else
        processStoppedBlock (output, numSamples);
}

// Samples on which no countdown runs out: a countdown at c runs out on the sample that
// takes it to 0 or below, after c - 1 quiet samples (none if it is already at 1 or below).
inline int Trellix_SeqEngine::samplesBeforeNextEvent() const noexcept
{
    int quiet = std::min (sixteenths.countdown, row.countdown);

    // The gate countdown only matters while a note waits for its gate end.
    if (gateEndPending())
        quiet = std::min (quiet, noteOffCountdown);
    if (repeats.left > 0)
        quiet = std::min (quiet, repeats.countdown);
    if (early.pending)
        quiet = std::min (quiet, early.countdown);

    return std::max (0, quiet - 1);
}

inline void Trellix_SeqEngine::skipSamples (int numSamples) noexcept
{
    sixteenths.countdown -= numSamples;
    row.countdown -= numSamples;

    // With no gate end pending, the countdown is set afresh before it is looked at again;
    // holding it at 0 keeps a long tied or silent stretch from running it out of range.
    if (gateEndPending())
        noteOffCountdown -= numSamples;
    else
        noteOffCountdown = std::min (noteOffCountdown, 0);

    if (repeats.left > 0)
        repeats.countdown -= numSamples;
    if (early.pending)
        early.countdown -= numSamples;
}

void Trellix_SeqEngine::processPlayingBlock (juce::MidiBuffer& output, double position, int numSamples) noexcept
{
    blockPosition = position;

    // The swing settings hold for the whole block; the warp is made anew only after a change.
    if (const int changes = swingChanges.load (std::memory_order_acquire); changes != swingChangesSeen)
        useSwing (changes);

    blockLength = numSamples;

    // A slot asked for while the row waits to start plays from its first step.
    switcher.takeRequest (position, !restartPending);

    // A block that does not begin where the previous one ended (a start, a locate, a loop's
    // jump), or a row started afresh: a switch queued before it lands on the next step.
    // The tolerance is far above a host's tick rounding and far below the shortest step.
    if (restartPending || !rolledOn || std::abs (position - nextBlockPosition) > 1.0 / 64.0)
        switcher.transportMoved();
    rolledOn = true;
    nextBlockPosition = position + (double)numSamples * lengths.exactBeatsPerSample();

    followingSong = followSong.load (std::memory_order_relaxed);
    if (followingSong)
        followSongPosition (output, position);

    for (int i = 0; i < numSamples; ++i)
    {
        // A restart acts on its own sample whatever the countdowns say.
        if (!restartPending)
        {
            const int quiet = std::min (samplesBeforeNextEvent(), numSamples - i);
            skipSamples (quiet);
            i += quiet;
            if (i == numSamples)
                break;
        }

        // What the swing held back and is due by now goes out before anything this sample
        // makes; what is due later stays held, so a stop or restart on this sample can still
        // drop its note-ons.
        if (!swungMessages.isEmpty())
            swungMessages.sendDue (output, blockStart, i);
        processPlayingTick (output, i);
    }

    if (!swungMessages.isEmpty())
        swungMessages.sendDue (output, blockStart, numSamples - 1);
    currentSteps[0].store (row.step, std::memory_order_relaxed);
    stepToLight.store (stepRests ? -1 : row.step, std::memory_order_relaxed);
    blockStart += numSamples;
}

void Trellix_SeqEngine::useSwing (int changes) noexcept
{
    swingChangesSeen = changes;
    swing = SwingWarp (swingAmount.load (std::memory_order_relaxed), swingTimeSig.load (std::memory_order_relaxed));
}

void Trellix_SeqEngine::processStoppedBlock (juce::MidiBuffer& output, int numSamples) noexcept
{
    // Whatever the swing still holds back ends with the transport, before anything else.
    blockLength = numSamples;
    flushPending (output, 0);
    repeats.left = 0;
    early = {};
    placeSlotAskedForWhileStopped();
    rolledOn = false;

    // Only the first stopped samples can send anything: one per note still held (there is
    // never more than one), and a Panic pending when the block began, served on sample 0.
    int i = 0;
    do
        processStoppedTick (output, i);
    while (++i < numSamples && !heldNotes.isEmpty());

    blockStart += numSamples;
}

// The step counter moves on and the slot for the new step is decided: a switch or a chain
// that lands on this boundary makes it the first step of the new slot. Returns the slot.
forcedinline int Trellix_SeqEngine::beginStep (int sampleIndex) noexcept
{
    ++row.stepCounter;

    // Most boundaries, with no switch waiting and no chain, cannot change the slot.
    if (switcher.maySwitch())
        switchAtBoundary (sampleIndex);

    const int slot = switcher.current();
    row.step = slots.order (slot).stepForCounter (row.stepCounter - slotBase);
    return slot;
}

void Trellix_SeqEngine::processPlayingTick (juce::MidiBuffer& output, int sampleIndex) noexcept
{
    // A fresh start never inherits a sounding note. The list is normally empty here (the
    // stop released it); anything left still gets its note-off rather than hanging.
    if (restartPending)
        releaseHeldNotes (output, sampleIndex);

    if (--sixteenths.countdown <= 0 || restartPending)
    {
        ++sixteenths.counter;
        sixteenths.countdown = lengths.sixteenthLength();
    }

    // Gate end comes before the step boundary, so its note-off precedes a new note-on.
    if (--noteOffCountdown <= 0 && gateEndPending())
        releaseLastNote (output, sampleIndex, Timing::swung);

    if (--row.countdown <= 0 || restartPending)
    {
        const int slot = beginStep (sampleIndex);

        // Every step gets two extra samples; the realignment on each beat takes them back.
        const int speed = slots.speed (slot);
        const int stepLength = lengths.stepLength (speed);
        row.countdown = stepLength + 2;

        noteStepTime (sampleIndex, speed);
        if (followingSong)
            row.countdown = std::max (1, samplesToNextSongStep (sampleIndex));
        generateStep (output, slot, row.step, stepLength, sampleIndex);
        restartPending = false;
    }

    // A ratchet's repeat; never on the sample its step began, which set it.
    else if (repeats.left > 0 && --repeats.countdown <= 0)
        playRepeat (output, sampleIndex);

    // The next step, moved earlier, begins.
    if (early.pending && --early.countdown <= 0)
        startEarlyStep (output, sampleIndex);
}

void Trellix_SeqEngine::switchAtBoundary (int sampleIndex) noexcept
{
    // Where this step stands on the host's grid: a restart where the transport is, any
    // other step where it is due.
    const double ppq = restartPending ? blockPosition + (double)sampleIndex * lengths.exactBeatsPerSample() : gridPosition (nominalNextStep);
    const int before = switcher.current();
    if (!switcher.atStepBoundary (ppq, row.stepCounter - slotBase, slots.order (before).getSize()))
        return;

    countPassesOfSlotLeft (before);
    slotBase = row.stepCounter;

    // Following the song, the step counter counts the playing slot's steps from the song's
    // start. A slot of another speed that begins on a line of its own grid counts on from
    // there in its own steps, so the next block finds the row where the song says and lets
    // the note sound; off its grid, the next block puts the row in place as for a new speed.
    const int speed = slots.speed (switcher.current());
    if (followingSong && speed != slots.speed (before))
    {
        const double steps = ppq / trellix::songPosition::stepBeats (speed);
        const double line = std::round (steps);
        if (line >= 0.0 && std::abs (steps - line) < 1.0e-6)
            row.stepCounter = slotBase = (std::int64_t)line;
    }
}

// The host position (in quarter notes) of a sample count of this engine.
double Trellix_SeqEngine::gridPosition (double sampleCount) const noexcept
{
    return blockPosition + (sampleCount - (double)blockStart) * lengths.exactBeatsPerSample();
}

// Where the new step stands on the host's grid. A restart begins wherever the transport
// is; every other step is due one step length (in beats, not truncated samples) after the
// one before, or where the last realignment put its boundary.
void Trellix_SeqEngine::noteStepTime (int sampleIndex, int speed) noexcept
{
    const double now = (double)(blockStart + sampleIndex);
    const double length = lengths.exactStepLength (speed);

    if (restartPending)
    {
        stepLateness = 0.0;
        nominalNextStep = now + length;
    }
    else
    {
        stepLateness = now - nominalNextStep;
        nominalNextStep += length;
    }
}

void Trellix_SeqEngine::processStoppedTick (juce::MidiBuffer& output, int sampleIndex) noexcept
{
    if (!heldNotes.isEmpty() && heldNotes.last().number >= 0)
    {
        releaseLastNote (output, sampleIndex, Timing::now);

        if (heldNotes.size() <= 1)
        {
            heldNotes.clear();
            row.lastNote = -1;
            resetClocks();
        }
    }

    // A plain read first: the exchange is a locked instruction, needed only for a press.
    if (panicRequested.load (std::memory_order_relaxed) && panicRequested.exchange (false, std::memory_order_relaxed))
        output.addEvent (juce::MidiMessage::allNotesOff (getMidiChannel()), sampleIndex);
}

bool Trellix_SeqEngine::stepPlays (const PatternSlots::StepValues& values, int step, std::int64_t counter) noexcept
{
    using namespace trellix::ids;

    if (valueOf (values, kindMute, step) != 0.0f)
    {
        tieActive = false;
        return false;
    }

    const float p = std::clamp (valueOf (values, kindProb, step), 0.0f, 1.0f);
    const int hundredths = (int)(100.0f * p);

    bool plays = true;
    if (hundredths != 100)
    {
        // The draw belongs to the step's index: the same step of the song or of the run
        // always gets the same number, whatever was drawn before.
        const int draw = trellix::counterRandom::below (getRandomSeed(), trellix::counterRandom::probabilityStream, counter, 100);
        plays = hundredths > 0 && draw < hundredths;
    }

    tieActive = valueOf (values, kindTie, step) > 0.0f;
    return plays;
}

void Trellix_SeqEngine::generateStep (juce::MidiBuffer& output, int slot, int step, int stepLength, int sampleIndex) noexcept
{
    using namespace trellix::ids;

    // Its notes began before its boundary (it is moved earlier) and play on.
    if (early.counter == row.stepCounter && early.slot == slot && early.step == step)
    {
        early.counter = -1;
        stepRests = false;
        // Its repeats count this sample too (the tick counts them only off a boundary).
        if (repeats.left > 0 && --repeats.countdown <= 0)
            playRepeat (output, sampleIndex);
        lookAhead (true);
        return;
    }
    early.counter = -1;

    const auto& values = slots.steps (slot);
    const auto& extra = extras.playing (slot);

    // What is left of the previous step's repeats ends where this step begins.
    repeats.left = 0;

    // A step its condition rests on this pass plays nothing and does not light; the note
    // before it ends here as before a muted step.
    stepRests = !conditionLets (slot, step, passOf (slot));
    bool plays;
    if (stepRests)
    {
        tieActive = false;
        plays = false;
    }
    else
    {
        plays = stepPlays (values, step, row.stepCounter);
    }

    // A ratchet shares the step among its notes, each with the gate applied to its share.
    const int ratchet = extra.ratchet (step);
    const float gate = std::clamp (valueOf (values, kindGate, step), 0.0f, 0.99f);
    noteOffCountdown = std::max (10, (int)((float)stepLength * gate / (float)ratchet));

    const int noteNumber = plays ? noteNumberForStep (values, step) : -1;
    const float velocity = valueOf (values, kindVelo, step);

    // The previous note always ends where a new step begins, tied or not.
    if (!heldNotes.isEmpty() && heldNotes.last().number >= 0)
        releaseLastNote (output, sampleIndex, Timing::swung);

    if (noteNumber >= 0)
    {
        const int channel = getMidiChannel();
        juce::uint8 bytes[3];
        noteOnBytes (bytes, channel, noteNumber, std::clamp (velocity, 0.0f, 1.0f));
        const double stepSamples = lengths.exactStepLength (slots.speed (slot));

        // Moved later, every note of the step waits for its place (the step's first
        // note as a repeat of none); moved earlier but not begun yet (the transport has
        // just started or jumped here), it begins now.
        if (const int nudge = extra.nudge (step); nudge > 0)
        {
            startRepeats (ratchet, stepSamples, noteNumber, channel, bytes);
            repeats.left = ratchet;
            repeats.done = 0;
            repeats.offset = nudge * stepSamples / 24.0;
            repeats.countdown = std::max (1, (int)std::lround (repeats.offset));
        }
        else if (heldNotes.append ({noteNumber, channel}))
        {
            send (output, bytes, sampleIndex, Timing::swung);
            row.lastNote = noteNumber;

            if (ratchet > 1)
                startRepeats (ratchet, stepSamples, noteNumber, channel, bytes);
        }
    }

    lookAhead (true);
}

// Whether the step's condition lets it play on pass `pass` of its slot.
bool Trellix_SeqEngine::conditionLets (int slot, int step, std::int64_t pass) const noexcept
{
    const int code = extras.playing (slot).condition (step);
    return code == trellix::condition::always || trellix::condition::plays (code, pass, isFillHeld());
}

// The first of `ratchet` notes has just begun; the others follow evenly over the step's
// (exact) length, each at its own sample, and only the last may hold on by a tie.
void Trellix_SeqEngine::startRepeats (int ratchet, double stepSamples, int noteNumber, int channel,
                                      const juce::uint8 (&noteOn)[3]) noexcept
{
    repeats.left = ratchet - 1;
    repeats.done = 1;
    repeats.offset = 0.0;
    repeats.gate = noteOffCountdown;
    repeats.tied = tieActive;
    repeats.spacing = stepSamples / ratchet;
    repeats.note = {noteNumber, channel};
    std::copy (noteOn, noteOn + 3, repeats.bytes);
    repeats.countdown = repeatGap();
    tieActive = false;
}

// Samples from the step's note just sent to its next.
int Trellix_SeqEngine::repeatGap() const noexcept
{
    const double from = std::round (repeats.offset + (repeats.done - 1) * repeats.spacing);
    return std::max (1, (int)(std::round (repeats.offset + repeats.done * repeats.spacing) - from));
}

void Trellix_SeqEngine::playRepeat (juce::MidiBuffer& output, int sampleIndex) noexcept
{
    // The repeat before ends here at the latest (a share shorter than the shortest gate).
    if (!heldNotes.isEmpty() && heldNotes.last().number >= 0)
        releaseLastNote (output, sampleIndex, Timing::swung);

    if (heldNotes.append (repeats.note))
    {
        send (output, repeats.bytes, sampleIndex, Timing::swung);
        row.lastNote = repeats.note.number;
    }
    noteOffCountdown = repeats.gate;

    ++repeats.done;
    if (--repeats.left == 0)
        tieActive = repeats.tied;
    else
        repeats.countdown = repeatGap();
}

// Where the step after the current one is moved earlier, the moment it begins: its nudge
// before the boundary the step clock has set. `onThisSample`: called on the tick of a
// boundary, whose own countdown step is still to come.
void Trellix_SeqEngine::lookAhead (bool onThisSample) noexcept
{
    early.pending = false;
    if (!extras.anyMovedEarlier())
        return;

    const int slot = switcher.current();
    const std::int64_t into = row.stepCounter + 1 - slotBase;
    int next = switcher.maySwitch() ? switcher.slotAtStepBoundary (gridPosition (nominalNextStep), into, slots.order (slot).getSize()) : -1;
    const int step = next < 0 ? slots.order (slot).stepForCounter (into) : slots.order (next).stepForCounter (0);
    if (next < 0)
        next = slot;

    const int nudge = extras.playing (next).nudge (step);
    if (nudge >= 0)
        return;

    const double ahead = -nudge * lengths.exactStepLength (slots.speed (next)) / 24.0;
    early.countdown = std::max (1, row.countdown - (int)std::lround (ahead)) + (onThisSample ? 1 : 0);
    early.pending = true;
}

// The next step, moved earlier, begins now: decided as its boundary would decide it.
void Trellix_SeqEngine::startEarlyStep (juce::MidiBuffer& output, int sampleIndex) noexcept
{
    early.pending = false;

    const int current = switcher.current();
    const std::int64_t counter = row.stepCounter + 1;
    const std::int64_t into = counter - slotBase;
    const int size = std::max (1, slots.order (current).getSize());
    const int next = switcher.maySwitch() ? switcher.slotAtStepBoundary (gridPosition (nominalNextStep), into, size) : -1;
    const int slot = next < 0 ? current : next;
    const int step = next < 0 ? slots.order (current).stepForCounter (into) : slots.order (next).stepForCounter (0);
    const std::int64_t pass = next < 0 ? passBase[(std::size_t)current] + into / size
                                       : passBase[(std::size_t)next] + (next == current ? (into + size - 1) / size : 0);

    const auto& extra = extras.playing (slot);
    if (extra.nudge (step) >= 0 || !conditionLets (slot, step, pass))
        return; // its boundary decides

    // The draw is the step's own; the note sounding now keeps its tie unless this one plays.
    const auto& values = slots.steps (slot);
    const bool wasTied = tieActive;
    const bool plays = stepPlays (values, step, counter);
    const bool tied = tieActive;
    tieActive = wasTied;
    if (!plays)
        return;

    const int noteNumber = noteNumberForStep (values, step);
    if (noteNumber < 0)
        return;

    // The step before it ends here with all it had still to play.
    repeats.left = 0;
    if (!heldNotes.isEmpty() && heldNotes.last().number >= 0)
        releaseLastNote (output, sampleIndex, Timing::swung);

    const int channel = getMidiChannel();
    if (!heldNotes.append ({noteNumber, channel}))
        return;

    juce::uint8 bytes[3];
    noteOnBytes (bytes, channel, noteNumber, std::clamp (valueOf (values, trellix::ids::kindVelo, step), 0.0f, 1.0f));
    send (output, bytes, sampleIndex, Timing::swung);
    row.lastNote = noteNumber;

    const int ratchet = extra.ratchet (step);
    const int stepLength = lengths.stepLength (slots.speed (slot));
    const float gate = std::clamp (valueOf (values, trellix::ids::kindGate, step), 0.0f, 0.99f);
    noteOffCountdown = std::max (10, (int)((float)stepLength * gate / (float)ratchet));
    tieActive = tied;
    if (ratchet > 1)
    {
        const double stepSamples = lengths.exactStepLength (slots.speed (slot));
        startRepeats (ratchet, stepSamples, noteNumber, channel, bytes);
        repeats.offset = extra.nudge (step) * stepSamples / 24.0;
        repeats.countdown = repeatGap();
    }

    early.counter = counter;
    early.slot = slot;
    early.step = step;
}

// The pass of `slot`'s current step: the passes it played in earlier stints, and those of
// this stint as "End of Pattern" counts them, its step-size steps from where it began.
std::int64_t Trellix_SeqEngine::passOf (int slot) const noexcept
{
    const std::int64_t into = std::max<std::int64_t> (0, row.stepCounter - slotBase);
    return passBase[(std::size_t)slot] + into / std::max (1, slots.order (slot).getSize());
}

// `slot` leaves at this boundary, having played the steps from slotBase to the one before:
// every pass it began counts.
void Trellix_SeqEngine::countPassesOfSlotLeft (int slot) noexcept
{
    const std::int64_t played = std::max<std::int64_t> (0, row.stepCounter - slotBase);
    const int size = std::max (1, slots.order (slot).getSize());
    passBase[(std::size_t)slot] += (played + size - 1) / size;
}

int Trellix_SeqEngine::noteNumberForStep (const PatternSlots::StepValues& values, int step) const noexcept
{
    using namespace trellix::ids;
    return trellix::pitch::noteNumber (valueOf (values, kindNote, step), valueOf (values, kindOct, step), notes.pitchSettings());
}

void Trellix_SeqEngine::releaseHeldNotes (juce::MidiBuffer& output, int sampleIndex) noexcept
{
    flushPending (output, sampleIndex);
    repeats.left = 0;
    early = {};

    while (!heldNotes.isEmpty())
        releaseLastNote (output, sampleIndex, Timing::now);
}

void Trellix_SeqEngine::releaseLastNote (juce::MidiBuffer& output, int sampleIndex, Timing timing) noexcept
{
    const auto note = heldNotes.removeLast();

    if (note.number < 0)
        return;

    // Its note-on never went out: no note-off either.
    if (noteKey (note) == silencedNote)
    {
        silencedNote = -1;
        return;
    }

    juce::uint8 bytes[3];
    noteOffBytes (bytes, note.channel, note.number);
    send (output, bytes, sampleIndex, timing);
}

//==============================================================================
// A message the swing moves (or one that must wait for one made before it) waits in the
// swing queue for the sample where it falls due, in this block or a later one; the block
// loop hands it to the output when the engine reaches that sample (or at the block's end).
void Trellix_SeqEngine::sendLater (juce::MidiBuffer& output, const juce::uint8 (&bytes)[3], int sampleIndex, bool moved) noexcept
{
    // The position this message stands for on the host's grid: where the clock made it,
    // less the lateness of the step it belongs to.
    juce::int64 own = blockStart + sampleIndex;
    if (moved)
        own += swing.delaySamples (blockPosition + ((double)sampleIndex - stepLateness) * lengths.exactBeatsPerSample(),
                                   lengths.exactSamplesPerBeat());

    swungMessages.sendLater (output, bytes, own, blockStart, blockLength);
}

// Everything held back ends now (SwingQueue::flush). A dropped note-on whose note-off has
// not been made yet belongs to the note still held; its release then sends nothing.
void Trellix_SeqEngine::flushPending (juce::MidiBuffer& output, int sampleIndex) noexcept
{
    const int dropped = swungMessages.flush (output, blockStart, sampleIndex);
    silencedNote = dropped >= 0 && !heldNotes.isEmpty() && noteKey (heldNotes.last()) == dropped ? dropped : -1;
}

bool Trellix_SeqEngine::resyncClocks (double ppq) noexcept
{
    const double f = ppq - wholePart (ppq);

    const int l16 = lengths.sixteenthLength();
    sixteenths.countdown = std::max (0, l16 - (int)(4.0 * positionInPart (f, 4) * l16));

    if (restartPending || row.countdown <= l16 / 2)
        return false;

    // Where in its current step the beat position lies (0..1): 1/32, 1/16 and 1/8 steps
    // measure within their part of the beat, longer ones within the beat.
    const int speed = getSpeed();
    double t;
    switch (speed)
    {
        case 0:
            t = 8.0 * positionInPart (f, 8);
            break;
        case 1:
            t = 4.0 * positionInPart (f, 4);
            break;
        case 2:
            t = 2.0 * positionInPart (f, 2);
            break;
        default:
            t = f;
            break;
    }

    const int stepLength = lengths.stepLength (speed);
    row.countdown = std::max (0, stepLength - (int)(stepLength * t) + 2);

    // The boundary as the host's grid has it, without the 2 extra samples and the truncation.
    nominalNextStep = (double)blockStart + (1.0 - t) * lengths.exactStepLength (speed);
    return true;
}
