// The factory programs as a VST3 host sees them through the built bundle: the program list
// with every factory preset's name, each program's state equal to its preset file, and a
// restored state that survives the host choosing the program it was saved with.
#include "JuceInstanceLoader.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
using trellix::hosting::loadJuceInstance;

// "Category/Name" -> the preset file, for every factory preset in the source tree.
std::map<juce::String, juce::File> factoryPresets()
{
    const juce::File folder (TRELLIX_FACTORY_PRESET_FOLDER);
    std::map<juce::String, juce::File> presets;
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, true, "*.qvpreset"))
        presets[file.getParentDirectory().getFileName() + "/" + file.getFileNameWithoutExtension()] = file;
    return presets;
}

// The plug-in's own state element inside what the VST3 host saves: the host keeps the
// component's chunk, encoded, in an element of its own.
std::unique_ptr<juce::XmlElement> stateOf (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock chunk;
    instance.getStateInformation (chunk);
    const auto hostState = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int)chunk.getSize());
    if (hostState == nullptr || hostState->getChildByName ("IComponent") == nullptr)
        return nullptr;

    juce::MemoryBlock component;
    component.fromBase64Encoding (hostState->getChildByName ("IComponent")->getAllSubText());
    const auto* bytes = static_cast<const char*> (component.getData());
    const std::string raw (bytes, bytes + component.getSize());
    const auto start = raw.find ("<TRELLIXFREE");
    const auto end = raw.find ("/>", start);
    if (start == std::string::npos || end == std::string::npos)
        return nullptr;
    return juce::parseXML (juce::String::fromUTF8 (raw.data() + start, (int)(end + 2 - start)));
}

std::unique_ptr<juce::AudioPluginInstance> loadVst3()
{
    std::string error;
    auto instance = loadJuceInstance ("VST3", TRELLIX_VST3_BUNDLE, error);
    EXPECT_NE (instance, nullptr) << error;
    return instance;
}

TEST (ProgramHostingTest, TheProgramListHoldsEveryFactoryPresetAndLoadsIt)
{
    auto instance = loadVst3();
    ASSERT_NE (instance, nullptr);
    const auto presets = factoryPresets();

    ASSERT_EQ (instance->getNumPrograms(), 1 + (int)presets.size());
    EXPECT_EQ (instance->getProgramName (0), "Init");

    // The program parameter comes after the plug-in's own 127, which keep their places.
    const auto& parameters = instance->getParameters();
    int programParameter = -1;
    for (int p = 0; p < parameters.size(); ++p)
        if (parameters[p]->getName (100) == "Program")
            programParameter = p;
    EXPECT_GE (programParameter, 127);
    EXPECT_EQ (parameters[126]->getName (100), "GRID3 Midi OutCh");

    // From the first factory preset on, as a user goes down the host's list in a new
    // instance (which holds "Init").
    for (int i = 1; i < instance->getNumPrograms(); ++i)
    {
        const auto name = instance->getProgramName (i);
        const auto preset = presets.find (name);
        ASSERT_NE (preset, presets.end()) << "program " << i << " named " << name;

        instance->setCurrentProgram (i);
        EXPECT_EQ (instance->getCurrentProgram(), i);

        const auto file = juce::parseXML (preset->second);
        const auto state = stateOf (*instance);
        ASSERT_NE (file, nullptr);
        ASSERT_NE (state, nullptr) << name;
        for (int a = 0; a < file->getNumAttributes(); ++a)
            EXPECT_EQ (state->getStringAttribute (file->getAttributeName (a)), file->getAttributeValue (a))
                << name << ": " << file->getAttributeName (a);
    }
}

// A project saved with an edited pattern that began as program 3, loaded again: the host
// restores the state, then chooses the program it stored.
TEST (ProgramHostingTest, ARestoredPatternSurvivesTheStoredProgramChoice)
{
    juce::MemoryBlock project;
    juce::String savedPattern;
    {
        auto user = loadVst3();
        ASSERT_NE (user, nullptr);
        user->setCurrentProgram (3);
        auto* edited = user->getParameters()[20];
        edited->setValueNotifyingHost (edited->getValue() < 0.5f ? 0.9f : 0.1f);
        user->getStateInformation (project);
        savedPattern = stateOf (*user)->toString();
    }

    auto host = loadVst3();
    ASSERT_NE (host, nullptr);
    host->setStateInformation (project.getData(), (int)project.getSize());
    EXPECT_EQ (host->getCurrentProgram(), 3);
    host->setCurrentProgram (3);

    EXPECT_EQ (stateOf (*host)->toString(), savedPattern);
}
} // namespace
