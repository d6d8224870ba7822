#pragma once

// The step clock, note generation and MIDI output done the slow, obvious way: every
// countdown falls by one on every sample and each sample is checked in full. The engine
// jumps from event to event instead; the tests hold its output against this model.
//
// The model keeps its own clock state, held notes and gate; everything else (parameter
// values, step order with its random sources, step lengths, MIDI channel, the Panic flag)
// it reads from an engine it never runs, so both sides draw the same random numbers when
// their engines are seeded alike.
#include "engine/HeldNotes.h"
#include "engine/ParameterIds.h"
#include "engine/Trellix_SeqEngine.h"

#include <algorithm>
#include <cmath>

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
        for (int i = 0; i < numSamples; ++i)
        {
            if (playing && position >= 0.0)
                playingTick (output, i);
            else
                stoppedTick (output, i);
        }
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
        return true;
    }

    void releaseHeldNotes (juce::MidiBuffer& output, int sampleIndex)
    {
        while (!held.isEmpty())
            releaseLast (output, sampleIndex);
    }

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
            releaseLast (output, i);

        if (--countdown <= 0 || restartPending)
        {
            ++stepCounter;
            step = settings.getStepOrder().stepForCounter (stepCounter);
            const int length = settings.getStepLengths().stepLength (settings.getSpeed());
            countdown = length + 2;
            generateStep (output, step, length, i);
            restartPending = false;
        }

        currentStep = step;
    }

    void stoppedTick (juce::MidiBuffer& output, int i)
    {
        if (!held.isEmpty() && held.last().number >= 0)
        {
            releaseLast (output, i);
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
        auto& notes = settings.getNoteRowData();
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
                const int draw = notes.getRandom().nextInt (100);
                plays = h > 0 && draw < h;
            }
            tieActive = notes.getStepValue (ids::kindTie, s) > 0.0f;
        }

        noteOffCountdown = std::max (10, (int)((float)length * std::clamp (notes.getStepValue (ids::kindGate, s), 0.0f, 0.99f)));

        const int note = plays ? notes.noteNumberForStep (s) : -1;
        const float velocity = notes.getStepValue (ids::kindVelo, s);

        if (!held.isEmpty() && held.last().number >= 0)
            releaseLast (output, i);

        const int channel = settings.getMidiChannel();
        if (note >= 0 && held.append ({note, channel}))
            output.addEvent (juce::MidiMessage::noteOn (channel, note, std::clamp (velocity, 0.0f, 1.0f)), i);
    }

    void releaseLast (juce::MidiBuffer& output, int i)
    {
        const auto note = held.removeLast();
        if (note.number >= 0)
            output.addEvent (juce::MidiMessage::noteOff (note.channel, note.number), i);
    }

    Trellix_SeqEngine& settings;
    int step = -1, stepCounter = -1, countdown = 0;
    int sixteenthCounter = -1, sixteenthCountdown = 0;
    int noteOffCountdown = 0;
    bool tieActive = false, restartPending = true;
};
} // namespace trellix::test
