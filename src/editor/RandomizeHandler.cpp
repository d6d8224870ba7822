/*
 * Writes random or default normalised values into step parameters through the parameter base's
 * index calls, either one kind across every step or every kind of one step. Each entry point
 * checks its kind or step first and does nothing when it is out of range. Parameter indices come
 * from stepParameterIndex.
 */
#include "editor/RandomizeHandler.h"

#include "engine/ParameterIds.h"
#include "plugin/QvParamBase.h"

namespace
{
namespace ids = trellix::ids;

// Switch kinds are on when the draw lands in the top fifth.
constexpr float switchOnThreshold = 0.8f;

bool isValidKind (int kind) noexcept
{
    // Kinds 0 to numStepKinds - 1 pass; a negative or larger kind fails.
    return juce::isPositiveAndBelow (kind, (int)ids::numStepKinds);
}

bool isValidStep (int stepNumber) noexcept
{
    return stepNumber >= 1 && stepNumber <= ids::numSteps;
}
} // namespace

RandomizeHandler::RandomizeHandler (QvParamBase& parameterBase) : params (parameterBase), random (std::make_unique<juce::Random>()) {}

RandomizeHandler::RandomizeHandler (QvParamBase& parameterBase, juce::int64 seed)
    : params (parameterBase), random (std::make_unique<juce::Random> (seed))
{
}

RandomizeHandler::~RandomizeHandler() = default;

float RandomizeHandler::drawValue (int kind)
{
    const float x = random->nextFloat();

    // A draw of 0.85 turns tie or mute on, while exactly 0.8 leaves it off, because the test is
    // strictly greater.
    if (kind == ids::kindTie || kind == ids::kindMute)
        return x > switchOnThreshold ? 1.0f : 0.0f;

    return x;
}

void RandomizeHandler::randomizeRowParameter (int kind)
{
    if (!isValidKind (kind))
        return;

    for (int step = 1; step <= ids::numSteps; ++step)
        params.setParameterByIndex (ids::stepParameterIndex (step, kind), drawValue (kind));
}

void RandomizeHandler::resetRowParameter (int kind)
{
    if (!isValidKind (kind))
        return;

    // Every step shares the default of step 1.
    const float defaultValue = params.getDefaultByIndex (ids::stepParameterIndex (1, kind));

    for (int step = 1; step <= ids::numSteps; ++step)
        params.setParameterByIndex (ids::stepParameterIndex (step, kind), defaultValue);
}

void RandomizeHandler::randomizeStep (int stepNumber)
{
    if (!isValidStep (stepNumber))
        return;

    for (int kind = 0; kind < ids::numStepKinds; ++kind)
        params.setParameterByIndex (ids::stepParameterIndex (stepNumber, kind), drawValue (kind));
}

void RandomizeHandler::resetStep (int stepNumber)
{
    if (!isValidStep (stepNumber))
        return;

    for (int kind = 0; kind < ids::numStepKinds; ++kind)
    {
        const int index = ids::stepParameterIndex (stepNumber, kind);
        // Each index's own default is read here, unlike resetRowParameter, which reads only step
        // 1's.
        params.setParameterByIndex (index, params.getDefaultByIndex (index));
    }
}
