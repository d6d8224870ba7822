#pragma once

#include "plugin/QvParamBase.h"

// One parameter's change in the undo history: its index and the normalised values before
// and after. It is recorded after the change has happened, so the first perform() (which
// the undo manager calls when recording) does nothing; every later one is a redo.
class ParameterChangeAction : public juce::UndoableAction
{
public:
    ParameterChangeAction (QvParamBase& owner, int parameterIndex, float valueBefore, float valueAfter, bool alreadyApplied)
        : params (owner), index (parameterIndex), before (valueBefore), after (valueAfter), skipNextPerform (alreadyApplied)
    {
    }

    bool perform() override
    {
        if (skipNextPerform)
            skipNextPerform = false;
        else
            set (after);
        return true;
    }

    bool undo() override
    {
        set (before);
        return true;
    }

    int getSizeInUnits() override { return (int)sizeof (*this); }

    // Successive changes of one parameter within a transaction (a drag) keep one entry.
    juce::UndoableAction* createCoalescedAction (juce::UndoableAction* next) override
    {
        if (auto* change = dynamic_cast<ParameterChangeAction*> (next))
            if (change->index == index)
                return new ParameterChangeAction (params, index, before, change->after, false);
        return nullptr;
    }

private:
    // Undo and redo tell the host, as an edit in the window does.
    void set (float normalisedValue)
    {
        if (auto* parameter = params.getParameterByIndex (index))
            parameter->setValueNotifyingHost (normalisedValue);
    }

    QvParamBase& params;
    const int index;
    const float before, after;
    bool skipNextPerform;
};
