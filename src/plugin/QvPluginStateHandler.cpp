#include "plugin/QvPluginStateHandler.h"

QvPluginStateHandler::QvPluginStateHandler()
    : presetName (juce::var ("Preset")), presetLocation (juce::var (juce::String()))
{
}

void QvPluginStateHandler::loadSettings()
{
}
