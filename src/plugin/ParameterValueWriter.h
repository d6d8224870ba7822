#pragma once

// Where undo and redo put a value back: into the parameter, or, for a value of a pattern
// slot the parameters no longer show, into that slot.
class ParameterValueWriter
{
public:
    virtual ~ParameterValueWriter() = default;
    // `slot`: the pattern slot the change was made in, -1 for a parameter outside the pattern.
    virtual void writeParameterValue (int parameterIndex, int slot, float normalisedValue) = 0;
};
