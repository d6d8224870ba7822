// The Standalone on a JACK server (the dummy driver, started here) played from a keyboard
// on its "midi_in", as a user does with JACK's own tools: jack_midiseq holds a key for a
// while, over and over, and jack_midi_dump reads the keys and "midi_out" on one clock.
// Trigger, transport stopped: the pattern starts at the key's own frame and its steps
// follow a step length apart until the key is let go. Transpose, transport running: the
// steps from the key on play the key's distance higher, until it is let go.
#include "StandaloneTestSupport.h"
#include "engine/ParameterIds.h"
#include "plugin/TrellixAudioProcessor.h"
#include "standalone/JackAudioDevice.h"
#include "standalone/StandaloneHost.h"
#include "support/JackServer.h"
#include "support/MessagePump.h"
#include "support/SpawnedProgram.h"

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

namespace
{
using namespace trellix::test;
namespace ids = trellix::ids;

bool connect (const juce::String& from, const juce::String& to)
{
    return SpawnedProgram::runsSuccessfully ({"jack_connect", from.toStdString(), to.toStdString()});
}

// One line of jack_midi_dump: "  50536: 90 3c 40 note on ...".
struct Event
{
    juce::int64 frame;
    int status, note, velocity;
    bool isNoteOn (int channel) const { return status == 0x90 + channel - 1 && velocity > 0; }
    bool isNoteOff (int channel) const { return (status == 0x80 + channel - 1) || (status == 0x90 + channel - 1 && velocity == 0); }
};

std::vector<Event> readDump (const juce::File& file)
{
    std::vector<Event> events;
    juce::StringArray lines;
    lines.addLines (file.loadFileAsString());
    for (const auto& line : lines)
    {
        auto tokens = juce::StringArray::fromTokens (line.fromFirstOccurrenceOf (":", false, false).trim(), " ", "");
        tokens.removeEmptyStrings();
        if (!line.contains (":") || tokens.size() < 3)
            continue;
        events.push_back ({line.upToFirstOccurrenceOf (":", false, false).trim().getLargeIntValue(), tokens[0].getHexValue32(),
                           tokens[1].getHexValue32(), tokens[2].getHexValue32()});
    }
    return events;
}

void setParameter (TrellixAudioProcessor& p, const char* id, float value)
{
    auto* parameter = p.parameters->getParameter (id);
    parameter->setValue (parameter->convertTo0to1 (value));
}

TEST (StandaloneKeyboardOnJack, KeysOnMidiInStartOrTransposeThePatternAtTheirFrame)
{
    constexpr int keyChannel = 1, patternChannel = 2;
    constexpr juce::int64 step = 6000, keyLength = 26000, loop = 96000; // 1/16 at 120 BPM, 48 kHz; the key is let go while the fifth note sounds
    const struct
    {
        const char* name;
        float keyMode;
        bool transportRuns;
        int key, shift;
    } cases[] = {{"Trigger, transport stopped", 2.0f, false, 60, 0}, {"Transpose, transport running", 1.0f, true, 67, 7}};

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        JackServer server (48000, 256, 20000, 0, true);
        ASSERT_TRUE (server.isRunning()) << "jackd (package jackd2) could not start a dummy server";

        ScratchSettings settings;
        StandaloneHost host (settings.properties, StandaloneHost::addSystemDeviceTypes, StandaloneHost::MidiOutputs{},
                             StandaloneMidiInput::Devices{});
        auto* device = dynamic_cast<JackAudioDevice*> (host.getDeviceManager().getCurrentAudioDevice());
        ASSERT_NE (device, nullptr) << host.describeAudio();

        // Every step the same note, on a channel of its own so that the dump tells it from the keys.
        auto& processor = host.getProcessor();
        for (int s = 0; s < ids::numSteps; ++s)
            setParameter (processor, (ids::stepPrefix + juce::String (s + 1) + "note").toRawUTF8(), 0.5f);
        setParameter (processor, ids::midiChannel, (float)(patternChannel - 1));
        setParameter (processor, ids::keyMode, c.keyMode);
        if (c.transportRuns)
            host.getTransport().play();

        const auto dumpFile = juce::File::createTempFile (".dump");
        // Line by line into the file (stdbuf, package coreutils), so the test can watch it.
        SpawnedProgram dump ({"stdbuf", "-oL", "jack_midi_dump", "-a", "trellix-keys-dump"}, dumpFile.getFullPathName().toStdString());
        // The key 1000 frames into jack_midiseq's loop: in the middle of a period.
        SpawnedProgram keys (
            {"jack_midiseq", "trellix-keys", std::to_string (loop), "1000", std::to_string (c.key), std::to_string (keyLength)});
        const auto client = device->getClientName();
        ASSERT_TRUE (pumpUntil ([&] { return connect (client + ":midi_out", "trellix-keys-dump:input"); }, 20000));
        ASSERT_TRUE (pumpUntil ([&] { return connect ("trellix-keys:out", "trellix-keys-dump:input"); }, 20000));
        ASSERT_TRUE (connect ("trellix-keys:out", client + ":midi_in"));

        // Two key presses, one after another; a loop and a half per case on a loaded machine.
        const auto keyOns = [&]
        {
            std::vector<juce::int64> frames;
            for (const auto& e : readDump (dumpFile))
                if (e.isNoteOn (keyChannel))
                    frames.push_back (e.frame);
            return frames;
        };
        pumpUntil ([&] { return keyOns().size() >= 3; }, 30000);
        dump.endWith (SIGINT, 5000);
        keys.endWith (SIGINT, 5000);
        host.getTransport().stop();

        const auto events = readDump (dumpFile);
        const auto presses = keyOns();
        ASSERT_GE (presses.size(), 3u) << "the keys did not reach the dump:\n" << dumpFile.loadFileAsString().getLastCharacters (1500);
        // The second press: the first may have come before "midi_in" was connected.
        const juce::int64 pressed = presses[1], released = pressed + keyLength, next = presses[2];

        std::vector<Event> whileHeld, afterRelease;
        for (const auto& e : events)
        {
            if (!e.isNoteOn (patternChannel))
                continue;
            if (e.frame >= pressed && e.frame < released)
                whileHeld.push_back (e);
            else if (e.frame >= released && e.frame < next)
                afterRelease.push_back (e);
        }

        ASSERT_GE (whileHeld.size(), 4u) << "too few steps while the key was held";
        if (!c.transportRuns)
        {
            // The pattern starts at the key's frame, each step a step length after the one before.
            EXPECT_NEAR ((double)(whileHeld.front().frame - pressed), 0.0, 1.0);
            EXPECT_EQ (whileHeld.size(), (size_t)((keyLength - 1) / step + 1));
            for (size_t k = 1; k < whileHeld.size(); ++k)
                EXPECT_NEAR ((double)(whileHeld[k].frame - whileHeld[k - 1].frame), (double)step, 1.0) << "step " << k;
            EXPECT_TRUE (afterRelease.empty()) << afterRelease.size() << " notes after the key was let go";
            // The note sounding when the key is let go ends there.
            bool endedAtRelease = false;
            for (const auto& e : events)
                endedAtRelease = endedAtRelease || (e.isNoteOff (patternChannel) && std::abs (e.frame - released) <= 1);
            EXPECT_TRUE (endedAtRelease);
        }
        else
        {
            // The running pattern: shifted from the first step at or after the key on.
            ASSERT_GE (afterRelease.size(), 4u);
            const int unshifted = afterRelease.front().note;
            for (const auto& e : afterRelease)
                EXPECT_EQ (e.note, unshifted) << "at frame " << e.frame - pressed << " after the key";
            for (const auto& e : whileHeld)
                EXPECT_EQ (e.note, unshifted + c.shift) << "at frame " << e.frame - pressed << " after the key";
            EXPECT_LT (whileHeld.front().frame - pressed, step + 1);
        }
        dumpFile.deleteFile();
    }
}
} // namespace
