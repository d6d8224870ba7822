// The audio buses follow the format that loads the plug-in: none in LV2, where it is a
// MIDI plug-in, one silent stereo output everywhere else; and a block with no audio
// channel at all plays what a stereo one plays.
#include "support/ProcessorDriver.h"

#include <gtest/gtest.h>

namespace
{
using namespace trellix::test;
using Wrapper = juce::AudioProcessor::WrapperType;

// A processor made as the format's wrapper makes it: the wrapper names its format first.
std::unique_ptr<TrellixAudioProcessor> makeAs (Wrapper format)
{
    const auto before = juce::PluginHostType::jucePlugInClientCurrentWrapperType;
    juce::PluginHostType::jucePlugInClientCurrentWrapperType = format;
    juce::AudioProcessor::setTypeOfNextNewPlugin (format);
    auto processor = std::make_unique<TrellixAudioProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    juce::PluginHostType::jucePlugInClientCurrentWrapperType = before;
    return processor;
}

TEST (FormatBuses, Lv2HasNoAudioAndTheOthersASilentStereoOutput)
{
    const struct
    {
        Wrapper format;
        int outputBuses;
    } formats[] = {{juce::AudioProcessor::wrapperType_LV2, 0},
                   {juce::AudioProcessor::wrapperType_VST3, 1},
                   {juce::AudioProcessor::wrapperType_VST, 1},
                   {juce::AudioProcessor::wrapperType_Standalone, 1},
                   {juce::AudioProcessor::wrapperType_Undefined, 1}};

    for (const auto& f : formats)
    {
        auto processor = makeAs (f.format);
        SCOPED_TRACE (processor->getWrapperTypeDescription (f.format));
        EXPECT_EQ (processor->getBusCount (true), 0);
        EXPECT_EQ (processor->getBusCount (false), f.outputBuses);
        EXPECT_EQ (processor->getTotalNumOutputChannels(), 2 * f.outputBuses);
        // What the wrapper asks for at load stays what the plug-in has.
        processor->enableAllBuses();
        EXPECT_EQ (processor->getTotalNumOutputChannels(), 2 * f.outputBuses);
        EXPECT_EQ (processor->getTotalNumInputChannels(), 0);
    }
}

TEST (FormatBuses, ABlockWithNoAudioChannelPlaysWhatAStereoBlockPlays)
{
    auto lv2 = makeAs (juce::AudioProcessor::wrapperType_LV2);
    auto vst3 = makeAs (juce::AudioProcessor::wrapperType_VST3);
    ProcessorDriver noAudio{*lv2}, stereo{*vst3};

    for (auto* driver : {&noAudio, &stereo})
    {
        double ppq = 0.0;
        driver->play (44100 * 2, 512, ppq);
        driver->bypassed = true;
        driver->runBlock (512);
        driver->bypassed = false;
        driver->stop (120, 512);
    }

    ASSERT_GE (stereo.noteOns().size(), 15u);
    ASSERT_EQ (noAudio.messages.size(), stereo.messages.size());
    for (size_t i = 0; i < stereo.messages.size(); ++i)
    {
        EXPECT_EQ (noAudio.messages[i].time, stereo.messages[i].time) << i;
        EXPECT_EQ (noAudio.messages[i].message.getDescription(), stereo.messages[i].message.getDescription()) << i;
    }
}
} // namespace
