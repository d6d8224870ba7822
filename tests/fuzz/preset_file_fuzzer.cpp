// Preset files: whatever a file holds, loading it through the preset menu must not crash,
// a file the reader refuses changes no parameter, not the preset name and not the current
// preset, one it takes becomes the current preset, and every parameter stays a normalised
// value.
#include "FuzzHome.h"
#include "FuzzInput.h"

#include "plugin/TrellixAudioProcessor.h"
#include "presets/PresetFile.h"
#include "presets/Trellix_PluginMenuPresetHandler.h"
#include "support/SilentDesktopLauncher.h"

#include <cstdint>

namespace
{
TrellixAudioProcessor* processor = nullptr;
Trellix_PluginMenuPresetHandler* handler = nullptr;
juce::File presetFolder, presetFile;
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    startFuzzingInTemporaryHome();
    processor = new TrellixAudioProcessor();
    handler = new Trellix_PluginMenuPresetHandler (*processor, *new juce::Component(), std::make_unique<SilentDesktopLauncher>());
    presetFolder = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("presets");
    presetFile = presetFolder.getChildFile ("Fuzz/Input.qvpreset");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    writeInputFile (presetFile, data, size);

    handler->buildPresetMenu (presetFolder.getFullPathName());
    fuzzCheck (handler->presetPaths.size() == 1, "the input file is not listed");

    processor->presetPath = {};
    const auto before = processor->buildStateXml().toString();

    handler->loadPresetById (1);

    // A refused file changes nothing, not even the current preset.
    const auto element = trellix::parsePresetData (data, size);
    if (element == nullptr || !element->getTagName().equalsIgnoreCase ("TRELLIXFREE"))
    {
        fuzzCheck (processor->buildStateXml().toString() == before, "a refused file changed the state");
        fuzzCheck (processor->presetPath.isEmpty(), "a refused file became the current preset");
    }
    else
    {
        fuzzCheck (processor->presetPath == presetFile.getFullPathName(), "the file did not become the current preset");
    }

    checkParametersNormalised (*processor);

    return 0;
}
