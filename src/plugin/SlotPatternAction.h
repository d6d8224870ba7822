/*
 * Stores a slot index with its pattern before and after, and hands them to a writer the caller
 * supplies: perform writes the new pattern, undo the old one, so the writer decides what a write
 * touches.
 */
#pragma once

#include "engine/SlotContents.h"

#include <juce_data_structures/juce_data_structures.h>

#include <functional>

// One slot's pattern replaced (paste, clear), as one undo step: undo puts the old one back.
class SlotPatternAction : public juce::UndoableAction
{
public:
    using Writer = std::function<void (int slot, const trellix::SlotContents&)>;

    SlotPatternAction (Writer writerToUse, int slotToChange, const trellix::SlotContents& before, const trellix::SlotContents& after)
        : writer (std::move (writerToUse)), slot (slotToChange), oldPattern (before), newPattern (after)
    {
    }

    bool perform() override
    {
        writer (slot, newPattern);
        // Always reports success, so the undo manager keeps the action.
        return true;
    }

    bool undo() override
    {
        writer (slot, oldPattern);
        return true;
    }

    int getSizeInUnits() override { return (int)sizeof (*this); }

private:
    Writer writer;
    int slot;
    trellix::SlotContents oldPattern, newPattern;
};
