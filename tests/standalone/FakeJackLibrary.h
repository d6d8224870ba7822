/*
 * A singleton fake of libjack. `library()` builds a `jack::Library` whose functions all act on the
 * one `FakeJack` from `get()`. The callbacks the device passes to `set_process_callback` and
 * `on_shutdown` are stored, and `runCycle` and `loseServer` call them later on whatever thread the
 * test picks. Port handles are addresses of the fake's own members, so a port's buffer is that
 * member. Because `get()` holds a function-local static, state such as `incoming` carries over
 * between tests unless a test clears it.
 */
#pragma once

#include "standalone/JackLibrary.h"

#include <array>
#include <atomic>
#include <string_view>
#include <vector>

namespace trellix::test
{
// A stand-in for libjack with one client, whose cycles the test runs itself (`runCycle`, on
// any thread) and whose server it can take away (`loseServer`, as libjack's shutdown
// callback does). The `midi_in` port delivers the events in `incoming`; what the device
// writes to `midi_out` is counted. One device at a time.
struct FakeJack
{
    // `get_buffer_size` reports `period`, and each audio buffer holds exactly `period` floats, so
    // one cycle fills one buffer.
    static constexpr jack::Frames sampleRate = 48000, period = 256;

    static FakeJack& get()
    {
        static FakeJack fake;
        return fake;
    }

    // The library's functions, all answering from `get()`.
    static const jack::Library& library()
    {
        // The table is built once, on the first call, and every later call returns that same
        // object.
        static const jack::Library fake = []
        {
            jack::Library l;
            l.client_open = openClient;
            l.client_close = [] (jack::Client*) { return 0; };
            l.get_client_name = [] (jack::Client*) { return const_cast<char*> ("fake"); };
            l.activate = [] (jack::Client*) { return 0; };
            l.deactivate = [] (jack::Client*) { return 0; };
            l.get_sample_rate = [] (jack::Client*) { return sampleRate; };
            l.get_buffer_size = [] (jack::Client*) { return period; };
            l.set_process_callback = [] (jack::Client*, jack::ProcessCallback c, void* arg)
            {
                get().process = c;
                get().processArg = arg;
                return 0;
            };
            l.set_buffer_size_callback = [] (jack::Client*, jack::BufferSizeCallback, void*) { return 0; };
            l.on_shutdown = [] (jack::Client*, jack::ShutdownCallback c, void* arg)
            {
                get().shutdown = c;
                get().shutdownArg = arg;
            };
            l.port_register = [] (jack::Client*, const char*, const char* type, unsigned long flags, unsigned long)
            {
                auto& f = get();
                const bool midi = std::string_view (type) == jack::midiType;
                // MIDI ports are chosen by the input flag. Audio ports alternate between the two
                // arrays, so a third audio port (count 2, 2 % 2 = 0) shares the first port's
                // buffer.
                void* port = midi ? ((flags & jack::portIsInput) != 0 ? (void*)&f.midiIn : (void*)&f.midiOut)
                                  : (void*)&f.audio[f.audioPorts++ % 2];
                return static_cast<jack::Port*> (port);
            };
            l.port_name = [] (const jack::Port*) { return "fake:port"; };
            // The handle and the buffer are the same address, so a test can find a port's buffer
            // by comparing addresses.
            l.port_get_buffer = [] (jack::Port* port, jack::Frames) { return static_cast<void*> (port); };
            l.get_ports = [] (jack::Client*, const char*, const char*, unsigned long) { return static_cast<const char**> (nullptr); };
            l.connect = [] (jack::Client*, const char*, const char*) { return 0; };
            l.free = [] (void*) {};
            l.midi_clear_buffer = [] (void*) {};
            l.midi_event_write = [] (void*, jack::Frames, const unsigned char*, std::size_t)
            {
                ++get().written;
                return 0;
            };
            // Only the `midi_in` buffer reports events; `midi_out` and the audio buffers read as
            // empty.
            l.midi_get_event_count = [] (void* buffer) { return buffer == &get().midiIn ? (std::uint32_t)get().incoming.size() : 0u; };
            l.midi_event_get = [] (jack::MidiEvent* event, void*, std::uint32_t index)
            {
                // Each event is reported as 3 bytes pointing into `incoming`, so `incoming` must
                // stay unchanged while a cycle reads it.
                auto& e = get().incoming[index];
                *event = {e.time, 3, e.bytes.data()};
                return 0;
            };
            l.set_error_function = [] (jack::MessageFunction) {};
            l.set_info_function = [] (jack::MessageFunction) {};
            l.loaded = true;
            return l;
        }();
        return fake;
    }

    static jack::Client* openClient (const char*, int, int*, ...) { return reinterpret_cast<jack::Client*> (&get()); }

    // One cycle of the server, as its process thread runs it.
    void runCycle() { process (period, processArg); }
    void loseServer() { shutdown (shutdownArg); }

    struct Event
    {
        jack::Frames time;
        std::array<unsigned char, 3> bytes;
    };
    std::vector<Event> incoming;
    // Atomic because writes happen in cycles on the test's threads while the test reads the count.
    std::atomic<int> written{0};

private:
    jack::ProcessCallback process = nullptr;
    void* processArg = nullptr;
    jack::ShutdownCallback shutdown = nullptr;
    void* shutdownArg = nullptr;
    int audioPorts = 0;
    std::array<std::array<float, period>, 2> audio{};
    int midiIn = 0, midiOut = 0;
};
} // namespace trellix::test
