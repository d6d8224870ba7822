// The Standalone program on a JACK server (the dummy driver, started here): the program's
// audio and MIDI ports appear under its name, and while it plays, the audio recorded from
// its outputs is not silent and its MIDI port carries the notes.
#include "StandaloneTestSupport.h"
#include "TestJackClient.h"
#include "standalone/JackAudioDevice.h"
#include "standalone/StandaloneHost.h"
#include "support/JackServer.h"
#include "support/MessagePump.h"
#include "support/SpawnedProgram.h"

#include <gtest/gtest.h>
#include <jack/jack.h>
#include <jack/midiport.h>

#include <array>
#include <atomic>
#include <csignal>
#include <thread>
#include <vector>

namespace
{
using namespace trellix::test;

// A small JACK client of the test's own that records two audio inputs and one MIDI input.
class Recorder
{
public:
    Recorder()
    {
        if (!client.isOpen())
            return;
        inputs[0] = client.addInput ("in_1", JACK_DEFAULT_AUDIO_TYPE);
        inputs[1] = client.addInput ("in_2", JACK_DEFAULT_AUDIO_TYPE);
        midiInput = client.addInput ("midi_in", JACK_DEFAULT_MIDI_TYPE);
        jack_set_process_callback (client.get(), process, this);
        jack_activate (client.get());
    }

    bool connectFrom (const juce::String& clientName)
    {
        return client.connect (clientName + ":out_1", inputs[0]) && client.connect (clientName + ":out_2", inputs[1]) &&
               client.connect (clientName + ":midi_out", midiInput);
    }

    // Keeps what arrives from the next period on, until stopped.
    void record() { recording.store (true); }
    void stopRecording()
    {
        recording.store (false);
        while (inPeriod.load()) // a period that saw the recording on finishes first
            std::this_thread::yield();
    }

    int framesRecorded() const { return frames.load(); }

    // The server's frame time of the first and just after the last frame recorded, and of
    // each note-on received (the period's frame time plus the event's offset in it).
    jack_nframes_t firstFrame() const { return startFrame.load(); }
    jack_nframes_t endFrame() const { return startFrame.load() + (jack_nframes_t)frames.load(); }
    std::vector<jack_nframes_t> noteOnFrames() const
    {
        return {noteOnTimes.begin(), noteOnTimes.begin() + noteOns.load()};
    }
    float peak (int channel) const
    {
        float p = 0.0f;
        for (int i = 0; i < frames.load(); ++i)
            p = juce::jmax (p, std::abs (audio[(size_t)channel][(size_t)i]));
        return p;
    }

    static constexpr int capacity = 48000 * 4;

private:
    static int process (jack_nframes_t n, void* self)
    {
        auto& r = *static_cast<Recorder*> (self);
        r.inPeriod.store (true);
        if (r.recording.load())
            r.keep (n);
        r.inPeriod.store (false);
        return 0;
    }

    void keep (jack_nframes_t n)
    {
        const int start = frames.load();
        const int count = juce::jmin ((int)n, capacity - start);
        const jack_nframes_t periodFrame = jack_last_frame_time (client.get());
        if (start == 0)
            startFrame.store (periodFrame);
        for (int c = 0; c < 2; ++c)
        {
            const auto* in = static_cast<const float*> (jack_port_get_buffer (inputs[c], n));
            std::copy (in, in + count, audio[(size_t)c].begin() + start);
        }
        auto* midi = jack_port_get_buffer (midiInput, n);
        for (uint32_t i = 0; i < jack_midi_get_event_count (midi); ++i)
        {
            jack_midi_event_t event;
            if (jack_midi_event_get (&event, midi, i) == 0 && event.size == 3 && (event.buffer[0] & 0xf0) == 0x90 && event.buffer[2] > 0
                && noteOns.load() < maxNoteOns)
            {
                noteOnTimes[(size_t)noteOns.load()] = periodFrame + event.time;
                ++noteOns;
            }
        }
        frames.store (start + count);
    }

