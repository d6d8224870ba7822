#pragma once

#include <juce_core/juce_core.h>

class TrellixAudioProcessor;

// The set-all tools of row 1 and undo/redo. The tools write through the parameter base's
// index operations and open no undo transaction: the processor groups each burst of changes
// into one undo step. Everything they keep (the set-all target, the undo history) lives in
// the processor, so it outlives any editor.
class SetAllOperations
{
public:
    // The seven set-all buttons, in button-number order.
    enum SetAllButton
    {
        setAllMin = 0,
        setAllDown,
        setAllRotateLeft,
        setAllCentre,
        setAllRotateRight,
        setAllUp,
        setAllMax,
        numSetAllButtons
    };

    // What the set-all number box writes to.
    enum SetAllTarget
    {
        targetNone = 0,
        targetVelocity,
        targetGate,
        targetProbability
    };

    // Step of the up and down buttons (normalised note value).
    static constexpr float noteNudge = 0.09984f;

    explicit SetAllOperations (TrellixAudioProcessor& processorToEdit);
    virtual ~SetAllOperations();

    // Button K (0..6) acting on the note values of the 16 steps.
    void setAllKnobs (int buttonNumber);

    // Writes x into the kind chosen by the processor's set-all target, on all 16 steps.
    void setAllFromNumberBox (float x);

    // The target selector moved: its value (0, 1.01, 2.01, 3.01) truncated is the target.
    void setSetAllTargetFromSelector (double selectorValue);

    // Each returns whether there was a step to take back or to put again.
    bool undo();
    bool redo();
    bool canUndo() const;
    bool canRedo() const;

private:
    TrellixAudioProcessor& owner;

    JUCE_DECLARE_NON_COPYABLE (SetAllOperations)
};
