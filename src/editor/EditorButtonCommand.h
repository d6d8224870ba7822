#pragma once

#include <juce_core/juce_core.h>

// What a click on one of the panel tree's action buttons asks the editor to do. Buttons are
// known by their component ID only; an ID that names no action (a Tie or Mute toggle bound
// to its parameter, for one) asks for nothing.
struct EditorButtonCommand
{
    enum class Action
    {
        none,
        undo,
        redo,
        panic,
        randomizeRow,  // number: value kind 0..6 (note, oct, velo, gate, prob, tie, mute)
        resetRow,      // number: value kind 0..6
        randomizeStep, // number: step 1..16
        resetStep,     // number: step 1..16
        setAllKnobs,   // number: set-all button 0..6
        pluginMenu,
        presetMenu,
        previousPreset,
        nextPreset
    };

    Action action = Action::none;
    int number = 0;

    bool operator== (const EditorButtonCommand& other) const { return action == other.action && number == other.number; }

    static EditorButtonCommand forComponentId (const juce::String& componentId);
};
