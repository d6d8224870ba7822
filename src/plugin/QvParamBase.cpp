#include "plugin/QvParamBase.h"

#include <cmath>

namespace
{
using Parameter = juce::AudioProcessorValueTreeState::Parameter;
using Group = juce::AudioProcessorParameterGroup;

// A parameter's value for a text a host or the user typed. Text that is not understood
// keeps the value the parameter holds, read through the processor's slot for it (filled
// once the parameter exists). Two words, which a std::function holds without allocating.
struct ValueFromText
{
    juce::RangedAudioParameter* const* self;
    int index;

    float operator() (const juce::String& text) const
    {
        const auto& table = Trellix_ParamTable::shared();
        const auto& range = table.ranges.getReference (index);
        const auto value = trellix::parameterText::fromText (table.kinds[index], text);
        if (value && range.start <= *value && *value <= range.end)
            return *value;
        return *self != nullptr ? (*self)->convertFrom0to1 ((*self)->getValue()) : range.start;
    }
};
} // namespace

QvParamBase::QvParamBase() : undoManager (std::make_unique<juce::UndoManager>())
{
    undoManager->clearUndoHistory();
}

QvParamBase::~QvParamBase()
{
    stopListeningToParameters();
}

void QvParamBase::stopListeningToParameters()
{
    // The processor stops first, then this base again: once is enough.
    if (parameters != nullptr && listening)
        for (const auto& id : parameterIndexList)
            parameters->removeParameterListener (id, this);
    listening = false;
}

juce::AudioProcessorValueTreeState::ParameterLayout QvParamBase::createLayout() const
{
    // The text functions capture no more than fits inside a std::function (a kind, or a
    // slot and an index), so the parameters allocate nothing for them.
    auto makeParameter = [this] (int i)
    {
        const auto kind = paramTable.kinds[i];
        const auto& range = paramTable.ranges.getReference (i);
        const ValueFromText fromText{&parameterPointers[(size_t)i], i};

        auto attributes = juce::AudioProcessorValueTreeStateParameterAttributes()
                              .withStringFromValueFunction (
                                  [kind] (float value, int maximumLength)
                                  {
                                      auto text = trellix::parameterText::toText (kind, value);
                                      return maximumLength > 0 ? text.substring (0, maximumLength) : text;
                                  })
                              .withValueFromStringFunction (fromText)
                              .withDiscrete (trellix::parameterText::numSteps (kind) > 1)
                              .withBoolean (trellix::parameterText::isBoolean (kind));

        // No unit label: every text carries its own unit where it has one ("50 %", "+1 oct").
        return std::make_unique<Parameter> (juce::ParameterID{paramTable.ids[i], 1}, paramTable.names[i], range, paramTable.defaults[i],
                                            attributes);
    };

    // The table's groups follow each other in index order, so the flat list hosts see is
    // the table's order.
    const auto& facts = trellix::ParameterTable::shared();
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    for (int first = 0; first < facts.size();)
    {
        int end = first + 1;
        while (end < facts.size() && facts[end].groupId == facts[first].groupId)
            ++end;

        auto group = std::make_unique<Group> (juce::String (facts[first].groupId), juce::String (facts[first].groupName), " | ");
        for (int i = first; i < end; ++i)
            group->addChild (makeParameter (i));
        layout.add (std::move (group));
        first = end;
    }
    return layout;
}

void QvParamBase::createParameters (juce::AudioProcessor& processor)
{
    // The tree records nothing for undo: it cannot tell the user's changes from the host's
    // automation. The processor records the user's changes itself.
    parameters = std::make_unique<juce::AudioProcessorValueTreeState> (processor, nullptr, juce::Identifier ("Trellix"), createLayout());

    // The processor's flat list holds the parameters in index order (the groups follow it),
    // which spares a search by ID for each.
    const auto& flat = processor.getParameters();

    listening = true;
    for (int i = 0; i < parameterIndexList.size(); ++i)
    {
        const auto& id = parameterIndexList[i];
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (flat[i]);
        parameterPointers[(size_t)i] = parameter != nullptr && parameter->paramID == id ? parameter : parameters->getParameter (id);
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
    if (onMessageThread && --ownWritesInProgress == 0)
        ownWriteEnded();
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
    // The MIDI channel and the settings after it (playing from a keyboard, how the plug-in
    // meets the host's song, the pattern slots) describe the setup, not the pattern.
    const auto& facts = trellix::ParameterTable::shared();
    const int midiChannelIndex = facts.indexOf (trellix::ids::midiChannel);

    for (int i = 0; i < midiChannelIndex; ++i)
        if (facts[i].sets != trellix::EngineSetting::nothing)
            setParameterByIndex (i, getDefaultByIndex (i));
}
