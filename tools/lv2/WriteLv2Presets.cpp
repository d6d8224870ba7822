// Writes the factory programs into the LV2 bundle as LV2 presets, after the framework's
// helper has written manifest.ttl.
//
// The framework lists each program as a preset holding only the program's number, with its
// name copied unescaped into the label. Hosts then see a bare number in their own saved
// presets, and a name with a quote breaks the whole manifest. Here each factory preset
// carries the whole state the plug-in saves (the state a host stores after choosing that
// program), in a bank named after its category, with escaped names, in presets.ttl; the
// manifest names each preset and points to that file.
//
// Usage: write_lv2_presets <bundle folder>. Running it twice gives the same files.
#include "TextFiles.h"

#include "TurtleText.h"

#include "plugin/FactoryPrograms.h"
#include "plugin/TrellixAudioProcessor.h"
#include "support/ScratchHome.h"

#include <fstream>
#include <iostream>
#include <set>
#include <vector>
#include <sstream>

namespace
{
using trellix::turtle::quoted;
using trellix::turtle::uriSlug;

const std::string pluginUri = JucePlugin_LV2URI;
// The framework's state key: a preset's state is restored through the plug-in's own
// state chunk.
const std::string stateKey = pluginUri + ":StateString";

// Every preset's URI, in program order: its category's and its name's slugs, made unique
// by a number should two names give the same slug. The program list only grows at its
// end, so a URI a host has stored keeps naming the same preset.
std::vector<std::string> presetUris (const std::vector<trellix::FactoryProgram>& programs)
{
    std::vector<std::string> uris;
    std::set<std::string> taken;
    for (const auto& program : programs)
    {
        const auto base = pluginUri + "/presets/" + uriSlug (program.category.toStdString()) + "/" + uriSlug (program.presetName.toStdString());
        auto uri = base;
        for (int n = 2; !taken.insert (uri).second; ++n)
            uri = base + "-" + std::to_string (n);
        uris.push_back (uri);
    }
    return uris;
}

std::string bankUri (const juce::String& category)
{
    return pluginUri + "/banks/" + uriSlug (category.toStdString());
}

// The framework's program presets come last in the manifest, each starting with the
// plug-in's URI followed by ":preset"; ours follow a marker line. Both are cut off.
const std::string marker = "# Factory presets (written by write_lv2_presets)\n";

std::string manifestWithoutPresets (std::string text)
{
    const auto cut = std::min (text.find ("<" + pluginUri + ":preset"), text.find (marker));
    if (cut != std::string::npos)
        text.erase (cut);
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text + "\n\n";
}

std::string stateOfProgram (int index)
{
    TrellixAudioProcessor processor;
    processor.setCurrentProgram (index);
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    // The framework's LV2 wrapper stores and restores the chunk in this very encoding.
    return state.toBase64Encoding().toStdString();
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: write_lv2_presets <bundle folder>\n";
        return 2;
    }

    // The processor reads and writes per-user settings: keep the builder's own untouched.
    ScratchHome home ("/tmp/trellix-lv2-presets-XXXXXX");
    const juce::ScopedJuceInitialiser_GUI juce;

    const std::string bundle = argv[1];
    std::string manifest;
    if (!readFile (bundle + "/manifest.ttl", manifest))
    {
        std::cerr << "cannot read " << bundle << "/manifest.ttl\n";
        return 1;
    }

    // The factory presets only: "Init" is the state a new instance has anyway.
    std::vector<trellix::FactoryProgram> programs;
    std::vector<int> programNumbers;
    for (size_t i = 0; i < trellix::factoryPrograms().size(); ++i)
    {
        if (trellix::factoryPrograms()[i].file == nullptr)
            continue;
        programs.push_back (trellix::factoryPrograms()[i]);
        programNumbers.push_back ((int)i);
    }
    const auto uris = presetUris (programs);

    std::string index = manifestWithoutPresets (manifest) + marker;
    for (size_t i = 0; i < programs.size(); ++i)
        index += "<" + uris[i] + ">\n\ta pset:Preset ;\n\tlv2:appliesTo <" + pluginUri + "> ;\n\trdfs:label " +
                 quoted (programs[i].name.toStdString()) + " ;\n\trdfs:seeAlso <presets.ttl> .\n\n";

    std::string presets = "@prefix lv2:   <http://lv2plug.in/ns/lv2core#> .\n"
                          "@prefix pset:  <http://lv2plug.in/ns/ext/presets#> .\n"
                          "@prefix rdf:   <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
                          "@prefix rdfs:  <http://www.w3.org/2000/01/rdf-schema#> .\n"
                          "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n\n"
                          // The key the state is stored under, described so that the data validates.
                          "<" + stateKey + ">\n\ta rdf:Property ;\n\trdfs:label \"state\" ;\n"
                          "\trdfs:comment \"The plug-in's whole saved state: the pattern, the settings and the preset name.\" .\n\n";

    std::set<juce::String> banks;
    for (const auto& program : programs)
        if (banks.insert (program.category).second)
            presets += "<" + bankUri (program.category) + ">\n\ta pset:Bank ;\n\trdfs:label " + quoted (program.category.toStdString()) +
                       " .\n\n";

    for (size_t i = 0; i < programs.size(); ++i)
    {
        const auto& program = programs[i];
        presets += "<" + uris[i] + ">\n\ta pset:Preset ;\n\tlv2:appliesTo <" + pluginUri + "> ;\n\trdfs:label " +
                   quoted (program.name.toStdString()) + " ;\n\tpset:bank <" + bankUri (program.category) + "> ;\n\tstate:state [\n\t\t<" +
                   stateKey + "> " + quoted (stateOfProgram (programNumbers[i])) + "\n\t] .\n\n";
    }

    if (!writeFile (bundle + "/manifest.ttl", index) || !writeFile (bundle + "/presets.ttl", presets))
    {
        std::cerr << "cannot write into " << bundle << "\n";
        return 1;
    }
    return 0;
}
