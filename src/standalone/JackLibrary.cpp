#include "standalone/JackLibrary.h"

#include <dlfcn.h>

namespace trellix::jack
{
namespace
{
void ignoreMessage (const char*) {}

template <typename Function>
bool find (void* handle, const char* name, Function& function)
{
    function = reinterpret_cast<Function> (dlsym (handle, name));
    return function != nullptr;
}

Library load()
{
    Library jack;
    // The versioned name is what the JACK packages (and PipeWire's JACK layer) install for
    // programs; the bare name only comes with the development files.
    void* handle = dlopen ("libjack.so.0", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        handle = dlopen ("libjack.so", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        return jack;

    const bool complete = find (handle, "jack_client_open", jack.client_open) && find (handle, "jack_client_close", jack.client_close)
                       && find (handle, "jack_get_client_name", jack.get_client_name) && find (handle, "jack_activate", jack.activate)
                       && find (handle, "jack_deactivate", jack.deactivate) && find (handle, "jack_get_sample_rate", jack.get_sample_rate)
                       && find (handle, "jack_get_buffer_size", jack.get_buffer_size)
                       && find (handle, "jack_set_process_callback", jack.set_process_callback)
                       && find (handle, "jack_set_buffer_size_callback", jack.set_buffer_size_callback)
                       && find (handle, "jack_on_shutdown", jack.on_shutdown) && find (handle, "jack_port_register", jack.port_register)
                       && find (handle, "jack_port_name", jack.port_name) && find (handle, "jack_port_get_buffer", jack.port_get_buffer)
                       && find (handle, "jack_get_ports", jack.get_ports) && find (handle, "jack_connect", jack.connect)
                       && find (handle, "jack_free", jack.free) && find (handle, "jack_midi_clear_buffer", jack.midi_clear_buffer)
                       && find (handle, "jack_midi_event_write", jack.midi_event_write)
                       && find (handle, "jack_midi_get_event_count", jack.midi_get_event_count)
                       && find (handle, "jack_midi_event_get", jack.midi_event_get)
                       && find (handle, "jack_set_error_function", jack.set_error_function)
                       && find (handle, "jack_set_info_function", jack.set_info_function);
    if (!complete)
    {
        // An incomplete library would fail later, in the middle of a call: offer no JACK.
        dlclose (handle);
        return Library();
    }

    jack.set_error_function (ignoreMessage);
    jack.set_info_function (ignoreMessage);
    jack.loaded = true;
    return jack; // the handle stays open for the life of the process
}
} // namespace

const Library& library()
{
    static const Library jack = load();
    return jack;
}
} // namespace trellix::jack
