// The saved state: one element with the preset name and every parameter's normalised
// value, used for the host's chunk and for preset files.
//
// The pattern parameters hold the values of the slot they stand for, which "Pattern" names,
// exactly where a state from before the slots held its one pattern; so an older reader, which
// skips attributes it does not know, still loads that slot. Each other slot that differs
// from the default pattern is one more attribute ("patternSlotB"): its values, normalised as
// the parameters', in parameter order, separated by spaces. A state without them (every
// state from before) loads into slot A with the others at the default pattern.
#include "plugin/TrellixAudioProcessor.h"

#include "engine/SettingValues.h"
#include "state/StateText.h"

#include <array>
#include <optional>

namespace
{
constexpr const char* stateTag = "TRELLIXFREE";
constexpr int numParameters = trellix::ids::numParameters;

// The parameter IDs as attribute names, made once: naming an attribute otherwise looks the
// text up in the framework's shared string pool every time.
const std::array<juce::Identifier, numParameters>& attributeNames (const juce::StringArray& ids)
{
    static const auto names = [&]
    {
        std::array<juce::Identifier, numParameters> n;
        for (int i = 0; i < numParameters; ++i)
            n[(size_t)i] = ids[i];
        return n;
    }();
    return names;
}

// Which parameter an attribute name belongs to, by hash rather than by comparing it with
// every ID in turn.
int parameterIndexOf (const juce::String& name, const juce::StringArray& ids)
{
    static const auto indexById = [&]
    {
        auto map = std::make_unique<juce::HashMap<juce::String, int>> (numParameters * 2);
        for (int i = 0; i < numParameters; ++i)
            map->set (ids[i], i);
        return map;
    }();
    return indexById->contains (name) ? (*indexById)[name] : -1;
}

juce::String slotAttribute (int slot)
{
    return juce::String ("patternSlot") + trellix::slotNames[slot];
}

juce::String slotText (const TrellixAudioProcessor& processor, const trellix::SlotContents& pattern)
{
    juce::StringArray values;
    for (int v = 0; v < trellix::SlotContents::numValues; ++v)
        values.add (trellix::formatNormalisedValue (
            processor.getParameterByIndex (trellix::SlotContents::parameterIndex (v))->convertTo0to1 (pattern.values[(size_t)v])));
    return values.joinIntoString (" ");
}

// A value that is missing takes its default; text that is not a finite number means 0, the
// bottom of the range, as for a parameter.
trellix::SlotContents patternFromText (const TrellixAudioProcessor& processor, const juce::String& text)
{
    auto pattern = trellix::SlotContents::defaults();
    juce::StringArray values;
    values.addTokens (text, " ", {});
    values.removeEmptyStrings();
    for (int v = 0; v < trellix::SlotContents::numValues && v < values.size(); ++v)
    {
        const auto normalised = trellix::parseDecimal (values[v]).value_or (0.0);
        pattern.values[(size_t)v] =
            processor.getParameterByIndex (trellix::SlotContents::parameterIndex (v))->convertFrom0to1 ((float)juce::jlimit (0.0, 1.0, normalised));
    }
    return pattern;
}
} // namespace

// Safe on any thread while the audio thread runs: the parameters are read through their
// atomics and the preset name through its locked value source. Nothing is cached, so the
// same state always gives the same text.
juce::XmlElement TrellixAudioProcessor::buildStateXml()
{
    juce::XmlElement element (stateTag);
    element.setAttribute ("pluginVersion", version);
    element.setAttribute ("presetName", presetName.toString());

    const auto& names = attributeNames (parameterIndexList);
    for (int i = 0; i < numParameters; ++i)
        element.setAttribute (names[(size_t)i], trellix::formatNormalisedValue (getValueByIndex (i)));
    // "Pattern" names the slot the pattern parameters stand for (a switch still waiting is
    // not saved); the other slots follow, those at the default pattern left out.
    const int shown = engine->getShownSlot();
    auto* patternParameter = getParameterByIndex (patternParameterIndex);
    element.setAttribute (names[(size_t)patternParameterIndex], trellix::formatNormalisedValue (patternParameter->convertTo0to1 ((float)shown)));
    // That slot's values come from the slot itself: they are the parameters' values, except
    // in the moment after a switch when an edit may have gone to the new slot already.
    // (A parameter keeps its value as the engine got it, so the text is the same.)
    const auto shownPattern = engine->getPatternSlots().pattern (shown);
    for (int v = 0; v < trellix::SlotContents::numValues; ++v)
    {
        const int index = trellix::SlotContents::parameterIndex (v);
        element.setAttribute (names[(size_t)index], trellix::formatNormalisedValue (getParameterByIndex (index)->convertTo0to1 (shownPattern.values[(size_t)v])));
    }
    const auto defaults = trellix::SlotContents::defaults();
    for (int slot = 0; slot < trellix::numPatternSlots; ++slot)
        if (const auto pattern = engine->getPatternSlots().pattern (slot); slot != shown && pattern != defaults)
            element.setAttribute (slotAttribute (slot), slotText (*this, pattern));

    randomSeed->writeTo (element);

    return element;
}

