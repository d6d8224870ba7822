#pragma once

#include "engine/IncomingMidi.h"
#include "engine/MidiAllNoteOffGenerator.h"
#include "engine/NoteMerge.h"
#include "engine/Trellix_SeqEngine.h"
#include "plugin/FactoryPrograms.h"
#include "plugin/HostTransport.h"
#include "plugin/MidiPreview.h"
#include "plugin/PluginInfo.h"
#include "plugin/MidiMessageHandler.h"
#include "plugin/ParameterValueWriter.h"
#include "plugin/PendingUndoSteps.h"
#include "plugin/QvParamBase.h"
#include "plugin/SlotController.h"
#include "plugin/QvPluginStateHandler.h"
#include "state/RandomSeedStore.h"
#include "plugin/UserChangeGestures.h"
#include "plugin/Vm_MidiClock.h"
#include "presets/PresetStateAccess.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <memory>
#include <optional>

// The object the host talks to. It processes no audio: each block's audio (none at all in
// the LV2 build) is cleared and its MIDI replaced by what the sequencer engine produces, in
// step with the host transport.
class TrellixAudioProcessor : public juce::AudioProcessor,
                              public QvParamBase,
                              public MidiMessageHandler,
                              public juce::MultiTimer,
                              public QvPluginStateHandler,
                              public MidiAllNoteOffGenerator,
                              public Vm_MidiClock,
                              public PresetStateAccess,
                              private ParameterValueWriter,
                              private SlotParameters,
                              private juce::AsyncUpdater
{
public:
    TrellixAudioProcessor();
    // Keeps its per-user settings in `settingsStore` instead of the user's settings file.
    explicit TrellixAudioProcessor (std::shared_ptr<SettingsStore> settingsStore);
    ~TrellixAudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override {}
    bool isBusesLayoutSupported (const BusesLayout& layout) const override;
    // The audio buses for the format that loads the plug-in: none for LV2 (a MIDI plug-in
    // there), one silent stereo output for every other format.
    static BusesProperties busesFor (WrapperType format);
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlockBypassed;

    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    bool isMidiEffect() const override { return false; }

    // Made beside the editor (src/editor/CreateEditor.cpp).
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    // The factory presets are the host's programs (src/plugin/FactoryPrograms).
    int getNumPrograms() override;
    int getCurrentProgram() override { return programChoice.current(); }
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    // The saved state: the preset name, every parameter's normalised value and the random
    // seed as one element.
    juce::XmlElement buildStateXml() override;
    void applyStateXml (const juce::XmlElement& element) override;
    // The state of a new instance: what the "Init" program loads.
    juce::XmlElement newInstanceState() const;
    // Whether the element is this plug-in's state (applyStateXml leaves any other alone).
    static bool isOwnState (const juce::XmlElement& element);
    // What the preset commands use besides the state (PresetStateAccess).
    void initializeAllParameters() override { QvParamBase::initializeAllParameters(); }
    QvPluginStateHandler& getPresetState() noexcept override { return *this; }

    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void timerCallback (int timerID) override;

    Trellix_SeqEngine& getEngine() noexcept { return *engine; }
    // The "Random Seed", saved in the state beside the parameters.
    RandomSeedStore& getRandomSeed() noexcept { return *randomSeed; }

    // The tempo the host reported last (120 until it reports one), for exporting the
    // pattern at the host's tempo. Any thread.
    float getHostTempo() const noexcept { return hostTempo.load (std::memory_order_relaxed); }
    // The Standalone program plays the MIDI of every block through this preview (nullptr:
    // none). Plug-in formats stay silent: a processor that does not run as the Standalone
    // ignores it. Set it before the audio runs, or between blocks.
    void attachPreview (MidiPreview* preview) noexcept;
    bool runsAsStandalone() const noexcept { return wrapperType == wrapperType_Standalone; }

    const juce::String version{trellix::pluginVersion};

    // Read by the editor; "grid3_row1_knobrange" as the octaves the note knob spans (1..5).
    std::atomic<int> knobRangeSteps{1};
    std::atomic<int> settingsPageIndex{0};
    std::atomic<int> setAllTarget{0};

    // The step (0..15) the editor lights: the one row 1 plays, or -1 while it stands still
    // (transport stopped, pre-roll, bypassed). Written by the audio thread once per block.
    std::atomic<int> stepToLight{-1};

    // The drag of an editing tool that writes many parameters (the set-all box): while it
    // lasts, its changes stay in one undo step. The editor begins and ends it; controls
    // bound to a parameter open their own gestures on it.
    void beginToolGesture() { userGestures.beginToolGesture(); }
    void endToolGesture() { userGestures.endToolGesture(); }
    // Ends the gestures a closing window leaves open.
    void endOpenGestures() { userGestures.endAll(); }

    // Which slot is shown, switching, copy, paste and clear of slots (message thread). The
    // pattern parameters stand for the playing slot: it brings them to a new slot's values.
    SlotController& getSlotController() noexcept { return *slotController; }
    // Puts a whole pattern into a slot; the parameters follow when they stand for that slot.
    void writeSlotPattern (int slot, const trellix::SlotContents& pattern);

    static constexpr int undoGroupingTimerId = 0;
    static constexpr int undoGroupingIntervalMs = 50;
    // A transaction of changes made outside any gesture that keeps growing (changes never
    // pausing for the interval) is closed after this long all the same.
    static constexpr int longestUndoTransactionMs = 1000;

private:
    void sequenceBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&);
    void sequenceSegment (juce::MidiBuffer&, const HostTransport::Reading&, int numSamples);
    void haltAfterLongStop (juce::MidiBuffer&, bool playing, int numSamples);
    void handleStoppedBlock();

    // Playing from a keyboard (ProcessorKeyboard.cpp).
    bool takeIncomingMidi (const juce::MidiBuffer& incoming, int numSamples) noexcept;
    void sequenceWithKeyboard (juce::MidiBuffer&, const HostTransport::Reading& host, int numSamples);
    void sequenceKeyboardSegment (const HostTransport::Reading& host, int offset, int numSamples);
    void runSegmentInto (const HostTransport::Reading&, int offset, int numSamples);
    void restartFromKey() noexcept;
    void applyKeyToEngine() noexcept;
    void endKeyboardNotes (const juce::MidiBuffer& engineMessages, juce::MidiBuffer& output) noexcept;
    bool changeCameFromAnotherThread() const;
    bool isUsersChange (int index) const;
    void userGesturesOpenedOrEnded (bool anyOpen);
    int indexOfParameter (const juce::String& parameterID) const noexcept;
    void recordForUndo (int index, int slot, float before, float after);
    // The user's changes wait in pendingUndo until the framework's lock on their parameter
    // is let go: after the plug-in's own write, at a gesture's start or end, or soon after.
    void queueForUndo (const PendingUndoSteps::Change& change);
    void recordPendingUndo();
    void ownWriteEnded() override { recordPendingUndo(); }
    void handleAsyncUpdate() override { recordPendingUndo(); }
    void performUndoable (juce::UndoableAction* action);
    juce::UndoableAction* slotPatternAction (int slot, const trellix::SlotContents& before, const trellix::SlotContents& after);
    void writeParameterValue (int parameterIndex, int slot, float normalisedValue) override;

    float sampleRate = 44100.0f;
    float tempo = 120.0f;

    // Transport bookkeeping, audio thread only.
    bool justStarted = true;
    int lastBeat = 0;
    bool newBeat = false;
    bool stopHandled = true;
    bool engineHalted = false;
    int haltCountdown = 100;
    bool haltEndsNotes = true; // the halt sends its note-offs (not after a run the keys ended)

    HostTransport transport;
    std::atomic<float> hostTempo{120.0f};
    juce::MidiBuffer outputMidi;

    // Every parameter's normalised value as its latest change left it (any thread): the
    // value an undoable change started from.
    std::array<std::atomic<float>, trellix::ids::numParameters> lastValues{};

    // Undo grouping, message thread only: when the latest undoable change came, and when
    // the first change of the open transaction came.
    double lastChangeMs = 0.0;
    double transactionStartMs = 0.0;
    UserChangeGestures userGestures{[this] (bool anyOpen) { userGesturesOpenedOrEnded (anyOpen); }};
    PendingUndoSteps pendingUndo;

    std::unique_ptr<Trellix_SeqEngine> engine;
    std::unique_ptr<RandomSeedStore> randomSeed;
    std::atomic<MidiPreview*> preview{nullptr};
    trellix::ProgramChoice programChoice;
    // Set while the parameters take values their slot holds already: the engine is not told
    // again and nothing goes into the undo history. Only the message thread sets it and
    // reads it (a change on any other thread always reaches the engine); atomic all the
    // same, as parameterChanged runs on every thread.
    std::atomic<bool> showingSlotValues{false};
    class ShowingSlotValues;
    void replaceSlotPattern (int slot, const trellix::SlotContents& pattern) override;
    void loadSlotPattern (int slot, const trellix::SlotContents& pattern);
    void showSlotInParameters (int slot) override;
    int patternParameterIndex = -1;
    std::unique_ptr<SlotController> slotController;

    // Playing from a keyboard, audio thread only.
    std::unique_ptr<IncomingMidi> incomingMidi = std::make_unique<IncomingMidi>();
    NoteMerge noteMerge;
    juce::MidiBuffer engineMidi, segmentMidi; // the engine's messages of a block, of one stretch
    double ownClockPpq = 0.0;                 // the pattern's position while keys run it alone
    bool keysRunPattern = false;              // Trigger mode: the keys started the pattern
    bool hostWasPlaying = false;
    bool lastSegmentPlaying = false;
    bool passedNotesToEnd = false; // Panic or a setting change: the notes that passed through end

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrellixAudioProcessor)
};
