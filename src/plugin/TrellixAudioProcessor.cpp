#include "plugin/TrellixAudioProcessor.h"

#include "engine/SettingValues.h"
#include "plugin/ParameterChangeAction.h"
#include "plugin/PluginInfo.h"
#include "plugin/SlotPatternAction.h"

#include <cmath>

namespace
{
// Blocks shorter than this do not count toward the halt, and the halt's 128 note-offs
// need one sample position each.
constexpr int minimumCountedBlock = 128;
constexpr int stoppedBlocksBeforeHalt = 50;
constexpr int stoppedBlocksBeforeHaltAfterLoading = 100;

// Room for what a bypassed block sends, reserved up front so the audio thread never grows
// the buffer: the note-offs of every held note and of every message the swing holds back,
// each stored as its sample position, its length and three bytes.
constexpr int bytesPerStoredNoteMessage = (int)(sizeof (juce::int32) + sizeof (juce::uint16)) + 3;
constexpr int outputMidiBytes = (HeldNotes::capacity + PendingMidi::capacity) * bytesPerStoredNoteMessage;
} // namespace

// Marks the parameter writes of its scope, on the message thread, as showing values their
// slot holds already. On any other thread it marks nothing: those writes reach the engine.
class TrellixAudioProcessor::ShowingSlotValues
{
public:
    explicit ShowingSlotValues (TrellixAudioProcessor& p)
        : flag (p.showingSlotValues), active (juce::MessageManager::existsAndIsCurrentThread())
    {
        if (active)
            previous = flag.exchange (true, std::memory_order_relaxed);
    }

    ~ShowingSlotValues()
    {
        if (active)
            flag.store (previous, std::memory_order_relaxed);
    }

private:
    std::atomic<bool>& flag;
    const bool active;
    bool previous = false;

    JUCE_DECLARE_NON_COPYABLE (ShowingSlotValues)
};

TrellixAudioProcessor::TrellixAudioProcessor() : TrellixAudioProcessor (trellix::userSettingsStore()) {}

TrellixAudioProcessor::TrellixAudioProcessor (std::shared_ptr<SettingsStore> settingsStore)
    : juce::AudioProcessor (busesFor (juce::PluginHostType::getPluginLoadedAs())),
      QvPluginStateHandler (std::move (settingsStore))
{
    if (getSampleRate() > 0.0)
        sampleRate = (float)getSampleRate();

    haltCountdown = stoppedBlocksBeforeHaltAfterLoading;
    outputMidi.ensureSize (outputMidiBytes);
    engineMidi.ensureSize (outputMidiBytes);
    segmentMidi.ensureSize (outputMidiBytes);

    engine = std::make_unique<Trellix_SeqEngine> (sampleRate, tempo);
    randomSeed = std::make_unique<RandomSeedStore> (*engine, *undoManager);
    createParameters (*this);
    userGestures.track (getParameters());
    loadSettings();

    // Delivering the defaults started the undo-grouping timer; it has nothing to close yet.
    stopTimer (undoGroupingTimerId);

    patternParameterIndex = parameterIndexList.indexOf (trellix::ids::pattern);
    slotController = std::make_unique<SlotController> (*engine, static_cast<SlotParameters&> (*this), *getParameterByIndex (patternParameterIndex), parameters->state);
}

TrellixAudioProcessor::~TrellixAudioProcessor()
{
    // A host thread may still write parameters while the plug-in is deleted; from here on
    // no change may reach the engine, which goes before the parameters do.
    stopListeningToParameters();
    cancelPendingUpdate();
    slotController.reset();
    stopTimer (undoGroupingTimerId);
}

const juce::String TrellixAudioProcessor::getName() const
{
    return trellix::pluginName;
}

int TrellixAudioProcessor::getNumPrograms()
{
    return juce::jmax (1, (int)trellix::factoryPrograms().size());
}

const juce::String TrellixAudioProcessor::getProgramName (int index)
{
    const auto& programs = trellix::factoryPrograms();
    return juce::isPositiveAndBelow (index, (int)programs.size()) ? programs[(size_t)index].name : presetName.toString();
}

