// trellix-render: the plug-in's pattern as a MIDI file, from the command line.
#include "RenderOptions.h"

#include "export/MidiExport.h"
#include "plugin/TrellixAudioProcessor.h"
#include "presets/PresetFile.h"

#include <iostream>
#include <sys/stat.h>

namespace
{
// Exit statuses: bad input (the command, the preset, the output path) and a write that
// failed on the way (no permission, disk full), which a script may want to retry.
constexpr int badInput = 2, writeFailed = 1;

int report (const juce::String& problem, int status)
{
    std::cerr << "trellix-render: " << problem.toStdString() << std::endl;
    return status;
}

int refuse (const juce::String& problem)
{
    return report (problem, badInput);
}

// A regular file, checked before it is opened: opening a FIFO waits for a writer for ever,
// and a device such as /dev/zero never ends.
bool isRegularFile (const juce::File& file)
{
    struct stat info
    {
    };
    return stat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
}

juce::String quoted (const juce::File& file)
{
    return "'" + file.getFullPathName() + "'";
}

// The preset's element, or the problem with it.
std::unique_ptr<juce::XmlElement> readPreset (const juce::File& file, juce::String& problem)
{
    if (!file.exists())
    {
        problem = "cannot read preset " + quoted (file) + ": no such file";
        return nullptr;
    }
    if (!isRegularFile (file))
    {
        problem = "cannot read preset " + quoted (file) + ": not a regular file";
        return nullptr;
    }
    if (!juce::FileInputStream (file).openedOk())
    {
        problem = "cannot read preset " + quoted (file);
        return nullptr;
    }

    if (file.getSize() > trellix::maximumPresetFileSize)
    {
        problem = "preset " + quoted (file) + " is too large to be a preset";
        return nullptr;
    }

    auto element = trellix::readPresetFile (file);
    if (element == nullptr)
        problem = "preset " + quoted (file) + " is not a well-formed preset file";
    else if (!TrellixAudioProcessor::isOwnState (*element))
        problem = "preset " + quoted (file) + " holds another plug-in's state";
    else
        return element;

    return nullptr;
}
} // namespace

int main (int argc, char** argv)
{
    juce::StringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));

    const auto parsed = trellix::parseRenderOptions (arguments, juce::File::getCurrentWorkingDirectory());
    if (!parsed.options.has_value())
        return refuse (parsed.problem);

    const auto& options = *parsed.options;
    if (options.help)
    {
        std::cout << trellix::renderUsage();
        return 0;
    }

    const auto folder = options.out.getParentDirectory();
    if (options.out.isDirectory())
        return refuse ("cannot write " + quoted (options.out) + ": it is a folder");
    if (!folder.isDirectory())
        return refuse ("cannot write " + quoted (options.out) + ": no such folder");

    juce::ScopedJuceInitialiser_GUI juce;

    std::unique_ptr<juce::XmlElement> preset;
    if (options.preset.has_value())
    {
        juce::String problem;
        preset = readPreset (*options.preset, problem);
        if (preset == nullptr)
            return refuse (problem);
    }

    if (const auto written = trellix::exportPatternMidiFile (preset.get(), options.settings, options.out); written.failed())
        return report ("cannot write " + quoted (options.out) + ": " + written.getErrorMessage(), writeFailed);

    return 0;
}
