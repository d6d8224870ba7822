// The MIDI device of an earlier run is opened only under the name it was chosen by: ALSA's
// numbers follow the plug order, so after a replug the saved number may belong to another
// synth, which must not get the pattern. A device that is missing is said so in the strip.
#include "StandaloneTestSupport.h"
#include "standalone/MidiDeviceChoice.h"
#include "standalone/StandaloneHost.h"

#include <gtest/gtest.h>

namespace
{
using namespace trellix::test;

juce::Array<juce::MidiDeviceInfo> devices (std::initializer_list<std::pair<const char*, const char*>> nameAndIdentifier)
{
    juce::Array<juce::MidiDeviceInfo> list;
    for (const auto& [name, identifier] : nameAndIdentifier)
        list.add (juce::MidiDeviceInfo (name, identifier));
    return list;
}

TEST (MidiDeviceChoice, TheSavedDeviceIsFoundByItsName)
{
    struct Case
    {
        const char* situation;
        trellix::SavedMidiDevice saved;
        juce::Array<juce::MidiDeviceInfo> now;
        juce::String opened;
    };
    const Case cases[] = {
        {"same number, same name", {"20:0", "Synth A"}, devices ({{"Synth A", "20:0"}, {"Synth B", "24:0"}}), "20:0"},
        {"replugged: the number belongs to another synth", {"20:0", "Synth A"}, devices ({{"Synth B", "20:0"}, {"Synth A", "24:0"}}), "24:0"},
        {"unplugged: its number is another synth's", {"20:0", "Synth A"}, devices ({{"Synth B", "20:0"}}), ""},
        {"unplugged: nothing there", {"20:0", "Synth A"}, devices ({}), ""},
        {"saved by an earlier version, without a name", {"20:0", ""}, devices ({{"Synth B", "20:0"}}), "20:0"},
        {"saved without a name, gone", {"20:0", ""}, devices ({{"Synth B", "24:0"}}), ""},
        {"two of the same name: the saved number first", {"28:0", "Twin"}, devices ({{"Twin", "24:0"}, {"Twin", "28:0"}}), "28:0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ (trellix::findSavedMidiDevice (c.saved, c.now), c.opened) << c.situation;
}

class CountingSink : public MidiDeviceSender::Sink
{
public:
    void send (const juce::MidiMessage&) override {}
};

TEST (MidiDeviceChoice, TheHostOpensByNameAndKeepsAMissingChoice)
{
    const auto file = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("midi-choice.settings");
    juce::StringArray opened;
    auto outputsNow = [&] (juce::Array<juce::MidiDeviceInfo> list)
    {
        return StandaloneHost::MidiOutputs{[list] { return list; },
                                           [&opened] (const juce::String& identifier) -> std::unique_ptr<MidiDeviceSender::Sink>
                                           {
                                               opened.add (identifier);
                                               return std::make_unique<CountingSink>();
                                           }};
    };
    const StandaloneHost::DeviceTypes noAudio = [] (auto&) {};

    file.deleteFile();
    {
        // Chosen in the first run: its name is saved with its number.
        juce::PropertiesFile settings (file, juce::PropertiesFile::Options());
        StandaloneHost host (settings, noAudio, outputsNow (devices ({{"Synth A", "20:0"}})));
        ASSERT_TRUE (host.chooseMidiDevice ("20:0"));
        host.saveState();
        EXPECT_EQ (settings.getValue (StandaloneHost::midiDeviceNameKey), "Synth A");
    }
    {
        // Replugged: the number now belongs to Synth B, and Synth A has another.
        opened.clear();
        juce::PropertiesFile settings (file, juce::PropertiesFile::Options());
        StandaloneHost host (settings, noAudio, outputsNow (devices ({{"Synth B", "20:0"}, {"Synth A", "24:0"}})));
        EXPECT_EQ (opened, juce::StringArray ("24:0"));
        EXPECT_EQ (host.getMidiDevice(), "24:0");
        EXPECT_TRUE (host.getMissingMidiDevice().isEmpty());
    }
    {
        // Unplugged: nothing opens, the strip names the missing device, and the choice stays
        // for the next run.
        opened.clear();
        juce::PropertiesFile settings (file, juce::PropertiesFile::Options());
        StandaloneHost host (settings, noAudio, outputsNow (devices ({{"Synth B", "20:0"}})));
        EXPECT_TRUE (opened.isEmpty());
        EXPECT_TRUE (host.getMidiDevice().isEmpty());
        EXPECT_EQ (host.getMissingMidiDevice(), "Synth A");
        host.saveState();
        EXPECT_EQ (settings.getValue (StandaloneHost::midiDeviceNameKey), "Synth A");
    }
    file.deleteFile();
}
} // namespace
