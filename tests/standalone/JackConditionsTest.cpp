// The Standalone on a JACK server (the dummy driver, started here) under the conditions it
// meets in use: quitting while a note sounds, the server stopped under it, a server running
// while the user chose another device, a SIGTERM from the desktop.
#include "StandaloneTestSupport.h"
#include "TestJackClient.h"
#include "TestSynth.h"
#include "standalone/JackAudioDevice.h"
#include "standalone/SoundingNotes.h"
#include "standalone/StandaloneHost.h"
#include "support/JackServer.h"
#include "support/MessagePump.h"
#include "support/SpawnedProgram.h"

#include <gtest/gtest.h>
#include <jack/jack.h>
#include <jack/midiport.h>

#include <csignal>
#include <mutex>

namespace
{
using namespace trellix::test;

// A JACK client of the test's own that keeps every MIDI message reaching its input.
class MidiRecorder
{
public:
    MidiRecorder()
    {
        if (!client.isOpen())
            return;
        input = client.addInput ("midi_in", JACK_DEFAULT_MIDI_TYPE);
        jack_set_process_callback (client.get(), process, this);
        jack_activate (client.get());
    }

    bool connectFrom (const juce::String& port) { return client.connect (port, input); }
    std::vector<juce::MidiMessage> messages() const { return log.all(); }

private:
    static int process (jack_nframes_t n, void* self)
    {
        auto& r = *static_cast<MidiRecorder*> (self);
        auto* midi = jack_port_get_buffer (r.input, n);
        for (uint32_t i = 0; i < jack_midi_get_event_count (midi); ++i)
        {
            jack_midi_event_t event;
            if (jack_midi_event_get (&event, midi, i) == 0 && event.size <= 3)
                r.log.add (juce::MidiMessage (event.buffer, (int)event.size));
        }
        return 0;
    }

