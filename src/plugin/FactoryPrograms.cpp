#include "plugin/FactoryPrograms.h"

#include "presets/PresetFile.h"

// Made at configure time from resources/factory-programs.txt (cmake/FactoryPresets.cmake).
namespace trellix::generated
{
extern const char* const factoryProgramPaths[];
extern const size_t factoryProgramCount;
} // namespace trellix::generated

namespace trellix
{
namespace
{
// The program list: "Init" (the plug-in's defaults: a new instance holds it, so that the
// first factory preset is one a host can choose, as hosts do not choose the program they see
// as current), then the factory presets of resources/factory-programs.txt in its order. That
// list only grows at its end, and the build stops when one of its presets is missing
// (cmake/FactoryProgramList.cmake), so a program's number keeps its preset.
constexpr const char* initProgramName = "Init";

const FactoryPresetFile* findFactoryPreset (const juce::String& relativePath)
{
    for (const auto& file : factoryPresetFiles())
        if (relativePath == file.relativePath)
            return &file;
    return nullptr;
}
} // namespace

const std::vector<FactoryProgram>& factoryPrograms()
{
    static const auto programs = []
    {
        std::vector<FactoryProgram> list;
        FactoryProgram init;
        init.name = init.presetName = initProgramName;
        list.push_back (init);

        for (size_t i = 0; i < generated::factoryProgramCount; ++i)
        {
            const juce::String relative (generated::factoryProgramPaths[i]);
            const auto* file = findFactoryPreset (relative);
            jassert (file != nullptr); // the build checked the list
            FactoryProgram program;
            program.category = relative.upToFirstOccurrenceOf ("/", false, false);
            program.presetName = relative.fromFirstOccurrenceOf ("/", false, false).upToLastOccurrenceOf (".", false, false);
            program.name = program.category + "/" + program.presetName;
            program.relativePath = relative;
            program.file = file;
            list.push_back (program);
        }
        return list;
    }();
    return programs;
}

std::unique_ptr<juce::XmlElement> factoryProgramState (int index)
{
    const auto& programs = factoryPrograms();
    if (!juce::isPositiveAndBelow (index, (int)programs.size()))
        return nullptr;

    const auto* file = programs[(size_t)index].file;
    return file != nullptr ? parsePresetData (file->data, file->size) : nullptr;
}

juce::String factoryProgramFileIn (const juce::String& presetFolder, int index)
{
    const auto& programs = factoryPrograms();
    if (!juce::isPositiveAndBelow (index, (int)programs.size()) || programs[(size_t)index].file == nullptr ||
        !juce::File::isAbsolutePath (presetFolder))
        return {};

    const auto file = juce::File (presetFolder).getChildFile (programs[(size_t)index].relativePath);
    return file.existsAsFile() ? file.getFullPathName() : juce::String();
}

bool ProgramChoice::choose (int index) noexcept
{
    const bool firstAfterRestore = justRestored.exchange (false);
    if (firstAfterRestore && index == currentIndex.load())
        return false;

    currentIndex.store (index);
    return true;
}

void ProgramChoice::stateRestored (int program) noexcept
{
    currentIndex.store (program);
    justRestored.store (true);
}

void writeProgramInto (juce::XmlElement& state, int program)
{
    if (program != 0)
        state.setAttribute (programAttribute, program);
}

int programIn (const juce::XmlElement& state)
{
    const auto program = state.getIntAttribute (programAttribute, 0);
    return juce::isPositiveAndBelow (program, (int)factoryPrograms().size()) ? program : 0;
}
} // namespace trellix
