#include "plugin/FactoryPrograms.h"

#include "presets/PresetFile.h"

namespace trellix
{
namespace
{
// The program list. APPEND ONLY: hosts store a program's number in their projects and
// choose it again by number when the project loads, so an entry never moves, never goes
// and is never renamed; a new factory preset gets its program at the end. The entries
// name factory presets by their path under resources/presets; the first, "Init", is the
// plug-in's defaults: a new instance holds it, so that the first factory preset is one
// a host can choose (hosts do not choose the program they see as current).
constexpr const char* initProgramName = "Init";
constexpr const char* programPaths[] = {
    "Arpeggios/A Minor Arp Up.qvpreset",
    "Arpeggios/E Minor Ping-Pong.qvpreset",
    "Arpeggios/Harmonic Minor Climb.qvpreset",
    "Arpeggios/Major Seventh Pulse.qvpreset",
    "Arpeggios/Pentatonic Cascade.qvpreset",
    "Bass/Acid Line C Minor.qvpreset",
    "Bass/Octave Pump.qvpreset",
    "Bass/Offbeat House.qvpreset",
    "Bass/Walking Dorian.qvpreset",
    "Generative/Blues Riff.qvpreset",
    "Generative/Lydian Bells.qvpreset",
    "Generative/Random Dorian Steps.qvpreset",
    "Generative/Random Walk Melody.qvpreset",
    "Generative/Sparse Phrygian Drops.qvpreset",
};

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

        for (const auto* path : programPaths)
        {
            // A listed preset missing from the build is skipped rather than shifting the
            // numbers silently; the tests hold the list and the presets to each other.
            const auto* file = findFactoryPreset (path);
            if (file == nullptr)
                continue;

            const juce::String relative (path);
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