// Every parameter at its default (so every slot at the default pattern and slot A shown),
// the first seed and a new instance's name.
juce::XmlElement TrellixAudioProcessor::newInstanceState() const
{
    juce::XmlElement element (stateTag);
    element.setAttribute ("pluginVersion", version);
    element.setAttribute ("presetName", newInstancePresetName);
    const auto& names = attributeNames (parameterIndexList);
    for (int i = 0; i < numParameters; ++i)
        element.setAttribute (names[(size_t)i], trellix::formatNormalisedValue (getDefaultByIndex (i)));
    element.setAttribute (RandomSeedStore::attributeName, juce::String ((juce::uint64)RandomSeedStore::defaultSeed));
    return element;
}

bool TrellixAudioProcessor::isOwnState (const juce::XmlElement& element)
{
    return element.getTagName().equalsIgnoreCase (stateTag);
}

void TrellixAudioProcessor::applyStateXml (const juce::XmlElement& element)
{
    // Another edition's state (another tag) is left alone entirely.
    if (!isOwnState (element))
        return;

    // Characters that could not be written back unchanged are dropped, so the state the
    // host gets next is the state it gave.
    presetName.setValue (trellix::keepValidCharacters (element.getStringAttribute ("presetName")));

    // One pass over the attributes; where a name comes twice, the first counts.
    std::array<std::optional<juce::String>, numParameters> texts;
    for (int a = 0; a < element.getNumAttributes(); ++a)
    {
        const int i = parameterIndexOf (element.getAttributeName (a), parameterIndexList);
        if (i >= 0 && !texts[(size_t)i].has_value())
            texts[(size_t)i] = element.getAttributeValue (a);
    }

    // A missing attribute, or text that is not a finite number, means 0: the bottom of the
    // range. A parameter newer than the first release that the element lacks was saved
    // before it existed: it takes its default, which plays as the plug-in played then.
    // Clamping happens before the conversion to float, where a huge value would otherwise
    // turn into infinity.
    const auto loadedValue = [&] (int i)
    {
        if (i >= trellix::ids::numOriginalParameters && !texts[(size_t)i].has_value())
            return getDefaultByIndex (i);
        const auto value = trellix::parseDecimal (texts[(size_t)i].value_or (juce::String())).value_or (0.0);
        return (float)juce::jlimit (0.0, 1.0, value);
    };

    // The slot the pattern parameters stand for plays at once (loading is not a timed switch).
    const int shown = trellix::setting::patternSlot (getParameterByIndex (patternParameterIndex)->convertFrom0to1 (loadedValue (patternParameterIndex)));
    slotController->placeLoadedSlot (shown);

    // Every slot is written whole into the engine, whatever the parameters held before: a
    // parameter that keeps its value tells no one, so the engine cannot learn a slot's
    // values from the parameters. The shown slot's values are the parameters' attributes;
    // the parameters then show it.
    for (int slot = 0; slot < trellix::numPatternSlots; ++slot)
    {
        auto pattern = trellix::SlotContents::defaults();
        if (slot == shown)
        {
            for (int v = 0; v < trellix::SlotContents::numValues; ++v)
            {
                const int index = trellix::SlotContents::parameterIndex (v);
                pattern.values[(size_t)v] = getParameterByIndex (index)->convertFrom0to1 (loadedValue (index));
            }
        }
        else if (element.hasAttribute (slotAttribute (slot)))
        {
            pattern = patternFromText (*this, element.getStringAttribute (slotAttribute (slot)));
        }
        loadSlotPattern (slot, pattern);
    }

    // The settings: each one the engine has not got yet reaches it as a change.
    for (int i = 0; i < numParameters; ++i)
        if (trellix::SlotContents::valueOfParameter (i) < 0 && i != patternParameterIndex)
            setParameterByIndex (i, loadedValue (i));

    randomSeed->readFrom (element);
}

void TrellixAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto state = buildStateXml();
    trellix::writeProgramInto (state, programChoice.current());
    copyXmlToBinary (state, destData);
}

// A chunk that is not the framework's XML container, or holds no readable element, changes
// nothing. Only the outer element is read: the state has no children.
void TrellixAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    auto xml = trellix::readXmlFromStateChunk (data, sizeInBytes);
    if (xml == nullptr || !isOwnState (*xml))
        return;

    applyStateXml (*xml);
    programChoice.stateRestored (trellix::programIn (*xml));
}
