// trellix-render: the plug-in's pattern as a MIDI file, from the command line.
#include "RenderOptions.h"

#include "export/MidiExport.h"
#include "plugin/TrellixAudioProcessor.h"
#include "presets/PresetFile.h"

#include <iostream>

namespace
{
int refuse (const juce::String& problem)
{
    std::cerr << "trellix-render: " << problem.toStdString() << std::endl;
    return 2;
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
    if (!file.existsAsFile() || !juce::FileInputStream (file).openedOk())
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

    if (trellix::exportPatternMidiFile (preset.get(), options.settings, options.out).failed())
        return refuse ("cannot write " + quoted (options.out));

    return 0;
}
