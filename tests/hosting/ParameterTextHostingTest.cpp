// What hosts show for the parameters of the built VST3 and LV2 binaries: the musical texts,
// stepped parameters, and an LV2 description in the form LV2 hosts read, whose scale
// points a host can send back.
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

// A VST3 host asks the plug-in for its texts. An LV2 host reads the parameter's kind from
// the description (whole numbers, an on/off) and shows the numbers itself; the choices'
// names come with the description's scale points (checked below).
TEST_P (HostedParameterText, HostShowsMusicalTextsAndStepsThroughTheScales)
{
    auto instance = loadInstance (GetParam().format, GetParam().path);
    ASSERT_NE (instance, nullptr);
    const bool lv2 = std::string (GetParam().format) == "LV2";

    auto* scale = byName (*instance, "GRID3 Row1 Scale");
    auto* channel = byName (*instance, "GRID3 Midi OutCh");
    auto* mute = byName (*instance, "GRID3 Row1 Step1 Mute");
    ASSERT_TRUE (scale != nullptr && channel != nullptr && mute != nullptr);

    EXPECT_EQ (shown (*scale), lv2 ? "0" : "Chromatic");
    EXPECT_EQ (shown (*channel), lv2 ? "0" : "Ch 1");
    EXPECT_EQ (shown (*mute), "Off");
    EXPECT_EQ (channel->getLabel(), "");

    EXPECT_TRUE (scale->isDiscrete());
    EXPECT_EQ (scale->getNumSteps(), 22);
    EXPECT_EQ (channel->getNumSteps(), 16);
    EXPECT_EQ (mute->getNumSteps(), 2);
    if (lv2)
        EXPECT_TRUE (mute->isBoolean()) << "an LV2 host shows a toggle";

    // Values away from the bottom of the range read right too.
    channel->setValueNotifyingHost (5.0f / 15.0f);
    EXPECT_EQ (shown (*channel), lv2 ? "5" : "Ch 6");
    scale->setValueNotifyingHost (5.0f / 21.0f);
    EXPECT_EQ (shown (*scale), lv2 ? "5" : "Dorian");
    mute->setValueNotifyingHost (1.0f);
    EXPECT_EQ (shown (*mute), "On");
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedParameterText,
                          ::testing::Values (Binary{"VST3", TRELLIX_VST3_BUNDLE}, Binary{"LV2", TRELLIX_LV2_BUNDLE}),
                          [] (const auto& info) { return std::string (info.param.format); });

// The description of one parameter in the bundle's dsp.ttl, up to the blank line that ends it.
std::string lv2Description (const std::string& symbol)
{
    const auto ttl = juce::File (TRELLIX_LV2_BUNDLE).getChildFile ("dsp.ttl").loadFileAsString().toStdString();
    const auto begin = ttl.find ("plug:" + symbol + "\n");
    if (begin == std::string::npos)
        return {};
    return ttl.substr (begin, ttl.find ("\n\n", begin) - begin);
}

// LV2 hosts read a parameter's kind from its range: a choice is a whole number whose scale
// points name each choice at the value the plug-in plays it for, an on/off a boolean. Port
// properties and groups belong to ports only.
TEST (Lv2Description, ParametersSayTheirKindByTheirRange)
{
    const struct
    {
        const char* symbol;
        const char* range;
    } kinds[] = {{"grid3_row1_scale", "atom:Int"},
                 {"grid3_midi_midich", "atom:Int"},
                 {"grid3_row1_step1mute", "atom:Bool"},
                 {"grid3_row1_step1velo", "atom:Float"}};
    for (const auto& kind : kinds)
    {
        const auto block = lv2Description (kind.symbol);
        ASSERT_FALSE (block.empty()) << kind.symbol;
        EXPECT_NE (block.find (std::string ("\trdfs:range ") + kind.range + " ;"), std::string::npos) << block;
        EXPECT_EQ (block.find ("lv2:portProperty"), std::string::npos) << block;
        EXPECT_EQ (block.find ("pg:group"), std::string::npos) << block;
    }
}

TEST (Lv2Description, ScaleListsTheMenuNamesAtTheWholeNumbersThatPlayThem)
{
    const auto block = lv2Description ("grid3_row1_scale");
    ASSERT_FALSE (block.empty());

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
        // A whole number, the scale's index: what the plug-in plays for that value.
        EXPECT_EQ ((*it)[2].str(), std::to_string (index)) << (*it)[0].str();
    }
    EXPECT_EQ (index, 22);
    // A host's range ends at the last scale.
    EXPECT_NE (block.find ("\tlv2:maximum 21 ;"), std::string::npos) << block;
}
} // namespace
