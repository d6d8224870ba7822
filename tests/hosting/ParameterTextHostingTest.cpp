// What hosts show for the parameters of the built VST3 and LV2 binaries: the musical texts,
// stepped parameters, and an LV2 description whose scale points a host can send back.
#include "JuceInstanceLoader.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <regex>

namespace
{
std::unique_ptr<juce::AudioPluginInstance> loadInstance (const juce::String& formatName, const juce::String& path)
{
    std::string error;
    auto instance = trellix::hosting::loadJuceInstance (formatName.toStdString(), path.toStdString(), error);
    EXPECT_NE (instance, nullptr) << error;
    return instance;
}

juce::AudioProcessorParameter* byName (juce::AudioPluginInstance& instance, const juce::String& name)
{
    for (auto* p : instance.getParameters())
        if (p->getName (100) == name)
            return p;
    ADD_FAILURE() << "no parameter " << name;
    return nullptr;
}

std::string shown (juce::AudioProcessorParameter& p)
{
    return p.getText (p.getValue(), 100).toStdString();
}

struct Binary
{
    const char* format;
    const char* path;
};

void PrintTo (const Binary& binary, std::ostream* os)
{
    *os << binary.format;
}

class HostedParameterText : public ::testing::TestWithParam<Binary>
{
};

TEST_P (HostedParameterText, HostShowsMusicalTextsAndStepsThroughTheScales)
{
    auto instance = loadInstance (GetParam().format, GetParam().path);
    ASSERT_NE (instance, nullptr);

    auto* scale = byName (*instance, "GRID3 Row1 Scale");
    auto* channel = byName (*instance, "GRID3 Midi OutCh");
    ASSERT_TRUE (scale != nullptr && channel != nullptr);

    EXPECT_EQ (shown (*scale), "Chromatic");
    EXPECT_EQ (shown (*channel), "Ch 1");
    EXPECT_EQ (channel->getLabel(), "");

    EXPECT_TRUE (scale->isDiscrete());
    EXPECT_EQ (scale->getNumSteps(), 22);

    // Values away from the bottom of the range read right too (an LV2 host matches the
    // value against the scale points of the description).
    channel->setValueNotifyingHost (5.0f / 15.0f);
    EXPECT_EQ (shown (*channel), "Ch 6");
    scale->setValueNotifyingHost (5.0f / 21.0f);
    EXPECT_EQ (shown (*scale), "Dorian");
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedParameterText,
                          ::testing::Values (Binary{"VST3", TRELLIX_VST3_BUNDLE}, Binary{"LV2", TRELLIX_LV2_BUNDLE}),
                          [] (const auto& info) { return std::string (info.param.format); });

TEST (Lv2Description, ScaleListsTheMenuNamesAtValuesInTheParametersRange)
{
    const auto ttl = juce::File (TRELLIX_LV2_BUNDLE).getChildFile ("dsp.ttl").loadFileAsString().toStdString();
    ASSERT_FALSE (ttl.empty());

    // The scale's description, up to the blank line that ends it.
    const auto begin = ttl.find ("plug:grid3_row1_scale\n");
    ASSERT_NE (begin, std::string::npos);
    const auto block = ttl.substr (begin, ttl.find ("\n\n", begin) - begin);
    // Hosts read lv2:enumeration to offer the scale points below as the parameter's menu.
    EXPECT_NE (block.find ("lv2:enumeration"), std::string::npos);

    const char* const menu[] = {"Chromatic",        "Major",        "Natural Minor", "Harmonic Minor", "Melodic Minor",
                                "Dorian",           "Phrygian",     "Lydian",        "Mixolydian",     "Major Pentatonic",
                                "Minor Pentatonic", "Wholetone",    "Altered",       "Blues",          "Flamenco",
                                "Tritone",          "Gipsy",        "Insen",         "Iwato",          "Ryukyu",
                                "Octatonic w-h",    "Octatonic h-w"};

    const std::regex point (R"re(rdfs:label "([^"]*)" ;\s*rdf:value ([-0-9.eE+]+))re");
    int index = 0;
    for (std::sregex_iterator it (block.begin(), block.end(), point), end; it != end; ++it, ++index)
    {
        ASSERT_LT (index, 22) << "more scale points than scales";
        EXPECT_EQ ((*it)[1].str(), menu[index]);
        // The plug-in truncates the value it receives to the scale's index; the top of the
        // range (22) plays the last scale.
        EXPECT_EQ (std::min (21, (int)std::stod ((*it)[2].str())), index) << (*it)[0].str();
    }
    EXPECT_EQ (index, 22);
}
} // namespace
