#pragma once

#include <juce_core/juce_core.h>

#include <memory>

class QvParamBase;

// Randomise and reset for the 16 steps of row 1: one value kind across all steps, or all
// seven kinds of one step. Writes go through the index operations of the parameter base, so
// they reach the engine and the undo history like any other parameter change; no undo
// transaction is opened here (one press is one undo step through the processor's grouping).
//
// Kinds: 0 note, 1 oct, 2 velo, 3 gate, 4 prob, 5 tie, 6 mute. Steps: 1..16.
class RandomizeHandler
{
public:
    // The generator is seeded from changing system sources, so every handler draws its own
    // sequence.
    explicit RandomizeHandler (QvParamBase& parameterBase);

    // A fixed seed, for reproducible sequences.
    RandomizeHandler (QvParamBase& parameterBase, juce::int64 seed);

    virtual ~RandomizeHandler();

    void randomizeRowParameter (int kind);
    void resetRowParameter (int kind);
    void randomizeStep (int stepNumber);
    void resetStep (int stepNumber);

private:
    // One draw: tie and mute are switched on with probability 0.2, the other kinds take the
    // draw over their whole normalised range.
    float drawValue (int kind);

    QvParamBase& params;
    std::unique_ptr<juce::Random> random;

    JUCE_DECLARE_NON_COPYABLE (RandomizeHandler)
};