    jack_port_t* input = nullptr;
    MidiLog log;

public:
    TestJackClient client{"trellix-midi-recorder"}; // last: closed before what its callback writes goes
};

bool sounds (const std::vector<juce::MidiMessage>& messages)
{
    SoundingNotes notes;
    for (const auto& m : messages)
        notes.add (m.getRawData(), m.getRawDataSize());
    return notes.any();
}

void jackAndTest (juce::OwnedArray<juce::AudioIODeviceType>& types)
{
    types.add (new JackAudioDeviceType ("Trellix_free"));
    types.add (new TestAudioDeviceType());
}

// The test device only runs the periods the test asks for: after a fall-back to it the
// sequencer does not carry on and end its notes itself.
void jackAndStillTest (juce::OwnedArray<juce::AudioIODeviceType>& types)
{
    types.add (new JackAudioDeviceType ("Trellix_free"));
    types.add (new TestAudioDeviceType (nullptr, nullptr, false));
}

TEST (JackConditions, QuittingWhileANoteSoundsEndsItOnTheMidiPort)
{
    JackServer server;
    ASSERT_TRUE (server.isRunning()) << "jackd (package jackd2) could not start a dummy server";
    ScratchSettings settings;
    auto host = std::make_unique<StandaloneHost> (settings.properties);
    auto* device = dynamic_cast<JackAudioDevice*> (host->getDeviceManager().getCurrentAudioDevice());
    ASSERT_NE (device, nullptr) << host->describeAudio();

    MidiRecorder recorder;
    ASSERT_TRUE (recorder.client.isOpen());
    ASSERT_TRUE (recorder.connectFrom (device->getClientName() + ":midi_out"));

    host->getTransport().play();
    ASSERT_TRUE (pumpUntil ([&] { return sounds (recorder.messages()); }, 30000)) << "no note began";
    host.reset();

    // The note-off left through the port before the client went.
    const auto received = recorder.messages();
    EXPECT_FALSE (sounds (received)) << received.size() << " messages, a note left sounding";
}

TEST (JackConditions, AStoppedServerIsLeftItsNotesEndedAndReconnectionOffered)
{
    auto synthLog = std::make_shared<MidiLog>();
    ScratchSettings settings;
    settings.properties.setValue (StandaloneHost::midiDeviceKey, "test-synth");
    settings.properties.setValue (StandaloneHost::midiDeviceNameKey, "Test Synth");

    auto server = std::make_unique<JackServer>();
    ASSERT_TRUE (server->isRunning()) << "jackd (package jackd2) could not start a dummy server";
    StandaloneHost host (settings.properties, jackAndStillTest, oneSynth (synthLog));
    ASSERT_NE (dynamic_cast<JackAudioDevice*> (host.getDeviceManager().getCurrentAudioDevice()), nullptr) << host.describeAudio();

    host.getTransport().play();
    ASSERT_TRUE (pumpUntil ([&] { return sounds (synthLog->all()); }, 30000)) << "no note began on the MIDI device";

    server->stopNow();

    // The host leaves the dead server for the other device, and the MIDI device's note ends.
    ASSERT_TRUE (pumpUntil ([&] { return dynamic_cast<TestAudioDevice*> (host.getDeviceManager().getCurrentAudioDevice()) != nullptr; }, 20000))
        << host.describeAudio();
    EXPECT_TRUE (host.describeAudio().startsWith ("JACK server stopped")) << host.describeAudio();
    EXPECT_TRUE (host.hasAudio());
    EXPECT_EQ (JackAudioDevice::liveClients(), 0) << "the lost server's client was not closed";
    EXPECT_TRUE (pumpUntil ([&] { return !sounds (synthLog->all()); }, 5000)) << "a note is left sounding on the MIDI device";
    EXPECT_FALSE (host.canReconnectJack());

    // A server runs again: the strip offers to reconnect, and the program does.
    server = std::make_unique<JackServer>();
    ASSERT_TRUE (server->isRunning());
    ASSERT_TRUE (pumpUntil ([&] { return host.canReconnectJack(); }, 20000)) << host.describeAudio();
    EXPECT_TRUE (host.describeAudio().contains ("click to reconnect")) << host.describeAudio();
    ASSERT_TRUE (host.reconnectJack());
    EXPECT_NE (dynamic_cast<JackAudioDevice*> (host.getDeviceManager().getCurrentAudioDevice()), nullptr);
    EXPECT_TRUE (host.describeAudio().startsWith ("JACK")) << host.describeAudio();
    EXPECT_TRUE (host.hasAudio());
}

TEST (JackConditions, ARunningServerDoesNotOverrideTheDeviceTheUserChose)
{
    JackServer server;
    ASSERT_TRUE (server.isRunning()) << "jackd (package jackd2) could not start a dummy server";

    struct Case
    {
        const char* name;
        bool savedTestDevice;
        bool jackExpected;
    };
    const Case cases[] = {{"no choice saved: JACK", false, true}, {"the test device chosen last time", true, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ScratchSettings settings;
        if (c.savedTestDevice)
        {
            juce::XmlElement setup ("DEVICESETUP");
            setup.setAttribute ("deviceType", "Test");
            setup.setAttribute ("audioOutputDeviceName", "Test output");
            settings.properties.setValue (StandaloneHost::audioSetupKey, &setup);
        }
        StandaloneHost host (settings.properties, jackAndTest);
        auto* device = host.getDeviceManager().getCurrentAudioDevice();
        ASSERT_NE (device, nullptr);
        EXPECT_EQ (device->getTypeName(), c.jackExpected ? "JACK" : "Test");
    }
}

// Other JACK programs see every client that comes and goes in the graph: while the program
// holds its client, looking for devices (as the audio settings do) registers no other.
TEST (JackConditions, ScanningForDevicesRegistersNoClientWhileJackIsOpen)
{
    JackServer server;
    ASSERT_TRUE (server.isRunning()) << "jackd (package jackd2) could not start a dummy server";
    ScratchSettings settings;
    StandaloneHost host (settings.properties, jackAndTest);
    ASSERT_NE (dynamic_cast<JackAudioDevice*> (host.getDeviceManager().getCurrentAudioDevice()), nullptr) << host.describeAudio();

    struct Watcher
    {
        static void registration (const char*, int registered, void* self)
        {
            if (registered != 0)
                ++static_cast<Watcher*> (self)->clientsSeen;
        }
        std::atomic<int> clientsSeen{0};
    } watcher;
    TestJackClient client ("trellix-graph-watcher");
    ASSERT_TRUE (client.isOpen());
    jack_set_client_registration_callback (client.get(), Watcher::registration, &watcher);
    jack_activate (client.get());
    pumpMessages (300);
    const int before = watcher.clientsSeen.load();

    for (int i = 0; i < 5; ++i)
        for (auto* type : host.getDeviceManager().getAvailableDeviceTypes())
            type->scanForDevices();
    pumpMessages (500); // the server tells of registrations on a thread of its own
    EXPECT_EQ (watcher.clientsSeen.load() - before, 0);
    EXPECT_TRUE (host.getDeviceManager().getAvailableDeviceTypes()[0]->getDeviceNames (false).contains (JackAudioDeviceType::deviceName));
}

// A server that refuses one of the program's ports (its port limit reached): the device
// does not open, the program carries on with the other device, nothing crashes.
TEST (JackConditions, PortsTheServerRefusesLeaveJackUnopened)
{
    // The server's own four ports and two more: "midi_out" finds no room.
    JackServer server (48000, 256, 20000, 6);
    ASSERT_TRUE (server.isRunning()) << "jackd (package jackd2) could not start a dummy server";

    {
        JackAudioDevice device (JackAudioDeviceType::deviceName, "Trellix_free");
        EXPECT_TRUE (device.open ({}, 3, 48000.0, 256).contains ("ports"));
        EXPECT_FALSE (device.isOpen());
    }

    ScratchSettings settings;
    StandaloneHost host (settings.properties, jackAndTest);
    auto* device = host.getDeviceManager().getCurrentAudioDevice();
    ASSERT_NE (device, nullptr);
    EXPECT_EQ (device->getTypeName(), "Test");
    host.getTransport().play();
    pumpMessages (500);
    EXPECT_TRUE (host.hasAudio());
}

// The program as a desktop ends it: a SIGTERM quits as Ctrl+C does, the program's client
// leaves the server, and the exit is a normal one.
TEST (JackConditions, SigtermQuitsGracefully)
{
    JackServer server;
    ASSERT_TRUE (server.isRunning()) << "jackd (package jackd2) could not start a dummy server";

    SpawnedProgram program ({TRELLIX_STANDALONE_PROGRAM});
    ASSERT_TRUE (program.started());

    TestJackClient looker ("trellix-port-looker");
    ASSERT_TRUE (looker.isOpen());
    const auto portThere = [&] { return !looker.portsMatching ("Trellix_free:midi_out").isEmpty(); };
    ASSERT_TRUE (pumpUntil (portThere, 30000)) << "the program did not come up";

    int status = 0;
    program.endWith (SIGTERM, 15000, &status);
    EXPECT_TRUE (WIFEXITED (status) && WEXITSTATUS (status) == 0) << describeWaitStatus (status);
    EXPECT_FALSE (portThere());
}
} // namespace