// Loads what the preset menu loads for that preset. A choice the host sends right after
// restoring a state, for the program that state was saved with, keeps the restored state.
void TrellixAudioProcessor::setCurrentProgram (int index)
{
    if (!juce::isPositiveAndBelow (index, (int)trellix::factoryPrograms().size()) || !programChoice.choose (index))
        return;

    // "Init" is a new instance: every slot, setting and the seed as one holds them.
    if (auto state = trellix::factoryProgramState (index))
        applyStateXml (*state);
    else
        applyStateXml (newInstanceState());

    // "Save" must not write the factory pattern over the preset loaded before; the arrows
    // go on from the user's copy of this preset when there is one. The current preset is
    // the message thread's.
    if (juce::MessageManager::existsAndIsCurrentThread())
        presetPath = trellix::factoryProgramFileIn (presetLocation.toString(), index);
}

void TrellixAudioProcessor::prepareToPlay (double newSampleRate, int)
{
    outputMidi.ensureSize (outputMidiBytes);
    engineMidi.ensureSize (outputMidiBytes);
    segmentMidi.ensureSize (outputMidiBytes);

    if (newSampleRate > 0.0 && (float)newSampleRate != sampleRate)
    {
        sampleRate = (float)newSampleRate;
        engine->setSampleRate (sampleRate);
    }
}

// LV2 has a class for what this plug-in is, a MIDI plug-in, and LV2 hosts take one with no
// audio port as such: they list it with the MIDI plug-ins and route no audio for it. An
// audio output there would make the host file it as a synth that never sounds and pay for
// the silent output's buffers, meters and mix every period. VST3, VST2 and the Standalone
// keep their silent stereo output: there the plug-in is an instrument, some VST3 hosts give
// a plug-in with no bus no sample rate or garbage buffers, and the VST2 wrapper adds two
// channels anyway.
juce::AudioProcessor::BusesProperties TrellixAudioProcessor::busesFor (WrapperType format)
{
    if (format == wrapperType_LV2)
        return BusesProperties();
    return BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true);
}

// Only what the plug-in has: no audio input and one silent stereo output, which a host may
// also switch off, or no audio at all (LV2). Accepting more would make the VST2 wrapper
// announce the largest channel count it finds (64 outputs) to the host.
bool TrellixAudioProcessor::isBusesLayoutSupported (const BusesLayout& layout) const
{
    for (const auto& input : layout.inputBuses)
        if (!input.isDisabled())
            return false;

    if (layout.outputBuses.size() > 1)
        return false;

    for (const auto& output : layout.outputBuses)
        if (output != juce::AudioChannelSet::stereo() && !output.isDisabled())
            return false;
    return true;
}

void TrellixAudioProcessor::attachPreview (MidiPreview* newPreview) noexcept
{
    preview.store (runsAsStandalone() ? newPreview : nullptr, std::memory_order_release);
}

void TrellixAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    sequenceBlock (buffer, midiMessages);

    // The Standalone lets the user hear the notes the block produced.
    if (auto* voice = preview.load (std::memory_order_acquire))
        voice->renderBlock (buffer, midiMessages);
}

void TrellixAudioProcessor::sequenceBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    const int numSamples = buffer.getNumSamples();

    // No audio (a buffer already marked clear is left alone). The incoming MIDI is read
    // first; with the keyboard settings at their defaults none of it is used or passes, and
    // the engine writes its events straight into the emptied buffer.
    buffer.clear();
    const bool withKeyboard = takeIncomingMidi (midiMessages, numSamples);
    midiMessages.clear();

    const auto position = transport.update (getPlayHead(), numSamples, (double)sampleRate);
    hostTempo.store (position.tempo, std::memory_order_relaxed);

    if (withKeyboard)
    {
        sequenceWithKeyboard (midiMessages, position, numSamples);
        return;
    }

    sequenceSegment (midiMessages, position, numSamples);
    haltAfterLongStop (midiMessages, position.playing, numSamples);
    noteMerge.observe (midiMessages);
}

