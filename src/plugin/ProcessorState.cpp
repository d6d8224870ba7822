// The saved state: one element with the preset name and every parameter's normalised
// value, used for the host's chunk and for preset files.
#include "plugin/TrellixAudioProcessor.h"

#include <charconv>

namespace
{
constexpr const char* stateTag = "TRELLIXFREE";

// 20 significant digits, general notation, trailing zeros dropped; independent of the
// C locale so a host's decimal comma never reaches the file.
juce::String formatStateValue (float value)
{
    char text[64];
    const auto result = std::to_chars (text, text + sizeof (text), (double) value, std::chars_format::general, 20);
    return juce::String (text, (size_t) (result.ptr - text));
}
} // namespace

juce::XmlElement TrellixAudioProcessor::buildStateXml()
{
    juce::XmlElement element (stateTag);
    element.setAttribute ("pluginVersion", version);
    element.setAttribute ("presetName", presetName.toString());

    for (int i = 0; i < parameterIndexList.size(); ++i)
        element.setAttribute (parameterIndexList[i], formatStateValue (getValueByIndex (i)));

    return element;
}

void TrellixAudioProcessor::applyStateXml (const juce::XmlElement& element)
{
    if (! element.getTagName().equalsIgnoreCase (stateTag))
        return;

    presetName.setValue (element.getStringAttribute ("presetName"));

    for (int i = 0; i < parameterIndexList.size(); ++i)
        setParameterByIndex (i, (float) element.getDoubleAttribute (parameterIndexList[i], 0.0));
}

void TrellixAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    copyXmlToBinary (buildStateXml(), destData);
}

void TrellixAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (auto xml = getXmlFromBinary (data, sizeInBytes))
        applyStateXml (*xml);
}