    jack_port_t* inputs[2] = {nullptr, nullptr};
    jack_port_t* midiInput = nullptr;
    std::array<std::vector<float>, 2> audio{std::vector<float> (capacity), std::vector<float> (capacity)};
    std::atomic<bool> recording{false}, inPeriod{false};
    std::atomic<int> frames{0}, noteOns{0};
    static constexpr int maxNoteOns = 256;
    std::array<jack_nframes_t, maxNoteOns> noteOnTimes{};
    std::atomic<jack_nframes_t> startFrame{0};

public:
    TestJackClient client{"trellix-recorder"}; // last: closed before what its callback writes goes
};

juce::StringArray portsOf (const juce::String& clientName)
{
    return TestJackClient ("trellix-port-looker").portsMatching (clientName + ":");
}

TEST (StandaloneOnJack, TheProgramsPortsAppearUnderItsName)
{
    JackServer server;
    ASSERT_TRUE (server.isRunning()) << "jackd (package jackd2) could not start a dummy server";

    // The program itself, as the README's command starts it; it quits on Ctrl+C.
    SpawnedProgram program ({TRELLIX_STANDALONE_PROGRAM});
    ASSERT_TRUE (program.started());

    const juce::StringArray expected{"Trellix_free:out_1", "Trellix_free:out_2", "Trellix_free:midi_out", "Trellix_free:midi_in"};
    juce::StringArray found;
    for (int waited = 0; waited < 30000 && found != expected; waited += 200)
    {
        juce::Thread::sleep (200);
        found = portsOf ("Trellix_free");
    }
    EXPECT_EQ (found, expected);

    int status = 0;
    if (!program.endWith (SIGINT, 15000, &status))
        FAIL() << "the program did not quit on SIGINT";
    EXPECT_TRUE (WIFEXITED (status) && WEXITSTATUS (status) == 0) << describeWaitStatus (status);
}

TEST (StandaloneOnJack, PlayingSoundsOnTheAudioPortsAndSendsNotesOnTheMidiPort)
{
    // Synchronous: on a loaded machine an asynchronous server leaves a late client out of a
    // cycle, and the recording then sees the notes whole periods off.
    JackServer server (48000, 256, 20000, 0, true);
    ASSERT_TRUE (server.isRunning()) << "jackd (package jackd2) could not start a dummy server";

    ScratchSettings settings;
    StandaloneHost host (settings.properties);
    auto* device = dynamic_cast<JackAudioDevice*> (host.getDeviceManager().getCurrentAudioDevice());
    ASSERT_NE (device, nullptr) << "a running JACK server is used: " << host.describeAudio();
    EXPECT_TRUE (host.describeAudio().startsWith ("JACK")) << host.describeAudio();

    Recorder recorder;
    ASSERT_TRUE (recorder.client.isOpen());
    ASSERT_TRUE (recorder.connectFrom (device->getClientName()));

    host.getTransport().play();
    recorder.record();
    // A second and a half of the server's time; generous for a loaded machine. Recording
    // ends before the transport stops, so every frame recorded was played.
    EXPECT_TRUE (pumpUntil ([&] { return recorder.framesRecorded() >= 72000; }, 30000));
    recorder.stopRecording();
    host.getTransport().stop();

    EXPECT_GT (recorder.peak (0), 0.01f);
    EXPECT_GT (recorder.peak (1), 0.01f);

    // 1/16 notes at 120 BPM and 48 kHz: a note-on every 6000 frames of the server's clock,
    // from within one step of the recording's start to its end.
    constexpr jack_nframes_t step = 6000;
    const auto ons = recorder.noteOnFrames();
    ASSERT_FALSE (ons.empty()) << "no note reached the MIDI port";
    EXPECT_LT (ons.front() - recorder.firstFrame(), step + 256) << "the first note came late or went missing";
    EXPECT_EQ (ons.size(), (size_t)((recorder.endFrame() - 1 - ons.front()) / step + 1))
        << "note-ons due in " << recorder.framesRecorded() << " frames";
    // The step clock may run a few samples late between its realignments on each beat and
    // is back on the beat at the next one, so one gap can be that much shorter or longer.
    for (size_t k = 1; k < ons.size(); ++k)
        EXPECT_NEAR ((double)(ons[k] - ons[k - 1]), (double)step, 12.0) << "note-on " << k;
}
} // namespace
