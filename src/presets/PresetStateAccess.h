#pragma once

#include "plugin/QvPluginStateHandler.h"

#include <juce_core/juce_core.h>

// What the preset commands need of the plug-in, and no more: its whole state as one element,
// to write into a preset file or to load from one; every parameter back to its default; and
// the preset name, path and folder with the settings they are kept in. The processor is one;
// the preset code knows it only through this. Message thread.
class PresetStateAccess
{
public:
    virtual ~PresetStateAccess() = default;

    // The saved state's element, as the host's chunk holds it.
    virtual juce::XmlElement buildStateXml() = 0;
    // Loads such an element; another plug-in's element changes nothing.
    virtual void applyStateXml (const juce::XmlElement& element) = 0;
    // The sequencer's parameters back to their defaults (the setup's settings stay).
    virtual void initializeAllParameters() = 0;
    // The preset name, path and folder, and the per-user settings.
    virtual QvPluginStateHandler& getPresetState() noexcept = 0;
};
