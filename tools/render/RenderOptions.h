#pragma once

#include "export/OfflinePlayer.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace trellix
{
// The command line of trellix-render, read into what to do.
struct RenderOptions
{
    bool help = false;
    std::optional<juce::File> preset; // the defaults when not given
    juce::File out;
    RenderSettings settings;
};

struct ParsedRenderOptions
{
    std::optional<RenderOptions> options;
    juce::String problem; // one line naming what is wrong, when options is empty
};

// Reads the arguments (without the program name). Relative paths are taken from
// `workingFolder`. Numbers are read the same in every locale.
ParsedRenderOptions parseRenderOptions (const juce::StringArray& arguments, const juce::File& workingFolder);

juce::String renderUsage();
} // namespace trellix
