#include "plugin/TrellixAudioProcessor.h"

#include "editor/TrellixAudioProcessorEditor.h"
#include "plugin/PluginInfo.h"

#include <cmath>

namespace
{
// Blocks shorter than this do not count toward the halt, and the halt's 128 note-offs
// need one sample position each.
constexpr int minimumCountedBlock = 128;
constexpr int stoppedBlocksBeforeHalt = 50;
constexpr int stoppedBlocksBeforeHaltAfterLoading = 100;

// Room for a block's note messages plus the 128 halt note-offs, reserved up front so the
// audio thread never grows the buffer.
constexpr int outputMidiBytes = 8192;
} // namespace

TrellixAudioProcessor::TrellixAudioProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    if (getSampleRate() > 0.0)
        sampleRate = (float)getSampleRate();

    haltCountdown = stoppedBlocksBeforeHaltAfterLoading;
    outputMidi.ensureSize (outputMidiBytes);

    engine = std::make_unique<Trellix_SeqEngine> (sampleRate, tempo);
    createParameters (*this);
    loadSettings();

    // The undo-grouping timer runs from here on: changes from the host's thread cannot
    // restart it, so it has to be running already to close their transactions.
    startTimer (undoGroupingTimerId, undoGroupingIntervalMs);
}

TrellixAudioProcessor::~TrellixAudioProcessor()
{
    stopTimer (undoGroupingTimerId);
}

const juce::String TrellixAudioProcessor::getName() const
{
    return trellix::pluginName;
}

const juce::String TrellixAudioProcessor::getProgramName (int)
{
    return presetName.toString();
}

void TrellixAudioProcessor::prepareToPlay (double newSampleRate, int)
{
    outputMidi.ensureSize (outputMidiBytes);
    transport.setFreeRunningWithoutPlayHead (wrapperType == wrapperType_Standalone);

    if (newSampleRate > 0.0 && (float)newSampleRate != sampleRate)
    {
        sampleRate = (float)newSampleRate;
        engine->setSampleRate (sampleRate);
    }
}

void TrellixAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    const int numSamples = buffer.getNumSamples();

    // No audio (a buffer already marked clear is left alone). Incoming MIDI never passes
    // through: the engine writes its events straight into the emptied buffer.
    buffer.clear();
    midiMessages.clear();

    const auto position = transport.update (getPlayHead(), numSamples, (double)sampleRate);

    if (position.playing)
    {
        if (position.tempo != tempo)
        {
            tempo = position.tempo;
            engine->setTempo (tempo);
        }

        stopHandled = false;
        engineHalted = false;
        haltCountdown = stoppedBlocksBeforeHalt;

        if (position.ppq >= 0.0)
        {
            // The whole beat, in single precision as the beat grid has always been taken;
            // truncation is the floor here, as the position is not negative.
            const int beat = (int)(float)position.ppq;
            if (beat != lastBeat)
            {
                lastBeat = beat;
                newBeat = true;
            }

            if (justStarted || newBeat)
            {
                justStarted = false;
                if (engine->resyncClocks (position.ppq))
                    newBeat = false;
            }
        }
    }
    else
    {
        handleStoppedBlock();
        justStarted = true;
    }

    if (engineHalted)
        return;

    engine->processSamples (midiMessages, position.ppq, numSamples, position.playing);

    // The halt's note-offs follow the engine's own messages of this block.
    if (!position.playing && numSamples >= minimumCountedBlock && --haltCountdown <= 0)
    {
        addAllNoteOffs (midiMessages);
        engineHalted = true;
    }
}

// The framework's bypass passes the incoming MIDI through and leaves a sounding note
// without its note-off. Bypassed, the plug-in ends its note and sends nothing else; when
// it is switched back on, the row starts afresh as after a stop.
void TrellixAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    buffer.clear();
    midiMessages.clear();

    outputMidi.clear();
    engine->releaseHeldNotes (outputMidi, 0);
    midiMessages.addEvents (outputMidi, 0, buffer.getNumSamples(), 0);

    // From here on like the first block of a stop.
    stopHandled = false;
    handleStoppedBlock();
    justStarted = true;
}

void TrellixAudioProcessor::handleStoppedBlock()
{
    if (stopHandled)
        return;

    engine->resetClocks();
    lastBeat = 0;
    newBeat = false;

    // A rate the host changed while playing, without a new prepareToPlay.
    const auto currentRate = (float)getSampleRate();
    if (currentRate > 0.0f && currentRate != sampleRate)
    {
        sampleRate = currentRate;
        engine->setSampleRate (sampleRate);
    }

    stopHandled = true;
}

juce::AudioProcessorEditor* TrellixAudioProcessor::createEditor()
{
    return new TrellixAudioProcessorEditor (*this);
}

//==============================================================================
// Every parameter change passes here, on the thread that made it.
void TrellixAudioProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (parameterID == trellix::ids::knobRange)
        knobRangeSteps.store ((int)newValue + 1, std::memory_order_relaxed);

    engine->applyParameter (parameterID, newValue);

    lastChangeMs.store (juce::Time::getMillisecondCounterHiRes(), std::memory_order_relaxed);
    changedSinceLastTransaction.store (true, std::memory_order_relaxed);

    // Timers belong to the message thread; a change from elsewhere (host automation on
    // the audio thread) only leaves its time for the running timer to see.
    if (!changeCameFromAnotherThread())
        startTimer (undoGroupingTimerId, undoGroupingIntervalMs);
}

bool TrellixAudioProcessor::changeCameFromAnotherThread() const
{
    return !juce::MessageManager::existsAndIsCurrentThread();
}

// Runs every 50 ms; each parameter change on the message thread restarts its period. It
// closes the current undo transaction once changes have paused for 50 ms, so a burst of
// changes (a drag, one press of an editing tool, a preset load) is undone in one step.
void TrellixAudioProcessor::timerCallback (int timerID)
{
    if (timerID != undoGroupingTimerId)
        return;

    // The pause is measured, not taken from the timer: a restarted juce::Timer can fire
    // early (its thread subtracts the time since its own last pass from the fresh period,
    // and a restart with an unchanged period may not reset it at all), and changes from
    // other threads do not restart it. Too early: wait out the rest of the pause.
    const double quietMs = juce::Time::getMillisecondCounterHiRes() - lastChangeMs.load (std::memory_order_relaxed);
    if (quietMs < (double)undoGroupingIntervalMs)
    {
        startTimer (undoGroupingTimerId, juce::jlimit (1, undoGroupingIntervalMs, (int)std::ceil (undoGroupingIntervalMs - quietMs)));
        return;
    }

    if (getTimerInterval (undoGroupingTimerId) != undoGroupingIntervalMs)
        startTimer (undoGroupingTimerId, undoGroupingIntervalMs);

    // The tree copies parameter values into its ValueTree (which is what records them for
    // undo) on a timer of its own, up to half a second late. Record what is pending now, so
    // it joins the transaction being closed rather than the next one.
    if (changedSinceLastTransaction.load (std::memory_order_relaxed))
        recordPendingUndoChanges();

    undoManager->beginNewTransaction();
}

void TrellixAudioProcessor::recordPendingUndoChanges()
{
    changedSinceLastTransaction.store (false, std::memory_order_relaxed);
    parameters->copyState(); // flushes every pending value into the tree, with undo
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TrellixAudioProcessor();
}
