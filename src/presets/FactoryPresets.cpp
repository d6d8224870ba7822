/*
 * Gives the factory presets compiled into the binary as a vector, and copies them into a preset
 * folder that does not exist yet. Installation goes ahead only when it creates the folder itself;
 * it then writes each preset through the atomic writer and skips any path that already exists.
 */
#include "presets/FactoryPresets.h"

#include "state/AtomicFileWriter.h"

// Made at configure time from resources/presets (cmake/FactoryPresets.cmake).
namespace trellix::generated
{
extern const FactoryPresetFile factoryPresetTable[];
extern const size_t factoryPresetCount;
} // namespace trellix::generated

namespace trellix
{
const std::vector<FactoryPresetFile>& factoryPresetFiles()
{
    // Built from the generated table on the first call only; a function-local static is
    // initialised once, even under concurrent calls.
    static const std::vector<FactoryPresetFile> files (generated::factoryPresetTable,
                                                       generated::factoryPresetTable + generated::factoryPresetCount);
    return files;
}

int installFactoryPresets (const juce::File& presetFolder)
{
    // An empty path, an existing folder (even an empty one) or a folder that cannot be created
    // returns 0.
    if (presetFolder == juce::File() || presetFolder.exists() || !presetFolder.createDirectory().wasOk())
        return 0;

    int written = 0;

    for (const auto& preset : factoryPresetFiles())
    {
        const auto target = presetFolder.getChildFile (preset.relativePath);

        // Never replaces anything a user has.
        if (target.exists())
            continue;

        // A preset that fails is not counted, and the remaining ones are still tried.
        if (writeFileAtomically (target, preset.data, preset.size))
            ++written;
    }

    return written;
}
} // namespace trellix
