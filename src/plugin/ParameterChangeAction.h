#pragma once

#include "plugin/ParameterValueWriter.h"

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

// The parameter changes of one undo step: for each parameter its index, the slot a pattern
// value was changed in, and the normalised values before the step and after it. It is
// recorded after the change has happened, so the first perform() (which the undo manager
// calls when recording) does nothing; every later one is a redo.
class ParameterChangeAction : public juce::UndoableAction
{
public:
    ParameterChangeAction (ParameterValueWriter& owner, int parameterIndex, int slot, float valueBefore, float valueAfter, bool alreadyApplied)
        : params (owner), changes{{parameterIndex, slot, valueBefore, valueAfter}}, skipNextPerform (alreadyApplied)
    {
    }

    bool perform() override
    {
        if (skipNextPerform)
            skipNextPerform = false;
        else
            for (const auto& c : changes)
                params.writeParameterValue (c.index, c.slot, c.after);
        return true;
    }

    bool undo() override
    {
        for (auto c = changes.rbegin(); c != changes.rend(); ++c)
            params.writeParameterValue (c->index, c->slot, c->before);
        return true;
    }

    int getSizeInUnits() override { return (int)(sizeof (*this) + changes.size() * sizeof (Change)); }

    // Every change of a step joins one action, which keeps each parameter once: a long drag
    // of the set-all box, which writes sixteen parameters in turn, stays as small as a click.
    juce::UndoableAction* createCoalescedAction (juce::UndoableAction* next) override
    {
        auto* later = dynamic_cast<ParameterChangeAction*> (next);
        if (later == nullptr)
            return nullptr;

        auto* joined = new ParameterChangeAction (params, changes);
        for (const auto& c : later->changes)
            joined->add (c);
        return joined;
    }

private:
    struct Change
    {
        int index;
        int slot;
        float before, after;
    };

    ParameterChangeAction (ParameterValueWriter& owner, std::vector<Change> earlier)
        : params (owner), changes (std::move (earlier)), skipNextPerform (false)
    {
    }

    void add (const Change& c)
    {
        for (auto& existing : changes)
            if (existing.index == c.index && existing.slot == c.slot)
            {
                existing.after = c.after;
                return;
            }
        changes.push_back (c);
    }

    ParameterValueWriter& params;
    std::vector<Change> changes;
    bool skipNextPerform;
};
