#include "engine/Trellix_SeqEngine.h"

#include <algorithm>
#include <cmath>

namespace
{
// The bytes juce::MidiMessage::noteOn and noteOff build, added without making a message
// object first: a step boundary is the engine's busiest moment.
void addNoteOn (juce::MidiBuffer& output, int channel, int note, float velocity, int sampleIndex) noexcept
{
    const juce::uint8 bytes[3] = {(juce::uint8) (0x90 | juce::jlimit (0, 15, channel - 1)), (juce::uint8) (note & 127),
                                  (juce::uint8)juce::jlimit (0, 127, juce::roundToInt (velocity * 127.0f))};
    output.addEvent (bytes, 3, sampleIndex);
}

void addNoteOff (juce::MidiBuffer& output, int channel, int note, int sampleIndex) noexcept
{
    const juce::uint8 bytes[3] = {(juce::uint8) (0x80 | juce::jlimit (0, 15, channel - 1)), (juce::uint8) (note & 127), 0};
    output.addEvent (bytes, 3, sampleIndex);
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

Trellix_SeqEngine::Trellix_SeqEngine (float sampleRate, float tempo) : lengths (sampleRate, tempo)
{
    currentSteps[0].store (-1, std::memory_order_relaxed);
    resetClocks();
}

void Trellix_SeqEngine::resetClocks() noexcept
{
    row.step = -1;
    row.stepCounter = -1;
    row.countdown = lengths.stepLength (row.speed.load (std::memory_order_relaxed));
    row.lastSwing = 0;
    sixteenths.counter = -1;
    restartPending = true;
    noteOffCountdown = 0;
}

void Trellix_SeqEngine::seedRandomDraws (juce::int64 seed) noexcept
{
    // One seed for each of the three generators: with the same seed, the walk would
    // repeat the random step's draws.
    juce::Random seeds (seed);
    order.getRandom().setSeed (seeds.nextInt64());
    order.getRandomWalk().getRandom().setSeed (seeds.nextInt64());
    notes.getRandom().setSeed (seeds.nextInt64());
}

void Trellix_SeqEngine::processSamples (juce::MidiBuffer& output, double position, int numSamples, bool playing) noexcept
{
    if (numSamples <= 0)
        return;

    if (playing && position >= 0.0)
        processPlayingBlock (output, numSamples);
    else
        processStoppedBlock (output, numSamples);
}

void Trellix_SeqEngine::processPlayingBlock (juce::MidiBuffer& output, int numSamples) noexcept
{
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

        processPlayingTick (output, i);
    }

    currentSteps[0].store (row.step, std::memory_order_relaxed);
}

// Samples on which no countdown runs out: a countdown at c runs out on the sample that
// takes it to 0 or below, after c - 1 quiet samples (none if it is already at 1 or below).
int Trellix_SeqEngine::samplesBeforeNextEvent() const noexcept
{
    int quiet = std::min (sixteenths.countdown, row.countdown);

    // The gate countdown only matters while a note waits for its gate end.
    if (gateEndPending())
        quiet = std::min (quiet, noteOffCountdown);

    return std::max (0, quiet - 1);
}

void Trellix_SeqEngine::skipSamples (int numSamples) noexcept
{
    sixteenths.countdown -= numSamples;
    row.countdown -= numSamples;

    // With no gate end pending, the countdown is set afresh before it is looked at again;
    // holding it at 0 keeps a long tied or silent stretch from running it out of range.
    if (gateEndPending())
        noteOffCountdown -= numSamples;
    else
        noteOffCountdown = std::min (noteOffCountdown, 0);
}

void Trellix_SeqEngine::processStoppedBlock (juce::MidiBuffer& output, int numSamples) noexcept
{
    // Only the first stopped samples can send anything: one per note still held (there is
    // never more than one), and a Panic pending when the block began, served on sample 0.
    int i = 0;
    do
        processStoppedTick (output, i);
    while (++i < numSamples && !heldNotes.isEmpty());
}

void Trellix_SeqEngine::processPlayingTick (juce::MidiBuffer& output, int sampleIndex) noexcept
{
    // A fresh start never inherits a sounding note. The list is normally empty here (the
    // stop released it); anything left still gets its note-off rather than hanging.
    if (restartPending)
        while (!heldNotes.isEmpty())
            releaseLastNote (output, sampleIndex);

    if (--sixteenths.countdown <= 0 || restartPending)
    {
        ++sixteenths.counter;
        sixteenths.countdown = lengths.sixteenthLength();
    }

    // Gate end comes before the step boundary, so its note-off precedes a new note-on.
    if (--noteOffCountdown <= 0 && gateEndPending())
        releaseLastNote (output, sampleIndex);

    if (--row.countdown <= 0 || restartPending)
    {
        ++row.stepCounter;
        row.step = order.stepForCounter (row.stepCounter);

        // Every step gets two extra samples; the realignment on each beat takes them back.
        const int stepLength = lengths.stepLength (row.speed.load (std::memory_order_relaxed));
        row.countdown = stepLength + 2 + row.swingOffset;

        generateStep (output, row.step, stepLength, sampleIndex);
        restartPending = false;
    }
}

void Trellix_SeqEngine::processStoppedTick (juce::MidiBuffer& output, int sampleIndex) noexcept
{
    if (!heldNotes.isEmpty() && heldNotes.last().number >= 0)
    {
        releaseLastNote (output, sampleIndex);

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

bool Trellix_SeqEngine::stepPlays (int step) noexcept
{
    using namespace trellix::ids;

    if (notes.getStepValue (kindMute, step) != 0.0f)
    {
        tieActive = false;
        return false;
    }

    const float p = std::clamp (notes.getStepValue (kindProb, step), 0.0f, 1.0f);
    const int hundredths = (int)(100.0f * p);

    bool plays = true;
    if (hundredths != 100)
    {
        // The draw is taken even when the step can never play, keeping the sequence of
        // draws independent of the probability values.
        const int draw = notes.getRandom().nextInt (100);
        plays = hundredths > 0 && draw < hundredths;
    }

    tieActive = notes.getStepValue (kindTie, step) > 0.0f;
    return plays;
}

void Trellix_SeqEngine::generateStep (juce::MidiBuffer& output, int step, int stepLength, int sampleIndex) noexcept
{
    using namespace trellix::ids;

    const bool plays = stepPlays (step);

    const float gate = std::clamp (notes.getStepValue (kindGate, step), 0.0f, 0.99f);
    noteOffCountdown = std::max (10, (int)((float)stepLength * gate));

    const int noteNumber = plays ? notes.noteNumberForStep (step) : -1;
    const float velocity = notes.getStepValue (kindVelo, step);

    // The previous note always ends where a new step begins, tied or not.
    if (!heldNotes.isEmpty() && heldNotes.last().number >= 0)
        releaseLastNote (output, sampleIndex);

    if (noteNumber >= 0)
    {
        const int channel = getMidiChannel();

        if (heldNotes.append ({noteNumber, channel}))
        {
            addNoteOn (output, channel, noteNumber, std::clamp (velocity, 0.0f, 1.0f), sampleIndex);
            row.lastNote = noteNumber;
        }
    }
}

void Trellix_SeqEngine::releaseHeldNotes (juce::MidiBuffer& output, int sampleIndex) noexcept
{
    while (!heldNotes.isEmpty())
        releaseLastNote (output, sampleIndex);
}

void Trellix_SeqEngine::releaseLastNote (juce::MidiBuffer& output, int sampleIndex) noexcept
{
    const auto note = heldNotes.removeLast();

    if (note.number >= 0)
        addNoteOff (output, note.channel, note.number, sampleIndex);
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
    const int speed = row.speed.load (std::memory_order_relaxed);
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
    row.countdown = std::max (0, stepLength - (int)(stepLength * t) + 2) - row.lastSwing;
    return true;
}
