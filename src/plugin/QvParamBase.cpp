#include "plugin/QvParamBase.h"

#include <cmath>

namespace
{
using Parameter = juce::AudioProcessorValueTreeState::Parameter;
using Group = juce::AudioProcessorParameterGroup;

constexpr int firstRowSettingIndex = 115; // direction .. transpose
constexpr int firstSwingIndex = 124;      // swing time sig, swing amount, MIDI channel
} // namespace

QvParamBase::QvParamBase() : undoManager (std::make_unique<juce::UndoManager>())
{
    undoManager->clearUndoHistory();

    for (const auto& id : paramTable.ids)
        parameterIndexList.add (id);
}

QvParamBase::~QvParamBase()
{
    stopListeningToParameters();
}

void QvParamBase::stopListeningToParameters()
{
    if (parameters != nullptr)
        for (const auto& id : parameterIndexList)
            parameters->removeParameterListener (id, this);
}

juce::AudioProcessorValueTreeState::ParameterLayout QvParamBase::createLayout() const
{
    namespace ids = trellix::ids;

    auto makeParameter = [this] (int i)
    {
        const auto kind = paramTable.kinds[i];
        const auto range = paramTable.ranges[i];

        // Text that is not understood keeps the value the parameter holds, which the text
        // function can only read once the parameter exists.
        auto self = std::make_shared<const juce::RangedAudioParameter*> (nullptr);

        auto attributes = juce::AudioProcessorValueTreeStateParameterAttributes()
                              .withStringFromValueFunction (
                                  [kind] (float value, int maximumLength)
                                  {
                                      auto text = trellix::parameterText::toText (kind, value);
                                      return maximumLength > 0 ? text.substring (0, maximumLength) : text;
                                  })
                              .withValueFromStringFunction (
                                  [kind, range, self] (const juce::String& text)
                                  {
                                      const auto value = trellix::parameterText::fromText (kind, text);
                                      if (value && range.start <= *value && *value <= range.end)
                                          return *value;
                                      return *self != nullptr ? (*self)->convertFrom0to1 ((*self)->getValue()) : range.start;
                                  })
                              .withDiscrete (trellix::parameterText::numSteps (kind) > 1)
                              .withBoolean (trellix::parameterText::isBoolean (kind));

        // No unit label: every text carries its own unit where it has one ("50 %", "+1 oct").
        auto parameter = std::make_unique<Parameter> (juce::ParameterID{paramTable.ids[i], 1}, paramTable.names[i], range,
                                                      paramTable.defaults[i], attributes);
        *self = parameter.get();
        return parameter;
    };

    auto makeGroup = [&] (const juce::String& id, const juce::String& name, int first, int endIndex)
    {
        auto group = std::make_unique<Group> (id, name, " | ");
        for (int i = first; i < endIndex; ++i)
            group->addChild (makeParameter (i));
        return group;
    };

    // Groups follow index order, so the flat list hosts see is the table's order.
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (makeGroup ("general", "General", 0, ids::firstStepParameterIndex));

    for (int step = 1; step <= ids::numSteps; ++step)
    {
        const int first = ids::stepParameterIndex (step, 0);
        layout.add (makeGroup ("step" + juce::String (step), "Step " + juce::String (step), first, first + ids::numStepKinds));
    }

    layout.add (makeGroup ("row1", "Row 1", firstRowSettingIndex, firstSwingIndex));
    layout.add (makeGroup ("swingmidi", "Swing and MIDI", firstSwingIndex, ids::numParameters));
    return layout;
}

void QvParamBase::createParameters (juce::AudioProcessor& processor)
{
    // The tree records nothing for undo: it cannot tell the user's changes from the host's
    // automation. The processor records the user's changes itself.
    parameters = std::make_unique<juce::AudioProcessorValueTreeState> (processor, nullptr, juce::Identifier ("Trellix"), createLayout());

    for (int i = 0; i < parameterIndexList.size(); ++i)
    {
        const auto& id = parameterIndexList[i];
        parameterPointers[(size_t)i] = parameters->getParameter (id);
        jassert (parameterPointers[(size_t)i] != nullptr);

        parameters->addParameterListener (id, this);
        parameterChanged (id, paramTable.defaults[i]);
    }

    // Building the tree must leave nothing to undo.
    undoManager->clearUndoHistory();
}

juce::RangedAudioParameter* QvParamBase::getParameterByIndex (int index) const noexcept
{
    return juce::isPositiveAndBelow (index, trellix::ids::numParameters) ? parameterPointers[(size_t)index] : nullptr;
}

void QvParamBase::setParameterByIndex (int index, float normalisedValue)
{
    // A NaN would pass every clamp and reach the engine; it is not a value, so it is ignored.
    if (!std::isfinite (normalisedValue))
        return;

    // Notifying, as the parameter tree itself does when it restores a state: the editor's
    // controls follow their parameters through these notifications, and the host learns
    // of the change as well.
    auto* p = getParameterByIndex (index);
    if (p == nullptr)
        return;

    const bool onMessageThread = juce::MessageManager::existsAndIsCurrentThread();
    if (onMessageThread)
        ++ownWritesInProgress;
    p->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, normalisedValue));
    if (onMessageThread)
        --ownWritesInProgress;
}

float QvParamBase::getDefaultByIndex (int index) const
{
    if (auto* p = getParameterByIndex (index))
        return p->getDefaultValue();
    return 0.0f;
}

float QvParamBase::getValueByIndex (int index) const
{
    if (auto* p = getParameterByIndex (index))
        return p->getValue();
    return 0.0f;
}

void QvParamBase::initializeAllParameters()
{
    // The MIDI channel and the settings after it (how the plug-in meets the host's song)
    // belong to the arrangement, not to the pattern.
    const int midiChannelIndex = parameterIndexList.indexOf (trellix::ids::midiChannel);

    for (int i = trellix::ids::firstStepParameterIndex; i < midiChannelIndex; ++i)
        setParameterByIndex (i, getDefaultByIndex (i));
}
