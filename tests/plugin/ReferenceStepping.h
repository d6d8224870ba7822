#pragma once

// The step clock, note generation and MIDI output done the slow, obvious way: every
// countdown falls by one on every sample and each sample is checked in full. The engine
// jumps from event to event instead; the tests hold its output against this model.
//
// The model keeps its own clock state, held notes and gate; everything else (parameter
// values, step order with its random sources, step lengths, MIDI channel, the Panic flag)
// it reads from an engine it never runs, so both sides draw the same random numbers when
// their engines are seeded alike.
//
// Swing: every note message goes into a plain queue with the sample where it is due, and
// each sample sends what has fallen due. The warp's arithmetic (SwingWarp) is shared with
// the engine; the timing tests hold it against a model of their own. With `swingEnabled`
// off the model is the straight one, sending every message where the clock makes it.
#include "engine/CounterRandom.h"
#include "engine/HeldNotes.h"
#include "engine/ParameterIds.h"
#include "engine/PendingMidi.h"
#include "engine/SwingWarp.h"
#include "engine/Trellix_SeqEngine.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace trellix::test
{
class ReferenceStepping
{
public:
    explicit ReferenceStepping (Trellix_SeqEngine& settingsToRead) : settings (settingsToRead) { resetClocks(); }

    void resetClocks()
    {
        step = -1;
        stepCounter = -1;
        countdown = settings.getStepLengths().stepLength (settings.getSpeed());
        sixteenthCounter = -1;
        restartPending = true;
        noteOffCountdown = 0;
    }

    void processSamples (juce::MidiBuffer& output, double position, int numSamples, bool playing)
    {
        const bool isPlaying = playing && position >= 0.0;
        swing = isPlaying ? SwingWarp (settings.getSwingAmount(), settings.getSwingGrid()) : SwingWarp();
        blockPosition = position;
        blockLength = numSamples;
        samplesPerBeat = settings.getStepLengths().exactSamplesPerBeat();

        for (int i = 0; i < numSamples; ++i)
        {
            if (isPlaying)
            {
                playingTick (output, i);
                sendDue (output, i);
            }
            else
            {
                if (i == 0)
                    flush (output, 0);
                stoppedTick (output, i);
            }
        }
        sampleCount += numSamples;
    }

    bool resyncClocks (double ppq)
    {
        const double f = ppq - std::floor (ppq);
        const int l16 = settings.getStepLengths().sixteenthLength();
        sixteenthCountdown = std::max (0, l16 - (int)(4.0 * std::fmod (f, 0.25) * l16));

        if (restartPending || countdown <= l16 / 2)
            return false;

        const int speed = settings.getSpeed();
        const double t = speed == 0   ? 8.0 * std::fmod (f, 0.125)
                         : speed == 1 ? 4.0 * std::fmod (f, 0.25)
                         : speed == 2 ? 2.0 * std::fmod (f, 0.5)
                                      : f;
        const int length = settings.getStepLengths().stepLength (speed);
        countdown = std::max (0, length - (int)(length * t) + 2);
        nominalNextStep = (double)sampleCount + (1.0 - t) * settings.getStepLengths().exactStepLength (speed);
        return true;
    }

    void releaseHeldNotes (juce::MidiBuffer& output, int sampleIndex)
    {
        flush (output, sampleIndex);
        while (!held.isEmpty())
            releaseLast (output, sampleIndex, false);
    }

    // Set false for the straight model of the engine before swing existed.
    bool swingEnabled = true;

    int currentStep = -1;
    HeldNotes held;

private:
    void playingTick (juce::MidiBuffer& output, int i)
    {
        if (restartPending)
            releaseHeldNotes (output, i);

        if (--sixteenthCountdown <= 0 || restartPending)
        {
            ++sixteenthCounter;
            sixteenthCountdown = settings.getStepLengths().sixteenthLength();
        }

        if (--noteOffCountdown <= 0 && !tieActive && !held.isEmpty() && held.last().number >= 0)
            releaseLast (output, i, true);

        if (--countdown <= 0 || restartPending)
        {
            ++stepCounter;
            step = settings.getStepOrder().stepForCounter (stepCounter);
            const int speed = settings.getSpeed();
            const int length = settings.getStepLengths().stepLength (speed);
            countdown = length + 2;

            // The step's place on the host's grid and how late the clock reached it.
            const double now = (double)(sampleCount + i);
            const double exactLength = settings.getStepLengths().exactStepLength (speed);
            if (restartPending)
            {
                lateness = 0.0;
                nominalNextStep = now + exactLength;
            }
            else
            {
                lateness = now - nominalNextStep;
                nominalNextStep += exactLength;
            }

            generateStep (output, step, length, i);
            restartPending = false;
        }

        currentStep = step;
    }

    void stoppedTick (juce::MidiBuffer& output, int i)
    {
        if (!held.isEmpty() && held.last().number >= 0)
        {
            releaseLast (output, i, false);
            if (held.size() <= 1)
            {
                held.clear();
                resetClocks();
            }
        }

        if (settings.panicRequested.exchange (false))
            output.addEvent (juce::MidiMessage::allNotesOff (settings.getMidiChannel()), i);
    }

    void generateStep (juce::MidiBuffer& output, int s, int length, int i)
    {
        auto& notes = settings;
        bool plays = true;

        if (notes.getStepValue (ids::kindMute, s) != 0.0f)
        {
            tieActive = false;
            plays = false;
        }
        else
        {
            const int h = (int)(100.0f * std::clamp (notes.getStepValue (ids::kindProb, s), 0.0f, 1.0f));
            if (h != 100)
            {
                const int draw = counterRandom::below (settings.getRandomSeed(), counterRandom::probabilityStream, stepCounter, 100);
                plays = h > 0 && draw < h;
            }
            tieActive = notes.getStepValue (ids::kindTie, s) > 0.0f;
        }

        noteOffCountdown = std::max (10, (int)((float)length * std::clamp (notes.getStepValue (ids::kindGate, s), 0.0f, 0.99f)));

        const int note = plays ? notes.noteNumberForStep (s) : -1;
        const float velocity = notes.getStepValue (ids::kindVelo, s);

        if (!held.isEmpty() && held.last().number >= 0)
            releaseLast (output, i, true);

        const int channel = settings.getMidiChannel();
        if (note >= 0 && held.append ({note, channel}))
            send (output, juce::MidiMessage::noteOn (channel, note, std::clamp (velocity, 0.0f, 1.0f)), i, true);
    }

    void releaseLast (juce::MidiBuffer& output, int i, bool swung)
    {
        const auto note = held.removeLast();
        if (note.number < 0)
            return;
        if (silenced && silencedChannel == note.channel && silencedNote == note.number)
        {
            silenced = false;
            return;
        }
        send (output, juce::MidiMessage::noteOff (note.channel, note.number), i, swung);
    }

    // A swung message is due later by the warp of the position its step stands for on the
    // host's grid, and never before a message made earlier.
    void send (juce::MidiBuffer& output, const juce::MidiMessage& m, int i, bool swung)
    {
        // Unswung messages come only after a flush (stop, restart, bypass): nothing waits.
        if (!swingEnabled || !swung)
        {
            output.addEvent (m, i);
            return;
        }

        juce::int64 own = sampleCount + i;
        if (!swing.isStraight())
            own += swing.delaySamples (blockPosition + ((double)i - lateness) * settings.getStepLengths().exactBeatsPerSample(),
                                       samplesPerBeat);
        juce::int64 due = std::max (own, lastDue);

        // More messages waiting beyond this block than the engine's queue holds: everything
        // waiting goes out, each at its sample in this block or at the block's last one.
        const juce::int64 blockEnd = sampleCount + blockLength;
        const auto beyond = std::count_if (pending.begin(), pending.end(), [&] (const Pending& p) { return p.due >= blockEnd; });
        if (due >= blockEnd && beyond == PendingMidi::capacity)
        {
            for (const auto& p : pending)
                output.addEvent (p.message, (int)(std::min (p.due, blockEnd - 1) - sampleCount));
            pending.clear();
            due = std::max (own, blockEnd - 1);
        }

        lastDue = due;
        pending.push_back ({due, m});
    }

    void sendDue (juce::MidiBuffer& output, int i)
    {
        while (!pending.empty() && pending.front().due <= sampleCount + i)
        {
            output.addEvent (pending.front().message, i);
            pending.pop_front();
        }
    }

    // Stop, restart, bypass: note-offs go now; note-ons are dropped with their note-offs,
    // and a held note whose note-on was dropped ends without a message.
    void flush (juce::MidiBuffer& output, int i)
    {
        silenced = false;
        lastDue = sampleCount + i;
        const juce::MidiMessage* droppedOn = nullptr;
        for (const auto& p : pending)
        {
            if (p.message.isNoteOn (true))
                droppedOn = &p.message;
            else if (droppedOn != nullptr && droppedOn->getChannel() == p.message.getChannel() &&
                     droppedOn->getNoteNumber() == p.message.getNoteNumber())
                droppedOn = nullptr;
            else
                output.addEvent (p.message, i);
        }

        if (droppedOn != nullptr && !held.isEmpty() && held.last().channel == droppedOn->getChannel() &&
            held.last().number == droppedOn->getNoteNumber())
        {
            silenced = true;
            silencedChannel = droppedOn->getChannel();
            silencedNote = droppedOn->getNoteNumber();
        }
        pending.clear();
    }

    struct Pending
    {
        juce::int64 due;
        juce::MidiMessage message;
    };

    Trellix_SeqEngine& settings;
    int step = -1, countdown = 0;
    std::int64_t stepCounter = -1;
    int sixteenthCounter = -1, sixteenthCountdown = 0;
    int noteOffCountdown = 0;
    bool tieActive = false, restartPending = true;

    std::deque<Pending> pending;
    SwingWarp swing;
    juce::int64 sampleCount = 0, lastDue = 0;
    int blockLength = 0;
    double blockPosition = 0.0, samplesPerBeat = 1.0;
    double nominalNextStep = 0.0, lateness = 0.0;
    bool silenced = false;
    int silencedChannel = 0, silencedNote = 0;
};
} // namespace trellix::test
