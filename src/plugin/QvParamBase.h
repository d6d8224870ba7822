#pragma once

#include "plugin/Trellix_ParamTable.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

// Owns the parameter tree, its undo manager and the parameter table, and addresses the
// parameters by index (0..126) for the editing tools, presets and the saved state.
class QvParamBase : public juce::AudioProcessorValueTreeState::Listener
{
public:
    QvParamBase();
    ~QvParamBase() override;

    void parameterChanged (const juce::String& parameterID, float newValue) override = 0;

    // Index operations. Values are normalised (0..1); the parameter converts and clamps.
    // setParameterByIndex opens no change gesture, but notifies like a host-visible change,
    // so the editor's controls and the host follow it.
    void setParameterByIndex (int index, float normalisedValue);
    float getDefaultByIndex (int index) const;
    float getValueByIndex (int index) const;

    // Every parameter but the three unused ones, the MIDI channel and the settings after it
    // (the keyboard settings, "Follow Song") back to its default.
    void initializeAllParameters();

    juce::RangedAudioParameter* getParameterByIndex (int index) const noexcept;

    std::unique_ptr<juce::AudioProcessorValueTreeState> parameters;
    std::unique_ptr<juce::UndoManager> undoManager;
    // Shared by every instance, read only: a session holds many.
    const Trellix_ParamTable& paramTable = Trellix_ParamTable::shared();
    const juce::StringArray& parameterIndexList = paramTable.ids;

protected:
    // Creates the tree with the parameters in index order (grouped for hosts), listens
    // to each, and delivers every default once to parameterChanged.
    void createParameters (juce::AudioProcessor& processor);

    // Whether the message thread is inside setParameterByIndex: the plug-in's own write (an
    // editing tool, a preset, the saved state), not a host's.
    bool isOwnWriteInProgress() const noexcept { return ownWritesInProgress > 0; }
    // The message thread's outermost setParameterByIndex has returned: its parameter's
    // listeners have been told and the framework's lock on it is let go.
    virtual void ownWriteEnded() {}

    // Stops parameterChanged calls from every thread; once it returns, none is running.
    // The processor calls it first when it is destroyed, before anything the calls use
    // is gone.
    void stopListeningToParameters();

private:
    juce::AudioProcessorValueTreeState::ParameterLayout createLayout() const;

    std::array<juce::RangedAudioParameter*, trellix::ids::numParameters> parameterPointers{};

    bool listening = false;

    // Counted on the message thread only, so other threads never touch it.
    int ownWritesInProgress = 0;
};