// One stretch of samples at one transport reading: normally the whole block.
void TrellixAudioProcessor::sequenceSegment (juce::MidiBuffer& midiMessages, const HostTransport::Reading& position, int numSamples)
{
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
        // A run the keys play (Trigger mode) is ended by the keys, and its notes with it.
        haltEndsNotes = !keysRunPattern;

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
    {
        stepToLight.store (-1, std::memory_order_relaxed);
        engine->keepSlotsCurrentWhileHalted();
        return;
    }

    engine->getSlotSwitcher().setMeter (position.meter);
    engine->processSamples (midiMessages, position.ppq, numSamples, position.playing);

    // The row moves only while the host plays from position 0 on; standing still, it shows no step.
    const bool rowMoves = position.playing && position.ppq >= 0.0;
    stepToLight.store (rowMoves ? engine->currentSteps[0].load (std::memory_order_relaxed) : -1, std::memory_order_relaxed);
}

// After a long stop the engine is no longer called. When the host's transport played the
// pattern (or the plug-in was just loaded), the halt's note-offs follow the engine's own
// messages of this block, for a receiver left with anything sounding; after a run the keys
// ended there is nothing left to end. In the keyboard's blocks they pass the merge, which
// keeps every note the player holds through Thru sounding.
void TrellixAudioProcessor::haltAfterLongStop (juce::MidiBuffer& midiMessages, bool playing, int numSamples)
{
    if (!engineHalted && !playing && numSamples >= minimumCountedBlock && --haltCountdown <= 0)
    {
        if (haltEndsNotes)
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

    // Hosts also call with no samples (a parameter flush). Such a block cannot carry the
    // note-off, so the note stays held and ends in the next block that has samples.
    if (buffer.getNumSamples() <= 0)
        return;

    outputMidi.clear();
    engine->releaseHeldNotes (outputMidi, 0);
    endKeyboardNotes (outputMidi, midiMessages);

    // From here on like the first block of a stop.
    stepToLight.store (-1, std::memory_order_relaxed);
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

//==============================================================================
// Every parameter change passes here, on the thread that made it.
void TrellixAudioProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    // A host may write any float into a parameter, NaN included; the engine only sees numbers.
    if (!std::isfinite (newValue))
        return;

    const int index = indexOfParameter (parameterID);
    if (index < 0)
        return;

    if (trellix::ParameterTable::shared()[index].sets == trellix::EngineSetting::knobRange)
        knobRangeSteps.store (trellix::setting::knobRangeOctaves (newValue), std::memory_order_relaxed);
    if (slotController != nullptr && !changeCameFromAnotherThread())
        slotController->parameterChanged (parameterID);

    // Bringing the parameters to a slot's values: the engine holds them already, and
    // "Pattern" then only shows what plays, asking for no switch.
    // The message thread's own flag: read there only.
    const bool followingSlot = !changeCameFromAnotherThread() && showingSlotValues.load (std::memory_order_relaxed);
    const auto edit = followingSlot ? Trellix_SeqEngine::SlotEdit{} : engine->applyParameter (index, newValue);

    const auto* parameter = getParameterByIndex (index);
    const float after = parameter->convertTo0to1 (newValue);
    const float shownBefore = lastValues[(size_t)index].exchange (after, std::memory_order_relaxed);
    // A step edited in the moment after a switch, while the parameter still showed the old
    // slot, had its own slot's value before.
    const bool editedAnotherSlot = edit.slot >= 0 && edit.slot != engine->getShownSlot();
    const float before = editedAnotherSlot ? parameter->convertTo0to1 (edit.before) : shownBefore;

    // Only the user's changes are undoable: taking the host's automation into the history
    // would make one Undo take back everything it played. A switch is not undoable either.
    if (followingSlot || index == patternParameterIndex)
        return;
    if (changeCameFromAnotherThread() || undoManager->isPerformingUndoRedo() || before == after || !isUsersChange (index))
        return;

    queueForUndo ({index, edit.slot, before, after});
}

bool TrellixAudioProcessor::changeCameFromAnotherThread() const
{
    return !juce::MessageManager::existsAndIsCurrentThread();
}

// On the message thread, the user's changes come from the plug-in's own writes (the editing
// tools, presets, the saved state) and from the window's controls, which change a parameter
// inside a gesture on it. A host also sets parameters there (a VST3 host's controller does
// while its transport is stopped), but never opens a gesture on the plug-in's side.
bool TrellixAudioProcessor::isUsersChange (int index) const
{
    if (isOwnWriteInProgress())
        return true;
    const auto* parameter = getParameterByIndex (index);
    return parameter != nullptr && userGestures.isOpenOn (*parameter);
}

int TrellixAudioProcessor::indexOfParameter (const juce::String& parameterID) const noexcept
{
    return paramTable.indexOf (parameterID);
}

// Message thread, inside parameterChanged: nothing that allocates.
void TrellixAudioProcessor::queueForUndo (const PendingUndoSteps::Change& change)
{
    if (!pendingUndo.add (change))
    {
        recordPendingUndo(); // a burst larger than any edit makes: taken at once
        pendingUndo.add (change);
    }
    triggerAsyncUpdate();
}

void TrellixAudioProcessor::recordPendingUndo()
{
    pendingUndo.takeAll ([this] (const PendingUndoSteps::Change& c) { recordForUndo (c.index, c.slot, c.before, c.after); });
}

void TrellixAudioProcessor::recordForUndo (int index, int slot, float before, float after)
{
    performUndoable (new ParameterChangeAction (*this, index, slot, before, after, true));
}

// Into the open undo step, which closes after a pause or at the end of a gesture.
void TrellixAudioProcessor::performUndoable (juce::UndoableAction* action)
{
    const double now = juce::Time::getMillisecondCounterHiRes();
    if (undoManager->getNumActionsInCurrentTransaction() == 0)
        transactionStartMs = now;
    lastChangeMs = now;

    undoManager->perform (action);

    // Not restarted while it runs: changes every few milliseconds would keep a restarted
    // timer from ever firing. It measures the pause itself. Inside a gesture, the gesture's
    // end closes the step.
    if (!userGestures.anyOpen() && !isTimerRunning (undoGroupingTimerId))
        startTimer (undoGroupingTimerId, undoGroupingIntervalMs);
}

// A gesture is one undo step, however long it lasts and however long the hand pauses: the
// step opens with the first gesture (closing whatever came just before, so the drag is
// undone alone) and closes when the last one ends.
void TrellixAudioProcessor::userGesturesOpenedOrEnded (bool)
{
    // The changes made so far go into the history first, so the step closes after them. For
    // a control's gesture this runs under the framework's lock on its parameter: once at
    // each end of a gesture, not at every change of a drag.
    recordPendingUndo();
    if (undoManager->getNumActionsInCurrentTransaction() > 0)
        undoManager->beginNewTransaction();
}

// Runs from an undoable change made outside a gesture until it has closed the undo
// transaction: once changes have paused for 50 ms, so a burst of changes (one press of an
// editing tool, a preset load) is undone in one step; and after a second of changes without
// such a pause, so that no step grows without end. With nothing left to close it stops, so
// an instance nobody edits runs no timer.
void TrellixAudioProcessor::timerCallback (int timerID)
{
    if (timerID != undoGroupingTimerId)
        return;

    recordPendingUndo();

    if (undoManager->getNumActionsInCurrentTransaction() == 0 || userGestures.anyOpen())
    {
        // Nothing to close (an Undo may have closed it), or a gesture holds the step open
        // and its end closes it.
        stopTimer (undoGroupingTimerId);
        return;
    }

    // The pause is measured, not taken from the timer: a restarted juce::Timer can fire
    // early (its thread subtracts the time since its own last pass from the fresh period,
    // and a restart with an unchanged period may not reset it at all). Too early: wait out
    // the rest of the pause.
    const double now = juce::Time::getMillisecondCounterHiRes();
    const double quietMs = now - lastChangeMs;
    const double openMs = now - transactionStartMs;
    if (quietMs < (double)undoGroupingIntervalMs && openMs < (double)longestUndoTransactionMs)
    {
        const double waitMs = juce::jmin ((double)undoGroupingIntervalMs - quietMs, (double)longestUndoTransactionMs - openMs);
        startTimer (undoGroupingTimerId, juce::jlimit (1, undoGroupingIntervalMs, (int)std::ceil (waitMs)));
        return;
    }

    stopTimer (undoGroupingTimerId);
    undoManager->beginNewTransaction();
}

//==============================================================================
// The pattern parameters and "Pattern" to the slot's values, with no switch asked for and
// nothing for the undo history.
void TrellixAudioProcessor::showSlotInParameters (int slot)
{
    const auto pattern = engine->getPatternSlots().pattern (slot);
    const ShowingSlotValues following (*this);
    for (int v = 0; v < trellix::SlotContents::numValues; ++v)
    {
        const int index = trellix::SlotContents::parameterIndex (v);
        setParameterByIndex (index, getParameterByIndex (index)->convertTo0to1 (pattern.values[(size_t)v]));
    }
    setParameterByIndex (patternParameterIndex, getParameterByIndex (patternParameterIndex)->convertTo0to1 ((float)slot));
}

// Undo and redo tell the host, as an edit in the window does. A pattern value goes back into
// the slot it was changed in, whichever slot plays by now; its parameter shows it only while
// the parameters show that slot.
void TrellixAudioProcessor::writeParameterValue (int parameterIndex, int slot, float normalisedValue)
{
    auto* parameter = getParameterByIndex (parameterIndex);
    if (parameter == nullptr)
        return;

    if (const int v = trellix::SlotContents::valueOfParameter (parameterIndex); v >= 0 && slot >= 0)
    {
        engine->getPatternSlots().set (slot, v, parameter->convertFrom0to1 (normalisedValue));
        if (slot != engine->getShownSlot())
            return;
        const ShowingSlotValues following (*this);
        parameter->setValueNotifyingHost (normalisedValue);
        return;
    }

    parameter->setValueNotifyingHost (normalisedValue);
}

// A paste or a clear: one undo step of its own.
void TrellixAudioProcessor::replaceSlotPattern (int slot, const trellix::SlotContents& pattern)
{
    slot = PatternSlots::clampSlot (slot);
    const auto before = engine->getPatternSlots().pattern (slot);
    if (before == pattern)
        return;

    recordPendingUndo();
    undoManager->beginNewTransaction();
    undoManager->perform (slotPatternAction (slot, before, pattern));
    undoManager->beginNewTransaction();
}

// A slot of a state being loaded: written whole even where it holds the same pattern. On
// the message thread (outside an undo or redo) a slot that changes joins the load's undo step.
void TrellixAudioProcessor::loadSlotPattern (int slot, const trellix::SlotContents& pattern)
{
    recordPendingUndo();
    const auto before = engine->getPatternSlots().pattern (slot);
    if (before != pattern && !changeCameFromAnotherThread() && !undoManager->isPerformingUndoRedo())
        performUndoable (slotPatternAction (slot, before, pattern));
    else
        writeSlotPattern (slot, pattern);
}

// An undoable change of a whole slot, written through writeSlotPattern both ways.
juce::UndoableAction* TrellixAudioProcessor::slotPatternAction (int slot, const trellix::SlotContents& before, const trellix::SlotContents& after)
{
    return new SlotPatternAction ([this] (int s, const trellix::SlotContents& p) { writeSlotPattern (s, p); }, slot, before, after);
}

void TrellixAudioProcessor::writeSlotPattern (int slot, const trellix::SlotContents& pattern)
{
    engine->getPatternSlots().setPattern (slot, pattern);
    if (slot == engine->getShownSlot())
        showSlotInParameters (slot);
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TrellixAudioProcessor();
}
