#pragma once

// The processor's block handling around the sample-by-sample model: transport reading,
// tempo, beat realignment, stop handling, the halt after a long stop and bypass, each
// written out plainly. Parameter values reach it through applyParameter, as the
// processor's parameterChanged delivers them to its engine.
#include "plugin/HostTransport.h"
#include "plugin/ReferenceStepping.h"

namespace trellix::test
{
class ReferenceProcessor
{
public:
    ReferenceProcessor() { midi.ensureSize (8192); }

    void prepareToPlay (double newRate)
    {
        if (newRate > 0.0 && (float)newRate != sampleRate)
        {
            sampleRate = (float)newRate;
            settings.setSampleRate (sampleRate);
        }
    }

    // The rate the host has set on the processor, whether or not it prepared it again.
    void setRateAndBufferSizeDetails (double rate) { frameworkRate = rate; }

    void applyParameter (int index, float value) { settings.applyParameter (index, value); }

    // Returns the block's MIDI output.
    const juce::MidiBuffer& processBlock (const juce::AudioPlayHead* playHead, int numSamples)
    {
        midi.clear();
        const auto position = transport.update (playHead, numSamples, (double)sampleRate);

        if (position.playing)
        {
            if (position.tempo != tempo)
            {
                tempo = position.tempo;
                settings.setTempo (tempo);
            }
            stopHandled = false;
            engineHalted = false;
            haltCountdown = 50;
        }
        else
        {
            handleStop();
            justStarted = true;
        }

        if (position.playing && position.ppq >= 0.0)
        {
            const int beat = (int)std::floor ((float)position.ppq);
            if (beat != lastBeat)
            {
                lastBeat = beat;
                newBeat = true;
            }
            if (justStarted || newBeat)
            {
                justStarted = false;
                if (stepping.resyncClocks (position.ppq))
                    newBeat = false;
            }
        }

        if (!engineHalted)
            stepping.processSamples (midi, position.ppq, numSamples, position.playing);

        if (!position.playing && !engineHalted && numSamples >= 128 && --haltCountdown <= 0)
        {
            for (int note = 0; note < 128; ++note)
                midi.addEvent (juce::MidiMessage::noteOff (1, note, 0.0f), note);
            engineHalted = true;
        }
        return midi;
    }

    // Bypassed: the sounding note ends at once and the next block starts as after a stop.
    const juce::MidiBuffer& processBlockBypassed()
    {
        midi.clear();
        stepping.releaseHeldNotes (midi, 0);
        stopHandled = false;
        handleStop();
        justStarted = true;
        return midi;
    }

    Trellix_SeqEngine settings{44100.0f, 120.0f};
    ReferenceStepping stepping{settings};

private:
    // A rate the host set without preparing again is taken up at the next stop.
    void handleStop()
    {
        if (stopHandled)
            return;
        stepping.resetClocks();
        lastBeat = 0;
        newBeat = false;
        if (frameworkRate > 0.0 && (float)frameworkRate != sampleRate)
        {
            sampleRate = (float)frameworkRate;
            settings.setSampleRate (sampleRate);
        }
        stopHandled = true;
    }

    HostTransport transport;
    juce::MidiBuffer midi;
    float sampleRate = 44100.0f, tempo = 120.0f;
    double frameworkRate = 0.0;
    bool justStarted = true, newBeat = false, stopHandled = true, engineHalted = false;
    int lastBeat = 0, haltCountdown = 100;
};
} // namespace trellix::test
