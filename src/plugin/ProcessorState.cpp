// The saved state: one element with the preset name and every parameter's normalised
// value, used for the host's chunk and for preset files.
#include "plugin/TrellixAudioProcessor.h"

#include "presets/StateText.h"

namespace
{
constexpr const char* stateTag = "TRELLIXFREE";
} // namespace

// Safe on any thread while the audio thread runs: the parameters are read through their
// atomics and the preset name through its locked value source. Nothing is cached, so the
// same state always gives the same text.
juce::XmlElement TrellixAudioProcessor::buildStateXml()
{
    juce::XmlElement element (stateTag);
    element.setAttribute ("pluginVersion", version);
    element.setAttribute ("presetName", presetName.toString());

    for (int i = 0; i < parameterIndexList.size(); ++i)
        element.setAttribute (parameterIndexList[i], trellix::formatNormalisedValue (getValueByIndex (i)));

    return element;
}

void TrellixAudioProcessor::applyStateXml (const juce::XmlElement& element)
{
    // Another edition's state (another tag) is left alone entirely.
    if (!element.getTagName().equalsIgnoreCase (stateTag))
        return;

    // Characters that could not be written back unchanged are dropped, so the state the
    // host gets next is the state it gave.
    presetName.setValue (trellix::keepValidCharacters (element.getStringAttribute ("presetName")));

    // A missing attribute, or text that is not a finite number, means 0: the bottom of the
    // range. Clamping happens before the conversion to float, where a huge value would
    // otherwise turn into infinity.
    for (int i = 0; i < parameterIndexList.size(); ++i)
    {
        const auto value = trellix::parseDecimal (element.getStringAttribute (parameterIndexList[i])).value_or (0.0);
        setParameterByIndex (i, (float)juce::jlimit (0.0, 1.0, value));
    }
}

void TrellixAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    copyXmlToBinary (buildStateXml(), destData);
}

// A chunk that is not the framework's XML container, or holds no readable element, changes
// nothing. Only the outer element is read: the state has no children.
void TrellixAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (auto xml = trellix::readXmlFromStateChunk (data, sizeInBytes))
        applyStateXml (*xml);
}
