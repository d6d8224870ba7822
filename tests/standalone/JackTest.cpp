// The Standalone program on a JACK server (the dummy driver, started here): the program's
// audio and MIDI ports appear under its name, and while it plays, the audio recorded from
// its outputs is not silent and its MIDI port carries the notes.
#include "standalone/JackAudioDevice.h"
#include "standalone/StandaloneHost.h"
#include "support/JackServer.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>
#include <jack/jack.h>
#include <jack/midiport.h>

#include <array>
#include <atomic>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace
{
using namespace trellix::test;

// A small JACK client of the test's own that records two audio inputs and one MIDI input.
class Recorder
{
public:
    Recorder()
    {
        jack_status_t status{};
        client = jack_client_open ("trellix-recorder", JackNoStartServer, &status);
        if (client == nullptr)
            return;
        inputs[0] = jack_port_register (client, "in_1", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
        inputs[1] = jack_port_register (client, "in_2", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
        midiInput = jack_port_register (client, "midi_in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        jack_set_process_callback (client, process, this);
        jack_activate (client);
    }
    ~Recorder()
    {
        if (client != nullptr)
            jack_client_close (client);
    }

    bool connectFrom (const juce::String& clientName)
    {
        return jack_connect (client, (clientName + ":out_1").toRawUTF8(), jack_port_name (inputs[0])) == 0
            && jack_connect (client, (clientName + ":out_2").toRawUTF8(), jack_port_name (inputs[1])) == 0
            && jack_connect (client, (clientName + ":midi_out").toRawUTF8(), jack_port_name (midiInput)) == 0;
    }

    // Starts keeping what arrives from now on.
    void record() { recording.store (true); }

    int framesRecorded() const { return frames.load(); }
    int noteOnsReceived() const { return noteOns.load(); }
    float peak (int channel) const
    {
        float p = 0.0f;
        for (int i = 0; i < frames.load(); ++i)
            p = juce::jmax (p, std::abs (audio[(size_t)channel][(size_t)i]));
        return p;
    }

    jack_client_t* client = nullptr;
    static constexpr int capacity = 48000 * 4;

private:
    static int process (jack_nframes_t n, void* self)
    {
        auto& r = *static_cast<Recorder*> (self);
        if (!r.recording.load())
            return 0;
        const int start = r.frames.load();
        const int count = juce::jmin ((int)n, capacity - start);
        for (int c = 0; c < 2; ++c)
        {
            const auto* in = static_cast<const float*> (jack_port_get_buffer (r.inputs[c], n));
            std::copy (in, in + count, r.audio[(size_t)c].begin() + start);
        }
        auto* midi = jack_port_get_buffer (r.midiInput, n);
        for (uint32_t i = 0; i < jack_midi_get_event_count (midi); ++i)
        {
            jack_midi_event_t event;
            if (jack_midi_event_get (&event, midi, i) == 0 && event.size == 3 && (event.buffer[0] & 0xf0) == 0x90 && event.buffer[2] > 0)
                ++r.noteOns;
        }
        r.frames.store (start + count);
        return 0;
    }

    jack_port_t* inputs[2] = {nullptr, nullptr};
    jack_port_t* midiInput = nullptr;
    std::array<std::vector<float>, 2> audio{std::vector<float> (capacity), std::vector<float> (capacity)};
    std::atomic<bool> recording{false};
    std::atomic<int> frames{0}, noteOns{0};
};

juce::StringArray portsOf (const juce::String& clientName)
{
    juce::StringArray names;
    Recorder looker;
    if (looker.client == nullptr)
        return names;
    if (const char** ports = jack_get_ports (looker.client, (clientName + ":").toRawUTF8(), nullptr, 0))
    {
        for (int i = 0; ports[i] != nullptr; ++i)
            names.add (ports[i]);
        jack_free (ports);
    }
    return names;
}

bool exitedWithin (pid_t pid, int milliseconds, int& status)
{
    for (int waited = 0; waited < milliseconds; waited += 50)
    {
        if (waitpid (pid, &status, WNOHANG) == pid)
            return true;
        juce::Thread::sleep (50);
    }
    return false;
}

TEST (StandaloneOnJack, TheProgramsPortsAppearUnderItsName)
{
    JackServer server;
    ASSERT_TRUE (server.isRunning()) << "jackd (package jackd2) could not start a dummy server";

    // The program itself, as the README's command starts it; it quits on Ctrl+C.
    const char* args[] = {TRELLIX_STANDALONE_PROGRAM, nullptr};
    pid_t pid = -1;
    ASSERT_EQ (posix_spawn (&pid, args[0], nullptr, nullptr, const_cast<char**> (args), environ), 0);

    const juce::StringArray expected{"Trellix_free:out_1", "Trellix_free:out_2", "Trellix_free:midi_out"};
    juce::StringArray found;
    for (int waited = 0; waited < 30000 && found != expected; waited += 200)
    {
        juce::Thread::sleep (200);
        found = portsOf ("Trellix_free");
    }
    EXPECT_EQ (found, expected);

    kill (pid, SIGINT);
    int status = 0;
    if (!exitedWithin (pid, 15000, status))
    {
        kill (pid, SIGKILL);
        waitpid (pid, &status, 0);
        FAIL() << "the program did not quit on SIGINT";
    }
    EXPECT_TRUE (WIFEXITED (status) && WEXITSTATUS (status) == 0) << status;
}

TEST (StandaloneOnJack, PlayingSoundsOnTheAudioPortsAndSendsNotesOnTheMidiPort)
{
    JackServer server;
    ASSERT_TRUE (server.isRunning()) << "jackd (package jackd2) could not start a dummy server";

    juce::PropertiesFile settings (juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("jack-test.settings"),
                                   juce::PropertiesFile::Options());
    StandaloneHost host (settings);
    auto* device = dynamic_cast<JackAudioDevice*> (host.getDeviceManager().getCurrentAudioDevice());
    ASSERT_NE (device, nullptr) << "a running JACK server is used: " << host.describeAudio();
    EXPECT_TRUE (host.describeAudio().startsWith ("JACK")) << host.describeAudio();

    Recorder recorder;
    ASSERT_NE (recorder.client, nullptr);
    ASSERT_TRUE (recorder.connectFrom (device->getClientName()));

    host.getTransport().play();
    recorder.record();
    // A second and a half of the server's time; generous for a loaded machine.
    EXPECT_TRUE (pumpUntil ([&] { return recorder.framesRecorded() >= 72000; }, 30000));
    host.getTransport().stop();

    EXPECT_GT (recorder.peak (0), 0.01f);
    EXPECT_GT (recorder.peak (1), 0.01f);
    EXPECT_GE (recorder.noteOnsReceived(), 4) << "1/16 notes at 120 BPM, a dozen a second and a half";
}
} // namespace
