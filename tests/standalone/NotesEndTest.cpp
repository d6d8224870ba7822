// Whatever stops the audio while a note sounds (the program quits, the device closes, its
// settings change), every output ends the note: the device's own MIDI port, the MIDI device
// the pattern goes to, and the preview voice. What a key on the MIDI input started ends too,
// and whatever stops that input (another one chosen, the keyboard unplugged): no note-off of
// a key held then would ever arrive.
#include "StandaloneTestSupport.h"
#include "TestKeyboards.h"
#include "TestSynth.h"
#include "engine/ParameterIds.h"
#include "standalone/SoundingNotes.h"
#include "standalone/StandaloneHost.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>

namespace
{
using namespace trellix::test;

SoundingNotes soundingAfter (const std::vector<juce::MidiMessage>& messages)
{
    SoundingNotes notes;
    for (const auto& m : messages)
        notes.add (m.getRawData(), m.getRawDataSize());
    return notes;
}

int noteOnsIn (const std::vector<juce::MidiMessage>& messages)
{
    int count = 0;
    for (const auto& m : messages)
        count += m.isNoteOn() ? 1 : 0;
    return count;
}

// Peak of the voice over a stretch rendered on its own, after the audio stopped.
float voicePeakAfterStop (PreviewVoice& voice, int numSamples)
{
    juce::AudioBuffer<float> audio (2, numSamples);
    audio.clear();
    voice.renderBlock (audio, {});
    return audio.getMagnitude (0, numSamples - 480, 480); // the last 10 ms
}

struct StopPath
{
    const char* name;
    // Stops the audio; false when the host is gone with it.
    std::function<bool (std::unique_ptr<StandaloneHost>&)> stop;
};

const StopPath audioStops[] = {
        {"the program quits", [] (std::unique_ptr<StandaloneHost>& host) { host.reset(); return false; }},
        {"the device closes", [] (std::unique_ptr<StandaloneHost>& host)
         {
             host->getDeviceManager().closeAudioDevice();
             return true;
         }},
        {"another period size is chosen", [] (std::unique_ptr<StandaloneHost>& host)
         {
             auto setup = host->getDeviceManager().getAudioDeviceSetup();
             setup.bufferSize = 960;
             host->getDeviceManager().setAudioDeviceSetup (setup, true);
             return true;
         }},
};

TEST (NotesEnd, EveryOutputEndsTheSoundingNoteWhateverStopsTheAudio)
{
    const auto& paths = audioStops;

    const auto settingsFile = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("notes-end.settings");
    for (const auto& path : paths)
    {
        SCOPED_TRACE (path.name);
        settingsFile.deleteFile();
        juce::PropertiesFile settings (settingsFile, juce::PropertiesFile::Options());
        settings.setValue (StandaloneHost::midiDeviceKey, "test-synth");
        settings.setValue (StandaloneHost::midiDeviceNameKey, "Test Synth");

        auto portLog = std::make_shared<MidiLog>();
        auto synthLog = std::make_shared<MidiLog>();
        TestAudioDevice* device = nullptr;
        auto host = std::make_unique<StandaloneHost> (
            settings, [&] (juce::OwnedArray<juce::AudioIODeviceType>& types) { types.add (new TestAudioDeviceType (&device, portLog, false)); },
            oneSynth (synthLog));
        ASSERT_NE (device, nullptr);
        ASSERT_EQ (host->getMidiDevice(), "test-synth");

        // Play until a note sounds on the device's port and on the synth.
        host->getTransport().play();
        const bool sounding = pumpUntil (
            [&]
            {
                device->runPeriod();
                return soundingAfter (portLog->all()).any() && soundingAfter (synthLog->all()).any();
            },
            20000);
        ASSERT_TRUE (sounding) << "no note began";

        const bool hostLives = path.stop (host);

        EXPECT_GT (noteOnsIn (portLog->all()), 0);
        EXPECT_FALSE (soundingAfter (portLog->all()).any()) << "a note is left sounding on the device's MIDI port";
        // The MIDI device's messages leave on a thread of their own.
        EXPECT_TRUE (pumpUntil ([&] { return !soundingAfter (synthLog->all()).any(); }, 5000)) << "a note is left sounding on the MIDI device";

        if (hostLives)
        {
            EXPECT_LT (voicePeakAfterStop (host->getVoice(), 4800), 1.0e-4f) << "the preview voice keeps sounding";
            host.reset();
        }
    }
    settingsFile.deleteFile();
}

// With the transport stopped, a key held on the MIDI input runs the pattern (Trigger mode).
// Whatever stops the audio or the input, the note ends, and the pattern stays stopped once
// the audio runs again: the key is let go, since its note-off can no longer come.
TEST (NotesEnd, WhatAKeyStartedEndsWhateverStopsTheAudioOrTheInput)
{
    std::vector<StopPath> paths (std::begin (audioStops), std::end (audioStops));
    paths[1] = {"the device closes and opens again", [] (std::unique_ptr<StandaloneHost>& host)
                {
                    host->getDeviceManager().closeAudioDevice();
                    host->getDeviceManager().restartLastAudioDevice();
                    return true;
                }};
    paths.push_back ({"no MIDI input is chosen", [] (std::unique_ptr<StandaloneHost>& host)
                      {
                          host->getMidiInput().choose ({});
                          return true;
                      }});
    TestKeyboards keyboards;
    paths.push_back ({"the keyboard is unplugged", [&keyboards] (std::unique_ptr<StandaloneHost>& host)
                      {
                          keyboards.unplugAll();
                          host->getMidiInput().watch();
                          return true;
                      }});

    const auto settingsFile = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("notes-end-keys.settings");
    for (const auto& path : paths)
    {
        SCOPED_TRACE (path.name);
        settingsFile.deleteFile();
        juce::PropertiesFile settings (settingsFile, juce::PropertiesFile::Options());
        settings.setValue (StandaloneMidiInput::identifierKey, "20:0");
        settings.setValue (StandaloneMidiInput::nameKey, "Keys");
        keyboards.unplugAll();
        keyboards.plug ("Keys", "20:0");

        auto portLog = std::make_shared<MidiLog>();
        TestAudioDevice* device = nullptr;
        auto host = std::make_unique<StandaloneHost> (
            settings, [&] (juce::OwnedArray<juce::AudioIODeviceType>& types) { types.add (new TestAudioDeviceType (&device, portLog, false)); },
            StandaloneHost::MidiOutputs{}, keyboards.devices());
        ASSERT_NE (device, nullptr);
        ASSERT_EQ (keyboards.openDevice(), "20:0");
        auto* mode = host->getProcessor().parameters->getParameter (trellix::ids::keyMode);
        mode->setValue (mode->convertTo0to1 (2.0f)); // Trigger

        ASSERT_TRUE (keyboards.play (juce::MidiMessage::noteOn (1, 60, (juce::uint8)100)));
        ASSERT_TRUE (pumpUntil ([&] { device->runPeriod(); return soundingAfter (portLog->all()).any(); }, 20000)) << "the key started nothing";

        const int noteOnsAtStop = noteOnsIn (portLog->all());
        if (path.stop (host))
        {
            // Two steps' time and more: the note has ended and nothing starts again.
            for (int i = 0; i < 40; ++i)
                device->runPeriod();
            EXPECT_EQ (noteOnsIn (portLog->all()), noteOnsAtStop) << "the pattern runs on from a key let go";
            host.reset();
        }
        EXPECT_FALSE (soundingAfter (portLog->all()).any()) << "a note is left sounding";
    }
    settingsFile.deleteFile();
}
} // namespace
