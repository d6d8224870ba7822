#pragma once

#include <cstddef>
#include <cstdint>

// The JACK client library, loaded when the program first asks for it rather than linked:
// the program starts on a machine without libjack (JACK is then simply not offered), and
// nothing needs the JACK headers to build. The few declarations below are those of JACK's
// stable C interface that the program uses.
namespace trellix::jack
{
struct Client;
struct Port;
using Frames = std::uint32_t;

// jack_options_t, JackPortFlags
constexpr int noStartServer = 0x01;
constexpr unsigned long portIsInput = 0x1, portIsOutput = 0x2, portIsPhysical = 0x4;
constexpr const char* audioType = "32 bit float mono audio";
constexpr const char* midiType = "8 bit raw midi";

struct MidiEvent
{
    Frames time;
    std::size_t size;
    unsigned char* buffer;
};

using ProcessCallback = int (*) (Frames, void*);
using BufferSizeCallback = int (*) (Frames, void*);
using ShutdownCallback = void (*) (void*);
using MessageFunction = void (*) (const char*);

struct Library
{
    Client* (*client_open) (const char* name, int options, int* status, ...) = nullptr;
    int (*client_close) (Client*) = nullptr;
    char* (*get_client_name) (Client*) = nullptr;
    int (*activate) (Client*) = nullptr;
    int (*deactivate) (Client*) = nullptr;
    Frames (*get_sample_rate) (Client*) = nullptr;
    Frames (*get_buffer_size) (Client*) = nullptr;
    int (*set_process_callback) (Client*, ProcessCallback, void*) = nullptr;
    int (*set_buffer_size_callback) (Client*, BufferSizeCallback, void*) = nullptr;
    void (*on_shutdown) (Client*, ShutdownCallback, void*) = nullptr;
    Port* (*port_register) (Client*, const char* name, const char* type, unsigned long flags, unsigned long bufferSize) = nullptr;
    const char* (*port_name) (const Port*) = nullptr;
    void* (*port_get_buffer) (Port*, Frames) = nullptr;
    const char** (*get_ports) (Client*, const char* namePattern, const char* typePattern, unsigned long flags) = nullptr;
    int (*connect) (Client*, const char* source, const char* destination) = nullptr;
    void (*free) (void*) = nullptr;
    void (*midi_clear_buffer) (void*) = nullptr;
    int (*midi_event_write) (void* buffer, Frames time, const unsigned char* data, std::size_t size) = nullptr;
    std::uint32_t (*midi_get_event_count) (void* buffer) = nullptr;
    int (*midi_event_get) (MidiEvent* event, void* buffer, std::uint32_t index) = nullptr;
    void (*set_error_function) (MessageFunction) = nullptr;
    void (*set_info_function) (MessageFunction) = nullptr;

    // Whether the library was found and has every function above.
    bool loaded = false;
};

// The library, loaded on the first call (from any thread); `loaded` is false when there is
// no libjack on the machine. libjack's own console messages are silenced: with no server
// running it would print a line at each start, which says nothing to a user without JACK.
const Library& library();
} // namespace trellix::jack
